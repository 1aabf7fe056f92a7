/* The whitebox of the film catalogue. */
#include <vokdetect.h>

/* family: the film just parsed is for all the family, that is, rated 12 or
   below.  The parser calls it with the matinee's node, whose last child is
   the film; rBottom follows the last children down to the film's rating. */
int familyWhiteboxDetector(tree *pt, list *tks) {
    symbol *rating = rBottom(pt);
    (void)tks;
    return rating && strcmp(rating->_name, "rating") == 0 && atoi(rating->_value) <= 12;
}
