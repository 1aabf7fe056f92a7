/* Shared part of the end-to-end drivers: pools, runs and cursor dumps.  It
   keeps the parse tree by defining generateKel itself: the tree is printed
   and then written as KEL by the reference library's writer. */
#include "e2e.h"

#include <stdlib.h>

static int parsed;
int showKel = 1;

void generateKel(FILE *o, tree *t) {
    parsed = 1;
    print_tree(o, t);
    if (showKel) writeTreeKel(o, t);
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

/* The scripted detectors: name, effects, calls made in this run. */
#define SCRIPTS 32
static struct {
    char *name, *effects;
    int calls;
} scripts[SCRIPTS];

static char *copyText(const char *s) {
    char *c = malloc(strlen(s) + 1);
    strcpy(c, s);
    return c;
}

void script(const char *name, const char *effects) {
    int i;
    for (i = 0; i < SCRIPTS && scripts[i].name && strcmp(scripts[i].name, name); i++)
        ;
    if (i == SCRIPTS) {
        printf("too many scripted detectors\n");
        exit(1);
    }
    if (!scripts[i].name) scripts[i].name = copyText(name);
    free(scripts[i].effects);
    scripts[i].effects = copyText(effects);
    scripts[i].calls = 0;
}

/* Acts out one action of n characters at a; returns 0 for fail. */
static int act(const char *a, int n, list *tks) {
    char buf[200];
    char *type, *value;
    if (n >= (int)sizeof buf) n = sizeof buf - 1;
    memcpy(buf, a, n);
    buf[n] = 0;
    if (strcmp(buf, "fail") == 0) return 0;
    if (strcmp(buf, "pass") == 0) return 1;
    type = strchr(buf, ':');
    value = type ? strchr(type + 1, ':') : 0;
    if (!value || (strncmp(buf, "put:", 4) && strncmp(buf, "add:", 4))) {
        printf("bad detector action %s\n", buf);
        exit(1);
    }
    *value = 0;
    putAtomImpl(tks, type + 1, value + 1, buf[0] == 'p');
    return 1;
}

int scripted(const char *name, tree *pt, list *tks) {
    int i, k, ok = 1;
    const char *w, *end;
    printf("%s under %s, pool of %d\n", name, pt->_name, list_count(tks));
    for (i = 0; i < SCRIPTS && scripts[i].name && strcmp(scripts[i].name, name); i++)
        ;
    if (i == SCRIPTS || !scripts[i].name) return 1;
    /* The word of this call: the calls-th, or the last. */
    w = scripts[i].effects;
    for (k = 0; k < scripts[i].calls; k++) {
        const char *next = w + strcspn(w, " ");
        next += strspn(next, " ");
        if (!*next) break;
        w = next;
    }
    scripts[i].calls++;
    end = w + strcspn(w, " ");
    while (w < end) {
        int n = strcspn(w, "+ ");
        if (!act(w, n, tks)) ok = 0;
        w += n;
        if (*w == '+') w++;
    }
    return ok ? 1 : FAILED;
}

void run(const char *title, list *p, char *start, int dbg) {
    int i;
    for (i = 0; i < SCRIPTS; i++) scripts[i].calls = 0;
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
