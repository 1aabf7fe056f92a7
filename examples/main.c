/* Drives the parser generated from doc.fg: reads a token file (one token a
   line: the atom name, a blank, the value), parses it from the grammar's
   start rule and prints the parse tree, its KEL and the tokens left. */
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

/* The detector lang: finds the heading left of its cursor and puts the
   code of the heading's language in front of the pool. */
int langDetector(cursor *h, tree *pt, list *tks) {
    symbol *s;
    (void)pt;
    while ((s = cursorStep(h)) != 0)
        if (strcmp(s->_name, "heading") == 0) {
            putAtomImpl(tks, "code", "en", 1);
            return 1;
        }
    return FAILED;
}

int main(int argc, char **argv) {
    char line[1000];
    list *pool = new_list();
    FILE *in = argc > 1 ? fopen(argv[1], "r") : stdin;
    if (!in) {
        fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    while (fgets(line, sizeof line, in)) {
        char *value = strchr(line, ' ');
        line[strcspn(line, "\n")] = 0;
        if (!value) continue;
        *value++ = 0;
        putAtomImpl(pool, line, value, 0);
    }
    grammarParse(pool, 0);
    if (!parsed) printf("no parse\n");
    printf("tokens left: ");
    traceList(pool);
    printf("\n");
    return parsed ? 0 : 1;
}
