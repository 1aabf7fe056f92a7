// Module state of the C code generator (codegen.cpp).  The public
// `cntxt` (the head of the rule whose procedure is open) is declared in
// fgc.h and defined in codegen.cpp.
#pragma once

extern "C" {

// Numbers the cursor variables of one declaration list or one detector call.
extern int argCnt;

// 1 while the open rule procedure has not yet assigned its working pool `_c`.
extern int poolUnset;

// Clears the generator state (cntxt, argCnt, poolUnset) for a new file.
void codegen_reset(void);

}
