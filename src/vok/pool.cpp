// The parser runtime's token pool.
//
// A generated parser consumes typed tokens from a pool (a list of TYPE_STR
// symbols: type name in _name, value text in _value): putAtom adds them,
// emptyPool, getAtom and consumeAtom take them, syncPool compares the pools
// of two alternatives.  Problems are reported and steps traced through
// trace.cpp.
#include "list_store.h"
#include "vok_support.h"
#include "trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

list *tokenPool = 0;

namespace {

int pool_size(list *l) { return l ? l->_next : 0; }

symbol *first_token(list *l) {
    return pool_size(l) > 0 ? symbol_at(l, 0) : 0;
}

bool has_type(const symbol *tok, const char *nme) {
    return tok && tok->_name && nme && strcmp(tok->_name, nme) == 0;
}

// The leaf of a consumed token: an ATOM with copies of the token's name
// and value, which it owns as every symbol owns its texts, so the tree and
// the tokens are freed apart (sym_destroy), in either order.
symbol *leaf_of(const symbol *tok) { return sym_with_copies(ATOM, tok->_name, tok->_value); }

}  // namespace

extern "C" {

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
        char *msg = static_cast<char *>(checked_malloc(n));
        snprintf(msg, n, "token %s expected\n", want);
        putError(tok, msg);
        free(msg);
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
        symbol *a = symbol_at(*old, i);
        symbol *b = symbol_at(*tks, i);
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
    // The leading run of matching tokens, counted only as far as a bound
    // needs: all of it under the upper bound 25 (no limit), else up to the
    // larger bound.
    int limit = hbnd == 25 ? size : hbnd;
    int need = limit > lbnd ? limit : lbnd;
    int run = 0;
    while (run < need && run < size && has_type(symbol_at(tks, run), nme)) run++;
    // Fewer than the lower bound: nothing is taken.  Otherwise at most the
    // upper bound; the pool then starts after them (its slots may be shared
    // with copies of the pool).
    int cnt = lbnd >= 1 && run < lbnd ? 0 : (run < limit ? run : limit);
    if (cnt < 0) cnt = 0;
    // Without a node to hang them under, no leaves are made at all.
    if (res)
        for (int i = 0; i < cnt; i++) new_child(res, leaf_of(symbol_at(tks, i)));
    list_drop_front(tks, cnt);
    if (debug & 1) printf("consumed: ->[%d]\n", cnt);
    return lbnd == 0 ? 1 : cnt;
}

}  // extern "C"
