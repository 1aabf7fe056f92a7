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

// s, or alt when s is null.
inline const char *text_or(const char *s, const char *alt) { return s ? s : alt; }
