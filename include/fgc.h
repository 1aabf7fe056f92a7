/*
 * fgc.h - the feature grammar compiler as an embeddable library.
 *
 * Valid C89 (gnu89) and C++; every name has C linkage.  Link a program that
 * embeds the compiler with -lfgc -lvok (through the C++ driver: the library
 * is written in C++).
 */
#ifndef FGC_H
#define FGC_H

#include <vok.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- query records ---------------------------------------------------- */

/* struct QUERY and new_query are the runtime's (vok.h). */
typedef struct QUERY query;

/* ---- messages ------------------------------------------------------- */

/* Kinds of the messages the compiler reports. */
#define FGC_MSG_ERROR   1
#define FGC_MSG_WARNING 2
/* Receives each message: the source line it belongs to (1-based; 0 when no
   line applies), its kind, and its text as a user reads it: without the
   leading marker ("ERROR:", or "ERROR:" or "Warning:" after a comment
   opener) and the blanks after it, without a closing comment marker and
   without the final newline.
   Returns non-zero to keep the message off standard output (0: printed as
   always).
   Where the source reader takes text otherwise than its writer most likely
   meant it (a comment that ends at an inner '*' or '/' before its closing
   marker, a line end that joins two words or a word and a number into one),
   the hook gets a warning (FGC_MSG_WARNING, the line concerned) that is never
   printed, whatever the hook returns: the compiler's output stays as it is
   without a hook. */
typedef int (*fgc_message_hook)(void *ctx, int line, int kind, const char *text);
/* Sets the hook (null removes it); fgc_reset() removes it too. */
void fgc_set_message_hook(fgc_message_hook hook, void *ctx);

/* ---- command line and driver ------------------------------------------ */

extern str cntxt;            /* head of the rule whose procedure is open */

int handle_args(int argc, char **argv);
void usage(str prg);

/* ---- symbol table ----------------------------------------------------- */

extern symtable *table;      /* the one symbol table of a run */

void new_symtable(void);
void symtable_insert(symtable *t, symbol *s);
symbol *symtable_match(symtable *t, int token, str name);
symbol *symtable_find(symtable *t, str name);
str sym_type(symtable *t, str nme);
str type_const(symtable *t, str nme);
void sym_define(symtable *t, int tok, str nme);
void decl_atom(symtable *t, str nme, str typ);
void decl_detector(symtable *t, str nme, list *parm, str def);
void decl_whitebox(symtable *t, str nme, void *parm, str def);
void symtable_subtype(symtable *t, str nt, str ot);
str symtable_suptype(symtable *t, str name);
void symtable_debug(symtable *t);

/* ---- source reader and definition capture ----------------------------- */

extern FILE *ll_fdin;        /* grammar source stream, null when unusable */
extern FILE *ll_fdout;       /* listing stream (the standard output) */
extern int ll_listing;       /* 1: echo every source line read */
extern str prompt;           /* written before each standard-input line */
extern char *def_buffer;     /* capture buffer of the declaration being read */
extern char *def_ptr;        /* capture write position */
extern int def_copy;         /* 1: delivered characters are captured */

int ll_getch(void);
void ll_skipcomment(void);
void def_reset(void);
void def_start(void);
void def_stop(void);
void def_echo(char c);
void ll_init(void);
void ll_reset(void);
void ll_setbuf(str s);
str ll_getbuf(void);
str ll_getstr(str *chunk, int nchunks, int len);
int ll_flushbuffer(void);
int yywrap(void);
void fgparser(void);

/* ---- scanner and parser ----------------------------------------------- */

int yylex(void);
int yyparse(void);
int yyerror(str err);

extern symbol *root;         /* the GRAMMAR symbol, set at the end of a parse */
extern list *grammar;        /* every rule alternative */
extern str startRule;        /* the declared start rule, or null */
extern int lbnd, hbnd;       /* pending repetition bounds of an element */

/* ---- grammar checks and rule navigation -------------------------------- */

void new_bounds(symbol *s);
void sym_check(symtable *t);
void grammar_check(symbol *root);
void lhs_check(FILE *o, symbol *r);
void rule_check(FILE *o, symbol *r);
void setParent(tree *r);
symbol *getLhs(str nme);
int isLhs(str nme);
int inRhs(symbol *r, str nme);
void sort_rules(void);
str startName(void);

/* ---- code generator --------------------------------------------------- */

int generate_code(FILE *o, symbol *root);
void copy_code(FILE *o, str *l);
str extension(symbol *nt);
void gen_extern(FILE *o, symbol *s);
void gen_sym_proc(FILE *o, symbol *s);
void gen_whitebox(FILE *o, symbol *nt);
void gen_whitebox_cursor(FILE *o, symbol *nt);
void gen_rule(FILE *o, symbol *r);
void gen_lhs(FILE *o, symbol *nt);
void gen_node(FILE *o, symbol *c);
void detectorCall(FILE *o, symbol *nt);
void detectorCarg(FILE *o, symbol *nt);
void detectorArg(FILE *o, symbol *nt);
void detectorArgVar(FILE *o, symbol *nt);
void gen_grammar(FILE *o, symbol *g);
/* Names of the procedures that the text written by generate_code calls or
   names in its start dispatch but never defines (a query, an undefined name,
   a detector declared but neither used nor given a rule), each once, in
   table order; a new list of heap-copied names. */
list *fgc_missing_procedures(void);

/* ---- query compiler --------------------------------------------------- */

extern struct QUERY *qry;    /* the query being built or compiled */
extern list *pivots;         /* pivot table of the query being compiled */
extern int kelReduction;     /* > 0 while the select list is compiled */
extern int kelError;         /* cleared at the start of each compilation */
extern int interactive_query; /* set by an embedding program only */

void query_compile(struct QUERY *q);
void selectCode(FILE *o, struct QUERY *q);
symbol *pathKELcode(symbol *s);
path *fromPath(symbol *fl, path *pathids);
path *resolvePath(path *p, int k);
symbol *collectObject(char *nme);
symbol *base_find(char *nme);
char *bat_find(char *h, char *t);
char *pivot_head(char *nme);
void new_pivot(char *base, char *pivot);
void pivotdump(void);
symbol *pivot_find(char *nme);
void pivot_reduce(char *base, char *pivot);
void pivot_up(symbol *pn, char *stop);
void pivot_propagate(symbol *fl);
symbol *tesselCode(FILE *o, symbol *s);
symbol *kelOperation(symbol *s, symbol *lv, symbol *rv);
int getType(symbol *l);
void coercion(symbol *l, symbol *r);
void coerce2Type(symbol *l, char *rt);

/* ---- KEL statement buffer --------------------------------------------- */

/* A session with a kernel server, as handed out by a client layer. */
typedef struct ZSESSION *Zsession;

extern char *kelprg[2000];   /* the statement table, one heap text a slot */
extern int keltop;           /* statements held = next free slot */
extern int oldkeltop;        /* first statement printed or sent */

void kel(char *lhs, char *op, char *a1, char *a2, char *a3);
void kelVarArg(char *lhs, char *op, char **a1);
void kelVoid(char *buf, char *lhs, char *op, char *a1, char *a2);
void kelKeep(char *s);
void kelPrint(FILE *o);
void kelExec(Zsession mid);
void kelCacheShuffle(void);
char *newVar(char *base);
char *newBat(char *head, char *tail);
char *mc(char *t);
char *ms(char *t);

#ifdef __cplusplus
}
#endif

#endif /* FGC_H */
