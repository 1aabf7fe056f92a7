// The parser runtime's diagnostics and rule tracing.
//
// A generated parser reports problems as "ERROR:"/"WARNING:" lines and,
// under the trace bits of `debug`, shows the rules it enters and leaves with
// the pool at each step.  Everything goes to the standard output.
#include "depth.h"
#include "vok_support.h"
#include "trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int indent = 0;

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

// Puts "<prefix><name>" into the context text and returns it.
str set_context(const char *prefix, const char *name) {
    size_t need = strlen(prefix) + strlen(name) + 1;
    if (need > contextSize) {
        size_t size = contextSize ? contextSize : 300;
        while (size < need) size *= 2;
        context = static_cast<char *>(checked_realloc(context, size));
        contextSize = size;
    }
    snprintf(context, contextSize, "%s%s", prefix, name);
    return context;
}

bool tracing_rules() { return (debug & 1) || (debug & 64); }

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
    vok_depth_reset();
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
    vok_check_depth();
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

}  // extern "C"
