// Placeholder definitions: this module is not written yet.
#include <fgc.h>

symtable *table = 0;

extern "C" void new_symtable(void) {}
extern "C" void symtable_insert(symtable *, symbol *) {}
extern "C" symbol * symtable_match(symtable *, int, str) { return 0; }
extern "C" symbol * symtable_find(symtable *, str) { return 0; }
extern "C" str sym_type(symtable *, str) { return 0; }
extern "C" str type_const(symtable *, str) { return 0; }
extern "C" void sym_define(symtable *, int, str) {}
extern "C" void decl_atom(symtable *, str, str) {}
extern "C" void decl_detector(symtable *, str, list *, str) {}
extern "C" void decl_whitebox(symtable *, str, void *, str) {}
extern "C" void symtable_subtype(symtable *, str, str) {}
extern "C" str symtable_suptype(symtable *, str) { return 0; }
extern "C" void symtable_debug(symtable *) {}
