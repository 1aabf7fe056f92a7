// The routine a generated parser calls after a successful parse.  It sits
// in an object of its own, so that a program that defines its own
// generateKel links without it.
#include "vokdetect.h"

extern "C" void generateKel(FILE *o, tree *t) { writeTreeKel(o, t); }
