// fgc: compiles one feature grammar into the C text of a parser.
#include <fgc.h>

int main(int argc, char **argv) {
    // The table and its predefined atoms exist before any option is read.
    new_symtable();
    if (!handle_args(argc, argv)) return 0;
    fgparser();
    // Undefined symbols are reported once more after the parse.
    sym_check(table);
    sort_rules();
    cntxt = nullptr;
    if (root) generate_code(stdout, root);
    fflush(stdout);
    return 0;
}
