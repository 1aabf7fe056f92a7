// Paths: a list of steps (ATOM symbols with a name and a repetition range)
// from the outermost to the innermost node, with the text form "doc*.word+",
// matching upward from a node and walking downward to a leaf.
//
// The special step names "#head" (the root) and "#tail" (a leaf) anchor a
// path.  Matching and walking loop over the steps and the tree instead of
// recursing, since trees follow the input and can be arbitrarily deep.
#include <vok.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vok_support.h"

namespace {

const int kMany = 25;  // upper bound that stands for "many"

bool same(const char *a, const char *b) { return strcmp(a, b) == 0; }

// A node bears a step's name when the names are equal; a missing node's
// name counts as "unknown".
bool bears(const symbol *s, const symbol *t) { return same(name_or_unknown(s), name_or_unknown(t)); }

void trace(const char *label, const symbol *node, const symbol *t) {
    if (debug & 1)
        printf("path_%s:match %s %s [%d,%d]\n ", label, name_or_unknown(node), name_or_unknown(t), t->_lbnd,
               t->_hbnd);
}

// A decimal number at *p (optional blanks and sign, as atoi reads it), held
// within the range of int; *p moves past the digits.
int read_number(char **p) {
    errno = 0;
    char *end = *p;
    long v = strtol(*p, &end, 10);
    *p = end;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Digits right after "*" or "+" give the upper bound.
void read_upper_bound(char **p, int *hb) {
    if (**p >= '0' && **p <= '9') *hb = read_number(p);
}

}  // namespace

extern "C" {

path *path_new(void) { return new_list(); }

void path_append(path *p, str s, int lb, int hb) {
    symbol *e = new_sym(ATOM, s, 0);
    e->_lbnd = lb;
    e->_hbnd = hb;
    list_append(p, reinterpret_cast<str>(e));
}

int path_length(path *p) { return p ? p->_next : 0; }

symbol *path_element(path *p, int nr) { return reinterpret_cast<symbol *>(list_at(p, nr)); }

str path_name(path *p, int nr) {
    symbol *e = path_element(p, nr);
    return e ? e->_name : const_cast<str>("unknown");
}

path *path_sub(path *p, int l) {
    path *r = path_new();
    for (int i = l < 0 ? 0 : l; i < path_length(p); i++) {
        symbol *e = path_element(p, i);
        path_append(r, e->_name, e->_lbnd, e->_hbnd);
    }
    return r;
}

// The prefix ends at the first step whose name differs from the other
// path's; ranges are not compared, the copies take p1's.
path *path_common_prefix(path *p1, path *p2) {
    path *r = path_new();
    int n = path_length(p1) < path_length(p2) ? path_length(p1) : path_length(p2);
    for (int i = 0; i < n; i++) {
        symbol *a = path_element(p1, i);
        symbol *b = path_element(p2, i);
        if (!same(name_or_unknown(a), name_or_unknown(b))) break;
        path_append(r, a->_name, a->_lbnd, a->_hbnd);
    }
    return r;
}

int path_match(symbol *s, path *p) {
    if (!s || !p) return 0;
    int ok = 1;
    for (int i = path_length(p) - 1; i >= 0 && ok == 1 && s; i--) {
        symbol *t = path_element(p, i);
        trace("match entry", s, t);
        int lb = t->_lbnd, hb = t->_hbnd;
        if (same(name_or_unknown(t), "#tail")) {
            if (treeNode(s)) {
                ok = 0;
                trace("match tail failed", s, t);
            }
        } else if (same(name_or_unknown(t), "#head")) {
            if (s->_parent) {
                ok = 0;
                trace("match root failed", s, t);
            }
        } else if (lb == 0 && hb > 0) {
            for (int k = 0; k < hb - 1 && s && bears(s, t); k++) {
                s = s->_parent;
                trace("match * succeeded", s, t);
            }
        } else if (lb == 1 && hb > 1) {
            if (!bears(s, t)) {
                ok = 0;
                trace("match [1..] failed", s, t);
            } else {
                s = s->_parent;
                for (int k = 0; k < hb - 1 && s && bears(s, t); k++) {
                    s = s->_parent;
                    trace("match + succeeded", s, t);
                }
            }
        } else if (lb == hb && lb > 0) {
            // A missing ancestor never matches, even a step named "unknown":
            // the walk ends at the root, after at most the node's depth.
            for (int k = 0; k < lb; k++) {
                if (s && bears(s, t)) {
                    s = s->_parent;
                    trace("match = succeeded", s, t);
                } else {
                    ok = 0;
                    trace("match = failed", s, t);
                    break;
                }
            }
        }
        // Any other range (0 to 0, or a lower bound of 2 or more below a
        // different upper bound) is passed over.
    }
    if (debug & 1) printf("%d\n", ok);
    return ok;
}

// A walk that uses every step without reaching a "#tail" step at a leaf
// fails (returns 0).
int path_walk(symbol *s, path *p, int i) {
    for (;;) {
        if (!s || !p) return 0;
        symbol *t = path_element(p, i);
        if (!t) return 0;
        trace("walk", s, t);
        int lb = t->_lbnd, hb = t->_hbnd;
        if (same(name_or_unknown(t), "#tail")) return treeNode(s) ? 0 : 1;
        if (same(name_or_unknown(t), "#head")) {
            if (s->_parent) return 0;
        } else if (lb == 0 && hb > 0) {
            symbol *v = path_walk_child(s, t->_name, 0, hb);
            if (v) s = v;
        } else if (lb == 1 && hb > 1) {
            symbol *v = path_walk_child(s, t->_name, 1, hb);
            if (!v) return 0;
            s = v;
        } else {
            return 0;
        }
        i++;
    }
}

// The bounds count down once per step, held wide so that bounds at the
// ends of int overflow nothing.
symbol *path_walk_child(symbol *s, str name, int lbnd, int hbnd) {
    const char *want = text_or(name, "unknown");
    long long lb = lbnd, hb = hbnd;
    for (;;) {
        if (hb == 0) return s;
        symbol *found = 0;
        if (s && s->_childs) {
            for (int k = 0; k < s->_childs->_next; k++) {
                symbol *c = symbol_at(s->_childs, k);
                if (c && same(name_or_unknown(c), want)) {
                    found = c;
                    break;
                }
            }
        }
        if (!found) return lb <= 0 ? s : 0;
        s = found;
        lb--;
        hb--;
    }
}

path *str2path(str s) {
    path *p = path_new();
    if (!s) return p;
    char *text = copy_text(s);
    char *name = text;    // start of the current step's name
    char *cur = text;
    int lb = 1, hb = 1;
    for (;;) {
        char c = *cur;
        if (c == '\0') {
            path_append(p, name, lb, hb);
            break;
        }
        if (c == '*' || c == '+') {
            *cur++ = '\0';
            lb = c == '*' ? 0 : 1;
            hb = kMany;
            read_upper_bound(&cur, &hb);
        } else if (c == '[') {
            *cur++ = '\0';
            hb = read_number(&cur);
            path_append(p, name, lb, hb);
            break;
        } else if (c == '.') {
            *cur++ = '\0';
            path_append(p, name, lb, hb);
            lb = hb = 1;
            if (*cur == '.') {
                path_append(p, const_cast<str>(".."), 0, kMany);
                cur++;
            }
            name = cur;
        } else {
            // Part of the name, or dropped when "*" or "+" already ended it.
            cur++;
        }
    }
    free(text);
    return p;
}

str path2str(path *p) {
    int n = path_length(p);
    size_t len = 1;
    for (int pass = 0; pass < 2; pass++) {
        char *out = 0;
        if (pass == 1) {
            out = static_cast<char *>(checked_malloc(len));
        }
        size_t at = 0;
        auto put = [&](const char *text) {
            size_t k = strlen(text);
            if (out) memcpy(out + at, text, k);
            at += k;
        };
        for (int i = 0; i < n; i++) {
            symbol *e = path_element(p, i);
            put(name_or_unknown(e));
            if (e->_lbnd == 0 && e->_hbnd == kMany) {
                put("*");
            } else if (e->_lbnd == 1 && e->_hbnd == kMany) {
                put("+");
            } else if (e->_lbnd == e->_hbnd && e->_lbnd != 1) {
                char num[3 * sizeof(int) + 3];
                snprintf(num, sizeof num, "[%d]", e->_hbnd);
                put(num);
            }
            if (i < n - 1 && !same(name_or_unknown(e), "..")) put(".");
        }
        if (out) {
            out[at] = '\0';
            if (debug & 1) printf("path2str:%s\n", out);
            return out;
        }
        len = at + 1;
    }
    return 0;
}

}  // extern "C"
