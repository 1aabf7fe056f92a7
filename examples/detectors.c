/* The detector of doc.fg. */
#include <vokdetect.h>

/* lang(heading h): finds the heading left of its cursor and puts the code
   of the heading's language in front of the pool. */
int langDetector(cursor *h, tree *pt, list *tks) {
    symbol *s;
    (void)pt;
    while ((s = cursorStep(h)) != 0)
        if (strcmp(s->_name, "heading") == 0) {
            putAtomImpl(tks, "code", "en", 1);
            return 1;
        }
    return FAILED;
}
