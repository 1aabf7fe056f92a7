/* The detector of the e-mail grammar: split turns a line of text into
   word tokens. */
#include <vokdetect.h>
#include <ctype.h>

/* A word is a run of letters, digits and apostrophes. */
static int in_word(int c) { return isalnum((unsigned char)c) || c == '\''; }

/* split(text t): the cursor t stands right of what the line has built so
   far, so one step to the left is the line's text token.  Its words go in
   front of the pool, in their order (the last word is put in first); a line
   without any word is not a line of text, and split vetoes it. */
int splitDetector(cursor *t, tree *pt, list *tks) {
    symbol *text = cursorStep(t);
    const char *s, *p, *end;
    char word[200];
    int words = 0;
    (void)pt;
    if (!text || strcmp(text->_name, "text") != 0) return FAILED;
    s = text->_value;
    p = s + strlen(s);
    while (p > s) {
        size_t n;
        while (p > s && !in_word(p[-1])) p--;
        end = p;
        while (p > s && in_word(p[-1])) p--;
        if (end == p) continue;
        n = (size_t)(end - p) < sizeof word ? (size_t)(end - p) : sizeof word - 1;
        memcpy(word, p, n);
        word[n] = 0;
        putAtomImpl(tks, "word", word, 1);
        words++;
    }
    return words ? 1 : FAILED;
}
