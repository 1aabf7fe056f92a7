/*
 * parser.y - the feature grammar parser.
 *
 * A grammar source is a sequence of statements, each ended by ';': atom,
 * detector, query and start declarations, grammar rules and free-standing
 * queries.  The actions fill the symbol table, build the rule list
 * `grammar`, hand free-standing queries to the query compiler and, once the
 * whole input has been read, make `root` and run the grammar checks.
 *
 * The rules are written in the order of their numbers (bison numbers them as
 * they appear), and no action sits in the middle of a rule, so no hidden rule
 * shifts the numbering.
 *
 * Timing matters here: a reduction that needs no lookahead token is made
 * before the scanner is asked for the next token.  So an atom declared by
 * `%atom` is known to the scanner for the very next identifier, the capture
 * of a detector or query declaration starts right after its name, and the
 * head of a rule is entered before its first element is scanned.  A state
 * that must look at the next token reduces only on a token that may follow,
 * so production 31 sees an atom name followed by anything but ':'.
 */

%code requires {
#include <fgc.h>
}

%code top {
#include <cstdlib>
#include <cstring>
/* The parser proper runs under another name; yyparse, at the end of this
   file, reports a parse abandoned for want of stack room as 1, like any
   other abandoned parse. */
#define yyparse fg_parse
}

%{
#include <fgc.h>
#include "scanner.h"
#include "parser_state.h"
#include "fgc_support.h"
#include "messages.h"
#include "symtable_index.h"

/* The parser's stacks start with room for 150 entries and double up to
   YYMAXDEPTH entries; a deeper input abandons the parse with the stack
   overflow message below. */
#define YYINITDEPTH 150
#define YYMAXDEPTH 10000
#define YYSTACK_USE_ALLOCA 0

/* Messages the parser skeleton hands to yyerror: its wording for a stack
   that cannot grow is replaced by ours. */
static str fg_message(const char *msg)
{
    if (strcmp(msg, "memory exhausted") == 0)
        return (str) "yacc stack overflow";
    return (str) msg;
}
#define YY_(Msgid) fg_message(Msgid)

/* A new symbol list holding one element. */
static list *fg_list1(symbol *s)
{
    list *l = new_list();
    list_append_sym(l, s);
    return l;
}

/* The alternative of the current rule head over `elems`, appended to the
   rule list (made at the first alternative). */
static symbol *fg_alternative(list *elems)
{
    symbol *alt = new_sym_list(NONTERM, lhscntxt, elems);
    if (!grammar)
        grammar = new_list();
    list_append_sym(grammar, alt);
    return alt;
}

/* A right-hand-side element named `name` of kind `kind`, with the bounds
   read after it. */
static symbol *fg_element(int kind, str name)
{
    symbol *e = new_sym(kind, name, NULL);
    symtable_subtype(table, name, lhscntxt);
    new_bounds(e);
    return e;
}

/* The digits of a NUMBER token as a C int, wrapping as the library's
   conversion does: a number too large for an int may turn negative.  Up to
   18 digits fit a long as they are; longer ones go to the library, which
   stops at the largest long. */
static int fg_bound(const char *digits)
{
    long v = 0;
    for (int i = 0; digits[i]; i++) {
        if (i == 18)
            return (int) strtol(digits, NULL, 10);
        v = v * 10 + (digits[i] - '0');
    }
    return (int) v;
}

/* Detector declaration, plain or with a two-part name: `name` is the table
   name, `qname` the name the attached query takes. */
static void fg_detector(str name, str qname, list *parms)
{
    decl_detector(table, name, parms, def_buffer);
    if (qry) {
        qry->name = qname;
        decl_whitebox(table, name, qry, def_buffer);
    }
    qry = NULL;
    def_stop();
}
%}

/* An LALR(1) parser whose consistent states reduce without reading a
   lookahead token (the timing described at the top of this file).  The
   other states reduce only on a lookahead token that may follow the rule
   reduced, never by default.  So a stray ';' after a statement is an error
   on the spot rather than a reduction of the whole file (which would run the
   top action early), and a rule cut short by an error adds no alternative to
   the rule list. */
%define lr.type lalr
%define lr.default-reduction consistent

%union {
    int i;
    double d;
    str s;
    symbol *sym;
    list *l;
}

%code provides {
/* The value a token or grammar symbol carries during parsing. */
typedef YYSTYPE yystype;
}

/* Tokens with a text value. */
%token <s> IDENT ATOMNAME NUMBER STRING
/* A floating-point constant: the scanner never makes one (a number with a
   decimal point reads as NUMBER '.' NUMBER). */
%token <s> FLOAT
/* Two-character operators. */
%token DOTDOT ASSIGN GE LE EQ NE
/* Reserved words. */
%token KW_AND "and" KW_OR "or" KW_IN "in" KW_TRUE "true" KW_FALSE "false"
%token KW_NULL "null" KW_SELECT "select" KW_FROM "from" KW_WHERE "where"
%token KW_ATOM "atom" KW_START "start" KW_DETECTOR "detector"
%token KW_QUERY "query" KW_SET "set"

%type <s> atom_names detector_head query_head rule_head declared_name
%type <s> path_element relation arithmetic
%type <i> bound
%type <l> parameters parameter_list elements from_list expression_list
%type <l> path path_head path_steps
%type <sym> parameter element alternative query_text from_item
%type <sym> condition comparison term primary constant call

/* The six shift/reduce conflicts are of two kinds, both in paths, and all
   are settled by shifting: a '*' or '+' after a path element is its bounds,
   never an operator, and a name after a path ending in '.' or '..'
   continues the path. */
%expect 6

%%

/*  1 */
grammar_file
    : statements
        {
            root = new_sym_list(GRAMMAR, (str) "grammar", grammar);
            sym_check(table);
            grammar_check(root);
        }
    ;

/*  2 - 5 */
statements
    : statement
    | statements statement
    | ';'
    | error ';'
    ;

/*  6 - 11 */
statement
    : atom_declaration
    | detector_declaration
    | query_declaration
    | rule
    | '%' "start" IDENT ';'
        {
            if (startRule)
                fgc_message(stdout, message_line(), FGC_MSG_ERROR, "ERROR: ", "\n",
                            "rule '%s' redefined", startRule);
            startRule = copy_text($3);
        }
    | query_text ';'
        {
            if (debug & 1)
                query_print(stdout, qry);
            query_compile(qry);
            qry = NULL;
        }
    ;

/* 12 - 13 */
atom_declaration
    : '%' "atom" atom_names ';'
    | '%' "atom" IDENT ';'
        {
            if (symtable_find(table, $3))
                fgc_message(stdout, message_line(), FGC_MSG_WARNING, "/* Warning: ", "*/\n",
                            "'%s' redefined", $3);
            symtable_insert(table, new_sym(ATOM, $3, $3));
        }
    ;

/* 14 - 15 */
atom_names
    : ATOMNAME IDENT
        {
            decl_atom(table, $2, $1);
            lhscntxt = $1;
        }
    | atom_names ',' IDENT
        {
            decl_atom(table, $3, lhscntxt);
        }
    ;

/* 16 - 17 */
detector_declaration
    : detector_head parameters detector_query ';'
        {
            fg_detector($1, $1, $2);
        }
    | detector_head '.' declared_name parameters detector_query ';'
        {
            fg_detector(nameAlias($1, $3), $1, $4);
        }
    ;

/* 18 */
detector_head
    : '%' "detector" declared_name
        {
            def_reset();
            $$ = $3;
        }
    ;

/* 19 */
query_declaration
    : query_head parameters query_text ';'
        {
            str name = $1;
            if (symtable_find(table, name)
                && !symtable_match(table, UNKNOWN, name)
                && !symtable_match(table, NONTERM, name))
                fgc_message(stdout, message_line(), FGC_MSG_ERROR, "ERROR: ", "\n",
                            "'%s' defined twice", name);
            qry->name = copy_text(name);
            qry->frompart = new_sym_list(NONTERM, (str) "from", $2);
            symtable_insert(table, new_sym(QUERY, name, def_buffer));
            qry = NULL;
            def_stop();
        }
    ;

/* 20 */
query_head
    : '%' "query" declared_name
        {
            def_reset();
            $$ = $3;
        }
    ;

/* 21 - 22 */
parameters
    : %empty
        { $$ = NULL; }
    | '(' parameter_list ')'
        { $$ = $2; }
    ;

/* 23 - 24 */
parameter_list
    : parameter
        { $$ = fg_list1($1); }
    | parameter_list ',' parameter
        {
            list_append_sym($1, $3);
            $$ = $1;
        }
    ;

/* 25 - 26 */
parameter
    : path IDENT
        { $$ = new_sym_list(PARAM, $2, $1); }
    | path
        { $$ = new_sym_list(PARAM, (str) "var", $1); }
    ;

/* 27 - 28 */
detector_query
    : %empty
        { qry = NULL; }
    | select_part from_part where_part
    ;

/* 29: the head and its ':' have been read. */
rule_mark
    : %empty
        {
            lhscntxt = $<s>-1;
            sym_define(table, NONTERM, lhscntxt);
            symbol *head = symtable_find(table, lhscntxt);
            if (head && head->_token == UNKNOWN) {
                head->_token = NONTERM;
                symtable_retyped(table, head);
            }
        }
    ;

/* 30 - 31 */
rule
    : rule_head ':' rule_mark alternatives ';'
    | ATOMNAME error ';'
        {
            fgc_message(stdout, message_line(), FGC_MSG_ERROR, "ERROR:", "\n",
                        "lhs '%s' should be non-terminal", $1);
        }
    ;

/* 32 - 33 */
rule_head
    : IDENT
    | ATOMNAME
    ;

/* 34 - 35 */
element
    : IDENT bounds
        {
            sym_define(table, UNKNOWN, $1);
            $$ = fg_element(ATOM, $1);
        }
    | ATOMNAME bounds
        {
            $$ = fg_element(NONTERM, $1);
        }
    ;

/* 36 - 40 */
bounds
    : %empty
        { lbnd = 1; hbnd = 1; }
    | '[' bound ':' bound ']'
        {
            lbnd = $2 == 25 ? 0 : $2;
            hbnd = $4;
        }
    | '[' bound ']'
        { lbnd = 0; hbnd = $2; }
    | '*'
        { lbnd = 0; hbnd = 25; }
    | '+'
        { lbnd = 1; hbnd = 25; }
    ;

/* 41 - 42 */
bound
    : %empty
        { $$ = 25; }
    | NUMBER
        {
            $$ = fg_bound($1);
            if ($$ < 0)
                fgc_message(stdout, message_line(), FGC_MSG_ERROR, "ERROR:", "\n",
                            "index should >=0");
        }
    ;

/* 43 - 44 */
elements
    : element
        { $$ = fg_list1($1); }
    | elements element
        {
            list_append_sym($1, $2);
            $$ = $1;
        }
    ;

/* 45 - 46 */
alternative
    : elements
        { $$ = fg_alternative($1); }
    | %empty
        { $$ = fg_alternative(new_list()); }
    ;

/* 47 - 48 */
alternatives
    : alternative
    | alternatives '|' alternative
    ;

/* 49 */
query_text
    : select_part from_part where_part
        {
            str v = newVar((char *) "sql");
            $$ = new_sym_query(QUERY, v, qry);
            symtable_insert(table, $$);
        }
    ;

/* 50 */
select_part
    : select_keyword expression_list
        {
            qry->selectpart = new_sym_list(NONTERM, (str) "expr_list", $2);
        }
    ;

/* 51 */
select_keyword
    : "select"
        { qry = new_query((char *) "dummy"); }
    ;

/* 52 - 53 */
from_part
    : %empty
        { qry->frompart = NULL; }
    | "from" from_list
        { qry->frompart = new_sym_list(NONTERM, (str) "from", $2); }
    ;

/* 54 - 55 */
from_list
    : from_item
        { $$ = fg_list1($1); }
    | from_list ',' from_item
        {
            list_append_sym($1, $3);
            $$ = $1;
        }
    ;

/* 56 - 58 */
from_item
    : IDENT IDENT
        { $$ = new_sym(PARAM, $2, $1); }
    | ATOMNAME
        { $$ = new_sym(PARAM, (str) "var", $1); }
    | IDENT
        { $$ = new_sym(PARAM, (str) "var", $1); }
    ;

/* 59 - 60 */
where_part
    : %empty
        { qry->wherepart = NULL; }
    | "where" condition
        { qry->wherepart = $2; }
    ;

/* 61 - 63 */
condition
    : comparison
    | condition "or" comparison
        { $$ = new_operation((str) "||", $1, $3); }
    | condition "and" comparison
        { $$ = new_operation((str) "&&", $1, $3); }
    ;

/* 64 - 66 */
comparison
    : term relation term
        { $$ = new_operation($2, $1, $3); }
    | '!' comparison
        { $$ = new_operation((str) "!", $2, NULL); }
    | term
    ;

/* 67 - 70 */
term
    : primary
    | term arithmetic primary
        { $$ = new_operation($2, $1, $3); }
    | '{' condition '}'
        { $$ = $2; }
    | '(' expression_list ')'
        { $$ = new_sym_list(NONTERM, (str) "()", $2); }
    ;

/* 71 - 73 */
primary
    : path
        { $$ = new_sym_list(PATH, (str) "path", $1); }
    | constant
    | call
    ;

/* 74 - 81 */
relation
    : EQ        { $$ = (str) "="; }
    | '='       { $$ = (str) "="; }
    | NE        { $$ = (str) "<>"; }
    | LE        { $$ = (str) "<="; }
    | GE        { $$ = (str) ">="; }
    | '<'       { $$ = (str) "<"; }
    | "in"      { $$ = (str) "in"; }
    | '>'       { $$ = (str) ">"; }
    ;

/* 82 - 85 */
arithmetic
    : '+'       { $$ = (str) "+"; }
    | '*'       { $$ = (str) "*"; }
    | '-'       { $$ = (str) "-"; }
    | '/'       { $$ = (str) "/"; }
    ;

/* 86 - 91 */
constant
    : STRING
        {
            /* A one-character text would be a character constant; the
               text of a string token holds its quotes, so it never is. */
            if (strlen($1) == 1)
                $$ = new_sym(TYPE_CHR, (str) "chr", $1);
            else
                $$ = new_sym(TYPE_STR, (str) "str", $1);
        }
    | FLOAT
        { $$ = new_sym(TYPE_FLT, (str) "flt", (str) "nil"); }
    | NUMBER
        { $$ = new_sym(TYPE_INT, (str) "int", $1); }
    | "true"
        { $$ = new_sym(TYPE_INT, (str) "bool", (str) "1"); }
    | "false"
        { $$ = new_sym(TYPE_INT, (str) "bool", (str) "0"); }
    | "null"
        { $$ = new_sym(TYPE_VOID, (str) "void", (str) "nil"); }
    ;

/* 92 - 93 */
path
    : path_head path_steps path_tail
    | path_head path_tail
    ;

/* 94 - 95 */
path_head
    : '.' path_element
        {
            pathlist = path_new();
            $$ = pathlist;
            path_append(pathlist, (str) ".", 1, 1);
            path_append(pathlist, $2, lbnd, hbnd);
        }
    | path_element
        {
            pathlist = path_new();
            $$ = pathlist;
            path_append(pathlist, $1, lbnd, hbnd);
        }
    ;

/* 96 - 99 */
path_steps
    : '.' path_element
        {
            path_append(pathlist, $2, lbnd, hbnd);
            $$ = pathlist;
        }
    | DOTDOT path_element
        {
            path_append(pathlist, (str) "..", 1, 1);
            path_append(pathlist, $2, lbnd, hbnd);
            $$ = pathlist;
        }
    | path_steps '.' path_element
        {
            path_append(pathlist, $3, lbnd, hbnd);
            $$ = pathlist;
        }
    | path_steps DOTDOT path_element
        {
            path_append(pathlist, (str) "..", 1, 1);
            path_append(pathlist, $3, lbnd, hbnd);
            $$ = pathlist;
        }
    ;

/* 100 - 102 */
path_tail
    : '.'
        { path_append(pathlist, (str) ".", 1, 1); }
    | DOTDOT
    | %empty
    ;

/* 103 */
path_element
    : declared_name bounds
    ;

/* 104 - 105 */
declared_name
    : IDENT
    | ATOMNAME
    ;

/* 106 */
call
    : IDENT '(' expression_list ')'
        { $$ = new_sym_list(NONTERM, $1, $3); }
    ;

/* 107 - 108 */
expression_list
    : condition
        { $$ = fg_list1($1); }
    | expression_list ',' condition
        {
            list_append_sym($1, $3);
            $$ = $1;
        }
    ;

%%

str lhscntxt = NULL;
path *pathlist = NULL;

void parser_state_reset(void)
{
    lhscntxt = NULL;
    pathlist = NULL;
}

#undef yyparse

/* 0 when the input was accepted, 1 when the parse was abandoned (also when
   the stacks could not grow, which the parser proper reports as 2). */
extern "C" int yyparse(void)
{
    return fg_parse() == 0 ? 0 : 1;
}

extern "C" int yyerror(str err)
{
    fgc_message(stdout, message_line(), FGC_MSG_ERROR, "ERROR: ", "\n", "%s in %s", err, yytext);
    return 1;
}

/* The parse entry: parses ll_fdin while it can be read, else the text
   already in the reader's line buffer, and says so when there is neither. */
extern "C" void fgparser(void)
{
    if (ll_fdin && !feof(ll_fdin) && !ferror(ll_fdin)) {
        yyparse();
        return;
    }
    if (ll_lines.empty() || ll_lines[0] == 0) {
        fgc_message(stdout, 0, FGC_MSG_ERROR, "", "\n", "No input for parser");
        return;
    }
    yyparse();
}
