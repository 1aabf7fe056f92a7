/*
 * Checks that the symbol tables given to the in-memory parser cover the headers. A rough line scan
 * collects the routine names declared in vok.h and vokdetect.h in the source tree. Every vok.h
 * name must be in one of the two tables, every vokdetect.h name in the detector library table, and
 * the three globals in the runtime table. Every table entry must also carry a non-null address.
 */
#include "symbols.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <string>

namespace {

bool ident_char(char c) { return std::isalnum((unsigned char) c) || c == '_'; }

// Names of the routines a header declares at the start of a line
// ("type *name(..."): the word just before the line's first parenthesis.
std::set<std::string> declared(const std::string &path) {
    std::ifstream in(path);
    std::set<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        // Only lines starting with a letter or underscore count, which skips indented parameter
        // lines, comments and preprocessor lines. Typedef lines are skipped because a
        // function-pointer typedef would otherwise yield a name.
        if (line.empty() || !(std::isalpha((unsigned char) line[0]) || line[0] == '_')) continue;
        if (line.rfind("typedef", 0) == 0) continue;
        size_t paren = line.find('(');
        if (paren == std::string::npos) continue;
        size_t begin = paren;
        while (begin > 0 && ident_char(line[begin - 1])) begin--;
        // begin > 0 drops a line that starts with the name itself, such as a call, and begin <
        // paren drops a parenthesis with no word before it. Example: tree *newTree(int k); yields
        // newTree.
        if (begin < paren && begin > 0) names.insert(line.substr(begin, paren - begin));
    }
    return names;
}

std::set<std::string> names(const RuntimeSymbol *t) {
    std::set<std::string> r;
    for (; t->name; t++) {
        EXPECT_NE(nullptr, t->address) << t->name;
        r.insert(t->name);
    }
    return r;
}

TEST(RuntimeSymbols, EveryRoutineOfTheHeadersReachesTheParser) {
    std::set<std::string> runtime = names(runtime_symbols());
    std::set<std::string> library = names(detector_library_symbols());
    std::set<std::string> vok = declared(FGC_SOURCE_DIR "/include/vok.h");
    std::set<std::string> detect = declared(FGC_SOURCE_DIR "/src/detect/vokdetect.h");
    // This floor stops the test from passing trivially when a header is missing or misread, since
    // a file that fails to open gives an empty set.
    ASSERT_GT(vok.size(), 50u);
    for (const std::string &n : vok)
        EXPECT_TRUE(runtime.count(n) || library.count(n)) << n << " of vok.h is not given to the parser";
    for (const std::string &n : detect) EXPECT_TRUE(library.count(n)) << n << " of vokdetect.h";
    for (const char *global : {"debug", "indent", "tokenPool"}) EXPECT_TRUE(runtime.count(global)) << global;
}

}  // namespace
