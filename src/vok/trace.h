// Trace state of the runtime: the stack of rules a generated parser has
// entered, shown by traceBegin/traceEnd and named by parseCntxt.  The global
// `indent` (vok.h) belongs to the same state.
#pragma once

#include <vok.h>

namespace vok {

// Most entries the trace stack records; deeper rules are not traced.
constexpr int kTraceDepth = 200;

// Names of the entered rules, innermost last; each a private copy.
extern str parseStk[kTraceDepth];
// The pool handed to traceBegin with each entry (recorded, not read back).
extern list *parseTks[kTraceDepth];
// Number of entries in use, 0 to kTraceDepth.
extern int parseTop;

}  // namespace vok

// Empties the trace stack, clears the context text, sets `indent` to 0 and
// resets the depth guard (for tests; a parser's process starts in this
// state).
void vok_trace_reset(void);
