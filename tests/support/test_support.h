// Helpers shared by the unit tests: capture what a call writes on the
// standard output, and run the fgc binary.
#pragma once
#include <functional>
#include <string>

// Runs f with the standard output redirected to a temporary file and returns
// everything written (stdio is flushed before and after).
std::string capture_stdout(const std::function<void()> &f);

struct RunResult {
    std::string out;
    std::string err;
    int status;  // exit status, or 128 + signal
};

// Runs a program with the given arguments and standard input text.
RunResult run_program(const std::string &prog, const std::string &args,
                      const std::string &input = "");
