// Helpers shared by the unit tests: capture what a call writes on the
// standard output or on a stream of its own, run a call that ends the
// process in a child, run the fgc binary, and make numbered names.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// prefix followed by the decimal digits of i.
inline std::string numbered(const char *prefix, long i) { return prefix + std::to_string(i); }

// Runs f with the standard output redirected to a temporary file and returns
// everything written (stdio is flushed before and after).
std::string capture_stdout(const std::function<void()> &f);

// Runs f with a memory stream of its own and returns everything it wrote
// there.
std::string capture_stream(const std::function<void(FILE *)> &f);

struct ChildResult {
    int status;       // exit status, or 128 + signal
    std::string out;  // the child's standard output
};

// Runs f, a call expected to end the process, in a forked child whose
// standard output goes to a pipe; returns the child's exit status (0 when f
// returned) and everything it wrote there.
ChildResult run_in_child(const std::function<void()> &f);

struct RunResult {
    std::string out;
    std::string err;
    int status;  // exit status, or 128 + signal
};

// Runs a program with the given arguments and standard input text.
RunResult run_program(const std::string &prog, const std::string &args,
                      const std::string &input = "");

// Ways the standard output of a program can refuse what it writes.
enum class BrokenOutput {
    Full,        // the device is full (/dev/full): ENOSPC
    Closed,      // no standard output at all: EBADF
    ClosedPipe,  // a pipe whose reader is gone, SIGPIPE ignored: EPIPE
    SizeLimit,   // a file under a file-size limit of `limit` bytes, SIGXFSZ
                 // ignored: EFBIG
};

// Runs prog with the given arguments (no shell), an empty standard input
// and its standard output broken as `how` says; returns what it wrote on
// the standard error and its exit status (out stays empty).
RunResult run_with_broken_output(const std::string &prog, const std::vector<std::string> &args,
                                 BrokenOutput how, long limit = 8192);

// Limits the address space of this process to what it uses now plus `extra`
// bytes, so that allocations beyond that fail (for a child of run_in_child).
void limit_memory(size_t extra);
