/* A detector source that includes a header of its own, found through -I. */
#include <vokdetect.h>
#include "codes.h"

int langDetector(cursor *h, tree *pt, list *tks) {
    (void)h;
    (void)pt;
    putAtomImpl(tks, "code", LANG_CODE, 1);
    return 1;
}
