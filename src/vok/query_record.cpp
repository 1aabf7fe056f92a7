// Placeholder definitions: this module is not written yet.
#include <fgc.h>


extern "C" struct QUERY * new_query(char *) { return 0; }
extern "C" void query_print(FILE *, struct QUERY *) {}
