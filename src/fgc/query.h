// Internal interface of the query compiler (query.cpp, query_path.cpp,
// query_pivot.cpp, query_expr.cpp).  The public globals qry, pivots,
// kelReduction, kelError and interactive_query are declared in fgc.h.
#pragma once

#include <fgc.h>

#include "fgc_support.h"
#include "rules.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace qc {

// ---- records kept for the whole run ------------------------------------

// Keeps a record (symbol, list or text) this module made, or a text it
// replaced, reachable for the rest of the run: nothing the compiler hands
// out is freed while the process lives.
void keep(void *p);
// A new symbol (new_sym) that is kept.
symbol *make(int kind, const char *name, const char *value);
// Copies a heap text into a string and frees it.
std::string take(char *s);
// newVar as a string.
std::string var(const char *base);
// True when n names a declared atom.
bool isAtom(const char *n);

// ---- the rule list -----------------------------------------------------

// The rule alternatives the query compiler asks about (root's children;
// null before the parse is over).  Questions go to the one rule index
// (rules.h).
list *rule_list();

// ---- the pivot table, indexed -------------------------------------------

// Forgets the index of the pivot table (the table itself is not touched).
void pivotIndexReset();

}  // namespace qc

// Restores the compiler's start state: no query, no pivot table, reduction
// level 0, interactive mode off, the pivot index dropped (for tests).
void query_reset(void);
