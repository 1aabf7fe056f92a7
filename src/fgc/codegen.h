// Module state of the C code generator (codegen.cpp).  The public
// `cntxt` (the head of the rule whose procedure is open) is declared in
// fgc.h and defined in codegen.cpp.
#pragma once

extern "C" {

// Numbers the cursor variables of one declaration list or one detector call.
extern int argCnt;

// Clears the generator state (cntxt, argCnt) for a new file.
void codegen_reset(void);

}
