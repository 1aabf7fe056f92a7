// fgc: compiles one feature grammar into the C text of a parser.
#include <fgc.h>

#include <unistd.h>

#include "arena.h"

int main(int argc, char **argv) {
    // Nothing the run builds is freed before the process ends.
    vok_arena_begin();
    // The generated text goes out in large writes; a terminal still sees
    // each line (and the reader's prompt) as it comes.
    static char out[1 << 20];
    if (!isatty(fileno(stdout))) setvbuf(stdout, out, _IOFBF, sizeof out);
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
