// Cursors over the parse tree that a generated parser builds: a detector
// receives one per parameter, anchored at the node the rule builds under.
#include "vokdetect.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int childCount(const tree *t) { return t && t->_childs ? t->_childs->_next : 0; }

// The position of a cursor whose walk has ended: left of every child and
// of the place just before the first, so no later move starts from it.
const int kEnded = -2;

}  // namespace

extern "C" {

cursor *newCursor(tree *pt, int (*move)(), str name) {
    if (!pt) return FAILED;
    cursor *c = static_cast<cursor *>(malloc(sizeof(cursor)));
    if (!c) return FAILED;
    const char *n = name ? name : "var";
    symbol *top = pt;
    while (top->_parent) top = top->_parent;
    c->_top = top;
    c->_anchor = pt;
    c->_path = path_new();
    path_append(c->_path, const_cast<str>(n), 1, 1);
    c->_px = strdup(n);
    c->idx = childCount(pt);
    c->_move = move;
    return c;
}

int leftMove() { return -1; }

symbol *cursorStep(cursor *c) {
    if (!c || !c->_move) return nullptr;
    int n = childCount(c->_anchor);
    // An ended walk (kEnded) and any place outside -1..n move no further.
    if (c->idx < -1 || c->idx > n) return nullptr;
    // The sum is taken wide: a move of any size is no overflow.
    long long to = static_cast<long long>(c->idx) + c->_move();
    if (to < 0 || to >= n) {
        c->idx = kEnded;
        return nullptr;
    }
    c->idx = static_cast<int>(to);
    return reinterpret_cast<symbol *>(c->_anchor->_childs->_l[c->idx]);
}

}  // extern "C"
