// Placeholder definitions: this module is not written yet.
#include <vok.h>


extern "C" symbol * new_sym(int, str, str) { return 0; }
extern "C" symbol * new_sym_list(int, str, list *) { return 0; }
extern "C" symbol * new_sym_query(int, str, void *) { return 0; }
extern "C" symbol * new_operation(str, symbol *, symbol *) { return 0; }
extern "C" void setSymbolList(symbol *, list *) {}
extern "C" void setSymbolParent(symbol *, symbol *) {}
extern "C" int sym_compare(symbol *, symbol *) { return 0; }
extern "C" void sym_destroy(symbol *) {}
extern "C" symbol * sym_dup(symbol *) { return 0; }
extern "C" symbol * symbolAt(list *, int) { return 0; }
extern "C" void list_prepend_sym(list *, symbol *) {}
extern "C" void list_append_sym(list *, symbol *) {}
extern "C" void gen_list(list *, FILE *, gen_func, str) {}
extern "C" void gen_list_inverse(list *, FILE *, gen_func) {}
extern "C" str nameAlias(str, str) { return 0; }
extern "C" int isAlias(str) { return 0; }
