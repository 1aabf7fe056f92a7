// The slot store behind lists (list.cpp), for the runtime's pool routines.
//
// A list's slot array is either its own or shared: list_copy hands the copy
// the same slots, and the slots a list has given up at the front stay where
// they are.  Shared arrays are known to the store with the range of slots
// that any list has written; a list writes a slot of a shared array in place
// only when no list can see that slot yet, and otherwise takes a copy of its
// own elements first.
#pragma once

#include <vok.h>

// Removes the first n elements of l (0 <= n <= _next) in constant time:
// the list starts n slots further on.
void list_drop_front(list *l, int n);
