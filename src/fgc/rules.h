// Internal state of rule navigation and rule order (rules.cpp).  The public
// globals (fgc.h) defined there:
//   root       the GRAMMAR symbol, set by the parser's top action
//   grammar    every rule alternative, in source order until sort_rules
//   startRule  the declared start rule, or null
// Beside them the module keeps two head-name indexes (one over `grammar`
// for rule_check, one over root->_childs for getLhs/isLhs); they follow
// appends by themselves and are dropped whenever sort_rules reorders.
#pragma once

#include <fgc.h>

// Resets root, grammar and startRule to their initial values and drops the
// head-name indexes.  Nothing is freed.  For tests.
void rules_reset(void);

// Drops the head-name indexes, so that the next lookup rebuilds them.  Call
// after reordering or removing alternatives of a rule list by hand.
void rules_forget_heads(void);

// The first alternative of `grammar` whose head is `nme`, or null.
symbol *grammar_head(const char *nme);
