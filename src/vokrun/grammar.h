// One grammar compiled with libfgc inside the process: its messages with
// their source lines, the C text of its parser, and the names the text
// needs from elsewhere.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

struct GrammarMessage {
    int line;          // 1-based source line; 0 when none applies
    bool error;        // an error, else a warning
    std::string text;  // as a user reads it
};

// A routine the parser calls that a detector source must define.
struct DetectorRoutine {
    std::string symbol;   // the detector's or whitebox's name
    std::string routine;  // "<name>Detector" or "<name>WhiteboxDetector"
    bool whitebox;
};

struct CompiledGrammar {
    std::string path;                        // names the grammar in messages
    int fatal_status = 2;                    // the exit status should the compiler stop
    std::vector<GrammarMessage> messages;
    int errors = 0;
    std::string c_text;                      // the generated parser, empty on errors
    std::vector<std::string> unwritten;      // procedures the text calls, never writes
    std::vector<DetectorRoutine> detectors;  // every detector and whitebox routine
    std::vector<std::string> symbols;        // names a parse may start with (-s)
};

// Reads the grammar from `in` (named `out.path` in messages) and compiles
// it.  Each of the compiler's messages goes to the standard error stream as
// it comes (format_message) and is kept in `out`, none to the standard
// output; a grammar without any rule is an error of its own.  The C text is
// made only when there is no error.  Should the compiler end the process
// (its token-length limit, a fatal list error), the status is
// `out.fatal_status`.
void compile_grammar(FILE *in, CompiledGrammar &out);

// "PATH:LINE: error: TEXT" (no ":LINE" for line 0; "warning:" for a
// warning), without a line end.
std::string format_message(const std::string &path, const GrammarMessage &m);
