// Internal state of the grammar checks (checks.cpp).  The public globals
// lbnd and hbnd (fgc.h), the pending repetition bounds of the next
// right-hand-side element, are defined there.
#pragma once

#include <fgc.h>

// Sets lbnd and hbnd back to 1.  For tests.
void checks_reset(void);
