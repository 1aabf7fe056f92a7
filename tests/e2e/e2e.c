/* Shared part of the end-to-end drivers: pools, runs and cursor dumps.  It
   keeps the parse tree by defining generateKel itself: the tree is printed
   and then written as KEL by the reference library's writer. */
#include "e2e.h"

static int parsed;

void generateKel(FILE *o, tree *t) {
    parsed = 1;
    print_tree(o, t);
    writeTreeKel(o, t);
}

list *pool(const char *tokens) {
    list *l = new_list();
    char buf[200];
    const char *p = tokens;
    while (*p) {
        int n = 0;
        char *colon;
        while (*p == ' ') p++;
        if (!*p) break;
        while (p[n] && p[n] != ' ' && n < 199) n++;
        memcpy(buf, p, n);
        buf[n] = 0;
        p += n;
        colon = strchr(buf, ':');
        if (colon) {
            *colon = 0;
            putAtomImpl(l, buf, colon + 1, 0);
        }
    }
    return l;
}

void run(const char *title, list *p, char *start, int dbg) {
    printf("== %s\n", title);
    parsed = 0;
    debug = dbg;
    grammarParse(p, start);
    debug = 0;
    if (!parsed) printf("no parse\n");
    printf("pool left: ");
    traceList(p);
    printf("\n");
}

void showCursor(cursor *c) {
    symbol *s;
    printf("%s: anchor=%s idx=%d top=%s move=%d left:", c->_px, c->_anchor->_name, c->idx,
           c->_top->_name, c->_move());
    while ((s = cursorStep(c)) != 0) printf(" %s(%s)", s->_name, s->_value);
    printf("\n");
}
