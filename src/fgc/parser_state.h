// parser_state.h - internal state of the grammar parser (parser.y).  The
// parser's public results (root, grammar, startRule, lbnd, hbnd) live with
// rule navigation (rules.h) and the checks (checks.h); the query under construction, qry,
// lives with the query compiler (fgc.h).
#pragma once
#include <fgc.h>

extern str lhscntxt;    // head of the rule being read, or the type of a typed %atom list
extern path *pathlist;  // the path being built; replaced at the first element of each path

// Back to the state at program start (both null).  For tests.
void parser_state_reset(void);
