/*
 * Puts the compiler back to the start of a run: each module's own reset in turn, the debug flag
 * cleared, then a fresh symbol table built last.
 */
#include "fgc_reset.h"

#include <fgc.h>

#include "codegen.h"
#include "checks.h"
#include "rules.h"
#include "kel.h"
#include "messages.h"
#include "parser_state.h"
#include "query.h"
#include "scanner.h"
#include "symtable_index.h"
#include "trace.h"

extern "C" void fgc_reset(void) {
    symtable_reset();
    rules_reset();
    checks_reset();
    parser_state_reset();
    query_reset();
    kel_reset();
    messages_reset();
    codegen_reset();
    ll_reader_reset();
    yylex_reset();
    vok_trace_reset();
    debug = 0;
    new_symtable();
}
