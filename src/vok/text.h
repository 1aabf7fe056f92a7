// Internal text helper shared by the runtime modules.
#pragma once
#include <cstdlib>
#include <cstring>

// A heap copy of s, owned by the caller (null when no memory could be had).
inline char *copy_text(const char *s) {
    size_t n = std::strlen(s) + 1;
    char *c = static_cast<char *>(std::malloc(n));
    if (c) std::memcpy(c, s, n);
    return c;
}

// A new symbol of kind token that holds the texts given, not copies of
// them (new_sym copies; a token's leaf shares the token's texts).
struct SYMBOL;
SYMBOL *sym_with_texts(int token, char *name, char *value);

// s, or alt when s is null.
inline const char *text_or(const char *s, const char *alt) { return s ? s : alt; }
