/* doc : speech word | word ;  with the detector speech(word x).  Both
   alternatives of doc succeed on one word, so both leave a doc node;
   speech decides by mode: 0 passes, 1 fails, 2 puts a word in front. */
#include "e2e.h"

static int mode;

int speechDetector(cursor *x, tree *pt, list *tks) {
    printf("speech under %s, pool of %d\n", pt->_name, list_count(tks));
    showCursor(x);
    if (mode == 1) return FAILED;
    if (mode == 2) putAtomImpl(tks, "word", "said", 1);
    return 1;
}

int main(void) {
    mode = 0;
    run("both alternatives agree", pool("word:a"), 0, 0);
    mode = 2;
    run("alternatives leave different pools", pool("word:a"), 0, 0);
    mode = 1;
    run("detector fails, unknown start name", pool("word:a"), "nothing", 0);
    mode = 0;
    run("start by name", pool("word:a word:b"), "word", 0);
    run("traced", pool("word:a"), 0, 1);
    return 0;
}
