#include "symbols.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// Names of the routines a header declares at the start of a line
// ("type *name(...").
std::set<std::string> declared(const std::string &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::set<std::string> names;
    std::regex decl(R"(^[A-Za-z_][A-Za-z_0-9 ]*[ *]+([A-Za-z_][A-Za-z_0-9]*)\()");
    std::string line;
    while (std::getline(text, line)) {
        std::smatch m;
        if (std::regex_search(line, m, decl)) names.insert(m[1]);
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
    ASSERT_GT(vok.size(), 50u);
    for (const std::string &n : vok)
        EXPECT_TRUE(runtime.count(n) || library.count(n)) << n << " of vok.h is not given to the parser";
    for (const std::string &n : detect) EXPECT_TRUE(library.count(n)) << n << " of vokdetect.h";
    for (const char *global : {"debug", "indent", "tokenPool"}) EXPECT_TRUE(runtime.count(global)) << global;
}

}  // namespace
