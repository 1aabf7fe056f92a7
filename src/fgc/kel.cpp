// Placeholder definitions: this module is not written yet.
#include <fgc.h>

int keltop = 0;
int oldkeltop = 0;

extern "C" void kel(char *, char *, char *, char *, char *) {}
extern "C" void kelVarArg(char *, char *, char **) {}
extern "C" void kelVoid(char *, char *, char *, char *, char *) {}
extern "C" void kelKeep(char *) {}
extern "C" void kelPrint(FILE *) {}
extern "C" void kelExec(Zsession) {}
extern "C" void kelCacheShuffle(void) {}
extern "C" char * newVar(char *) { return 0; }
extern "C" char * newBat(char *, char *) { return 0; }
extern "C" char * mc(char *) { return 0; }
extern "C" char * ms(char *) { return 0; }
