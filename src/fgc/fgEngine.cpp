// Placeholder definitions: this module is not written yet.
#include <fgc.h>

// cntxt starts null; the reset test nulls it again before each generate_code call.
str cntxt = 0;

// Returns 0 and writes nothing, whatever the symbol.
extern "C" int generate_code(FILE *, symbol *) { return 0; }
extern "C" void copy_code(FILE *, str *) {}
extern "C" str extension(symbol *) { return 0; }
// Each generator from here on takes a stream and a symbol and returns at once, touching neither.
extern "C" void gen_extern(FILE *, symbol *) {}
extern "C" void gen_sym_proc(FILE *, symbol *) {}
extern "C" void gen_whitebox(FILE *, symbol *) {}
extern "C" void gen_whitebox_cursor(FILE *, symbol *) {}
extern "C" void gen_rule(FILE *, symbol *) {}
extern "C" void gen_lhs(FILE *, symbol *) {}
extern "C" void gen_node(FILE *, symbol *) {}
extern "C" void detectorCall(FILE *, symbol *) {}
extern "C" void detectorCarg(FILE *, symbol *) {}
extern "C" void detectorArg(FILE *, symbol *) {}
extern "C" void detectorArgVar(FILE *, symbol *) {}
extern "C" void gen_grammar(FILE *, symbol *) {}
