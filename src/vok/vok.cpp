// The parser runtime's token pool, diagnostics and rule tracing.
//
// A generated parser consumes typed tokens from a pool (a list of TYPE_STR
// symbols: type name in _name, value text in _value), reports problems as
// "ERROR:"/"WARNING:" lines and, under the trace bits of `debug`, shows the
// rules it enters and leaves with the pool at each step.  Everything goes to
// the standard output.
#include "text.h"
#include "trace.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int indent = 0;
list *tokenPool = 0;

namespace vok {
str parseStk[kTraceDepth];
list *parseTks[kTraceDepth];
int parseTop = 0;
}  // namespace vok

using vok::kTraceDepth;
using vok::parseStk;
using vok::parseTks;
using vok::parseTop;

namespace {

// The text parseCntxt hands out; grows to fit the innermost rule's name and
// is overwritten by the next call.
char *context = 0;
size_t contextSize = 0;

const char *text_or(const char *s, const char *alt) { return s ? s : alt; }


// Puts "<prefix><name>" into the context text and returns it.
str set_context(const char *prefix, const char *name) {
    size_t need = strlen(prefix) + strlen(name) + 1;
    if (need > contextSize) {
        size_t size = contextSize ? contextSize : 300;
        while (size < need) size *= 2;
        char *grown = static_cast<char *>(realloc(context, size));
        if (!grown) return const_cast<str>("");
        context = grown;
        contextSize = size;
    }
    snprintf(context, contextSize, "%s%s", prefix, name);
    return context;
}

bool tracing_rules() { return (debug & 1) || (debug & 64); }

int pool_size(list *l) { return l ? l->_next : 0; }

symbol *first_token(list *l) {
    return pool_size(l) > 0 ? reinterpret_cast<symbol *>(l->_l[0]) : 0;
}

bool has_type(const symbol *tok, const char *nme) {
    return tok && tok->_name && nme && strcmp(tok->_name, nme) == 0;
}

}  // namespace

void vok_trace_reset(void) {
    for (int i = 0; i < kTraceDepth; i++) {
        free(parseStk[i]);
        parseStk[i] = 0;
        parseTks[i] = 0;
    }
    parseTop = 0;
    free(context);
    context = 0;
    contextSize = 0;
    indent = 0;
}

extern "C" {

// ---- diagnostics --------------------------------------------------------

void vokErrorMsg(str knd, symbol *tree, symbol *s, str msg) {
    printf("%s:%s", text_or(knd, ""), text_or(msg, ""));
    if (s) {
        printf("token ");
        gen_comment(stdout, s);
        printf("\n");
    }
    if (tree) {
        printf(" tree:");
        printf("\n");
    }
}

void putWarning(symbol *s, str msg) { vokErrorMsg(const_cast<str>("WARNING"), 0, s, msg); }

void putError(symbol *s, str msg) { vokErrorMsg(const_cast<str>("ERROR"), 0, s, msg); }

void vokError(symbol *tree, symbol *s, str msg) {
    vokErrorMsg(const_cast<str>("ERROR"), tree, s, msg);
}

// ---- tracing ------------------------------------------------------------

void traceList(list *tks) {
    if (!tks) return;
    printf("[");
    gen_list(tks, stdout, gen_comment, const_cast<str>(","));
    printf("]");
    fflush(stdout);
}

void traceIndent(FILE *o) { indentation(o, indent); }

void untraceIndent(FILE *o) { indentation(o, -indent); }

void traceBegin(str msg, symbol *tree, list *tks) {
    (void)tree;
    if (!tracing_rules() || parseTop >= kTraceDepth) return;
    const char *name = text_or(msg, "unknown");
    traceIndent(stdout);
    indent += 2;
    printf("entering:%s ", name);
    free(parseStk[parseTop]);  // left behind by an earlier, finished entry
    parseStk[parseTop] = copy_text(name);
    parseTks[parseTop] = tks;
    traceList(tks);
    printf("\n");
    parseTop += 1;
    fflush(stdout);
}

void traceEnd(list *tks, int cnt) {
    if (!tracing_rules() || parseTop <= 0) return;
    indent -= 2;
    traceIndent(stdout);
    parseTop -= 1;
    printf("leaving:%s %s", text_or(parseStk[parseTop], "unknown"), cnt ? "SUCCEED " : "FAILED ");
    traceList(tks);
    printf("\n");
    fflush(stdout);
}

// Outside every traced rule (no entry on the stack) the context is empty.
str parseCntxt(void) {
    if (debug == 0) return const_cast<str>("no debugging");
    if (parseTop >= 2) return set_context("...", text_or(parseStk[parseTop - 1], "unknown"));
    if (parseTop == 1) return set_context("", text_or(parseStk[0], "unknown"));
    return set_context("", "");
}

// ---- token pool ---------------------------------------------------------

void putAtomImpl(list *l, str s, str d, int front) {
    if (!s) {
        putError(0, const_cast<str>("putAtom:token type missing\n"));
        return;
    }
    if (!d) {
        putError(0, const_cast<str>("putAtom:token value missing\n"));
        return;
    }
    if (debug & 1) {
        traceIndent(stdout);
        printf("%s.putAtom: ", parseCntxt());
        printf(" [%s(%s)]\n", s, d);
        fflush(stdout);
    }
    symbol *tok = new_sym(TYPE_STR, s, d);
    if (front)
        list_prepend(l, reinterpret_cast<str>(tok));
    else
        list_append(l, reinterpret_cast<str>(tok));
}

// The elements are integers; each token's value is the element in decimal.
void putAtomList(list *l, int size, str s, int *ar) {
    if (!ar) return;
    for (int i = 0; i < size; i++) {
        char text[3 * sizeof(int) + 2];
        snprintf(text, sizeof text, "%d", ar[i]);
        putAtomImpl(l, s, text, 1);
    }
}

int emptyPool(list *l) {
    if (debug) {
        traceIndent(stdout);
        printf("emptyPool:%d\n", l ? l->_next : -1);
    }
    return pool_size(l) == 0 ? 1 : 0;
}

symbol *getAtom(list *tks, str nme) {
    if (debug) {
        traceIndent(stdout);
        printf("%s.getAtom:%s", parseCntxt(), text_or(nme, "unknown"));
    }
    if (!tks) {
        putError(0, const_cast<str>("token list disappeared\n"));
        return 0;
    }
    if (tks->_next == 0) {
        putError(0, const_cast<str>("token list empty\n"));
        return 0;
    }
    symbol *tok = first_token(tks);
    if (!has_type(tok, nme)) {
        // The message grows with the type name; it is never cut.
        const char *want = text_or(nme, "unknown");
        size_t n = strlen("token  expected\n") + strlen(want) + 1;
        char *msg = static_cast<char *>(malloc(n));
        if (msg) {
            snprintf(msg, n, "token %s expected\n", want);
            putError(tok, msg);
            free(msg);
        }
        return 0;
    }
    if (debug & 1)
        printf("(%s)\n", text_or(tok->_value, ""));
    else if (debug)
        printf("\n");
    list_delete(tks, 0);
    return tok;
}

int syncPool(list **old, list **tks) {
    if (!old || !tks) return 0;
    if (!*old) {
        *old = *tks;
        return 0;
    }
    int n = pool_size(*tks);
    if (pool_size(*old) != n) {
        vokError(0, first_token(*tks), const_cast<str>("token pools inconsistent with \n"));
        if (debug & 1) {
            traceList(*old);
            traceList(*tks);
            printf("\n");
        }
        vokError(0, first_token(*old), const_cast<str>("\n"));
        *old = *tks;
        return 1;
    }
    for (int i = 0; i < n; i++) {
        symbol *a = reinterpret_cast<symbol *>((*old)->_l[i]);
        symbol *b = reinterpret_cast<symbol *>((*tks)->_l[i]);
        if (sym_compare(a, b) != 0) {
            vokError(0, first_token(*tks), const_cast<str>("token pool inconsistent with \n"));
            vokError(0, first_token(*old), const_cast<str>("\n"));
            *old = *tks;
            return 1;
        }
    }
    return 0;
}

int consumeAtom(list *tks, str nme, int lbnd, int hbnd, tree *res) {
    if (debug & 1) {
        traceIndent(stdout);
        printf("consumeAtom: %s[%d,%d]", text_or(nme, "unknown"), lbnd, hbnd);
    }
    int size = pool_size(tks);
    if (size == 0) return lbnd == 0 ? -1 : 0;
    // Take the leading run of matching tokens (at most hbnd) and close the
    // gap in the pool once, so a long run costs one pass over the pool.
    int cnt = 0;
    while (cnt < hbnd && cnt < size) {
        symbol *tok = reinterpret_cast<symbol *>(tks->_l[cnt]);
        if (!has_type(tok, nme)) break;
        new_child(res, new_sym(ATOM, tok->_name, tok->_value));
        cnt++;
    }
    if (cnt > 0) {
        memmove(tks->_l, tks->_l + cnt, sizeof(str) * static_cast<size_t>(size - cnt));
        for (int i = size - cnt; i < size; i++) tks->_l[i] = 0;
        tks->_next = size - cnt;
    }
    if (debug & 1) printf("consumed: ->[%d]\n", cnt);
    return lbnd == 0 ? 1 : cnt;
}

}  // extern "C"
