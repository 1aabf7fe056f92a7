// Records that live as long as the process.  A program that drops
// everything it built when it ends (the compiler: nothing is freed during a
// run) turns the arena on once, before it makes any record; from then on
// symbols and list headers come from large blocks, their texts are packed
// beside them (a text already in the arena is shared, not copied), and
// destroying a symbol or a list frees nothing.
#pragma once

#include <cstddef>
#include <cstdint>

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

// The same, from blocks of their own: records read again and again long
// after they were made (the symbol table's entries) lie close together
// there, in the order they were made, instead of among everything else.
void *vok_arena_alloc_apart(size_t n);

// The text s for a record of the arena: s itself when it is in the arena
// already or empty (such texts are shared: nothing is ever written into
// them), else a copy in the arena.
char *vok_arena_text(const char *s);

// Names: the texts a scanner reads, one copy of each for the run.  They live
// in blocks of their own, each at a multiple of 4, and beside each block
// lies a cell of 4 bytes for every 4 bytes of the block, zero to begin with.
// The cell of a name is the symbol table's to keep a number in (the place
// it found the name at last): a question asked with a name's text then
// goes straight to the cell, which lies in the order the names were read,
// instead of to a place picked by hashing.  A cell is a hint only: whoever
// reads one checks what it says.

// A copy of the len characters at s (and a NUL) among the names.
char *vok_arena_name(const char *s, size_t len);

// The two name blocks found last, to answer vok_arena_name_cell inline: a
// rule mostly names what was read lately and what was read with its
// name's first use.
struct VokNameBlock {
    uintptr_t start = 0, end = 0;
    uint32_t *cells = nullptr;
};
extern VokNameBlock vok_name_blocks_last[2];
uint32_t *vok_arena_name_cell_slow(const char *p);

// The cell of the text at p when p lies at a multiple of 4 in a name block
// (a name's text, or a place within one), else null.
inline uint32_t *vok_arena_name_cell(const char *p) {
    uintptr_t at = reinterpret_cast<uintptr_t>(p);
    for (const VokNameBlock &b : vok_name_blocks_last)
        if (at - b.start < b.end - b.start) return (at & 3) == 0 ? &b.cells[(at - b.start) >> 2] : nullptr;
    return vok_arena_name_cell_slow(p);
}
