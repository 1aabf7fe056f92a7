/* Shared by the drivers of the end-to-end cases: each case's driver.c
   defines the detectors of its grammar and main, which parses token pools
   with run(). */
#ifndef E2E_H
#define E2E_H

#include <vokdetect.h>

/* Defined by the generated parser (written without a result type). */
int grammarParse(list *tokenPool, char *start);

/* A pool of the tokens written as "type:value" words, in order. */
list *pool(const char *tokens);

/* Prints "== title", parses p from start (null: the start rule) with the
   trace level dbg, then prints the tree and its KEL on success or
   "no parse", and the pool left behind. */
void run(const char *title, list *p, char *start, int dbg);

/* Prints one line about a detector's cursor: its name, anchor, position,
   top node and step, then the anchor's children it passes moving from its
   position, as name(value). */
void showCursor(cursor *c);

/* Whether a successful parse prints its KEL after the tree (default 1). */
extern int showKel;

/* Scripted detectors, for the table cases.  script(name, effects) sets what
   the detector name does on its calls from now on: effects is a list of
   words separated by blanks, one per call, the last one repeated for every
   later call; a word is one or more actions joined by '+':
     pass          succeed
     fail          fail (FAILED)
     put:TYPE:VAL  put a token in front of the pool
     add:TYPE:VAL  put a token at the end of the pool
   A word without pass or fail succeeds.  scripted(name, pt, tks) prints
   "NAME under NODE, pool of N" and acts out the detector's next call. */
void script(const char *name, const char *effects);
int scripted(const char *name, tree *pt, list *tks);

#endif
