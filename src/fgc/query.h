// Internal interface of the query compiler (query.cpp, query_path.cpp,
// query_pivot.cpp, query_expr.cpp).  The public globals qry, pivots,
// kelReduction, kelError and interactive_query are declared in fgc.h.
#pragma once

#include <fgc.h>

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
// The name of a symbol, "unknown" for none.
const char *nm(const symbol *s);
// Copies a heap text into a string and frees it.
std::string take(char *s);
// newVar as a string.
std::string var(const char *base);
// True when n names a declared atom.
bool isAtom(const char *n);

// ---- the rule list, indexed ---------------------------------------------

// Questions about the rule list (the children of root), answered from an
// index by head name, by element name and by (head, element).  Answers keep
// rule-list order and name each alternative once.
//
// The index is rebuilt when root, its child list or the number of
// alternatives changes.  Reordering the alternatives in place (sort_rules)
// is caught when an answer is given: every alternative of an ordered answer
// must still stand where it was indexed, else the index is rebuilt first.
// Alternatives are expected to keep their names and elements.
namespace rules {
// Some alternative has the head n (isLhs).
bool isHead(const std::string &n);
// Alternatives with the head `head` that contain an element `elem`.
int count(const std::string &head, const std::string &elem);
// The alternatives with the head n, in order; the first is getLhs(n).
std::vector<symbol *> headed(const std::string &n);
// First alternative with the head n, or null.
symbol *first(const std::string &n);
// The alternatives that contain an element named n, in order.
std::vector<symbol *> containing(const std::string &n);
// Forgets the index.
void forget();
}  // namespace rules

// ---- the pivot table, indexed -------------------------------------------

// Forgets the index of the pivot table (the table itself is not touched).
void pivotIndexReset();

}  // namespace qc

// Restores the compiler's start state: no query, no pivot table, reduction
// level 0, interactive mode off, indexes dropped (for tests).
void query_reset(void);
