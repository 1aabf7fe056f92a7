/* Uses the installed headers and libraries from a C89 program: lists,
   symbols, the symbol table, listings, the parse tree, paths and the KEL
   statement table. */
#include <fgc.h>

static void show(FILE *o, symbol *s)
{
    fprintf(o, "%s", s->_name);
}

int main(void)
{
    list *l = new_list();
    symbol *a, *b, *t, *doc, *leaf;
    path *p;
    int i;

    for (i = 0; i < 26; i++)
        list_append(l, "x");
    printf("size %d count %d\n", l->_size, list_count(l));

    new_symtable();
    decl_atom(table, "word", "str");
    printf("find %s %d\n", symtable_find(table, "word")->_value, list_count(table));

    a = new_sym(NONTERM, "a", NULL);
    b = new_sym(ATOM, "b", NULL);
    b->_lbnd = 0;
    b->_hbnd = 25;
    a->_childs = new_list();
    list_append_sym(a->_childs, b);
    list_append_sym(a->_childs, new_sym(ATOM, "c", NULL));
    sym_print(stdout, a);
    printf("\n");
    gen_list(a->_childs, stdout, show, ",");
    printf("\n");

    t = newTree("root");
    doc = expandTree(t, "doc");
    leaf = new_sym(ATOM, "word", "a");
    new_child(doc, leaf);
    print_tree(stdout, t);

    p = str2path("doc*.word+");
    printf("%s %d\n", path2str(p), path_length(p));
    printf("match %d\n", path_match(leaf, str2path("doc.word")));

    kel("x", "f", "a", NULL, NULL);
    printf("kel %d %s", keltop, kelprg[0]);
    return 0;
}
