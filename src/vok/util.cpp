// Placeholder definitions: this module is not written yet.
#include <vok.h>

int debug = 0;

extern "C" str escstr(str, str) { return 0; }
extern "C" str int2str(int) { return 0; }
extern "C" int str2int(str) { return 0; }
extern "C" str flt2str(double) { return 0; }
extern "C" double str2flt(str) { return 0; }
extern "C" str commonBase(str, str) { return 0; }
extern "C" str glue(str, str) { return 0; }
extern "C" void indentation(FILE *, int) {}
