// Internal helpers shared by the runtime modules: checked allocation and
// text copies.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Exit status of a process that ran out of memory.
constexpr int kOutOfMemoryStatus = 4;

// Writes "FATAL: out of memory\n" on the standard error and ends the
// process with status kOutOfMemoryStatus.
[[noreturn]] inline void out_of_memory() {
    std::fputs("FATAL: out of memory\n", stderr);
    std::exit(kOutOfMemoryStatus);
}

// malloc and calloc that never return null: out of memory ends the process.
inline void *checked_malloc(size_t n) {
    void *p = std::malloc(n);
    if (!p) out_of_memory();
    return p;
}
inline void *checked_calloc(size_t n, size_t size) {
    void *p = std::calloc(n, size);
    if (!p) out_of_memory();
    return p;
}

inline void *checked_realloc(void *old, size_t n) {
    void *p = std::realloc(old, n);
    if (!p && n) out_of_memory();
    return p;
}

// A heap copy of s, owned by the caller (checked).
inline char *copy_text(const char *s) {
    size_t n = std::strlen(s) + 1;
    char *c = static_cast<char *>(checked_malloc(n));
    std::memcpy(c, s, n);
    return c;
}

// A new symbol of kind token that holds the texts given, not copies of
// them (new_sym copies; a token's leaf shares the token's texts).
struct SYMBOL;
SYMBOL *sym_with_texts(int token, char *name, char *value);

// s, or alt when s is null.
inline const char *text_or(const char *s, const char *alt) { return s ? s : alt; }
