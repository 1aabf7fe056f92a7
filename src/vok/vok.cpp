// Placeholder definitions: this module is not written yet.
#include <vok.h>

int indent = 0;
list *tokenPool = 0;

extern "C" void putAtomImpl(list *, str, str, int) {}
extern "C" void putAtomList(list *, int, str, int *) {}
extern "C" int emptyPool(list *) { return 0; }
extern "C" symbol * getAtom(list *, str) { return 0; }
extern "C" int syncPool(list **, list **) { return 0; }
extern "C" int consumeAtom(list *, str, int, int, tree *) { return 0; }
extern "C" void vokErrorMsg(str, symbol *, symbol *, str) {}
extern "C" void putWarning(symbol *, str) {}
extern "C" void putError(symbol *, str) {}
extern "C" void vokError(symbol *, symbol *, str) {}
extern "C" void traceList(list *) {}
extern "C" void traceIndent(FILE *) {}
extern "C" void untraceIndent(FILE *) {}
extern "C" void traceBegin(str, symbol *, list *) {}
extern "C" void traceEnd(list *, int) {}
extern "C" str parseCntxt(void) { return 0; }
