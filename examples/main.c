/* Drives a generated parser: the example grammars here link it with their
   parser and their detectors.
     parser TOKENS [LEVEL]
   reads the token file TOKENS (one token a line: the atom name, a blank,
   the value; a line without a blank is a token with an empty value),
   parses it from the grammar's start rule, with the trace level LEVEL when
   given, and prints the parse tree and its KEL (or "no parse"), then the
   tokens left in the pool in the token file's form.  It exits with 0 when
   the parse succeeded. */
#include <vokdetect.h>

int grammarParse(list *tokenPool, char *start);

static int parsed;

/* Called by the parser after a successful parse. */
void generateKel(FILE *o, tree *t) {
    parsed = 1;
    fprintf(o, "parse tree:\n");
    print_tree(o, t);
    fprintf(o, "KEL:\n");
    writeTreeKel(o, t);
}

int main(int argc, char **argv) {
    static char line[10000];
    list *pool = new_list();
    FILE *in = argc > 1 ? fopen(argv[1], "r") : stdin;
    int i;
    if (!in) {
        fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    while (fgets(line, sizeof line, in)) {
        char *value;
        line[strcspn(line, "\n")] = 0;
        if (!line[0]) continue;
        value = strchr(line, ' ');
        if (value) *value++ = 0;
        putAtomImpl(pool, line, value ? value : "", 0);
    }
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
