// Module state of the symbol table (symtable.cpp).  The public `table` is
// declared in fgc.h and defined in symtable.cpp; beside it the module keeps,
// per table, an index from each name to the positions of its entries, which
// lookups bring up to date with entries appended since (also those appended
// with list_append directly).
#pragma once

#include <fgc.h>

extern "C" {

// Tells the index of t that the kind of the entry s was changed after it was
// inserted (lookups by kind then see the new kind).
void symtable_retyped(symtable *t, symbol *s);

// The newest entry named `name` of the first of kinds[0..n-1] that has an
// entry of that name, as symtable_match would find it kind by kind, with
// the name looked up once; *which (when given) is the index of that kind,
// -1 when none has one.
symbol *symtable_match_first(symtable *t, const int *kinds, int n, const char *name, int *which);

// Whether some entry of t has a name with an underscore (as the names of
// begin and end detectors have); when none has, looking such a name up
// finds nothing.
int symtable_has_aliases(symtable *t);

// Forgets the indexes of every table and sets `table` to null.
void symtable_reset(void);

}
