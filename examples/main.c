/* Drives a generated parser: the example grammars here link it with their
   parser and their detectors.
     parser TOKENS [LEVEL]
   reads the token file TOKENS in the form vokrun reads (one token a line:
   the atom name, a tab, the value), parses it from the grammar's start
   rule, with the trace level LEVEL when given, and prints the parse tree
   and its KEL (or "no parse"), then the tokens left in the pool, one a
   line: the atom name, a blank, the value.  It exits with 0 when the parse
   succeeded, 1 when it did not, 2 when the token file is faulty. */
#include <vokdetect.h>

int grammarParse(list *tokenPool, char *start);

static int parsed;

/* A faulty line of the token file: reported, and the file is not parsed. */
static int faulty(const char *file, long number, const char *why) {
    fprintf(stderr, "%s:%ld: error: %s\n", file, number, why);
    return 0;
}

/* Reads the token file `in` (named `file` in messages) into `pool`: one
   token a line, "type<TAB>value"; in the value \t, \n and \\ stand for a
   tab, a line end and a backslash.  Lines that begin with # and lines of
   blanks only are skipped; a CR before the line end is dropped.  Returns 0
   after reporting the first faulty line, else 1. */
static int read_tokens(FILE *in, const char *file, list *pool) {
    static char line[10000];
    char why[80];
    long number = 0;
    while (fgets(line, sizeof line, in)) {
        size_t n = strlen(line);
        char *tab, *v, *w;
        number++;
        if (n > 0 && line[n - 1] == '\n') line[--n] = 0;
        if (n > 0 && line[n - 1] == '\r') line[--n] = 0;
        if (line[0] == '#' || strspn(line, " \t\r") == n) continue;
        tab = strchr(line, '\t');
        if (!tab) return faulty(file, number, "no tab between the token's type and its value");
        if (tab == line) return faulty(file, number, "empty token type");
        *tab = 0;
        for (v = w = tab + 1; *v; v++) {
            if (*v != '\\') {
                *w++ = *v;
                continue;
            }
            switch (*++v) {
            case 't': *w++ = '\t'; break;
            case 'n': *w++ = '\n'; break;
            case '\\': *w++ = '\\'; break;
            case 0: return faulty(file, number, "backslash at the end of the value");
            default:
                sprintf(why, "unknown escape \\%c in the value (\\t, \\n and \\\\ are known)", *v);
                return faulty(file, number, why);
            }
        }
        *w = 0;
        putAtomImpl(pool, line, tab + 1, 0);
    }
    return 1;
}

/* Called by the parser after a successful parse. */
void generateKel(FILE *o, tree *t) {
    parsed = 1;
    fprintf(o, "parse tree:\n");
    print_tree(o, t);
    fprintf(o, "KEL:\n");
    writeTreeKel(o, t);
}

int main(int argc, char **argv) {
    list *pool = new_list();
    FILE *in = argc > 1 ? fopen(argv[1], "r") : stdin;
    int i;
    if (!in) {
        fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    if (!read_tokens(in, argc > 1 ? argv[1] : "<stdin>", pool)) return 2;
    if (argc > 2) debug = atoi(argv[2]);
    grammarParse(pool, 0);
    debug = 0;
    if (!parsed) printf("no parse\n");
    printf("tokens left:\n");
    for (i = 0; i < list_count(pool); i++) {
        symbol *s = (symbol *)pool->_l[i];
        printf("%s %s\n", s->_name, s->_value);
    }
    return parsed ? 0 : 1;
}
