#include <vokdetect.h>

/* Succeeds when a sender stands left of the cursor. */
int addressedDetector(cursor *s, tree *pt, list *tks) {
    symbol *n;
    (void)pt;
    (void)tks;
    while ((n = cursorStep(s)) != 0)
        if (strcmp(n->_name, "sender") == 0) return 1;
    return FAILED;
}
