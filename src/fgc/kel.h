// Internal state of the KEL statement buffer (kel.cpp).  The public globals
// kelprg, keltop and oldkeltop are declared in fgc.h.
#pragma once

#include <fgc.h>

namespace kelbuf {

// Slots of the statement table; the last usable statement goes to slot
// kKept - 1 and slot kKept receives the overflow text.
constexpr int kSlots = 2000;
// Statements the table keeps before it reports overflow.
constexpr int kKept = 1998;
static_assert(sizeof kelprg / sizeof kelprg[0] == kSlots, "fgc.h declares the table's size");

// Number given to the next variable that newVar makes (starts at 1).
extern long long varCounter;

}  // namespace kelbuf

// Empties the statement table (releasing its texts, the overflow slot
// included) and restarts the variable numbering at 1 (for tests; a process
// starts in this state).
void kel_reset(void);
