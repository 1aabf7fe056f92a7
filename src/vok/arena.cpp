#include "arena.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool on = false;
char *next = nullptr;   // the free part of the current block
size_t left = 0;
const size_t kBlock = 1 << 20;
char empty[] = "";

char *take(size_t n, size_t align) {
    size_t pad = (align - reinterpret_cast<size_t>(next) % align) % align;
    if (pad + n > left) {
        size_t size = n > kBlock / 4 ? n : kBlock;
        next = static_cast<char *>(std::malloc(size));
        if (!next) {
            std::printf("FATAL:out of memory\n");
            std::fflush(stdout);
            std::exit(-1);
        }
        left = size;
        pad = 0;
    }
    char *p = next + pad;
    next += pad + n;
    left -= pad + n;
    return p;
}

}  // namespace

extern "C" void vok_arena_begin(void) { on = true; }

bool vok_arena_on() { return on; }

void *vok_arena_alloc(size_t n) { return take(n, alignof(std::max_align_t)); }

char *vok_arena_text(const char *s) {
    size_t n = std::strlen(s) + 1;
    if (n == 1) return empty;
    char *c = take(n, 1);
    std::memcpy(c, s, n);
    return c;
}
