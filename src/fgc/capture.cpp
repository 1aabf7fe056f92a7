// capture.cpp - the capture buffer: while a capture is on, every character
// the reader delivers is appended to def_buffer, so that a detector or query
// declaration keeps the text it was written in.  Leading white space is not
// recorded and a capture stops growing at DEF_LIMIT characters.
#include "capture.h"
#include "fgc_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

char *def_buffer = 0;
char *def_ptr = 0;
int def_copy = 0;
size_t def_cap = 0;

namespace {

// Every capture buffer ever handed out.  Owners (symbols) keep them, and a
// buffer replaced by a larger one may still be held by someone: none is
// freed, and all stay reachable from here.
std::vector<char *> def_all;
// The buffer def_cap describes; a def_buffer set from outside is not ours
// to write into.
char *def_own = 0;

bool is_white(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char *def_alloc(size_t cap) {
    char *b = (char *) checked_malloc(cap);
    def_all.push_back(b);
    return b;
}

}  // namespace

void capture_reset(void) {
    def_buffer = 0;
    def_ptr = 0;
    def_copy = 0;
    def_cap = 0;
    def_own = 0;
}

extern "C" {

void def_reset(void) {
    def_cap = 64;
    def_own = def_buffer = def_alloc(def_cap);
    def_buffer[0] = 0;
    def_ptr = def_buffer;
    def_copy = 1;
}

void def_start(void) { def_copy = 1; }

void def_stop(void) { def_copy = 0; }

void def_echo(char c) {
    // The end-of-input NUL is never recorded: the text would end there anyway.
    if (c == 0) return;
    if (is_white((unsigned char) c) && def_ptr == def_buffer) return;
    if (!def_buffer || def_buffer != def_own || !def_ptr) return;
    size_t n = (size_t) (def_ptr - def_buffer);
    if (n >= (size_t) DEF_LIMIT) return;
    if (n + 2 > def_cap) {
        size_t cap = def_cap * 2;
        if (cap < n + 2) cap = n + 2;
        if (cap > (size_t) DEF_LIMIT + 2) cap = DEF_LIMIT + 2;
        char *b = def_alloc(cap);
        memcpy(b, def_buffer, n + 1);
        def_own = def_buffer = b;
        def_cap = cap;
    }
    def_buffer[n] = c;
    def_buffer[n + 1] = 0;
    def_ptr = def_buffer + n + 1;
}

}  // extern "C"
