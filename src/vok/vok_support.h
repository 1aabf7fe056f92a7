// Internal helpers of the runtime, shared by its modules (the compiler's
// fgc_support.h builds on them): checked allocation, records from the arena
// or the heap, text copies, the name of a symbol, the element of a list,
// the fatal end of a list misuse.
#pragma once

#include <vok.h>

#include <cstddef>
#include <cstdlib>

#include "arena.h"

// Exit status of a process that ran out of memory (see out_of_memory).
constexpr int kOutOfMemoryStatus = 4;

// Writes "FATAL: out of memory\n" on the standard error and ends the
// process with status kOutOfMemoryStatus.
[[noreturn]] void out_of_memory(void);

// malloc, calloc and realloc that never return null: when no memory can be
// had the process ends through out_of_memory.  A request for no bytes gets
// a block of its own.
inline void *checked_malloc(size_t n) {
    void *p = std::malloc(n != 0 ? n : 1);
    if (p == nullptr) out_of_memory();
    return p;
}
inline void *checked_calloc(size_t n, size_t size) {
    void *p = std::calloc(n != 0 ? n : 1, size != 0 ? size : 1);
    if (p == nullptr) out_of_memory();
    return p;
}
inline void *checked_realloc(void *p, size_t n) {
    void *q = std::realloc(p, n != 0 ? n : 1);
    if (q == nullptr) out_of_memory();
    return q;
}

// n bytes for a symbol or a list header: from the arena when it is on,
// else from the heap (checked).
inline void *record_alloc(size_t n) { return vok_arena_on() ? vok_arena_alloc(n) : checked_malloc(n); }

// A heap copy of s (checked); a null s copies as "".
char *copy_text(const char *s);
// A heap copy of the n bytes at s with a NUL after them (checked).
char *copy_range(const char *s, size_t n);

// s, or alt when s is null.
inline const char *text_or(const char *s, const char *alt) { return s ? s : alt; }

// The name of a symbol; "unknown" for no symbol or no name.
inline const char *name_or_unknown(const symbol *s) { return s && s->_name ? s->_name : "unknown"; }

// Element i of a list of symbols, unchecked (symbolAt is the checked one).
inline symbol *symbol_at(const list *l, int i) { return reinterpret_cast<symbol *>(l->_l[i]); }

// A list misuse: "FATAL:" and msg on the standard output (list_fatal), then
// the end of the process with status 255.
[[noreturn]] void list_die(const char *msg);

// A new symbol of kind token that holds the texts given, not copies of
// them (new_sym copies).
symbol *sym_with_texts(int token, char *name, char *value);
// A new symbol of kind token with copies of the texts given (null: "<nil>"
// and "", as new_sym) kept in the record's own block: one allocation, and
// sym_destroy frees the record with them.
symbol *sym_with_copies(int token, const char *name, const char *value);
// The same, but under the arena the record comes from the blocks kept apart
// for records read again and again (vok_arena_alloc_apart).
symbol *sym_apart_with_copies(int token, const char *name, const char *value);
