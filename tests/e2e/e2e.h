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

#endif
