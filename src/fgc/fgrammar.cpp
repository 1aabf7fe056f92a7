// Placeholder definitions: this module is not written yet.
#include <fgc.h>

// root stays null unless the parser's top action sets it; the reset test generates code only when
// it is set.
symbol *root = 0;
list *grammar = 0;
str startRule = 0;
int lbnd = 1, hbnd = 1;

extern "C" void new_bounds(symbol *) {}
extern "C" void sym_check(symtable *) {}
extern "C" void grammar_check(symbol *) {}
extern "C" void lhs_check(FILE *, symbol *) {}
extern "C" void rule_check(FILE *, symbol *) {}
extern "C" void setParent(tree *) {}
// getLhs answers null, and isLhs and inRhs 0, for any name.
extern "C" symbol * getLhs(str) { return 0; }
extern "C" int isLhs(str) { return 0; }
extern "C" int inRhs(symbol *, str) { return 0; }
extern "C" void sort_rules(void) {}
extern "C" str startName(void) { return 0; }
