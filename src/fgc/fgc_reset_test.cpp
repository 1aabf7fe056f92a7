// fgc_reset puts every module back to the start of a run: each golden input
// compiled twice in one process gives the golden output both times, with
// the records on the heap and in the arena.
#include <fgc.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "arena.h"
#include "fgc_reset.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path &p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the command prints for `args` (the words after the program name),
// run as the command runs: a fresh start, the options, the parse, the
// undefined symbols once more, the rule order, the generated text.
std::string compile(const std::vector<std::string> &args) {
    fgc_reset();
    std::vector<std::string> words{"fgc"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::string out = capture_stdout([&] {
        if (!handle_args(static_cast<int>(words.size()), argv.data())) return;
        fgparser();
        sym_check(table);
        sort_rules();
        cntxt = nullptr;
        if (root) generate_code(stdout, root);
    });
    if (ll_fdin != nullptr && ll_fdin != stdin) fclose(ll_fdin);
    fgc_reset();
    return out;
}

// Cases that read the standard input (a `stdin` file, or no -g) or end the
// process (a `status` file) cannot run twice in one process; the golden
// tests cover them through the command.  Returns the number of cases run.
int compile_each_golden_input_twice() {
    const fs::path golden = fs::path(FGC_SOURCE_DIR) / "tests" / "golden";
    const fs::path here = fs::current_path();
    int ran = 0;
    for (const fs::directory_entry &c : fs::directory_iterator(golden)) {
        const fs::path dir = c.path();
        if (!c.is_directory() || fs::exists(dir / "stdin") || fs::exists(dir / "status")) continue;
        std::string line = fs::exists(dir / "args") ? slurp(dir / "args") : "-g IN";
        std::vector<std::string> args;
        std::istringstream words(line);
        for (std::string w; words >> w;) args.push_back(w == "IN" ? (dir / "in.fg").string() : w);
        if (std::find(args.begin(), args.end(), "-g") == args.end()) continue;
        SCOPED_TRACE(dir.filename().string());
        // The arguments name files relative to the case's folder.
        EXPECT_EQ(chdir(dir.c_str()), 0);
        std::string first = compile(args);
        std::string second = compile(args);
        EXPECT_EQ(chdir(here.c_str()), 0);
        const std::string want = slurp(dir / "out");
        EXPECT_EQ(first, want);
        EXPECT_EQ(second, want);
        ran++;
    }
    return ran;
}

// With the records on the heap, then in the arena as the command keeps
// them (the arena stays on for the rest of the process: one test does both,
// in this order).
TEST(Reset, EachGoldenInputCompilesTwiceToTheSameBytes) {
    EXPECT_GE(compile_each_golden_input_twice(), 15);
    vok_arena_begin();
    EXPECT_GE(compile_each_golden_input_twice(), 15);
}

}  // namespace
