// Placeholder definitions: this module is not written yet.
#include <fgc.h>


extern "C" int handle_args(int, char **) { return 0; }
extern "C" void usage(str) {}
