// Internal helpers of the runtime (vok_support.h).
#include "vok_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void out_of_memory(void) {
    fputs("FATAL: out of memory\n", stderr);
    fflush(stderr);
    exit(kOutOfMemoryStatus);
}

char *copy_range(const char *s, size_t n) {
    // A zero n still gets a block holding only the NUL, so copy_range(s, 0) returns "".
    char *c = static_cast<char *>(checked_malloc(n + 1));
    if (n != 0) memcpy(c, s, n);
    c[n] = 0;
    return c;
}

char *copy_text(const char *s) {
    if (s == nullptr) s = "";
    return copy_range(s, strlen(s));
}

void list_die(const char *msg) {
    // exit(-1) keeps the [[noreturn]] promise whatever list_fatal does; the status seen is 255.
    list_fatal(const_cast<str>(msg));
    exit(-1);
}
