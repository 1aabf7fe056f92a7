// vokrun: from a grammar and a token file to a parse tree in one command.
// The grammar is compiled in the process, its C text and the detector
// sources in memory; no file is written (unless --emit asks for one).
#include "grammar.h"
#include "jit.h"
#include "run.h"
#include "tokens.h"

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Printed on the standard output for -h and on the standard error stream after each usage error.
const char kUsage[] =
    "usage: vokrun [options] GRAMMAR.fg [TOKENS]\n"
    "       vokrun --check GRAMMAR.fg\n"
    "Parses the token file TOKENS (the standard input when it is missing or -)\n"
    "with the grammar and writes the parse tree and the tokens left.\n"
    "  -s NAME        start with the symbol NAME, not the grammar's start rule\n"
    "  -d FILE.c      compile the detector source FILE.c in (repeatable)\n"
    "  -I DIR         look for headers of the detector sources in DIR too\n"
    "  -k             write the KEL of the tree instead\n"
    "  --dot          write the tree as a Graphviz DOT graph instead\n"
    "  -D             raise the trace level of the parse by one (repeatable)\n"
    "  --emit FILE.c  write the generated C text to FILE.c too\n"
    "  --check        compile the grammar only; report its messages on the\n"
    "                 standard error stream as GRAMMAR.fg:LINE: error: TEXT\n"
    "  -h, --help     show this text\n"
    "Exit status: 0 parsed with no token left, 1 no parse or tokens left,\n"
    "2 errors in the grammar, the detectors, the token file or the usage,\n"
    "3 the parse went too deep for its stack, 4 out of memory.\n";

// Filled by read_options and read only by compile_and_run. kel and dot are kept apart from output
// so that both flags given together can be refused before output is chosen.
struct Options {
    std::string grammar, tokens, start, emit;
    std::vector<std::string> detectors, includes;
    int debug = 0;
    Output output = Output::tree;
    bool check = false, start_given = false, kel = false, dot = false;
};

// Prints what was wrong when what is non-null, then the whole usage text, and returns 2, which
// read_options hands straight back as the exit status.
int usage_error(const char *what) {
    if (what) fprintf(stderr, "vokrun: %s\n", what);
    fputs(kUsage, stderr);
    return 2;
}

// Returns -1 when the run goes on, else the exit status.
int read_options(int argc, char **argv, Options &o) {
    // Long-only options get codes from 256 up so they never collide with a short option's
    // character. That is why an unknown option code below 256 is printed as a short option.
    enum { kDot = 256, kCheck, kEmit };
    static const option longs[] = {{"dot", no_argument, nullptr, kDot},
                                   {"check", no_argument, nullptr, kCheck},
                                   {"emit", required_argument, nullptr, kEmit},
                                   {"help", no_argument, nullptr, 'h'},
                                   {nullptr, 0, nullptr, 0}};
    // With opterr at 0, getopt_long prints nothing and returns '?' with optopt set, so the default
    // branch reports every bad option.
    opterr = 0;  // vokrun's own messages
    // When the loop ends, getopt_long leaves optind at the first operand, which the operand checks
    // below rely on.
    for (int c; (c = getopt_long(argc, argv, "s:d:I:kDh", longs, nullptr)) != -1;) {
        switch (c) {
        case 's': o.start = optarg; o.start_given = true; break;
        case 'd': o.detectors.push_back(optarg); break;
        case 'I': o.includes.push_back(optarg); break;
        case 'k': o.kel = true; break;
        case kDot: o.dot = true; break;
        case 'D': o.debug++; break;
        case kCheck: o.check = true; break;
        case kEmit: o.emit = optarg; break;
        // -h ends the run at once with status 0, and options after it are not read.
        case 'h': fputs(kUsage, stdout); return 0;
        default: {
            // A known option without its value sets optopt to that option. An unknown long option
            // leaves optopt at 0, so its text comes from argv. Example: --emit with no value gives
            // optopt kEmit, which is not below 256, so the message is "option needs a value:
            // --emit".
            bool needs_value = optopt == 's' || optopt == 'd' || optopt == 'I' || optopt == kEmit;
            std::string what = optopt && optopt < 256 ? std::string("-") + (char) optopt : argv[optind - 1];
            return usage_error(((needs_value ? "option needs a value: " : "unknown option: ") + what).c_str());
        }
        }
    }
    // Example: vokrun g.fg t.txt has two operands, the grammar then the tokens. With one operand
    // the tokens default to -, the standard input.
    int operands = argc - optind;
    if (operands < 1) return usage_error("no grammar given");
    if (operands > 2) return usage_error("more than a grammar and a token file given");
    if (o.check && operands > 1) return usage_error("--check takes a grammar only");
    if (o.kel && o.dot) return usage_error("-k and --dot exclude each other");
    o.grammar = argv[optind];
    o.tokens = operands > 1 ? argv[optind + 1] : "-";
    // -k and --dot together were refused above, so at most one of them is set here.
    o.output = o.kel ? Output::kel : o.dot ? Output::dot : Output::tree;
    return -1;
}

// errno is saved right after the write, before fclose can change it. A failed fclose replaces err
// only when opening and writing had succeeded, so the first failure's reason is the one reported.
bool write_file(const std::string &path, const std::string &text) {
    FILE *f = fopen(path.c_str(), "w");
    bool ok = f && fwrite(text.data(), 1, text.size(), f) == text.size();
    int err = errno;
    if (f && fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) fprintf(stderr, "vokrun: write error: %s: %s\n", path.c_str(), strerror(err));
    return ok;
}

int compile_and_run(const Options &o) {
    FILE *in = fopen(o.grammar.c_str(), "r");
    if (!in) {
        fprintf(stderr, "vokrun: cannot open %s: %s\n", o.grammar.c_str(), strerror(errno));
        return 2;
    }
    CompiledGrammar g;
    g.path = o.grammar;
    // --check returns 1 for a grammar in error, so a fatal stop in the compiler gets the same
    // status. A full run uses 2 for grammar errors.
    g.fatal_status = o.check ? 1 : 2;
    compile_grammar(in, g);
    fclose(in);
    // --emit writes the C text even with --check, but only when there was no error, since c_text
    // is left empty otherwise. A failed write ends the run with 2.
    if (g.errors == 0 && !o.emit.empty() && !write_file(o.emit, g.c_text)) return 2;
    if (o.check) return g.errors ? 1 : 0;
    if (g.errors) return 2;

    // The start symbol is checked before the parser is built. g.symbols leaves aliases out, so an
    // alias name given with -s is refused.
    bool known = false;
    for (const std::string &s : g.symbols) known = known || s == o.start;
    if (o.start_given && !known) {
        fprintf(stderr, "vokrun: %s has no symbol %s to start with\n", o.grammar.c_str(), o.start.c_str());
        return 2;
    }
    std::string looked;
    ParserSources src{o.grammar, &g, o.detectors, o.includes, find_header_dir(looked)};
    if (src.header_dir.empty()) {
        fprintf(stderr, "vokrun: cannot find vok.h and vokdetect.h (looked in %s)\n", looked.c_str());
        return 2;
    }
    ParserProgram program;
    if (!build_parser(src, program)) return 2;

    // When the name is -, tokens come from the standard input, called <stdin> in messages, and it
    // is not closed. A named file is closed once it has been read.
    bool from_stdin = o.tokens == "-";
    std::string token_name = from_stdin ? "<stdin>" : o.tokens;
    FILE *tf = from_stdin ? stdin : fopen(o.tokens.c_str(), "r");
    if (!tf) {
        fprintf(stderr, "vokrun: cannot open %s: %s\n", o.tokens.c_str(), strerror(errno));
        return 2;
    }
    list *pool = new_list();
    TokenFileError err;
    bool read = read_tokens(tf, pool, err);
    if (!from_stdin) fclose(tf);
    if (!read) {
        if (err.line > 0)
            fprintf(stderr, "%s:%ld: error: %s\n", token_name.c_str(), err.line, err.text.c_str());
        else
            fprintf(stderr, "vokrun: cannot read %s: %s\n", token_name.c_str(), err.text.c_str());
        return 2;
    }
    // A null start lets grammarParse begin with the grammar's own start rule.
    ParseRequest r{&program, pool, o.start_given ? o.start.c_str() : nullptr, o.debug, o.output, token_name};
    return run_parse(r);
}

}  // namespace

// The run's status stands unless flushing or closing the standard output fails, which turns the
// status into 2.
int main(int argc, char **argv) {
    Options o;
    int status = read_options(argc, argv, o);
    if (status < 0) status = compile_and_run(o);
    // Everything written must have reached the standard output.
    errno = 0;
    bool failed = fflush(stdout) != 0 || ferror(stdout);
    int err = failed && errno == 0 ? parse_write_errno() : errno;
    // Closing the standard output can still reveal a write error the flush missed. Its errno
    // replaces err only if nothing had failed before.
    if (fclose(stdout) != 0 && !failed) {
        failed = true;
        err = errno;
    }
    if (failed) {
        fprintf(stderr, "vokrun: write error: %s\n", err ? strerror(err) : "output failed");
        return 2;
    }
    return status;
}
