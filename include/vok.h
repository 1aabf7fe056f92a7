/*
 * vok.h - the Vok runtime: the records shared by the grammar compiler and
 * the parsers it generates (lists, symbols, paths, cursors), the token pool,
 * diagnostics and tracing, the parse tree and paths.
 *
 * Valid C89 (gnu89) and C++; every name has C linkage.  A generated parser
 * includes this header and nothing else.
 */
#ifndef VOK_H
#define VOK_H

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- shared types ---------------------------------------------------- */

typedef char *str;

/* A growable array of untyped element pointers; also a symbol table and a
   path. */
typedef struct LIST {
    str *_l;      /* the slots */
    int _next;    /* elements in use = index of the next free slot; for a
                     token pool its token count, which generated parsers
                     read to stop an unbounded repetition */
    int _size;    /* capacity in slots */
} list;
typedef list symtable;
typedef list path;

struct QUERY;

/* The one record for every named thing; also a parse-tree node. */
typedef struct SYMBOL {
    str _name;               /* never null after construction */
    int _lbnd;               /* lower repetition bound */
    int _hbnd;               /* upper repetition bound; 25 = no limit */
    str _value;              /* never null after construction */
    list *_childs;           /* ordered sub-symbols, or null */
    struct SYMBOL *_parent;  /* enclosing symbol or supertype entry */
    int _token;              /* the kind, a value of FGRAMMAR_t */
    list *_pivots;           /* always null in this system */
    struct QUERY *_query;    /* set on QUERY symbols made by new_sym_query */
} symbol;
typedef symbol tree;

/* A query record: what a query declaration or a free-standing query says.
   The compiler builds and compiles them (fgc.h); the runtime makes them and
   prints them in listings. */
struct QUERY {
    str name;                  /* "dummy", later the declaration's name */
    symbol *selectpart;        /* NONTERM "expr_list": the select expressions */
    symbol *frompart;          /* NONTERM "from": the from items, or null */
    symbol *wherepart;         /* the where expression, or null */
    struct QUERY *alternative; /* always null */
};

/* The kinds held in a symbol's _token. */
typedef enum {
    UNKNOWN = 0, GRAMMAR = 1, NONTERM = 2, ATOM = 3, DETECTOR = 4,
    WHITEBOX = 5, QUERY = 6, PARAM = 7, PATH = 8, OPERATOR = 9,
    TYPE_VOID = 10, TYPE_INT = 11, TYPE_CHR = 12, TYPE_FLT = 13,
    TYPE_BIT = 14, TYPE_STR = 15, TYPE_BAT = 16
} FGRAMMAR_t;

/* The failure result of procedures, cursors and detectors. */
#define FAILED 0

/* A writer applied to each element of a list. */
typedef void (*gen_func)(FILE *, symbol *);

/* What a detector receives for each of its parameters. */
typedef struct CURSOR {
    symbol *_top;
    symbol *_anchor;
    path *_path;
    str _px;
    int idx;
    int (*_move)();
} cursor;

/* ---- process globals of the runtime ---------------------------------- */

extern int debug;      /* trace mask: the bits of the number of -D options */
extern int indent;     /* current trace indentation in blanks */
extern list *tokenPool; /* the pool of the program that drives a parser */

/* ---- lists ------------------------------------------------------------ */

list *new_list_size(int size);
list *new_list(void);
list *list_copy(list *l);
void list_destroy(list *l);
void list_append(list *l, str obj);
void list_prepend(list *l, str obj);
void list_concat(list *l, list *l1);
str list_at(list *l, int i);
int list_count(list *l);
int isEmpty(list *l);
void list_delete(list *tks, int f);
void list_fatal(str s);

/* ---- symbols ---------------------------------------------------------- */

symbol *new_sym(int token, str name, str data);
symbol *new_sym_list(int token, str name, list *data);
symbol *new_sym_query(int token, str name, void *data);
symbol *new_operation(str nme, symbol *lhs, symbol *rhs);
void setSymbolList(symbol *s, list *d);
void setSymbolParent(symbol *s, symbol *d);
int sym_compare(symbol *s, symbol *t);
void sym_destroy(symbol *s);
symbol *sym_dup(symbol *s);
symbol *symbolAt(list *l, int i);
void list_prepend_sym(list *l, symbol *s);
void list_append_sym(list *l, symbol *s);
void gen_list(list *l, FILE *o, gen_func f, str sep);
void gen_list_inverse(list *l, FILE *o, gen_func f);
str nameAlias(str hd, str tail);
int isAlias(str nme);

/* ---- symbol listings -------------------------------------------------- */

void sym_print(FILE *o, symbol *s);
void bound_print(FILE *o, symbol *s);
void pivot_print(FILE *o, symbol *s);
void sym_dump(symbol *s);
void sym_html_row(FILE *o, symbol *s);
void gen_comment(FILE *o, symbol *s);
str nxtValue(symbol *s);
str prvValue(symbol *s);
/* A new query record named nme ("<nil>" when null), its parts null. */
struct QUERY *new_query(char *nme);
/* Prints a query record in source form (defined with the runtime so that
   listings of QUERY symbols need nothing from the compiler). */
void query_print(FILE *o, struct QUERY *q);

/* ---- text utilities --------------------------------------------------- */

str escstr(str dst, str src);
str int2str(int i);
int str2int(str s);
str flt2str(double i);
double str2flt(str s);
str commonBase(str s, str r);
str glue(str h, str t);
void indentation(FILE *o, int indent);

/* ---- token pool and atoms --------------------------------------------- */

void putAtomImpl(list *l, str s, str d, int front);
void putAtomList(list *l, int size, str s, int *ar);
int emptyPool(list *l);
symbol *getAtom(list *tks, str nme);
int syncPool(list **old, list **tks);
int consumeAtom(list *tks, str nme, int lbnd, int hbnd, tree *res);

/* ---- diagnostics and tracing ------------------------------------------ */

void vokErrorMsg(str knd, symbol *tree, symbol *s, str msg);
void putWarning(symbol *s, str msg);
void putError(symbol *s, str msg);
void vokError(symbol *tree, symbol *s, str msg);
void traceList(list *tks);
void traceIndent(FILE *o);
void untraceIndent(FILE *o);
void traceBegin(str msg, symbol *tree, list *tks);
void traceEnd(list *tks, int cnt);
str parseCntxt(void);
/* Tells the runtime the size in bytes of the stack the parser runs on, for
   a host that runs it on a thread of its own; call it on that thread before
   the parse (0: the main thread's stack limit again).  Every procedure
   entry (traceBegin) watches how far the stack has grown since the
   outermost entry and, with less than a quarter of the stack (at most
   1 MB) left, ends the run: "ERROR:parse too deep" on the standard output,
   exit status 3. */
void vok_set_stack_limit(size_t bytes);

/* ---- parse tree ------------------------------------------------------- */

tree *newTree(str name);
tree *expandTree(tree *t, str name);
tree *contractTree(tree *t, tree *r);
void new_child(tree *t, symbol *s);
void del_childs(tree *t);
tree *rBottom(tree *t);
tree *lBottom(tree *t);
int treeNode(tree *t);
void print_tree(FILE *o, tree *t);

/* ---- paths ------------------------------------------------------------ */

path *path_new(void);
void path_append(path *p, str s, int lb, int hb);
int path_length(path *p);
symbol *path_element(path *p, int nr);
str path_name(path *p, int nr);
path *path_sub(path *p, int l);
path *path_common_prefix(path *p1, path *p2);
int path_match(symbol *s, path *p);
int path_walk(symbol *s, path *p, int i);
symbol *path_walk_child(symbol *s, str name, int lb, int hb);
path *str2path(str s);
str path2str(path *p);

/* ---- the detector library (defined outside libvok) --------------------- */

cursor *newCursor(tree *pt, int (*move)(), str name);
int leftMove();
void generateKel(FILE *o, tree *t);

#ifdef __cplusplus
}
#endif

#endif /* VOK_H */
