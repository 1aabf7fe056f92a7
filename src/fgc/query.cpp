// Placeholder definitions: this module is not written yet.
#include <fgc.h>

struct QUERY *qry = 0;
list *pivots = 0;
int kelReduction = 0;
int kelError = 0;
int interactive_query = 0;

extern "C" void query_compile(struct QUERY *) {}
extern "C" void selectCode(FILE *, struct QUERY *) {}
extern "C" symbol * pathKELcode(symbol *) { return 0; }
extern "C" path * fromPath(symbol *, path *) { return 0; }
extern "C" path * resolvePath(path *, int) { return 0; }
extern "C" symbol * collectObject(char *) { return 0; }
extern "C" symbol * base_find(char *) { return 0; }
extern "C" char * bat_find(char *, char *) { return 0; }
extern "C" char * pivot_head(char *) { return 0; }
extern "C" void new_pivot(char *, char *) {}
extern "C" void pivotdump(void) {}
extern "C" symbol * pivot_find(char *) { return 0; }
extern "C" void pivot_reduce(char *, char *) {}
extern "C" void pivot_up(symbol *, char *) {}
extern "C" void pivot_propagate(symbol *) {}
extern "C" symbol * tesselCode(FILE *, symbol *) { return 0; }
extern "C" symbol * kelOperation(symbol *, symbol *, symbol *) { return 0; }
extern "C" int getType(symbol *) { return 0; }
extern "C" void coercion(symbol *, symbol *) {}
extern "C" void coerce2Type(symbol *, char *) {}
