// Text utilities: number/text conversions, quoting of double quotes, the
// joining of names at underscores and trace indentation.  Also home of the
// trace mask `debug`.
#include <vok.h>

#include "vok_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int debug = 0;  // trace mask: one per -D option, tested bit by bit

extern "C" {

str escstr(str dst, str src) {
    if (dst == nullptr) return dst;
    char *d = dst;
    for (const char *p = src ? src : ""; *p; p++) {
        if (*p == '"') *d++ = '\\';
        *d++ = *p;
    }
    *d = 0;
    return dst;
}

str int2str(int i) {
    char buf[32];
    int n = snprintf(buf, sizeof buf, "%d", i);
    return copy_range(buf, static_cast<size_t>(n));
}

int str2int(str s) { return s ? atoi(s) : 0; }

str flt2str(double i) {
    // "%f" of a large magnitude has hundreds of digits: size the buffer first.
    int n = snprintf(nullptr, 0, "%f", i);
    char *c = static_cast<char *>(checked_malloc(static_cast<size_t>(n) + 1));
    snprintf(c, static_cast<size_t>(n) + 1, "%f", i);
    return c;
}

double str2flt(str s) { return s ? atof(s) : 0.0; }

str commonBase(str s, str r) {
    if (s == nullptr || r == nullptr) return nullptr;
    // Walk while both go on, agree and fewer than two underscores passed.
    size_t i = 0;
    int underscores = 0;
    while (s[i] && r[i] && s[i] == r[i] && underscores < 2) {
        if (s[i] == '_') underscores++;
        i++;
    }
    if (underscores == 2) i--;  // the second underscore is not part of the base
    if (i == 0) return nullptr;
    return copy_range(s, i);
}

str glue(str h, str t) {
    if (h == nullptr || t == nullptr) return const_cast<str>("unknown_glue");
    const char *us = strchr(h, '_');
    size_t hl = us ? static_cast<size_t>(us - h) : strlen(h);
    const char *ls = strrchr(t, '_');
    const char *tail = ls ? ls + 1 : t;
    std::string g(h, hl);
    g += '_';
    g += tail;
    return copy_range(g.c_str(), g.size());
}

void indentation(FILE *o, int indent) {
    if (o == nullptr) return;
    // Deep trees indent by thousands of blanks: write them in blocks.
    static const char blanks[] = "                                                                ";
    const int block = static_cast<int>(sizeof blanks - 1);
    for (; indent > 0; indent -= block) fwrite(blanks, 1, static_cast<size_t>(indent < block ? indent : block), o);
}

}  // extern "C"
