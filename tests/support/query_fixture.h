// Helpers for the tests of a program that embeds the query compiler: the
// records a test builds by hand, and a fixture that starts every test as a
// fresh run and reads grammars with the parser.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fgc_fixture.h"

// Records a test builds stay reachable for the rest of the run.
inline std::vector<void *> &held() {
    static std::vector<void *> *h = new std::vector<void *>;
    return *h;
}
template <class T> T *hold(T *p) {
    held().push_back(p);
    return p;
}

// A PATH expression from its text form ("doc.body.para"), each step 1 to 1.
inline symbol *P(const std::string &text) {
    path *p = hold(path_new());
    size_t from = 0;
    while (true) {
        size_t dot = text.find('.', from);
        std::string step = text.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        path_append(p, step.data(), 1, 1);
        if (dot == std::string::npos) break;
        from = dot + 1;
    }
    return hold(new_sym_list(PATH, const_cast<char *>("path"), p));
}

// The next variable name for `base`.
inline std::string var(const char *base) {
    char *v = newVar(const_cast<char *>(base));
    std::string s = v;
    free(v);
    return s;
}

class EmbeddedQueryTest : public ::testing::Test {
protected:
    void SetUp() override { fresh(); }
    void TearDown() override { fresh(); }

    // Everything back to the start of a run; the records of the last
    // grammar stay reachable: nothing is freed.
    static void fresh() {
        hold(table);
        hold(::grammar);
        hold(root);
        fgc_reset();
    }

    // Reads a grammar source with the parser; returns what it printed.
    static std::string read(const std::string &text) { return read_grammar(text); }

    // Reads a grammar that parses silently, then starts the variable
    // numbering and the statement table afresh, as if the grammar had been
    // read by another program.
    static void grammar(const std::string &text) {
        EXPECT_EQ(read(text), "") << text;
        kel_reset();
        ASSERT_NE(root, nullptr);
    }

    // The statement table as kelPrint writes it.
    static std::string statements() {
        return capture_stdout([] { kelPrint(stdout); });
    }

    // Compiles an expression on its own, as the where clause is compiled.
    static std::string code(symbol *e, symbol **result = nullptr) {
        symbol *r = nullptr;
        std::string out = capture_stdout([&] { r = tesselCode(stdout, e); });
        if (result) *result = r;
        return out;
    }
};
