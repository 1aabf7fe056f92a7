// Internal interface of the symbol listings shared with the query record
// printer.  The listings keep no process-wide state.
#pragma once
#include <vok.h>

// Writes a query record in source form; the walk over its expressions uses
// the same explicit stack as sym_print, so any nesting depth is printed.
void listing_query_print(FILE *o, struct QUERY *q);
