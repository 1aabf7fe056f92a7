/* The yardstick vokrun is measured against: the same parser built with the
   C compiler, reading vokrun's token file (type, tab, value; no escapes
   needed here) and writing what vokrun writes by default: the tree and the
   tokens left. */
#include <vokdetect.h>

int grammarParse(list *tokenPool, char *start);

static tree *parsed;

void generateKel(FILE *o, tree *t) {
    (void)o;
    parsed = t;
}

int main(int argc, char **argv) {
    static char line[10000];
    list *pool = new_list();
    FILE *in = argc > 1 ? fopen(argv[1], "r") : stdin;
    if (!in) return 2;
    while (fgets(line, sizeof line, in)) {
        char *value = strchr(line, '\t');
        line[strcspn(line, "\n")] = 0;
        if (!line[0] || line[0] == '#' || !value) continue;
        *value++ = 0;
        putAtomImpl(pool, line, value, 0);
    }
    grammarParse(pool, 0);
    if (parsed) print_tree(stdout, parsed);
    printf("tokens left: ");
    traceList(pool);
    printf("\n");
    return parsed && list_count(pool) == 0 ? 0 : 1;
}
