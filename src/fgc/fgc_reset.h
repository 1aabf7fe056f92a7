// One call that puts every module of the compiler and the runtime back to
// the start of a run: for programs that compile several grammars in one
// process (the tests, the benchmarks, the front-end fuzz target).
#pragma once

extern "C" {

// A new symbol table with its predefined atoms (and no index of an older
// one); no rules and no rule index, no parser, query, pivot, KEL or
// generator state; the reader, the capture and the scanner (with the names
// it has read) at their start; no message hook and no first lines; tracing
// off, its stack empty and the parse-depth guard unset.  The records of the
// last run are not freed, and the arena, once a program turned it on, stays
// on.  Each module keeps its state in one place and puts it back in a reset
// of its own; this is the one call that runs them all, and the one every
// test fixture, benchmark and the front-end fuzz target start from.
void fgc_reset(void);

}
