// Placeholder definitions: this module is not written yet.
#include <fgc.h>

FILE *ll_fdin = stdin;
FILE *ll_fdout = stdout;
int ll_listing = 0;
str prompt = (str) "";
char *def_buffer = 0;
char *def_ptr = 0;
int def_copy = 0;

extern "C" int ll_getch(void) { return 0; }
extern "C" void ll_skipcomment(void) {}
extern "C" void def_reset(void) {}
extern "C" void def_start(void) {}
extern "C" void def_stop(void) {}
extern "C" void def_echo(char) {}
extern "C" void ll_init(void) {}
extern "C" void ll_reset(void) {}
extern "C" void ll_setbuf(str) {}
extern "C" str ll_getbuf(void) { return 0; }
extern "C" str ll_getstr(str *, int, int) { return 0; }
extern "C" int ll_flushbuffer(void) { return 0; }
extern "C" int yywrap(void) { return 0; }
extern "C" void fgparser(void) {}
