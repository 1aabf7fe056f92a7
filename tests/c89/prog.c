/* Uses the installed library from a C89 program. */
#include <fgc.h>

int main(void) {
    return 0;
}
