// One parse by the in-memory parser and what vokrun writes about it.
#pragma once
#include "jit.h"

#include <string>

enum class Output { tree, kel, dot };

struct ParseRequest {
    const ParserProgram *program;
    list *pool;               // the tokens; what is left of them afterwards
    const char *start;        // the symbol to start with, or null
    int debug;                // the trace mask for the parse
    Output output;
    std::string token_name;   // names the token source in messages
};

// The stack the parse runs on: a parser recurses once per nesting level of
// its input.
constexpr size_t kParseStack = size_t(64) << 20;

// Parses on a thread with a stack of kParseStack bytes (less when the
// system will not give that much), writes the output asked for on the
// standard output and says on the standard error stream what went wrong.
// Returns the exit status: 0 parsed with no token left, 1 no parse or
// tokens left, 2 a routine or procedure nobody wrote was called.
int run_parse(const ParseRequest &r);

// The reason of the first failed write on the standard output during the
// parse (errno is the parse thread's own), 0 when none was seen.
int parse_write_errno();
