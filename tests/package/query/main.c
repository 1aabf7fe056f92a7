/* Parses one order from the symbol named by the first argument (the
   grammar's start rule without one) and prints the tree. */
#include <vok.h>

int grammarParse(list *tokenPool, char *start);

static int parsed;

void generateKel(FILE *o, tree *t) {
    parsed = 1;
    print_tree(o, t);
}

int main(int argc, char **argv) {
    list *pool = new_list();
    putAtomImpl(pool, "customer", "ann", 0);
    putAtomImpl(pool, "item", "pen", 0);
    putAtomImpl(pool, "item", "ink", 0);
    putAtomImpl(pool, "amount", "3", 0);
    grammarParse(pool, argc > 1 ? argv[1] : 0);
    if (!parsed) printf("no parse\n");
    return 0;
}
