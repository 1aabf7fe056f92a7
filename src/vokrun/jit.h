// The parser compiled in memory with libtcc: the generated C text and the
// user's detector sources, linked against the runtime and the reference
// detector library inside vokrun.
#pragma once
#include "grammar.h"

#include <vok.h>

#include <string>
#include <vector>

struct ParserSources {
    std::string grammar_path;             // names the generated unit in messages
    const CompiledGrammar *grammar;       // its C text and the names it needs
    std::vector<std::string> detectors;   // the -d sources, in order
    std::vector<std::string> includes;    // the -I folders, in order
    std::string header_dir;               // the folder of the installed vok.h
};

struct ParserProgram {
    int (*parse)(list *pool, char *start) = nullptr;       // grammarParse
    void (*generate_kel)(FILE *o, tree *t) = nullptr;      // the user's or the library's
};

// What the parse told vokrun while it ran.
struct ParseReport {
    tree *root = nullptr;     // the tree handed on after a successful parse
    int missing_called = 0;   // calls of routines or procedures nobody wrote
};
ParseReport &parse_report();

// Compiles and links the parser.  On failure prints the compiler's and
// linker's messages on the standard error stream and returns false.
bool build_parser(const ParserSources &in, ParserProgram &out);

// The folder of the installed vok.h and vokdetect.h: "../include" beside
// the running binary, else the folder configured at build time.  Empty when
// neither has them; `looked` then names the folders tried.
std::string find_header_dir(std::string &looked);

// The text of the unit that completes the parser: the reference detector
// library's routines (weak, so that a detector source may define its own),
// a routine that reports and fails for each detector routine (weak too) and
// a procedure that reports and fails for each one the grammar never writes.
std::string glue_text(const CompiledGrammar &g);
