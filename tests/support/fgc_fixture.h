// Helpers for the tests of the compiler library: every module back to the
// start of a run, and a grammar text as the parser's source.  Header-only:
// the shared test library is linked into runtime tests as well and must
// not need the compiler library.
#pragma once
#include <fgc.h>

#include <cstdio>
#include <string>

#include "fgc_reset.h"
#include "checks.h"
#include "rules.h"
#include "kel.h"
#include "parser_state.h"
#include "query.h"
#include "scanner.h"
#include "symtable_index.h"
#include "test_support.h"

// Makes `text` (any bytes) the grammar source stream.  Returns the temporary
// file, which the caller closes, or nullptr (ll_fdin untouched) when none
// could be made.
inline FILE *feed_grammar(const std::string &text) {
    FILE *f = tmpfile();
    if (f == nullptr) return nullptr;
    fwrite(text.data(), 1, text.size(), f);
    rewind(f);
    ll_fdin = f;
    return f;
}

// Reads `text` with the grammar parser and returns what the parse printed;
// the reader is reset and the source closed afterwards.
inline std::string read_grammar(const std::string &text) {
    FILE *src = feed_grammar(text);
    std::string out = capture_stdout([] { fgparser(); });
    ll_reader_reset();
    if (src) fclose(src);
    return out;
}
