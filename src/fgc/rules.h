// Internal state of rule navigation and rule order (rules.cpp).  The public
// globals (fgc.h) defined there:
//   root       the GRAMMAR symbol, set by the parser's top action
//   grammar    every rule alternative, in source order until sort_rules
//   startRule  the declared start rule, or null
// Beside them the module keeps the one index of the rule list, which rule
// navigation, the checks and the query compiler share (rule_index below);
// it follows appends by itself and is dropped whenever sort_rules reorders.
#pragma once

#include <fgc.h>

#include <vector>

// Resets root, grammar and startRule to their initial values and drops the
// rule index.  Nothing is freed.  For tests.
void rules_reset(void);

// Questions about a list of rule alternatives (`grammar`, which is also
// root->_childs once the parse is over), answered from one index by head
// name, by element name and by (head, element).  Answers keep list order
// and name each alternative once; a null list has no alternatives.  The
// index follows one list at a time: it catches up with alternatives
// appended since the last question, and starts over for another list, a
// shorter one, or when an alternative it would name no longer stands where
// it was indexed.
namespace rule_index {
// The first alternative of l with the head n, or null (getLhs).
symbol *first(const list *l, const char *n);
// Some alternative of l has the head n (isLhs).
bool is_head(const list *l, const char *n);
// The alternatives of l with the head n.
std::vector<symbol *> headed(const list *l, const char *n);
// The alternatives of l that contain an element named n.
std::vector<symbol *> containing(const list *l, const char *n);
// How many alternatives of l with the head `head` contain an element `elem`.
int count(const list *l, const char *head, const char *elem);
// The number of each alternative's name by position in l (-1 for an empty
// slot or an alternative without a name; alternatives named alike share a
// number), with in *names how many numbers there are (0 .. *names-1); the
// index is dropped after, as by forget.
std::vector<int> take_numbers(const list *l, int *names);
// Drops the index, so that the next question rebuilds it.  Call after
// reordering or removing alternatives of a rule list by hand.
void forget();
}  // namespace rule_index
