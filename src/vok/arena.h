// Records that live as long as the process.  A program that drops
// everything it built when it ends (the compiler: nothing is freed during a
// run) turns the arena on once, before it makes any record; from then on
// symbols and list headers come from large blocks, their texts are packed
// beside them, and destroying a symbol or a list frees nothing.
#pragma once

#include <cstddef>

extern "C" {

// Turns the arena on for the rest of the process.
void vok_arena_begin(void);

}

// Whether the arena is on.
bool vok_arena_on();

// n bytes aligned for any record, from the arena (the arena must be on).
void *vok_arena_alloc(size_t n);

// A copy of s in the arena, or s itself when s is the empty text (empty
// texts are shared: nothing is ever written into them).
char *vok_arena_text(const char *s);
