// The parse-depth guard of the runtime (depth.cpp).
#pragma once

#include <cstddef>

// Exit status of a run ended by the guard.
constexpr int kParseTooDeepStatus = 3;

// Called at every procedure entry (traceBegin): ends the run with
// "ERROR:parse too deep" on the standard output and status
// kParseTooDeepStatus when the stack has grown past the part a parse may
// use.
void vok_check_depth(void);

// The part of a stack of `bytes` bytes that a parse may use.
size_t vok_usable_stack(size_t bytes);

// Forgets the recorded outermost entry and the stack size given (for tests;
// a process starts in this state).
void vok_depth_reset(void);
