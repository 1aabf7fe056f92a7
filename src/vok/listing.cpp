// Placeholder definitions: this module is not written yet.
#include <vok.h>


extern "C" void sym_print(FILE *, symbol *) {}
extern "C" void bound_print(FILE *, symbol *) {}
extern "C" void pivot_print(FILE *, symbol *) {}
extern "C" void sym_dump(symbol *) {}
extern "C" void sym_html_row(FILE *, symbol *) {}
extern "C" void gen_comment(FILE *, symbol *) {}
extern "C" str nxtValue(symbol *) { return 0; }
extern "C" str prvValue(symbol *) { return 0; }
