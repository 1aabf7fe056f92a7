/* Detectors with two and no parameters, a begin detector with a parameter
   of its own, end detectors with and without parameters, and an empty rule
   without detector in the middle of the grammar.  tag and mark each put a
   token in front of the pool, and the pool keeps it wherever their
   procedures stand.  A vetoed doc gives back every token it took. */
#include "e2e.h"

static int vetoTitleEnd, vetoBodyBegin, vetoBodyEnd;

int title_endDetector(cursor *t, tree *pt, list *tks) {
    printf("title_end under %s, pool of %d\n", pt->_name, list_count(tks));
    showCursor(t);
    return vetoTitleEnd ? FAILED : 1;
}

int body_beginDetector(cursor *w, tree *pt, list *tks) {
    printf("body_begin under %s, pool of %d\n", pt->_name, list_count(tks));
    showCursor(w);
    return vetoBodyBegin ? FAILED : 1;
}

int body_endDetector(tree *pt, list *tks) {
    printf("body_end under %s, pool of %d\n", pt->_name, list_count(tks));
    return vetoBodyEnd ? FAILED : 1;
}

int tagDetector(cursor *a, cursor *b, tree *pt, list *tks) {
    printf("tag under %s, pool of %d\n", pt->_name, list_count(tks));
    showCursor(a);
    showCursor(b);
    putAtomImpl(tks, "word", "lost", 1);
    return 1;
}

int markDetector(tree *pt, list *tks) {
    printf("mark under %s, pool of %d\n", pt->_name, list_count(tks));
    putAtomImpl(tks, "num", "7", 1);
    return 1;
}

int main(void) {
    run("every detector passes", pool("word:t word:x word:y"), 0, 0);
    run("title fails: its end detector is not called", pool("num:1"), 0, 0);
    vetoTitleEnd = 1;
    run("title end detector vetoes", pool("word:t word:x"), 0, 0);
    vetoTitleEnd = 0;
    vetoBodyBegin = 1;
    run("body begin detector vetoes", pool("word:t word:x"), 0, 0);
    vetoBodyBegin = 0;
    vetoBodyEnd = 1;
    run("body end detector vetoes", pool("word:t word:x"), 0, 0);
    return 0;
}
