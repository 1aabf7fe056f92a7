// Internal state of the grammar checks and rule navigation.  The public
// globals (fgc.h) are defined in fgrammar.cpp:
//   root       the GRAMMAR symbol, set by the parser's top action
//   grammar    every rule alternative, in source order until sort_rules
//   startRule  the declared start rule, or null
//   lbnd/hbnd  pending repetition bounds of the next right-hand-side element
// Beside them the module keeps two head-name indexes (one over `grammar`
// for rule_check, one over root->_childs for getLhs/isLhs); they follow
// appends by themselves and are dropped whenever sort_rules reorders.
#pragma once

#include <fgc.h>

// Resets root, grammar, startRule, lbnd, hbnd to their initial values and
// drops the head-name indexes.  Nothing is freed.  For tests.
void fgrammar_reset(void);

// Drops the head-name indexes, so that the next lookup rebuilds them.  Call
// after reordering or removing alternatives of a rule list by hand.
void fgrammar_forget_heads(void);
