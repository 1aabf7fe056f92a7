// Placeholder definitions: this module is not written yet.
#include <fgc.h>


extern "C" int yylex(void) { return 0; }
