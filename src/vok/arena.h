// Records that live as long as the process.  A program that drops
// everything it built when it ends (the compiler: nothing is freed during a
// run) turns the arena on once, before it makes any record; from then on
// symbols and list headers come from large blocks, their texts are packed
// beside them (a text already in the arena is shared, not copied), and
// destroying a symbol or a list frees nothing.
#pragma once

#include <cstddef>

extern "C" {

// Turns the arena on for the rest of the process.
void vok_arena_begin(void);

}

// Set by vok_arena_begin: read it through vok_arena_on.
extern bool vok_arena_is_on;

// Whether the arena is on (asked for every record made: answered inline).
inline bool vok_arena_on() { return vok_arena_is_on; }

// n bytes aligned for a record of pointers and ints, from the arena (the
// arena must be on).
void *vok_arena_alloc(size_t n);

// The text s for a record of the arena: s itself when it is in the arena
// already or empty (such texts are shared: nothing is ever written into
// them), else a copy in the arena.
char *vok_arena_text(const char *s);
