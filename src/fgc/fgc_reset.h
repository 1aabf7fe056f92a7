// One call that puts every module of the compiler and the runtime back to
// the start of a run: for programs that compile several grammars in one
// process (the tests, the benchmarks, the fuzz target).
#pragma once

extern "C" {

// A new symbol table with its predefined atoms; no rules, no parser, query,
// KEL or generator state; the reader and scanner at their start; tracing
// off and its stack empty.  The records of the last run are not freed.
void fgc_reset(void);

}
