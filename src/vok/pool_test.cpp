// The token pool of the parser runtime.
#include <gtest/gtest.h>
#include <vok.h>

#include <string>
#include <vector>

#include "runtime_fixture.h"
#include "test_support.h"

namespace {

// ---- token pool -----------------------------------------------------------

TEST_F(Runtime, PutAtomAddsTokensAtEitherEnd) {
    // The test makes the pool with new_list, so every token below comes from putAtomImpl.
    list *p = new_list();
    putAtomImpl(p, S("word"), S("a"), 0);
    putAtomImpl(p, S("word"), S("b"), 0);
    // front=1 prepends, so this token goes before the two appended words and the pool reads "num=7
    // word=a word=b".
    putAtomImpl(p, S("num"), S("7"), 1);
    EXPECT_EQ(contents(p), "num=7 word=a word=b");
    // Every token that putAtomImpl makes is a TYPE_STR symbol, built through new_sym.
    EXPECT_EQ(at(p, 0)->_token, TYPE_STR);

    char value[] = "x";
    putAtomImpl(p, S("chr"), value, 0);
    // new_sym copies the value text into the token's own block, so changing the caller's buffer
    // after the call leaves the stored value "x".
    value[0] = 'y';
    EXPECT_STREQ(at(p, 3)->_value, "x");
}

TEST_F(Runtime, PutAtomTracesTheTokenUnderTheGeneralBit) {
    debug = 1;
    list *p = new_list();
    // With bit 1 of debug set and no trace entered, the context prefix is empty and there is no
    // indent, so the line starts with ".putAtom:". The two spaces come from ": " followed by " [".
    EXPECT_EQ(capture_stdout([&] { putAtomImpl(p, S("word"), S("a"), 1); }), ".putAtom:  [word(a)]\n");
    std::string out = capture_stdout([&] {
        traceBegin(S("doc"), nullptr, nullptr);
        putAtomImpl(p, S("num"), S("1"), 1);
    });
    // After traceBegin("doc") the same trace is indented by two spaces and prefixed with the
    // context "doc".
    EXPECT_EQ(out, "entering:doc \n  doc.putAtom:  [num(1)]\n");
}

TEST_F(Runtime, PutAtomRefusesMissingTypeOrValue) {
    list *p = new_list();
    // The type is checked before the value, so with both missing only the type message is printed.
    EXPECT_EQ(capture_stdout([&] { putAtomImpl(p, nullptr, nullptr, 1); }),
              "ERROR:putAtom:token type missing\n");
    EXPECT_EQ(capture_stdout([&] { putAtomImpl(p, S("word"), nullptr, 0); }),
              "ERROR:putAtom:token value missing\n");
    // A refused token is never added, so the pool stays empty.
    EXPECT_EQ(list_count(p), 0);
}

TEST_F(Runtime, PutAtomListPutsDecimalValuesInFrontLastElementFirst) {
    list *p = pool({{"word", "end"}});
    int values[] = {1, -20, 300};
    // Each element is prepended in array order, so the last one ends up first: 1 goes before
    // "end", then -20 before 1, then 300 before -20. snprintf keeps the minus sign.
    putAtomList(p, 3, S("num"), values);
    EXPECT_EQ(contents(p), "num=300 num=-20 num=1 word=end");
}

TEST_F(Runtime, EmptyPoolCountsTokensWhenTracing) {
    list *none = new_list();
    list *one = pool({{"word", "a"}});
    // With debug at 0 nothing is printed, and a null pool counts as empty.
    EXPECT_EQ(capture_stdout([&] {
                  EXPECT_EQ(emptyPool(nullptr), 1);
                  EXPECT_EQ(emptyPool(none), 1);
                  EXPECT_EQ(emptyPool(one), 0);
              }),
              "");
    // Any nonzero debug value traces here, not only bit 1. A null pool prints -1 because _next is
    // read only from a real list. With indent at 2, each line starts with two spaces.
    debug = 2;
    indent = 2;
    EXPECT_EQ(capture_stdout([&] {
                  EXPECT_EQ(emptyPool(nullptr), 1);
                  EXPECT_EQ(emptyPool(none), 1);
                  EXPECT_EQ(emptyPool(one), 0);
              }),
              "  emptyPool:-1\n  emptyPool:0\n  emptyPool:1\n");
}

TEST_F(Runtime, GetAtomTakesTheFirstTokenOnlyWhenItsTypeMatches) {
    list *p = pool({{"num", "7"}, {"word", "a"}});
    symbol *first = at(p, 0);
    // On a type mismatch the error names the expected type, and the offending first token is
    // printed after it (`token num:"7" `). Nothing is removed from the pool.
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(getAtom(p, S("word")), nullptr); }),
              "ERROR:token word expected\ntoken num:\"7\" \n");
    EXPECT_EQ(contents(p), "num=7 word=a");

    // A match returns the very symbol held in the pool, not a copy, and removes it from the pool.
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(getAtom(p, S("num")), first); }), "");
    EXPECT_EQ(contents(p), "word=a");

    debug = 1;
    // Bit 1 of debug appends the taken token's value in parentheses to the trace line.
    EXPECT_EQ(capture_stdout([&] { getAtom(p, S("word")); }), ".getAtom:word(a)\n");
    // The pool is now empty. The trace line has no newline yet, so the error text continues on the
    // same line.
    EXPECT_EQ(capture_stdout([&] { getAtom(p, S("word")); }), ".getAtom:wordERROR:token list empty\n");
    debug = 2;
    list *q = pool({{"word", "b"}});
    // debug 2 lacks bit 1, so the line ends without the value.
    EXPECT_EQ(capture_stdout([&] { getAtom(q, S("word")); }), ".getAtom:word\n");
    debug = 0;
    // A null pool is reported before any token is looked at.
    EXPECT_EQ(capture_stdout([] { EXPECT_EQ(getAtom(nullptr, S("word")), nullptr); }),
              "ERROR:token list disappeared\n");
}

TEST_F(Runtime, ConsumeAtomTakesALeadingRunWithinTheUpperBound) {
    struct Case {
        int lbnd, hbnd;
        int result;
        std::string leaves;  // values of the leaves made
        std::string left;    // the pool afterwards
    } cases[] = {
        {1, 25, 2, "a b", "num=1"},
        {0, 25, 1, "a b", "num=1"},
        {1, 1, 1, "a", "word=b num=1"},
        {2, 2, 2, "a b", "num=1"},
        {2, 3, 2, "a b", "num=1"},
        // Fewer matching tokens than the lower bound: nothing is taken.
        {3, 25, 0, "", "word=a word=b num=1"},
        {3, 4, 0, "", "word=a word=b num=1"},
        {1, 0, 0, "", "word=a word=b num=1"},
        {0, 0, 1, "", "word=a word=b num=1"},
    };
    // The pool is word a, word b, num 1, so the run of "word" tokens is 2. For {1,0}: limit 0,
    // need 1, run 1, so cnt is min(1,0) = 0. For {0,0}: cnt is also 0, but a lower bound of 0
    // always returns 1. For {3,25}: limit is 3, the run of 2 falls short of 3, so nothing is
    // taken.
    for (auto &c : cases) {
        list *p = pool({{"word", "a"}, {"word", "b"}, {"num", "1"}});
        tree *res = newTree(S("doc"));
        EXPECT_EQ(consumeAtom(p, S("word"), c.lbnd, c.hbnd, res), c.result) << c.lbnd << "," << c.hbnd;
        std::string leaves;
        // When no leaf is made, res->_childs stays null, so the loop checks it before counting.
        for (int i = 0; res->_childs && i < list_count(res->_childs); i++) {
            symbol *leaf = at(res->_childs, i);
            EXPECT_EQ(leaf->_token, ATOM);
            EXPECT_STREQ(leaf->_name, "word");
            // Each leaf is an ATOM named after the token type and has res set as its parent.
            EXPECT_EQ(leaf->_parent, res);
            leaves += (i ? " " : "") + std::string(leaf->_value);
        }
        EXPECT_EQ(leaves, c.leaves) << c.lbnd << "," << c.hbnd;
        EXPECT_EQ(contents(p), c.left) << c.lbnd << "," << c.hbnd;
    }
}

// A leaf owns copies of its token's texts: a program frees the tree it got
// and the tokens it put in the pool apart, each with sym_destroy, in either
// order, and a leaf reads as its token did after the token is gone.
TEST_F(Runtime, LeavesAndTheTokensTheyWereMadeOfAreFreedApart) {
    for (bool tokens_first : {true, false}) {
        list *p = new_list();
        putAtomImpl(p, S("word"), S("one"), 0);
        putAtomImpl(p, S("word"), S("two"), 0);
        // The pointers are kept before consumeAtom drops the tokens from the pool, so the test can
        // still free them itself afterwards.
        std::vector<symbol *> tokens = {symbolAt(p, 0), symbolAt(p, 1)};
        tree *res = newTree(S("doc"));
        ASSERT_EQ(consumeAtom(p, S("word"), 1, 25, res), 2);
        ASSERT_EQ(list_count(res->_childs), 2);
        if (tokens_first)
            for (symbol *t : tokens) sym_destroy(t);
        const char *values[] = {"one", "two"};
        for (int i = 0; i < 2; i++) {
            symbol *leaf = symbolAt(res->_childs, i);
            EXPECT_EQ(leaf->_token, ATOM);
            EXPECT_STREQ(leaf->_name, "word");
            EXPECT_STREQ(leaf->_value, values[i]);
            sym_destroy(leaf);
        }
        if (!tokens_first)
            for (symbol *t : tokens) sym_destroy(t);
        // sym_destroy leaves children alone, so the child list and the root are freed separately
        // from the leaves.
        list_destroy(res->_childs);
        sym_destroy(res);
        list_destroy(p);
    }
}

TEST_F(Runtime, ConsumeAtomBelowTheLowerBoundTracesACountOfZero) {
    list *p = pool({{"word", "a"}, {"word", "b"}, {"num", "1"}});
    tree *res = newTree(S("doc"));
    debug = 1;
    // The run of 2 is below the lower bound 3, so the header and "consumed: ->[0]" print on one
    // line.
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(consumeAtom(p, S("word"), 3, 4, res), 0); }),
              "consumeAtom: word[3,4]consumed: ->[0]\n");
    // Nothing was taken, so no child list was created.
    EXPECT_EQ(res->_childs, nullptr);
    EXPECT_EQ(list_count(p), 3);
}

// The upper bound 25 stands for no limit; any other bound is a limit, the
// ones next to 25 included.
TEST_F(Runtime, ConsumeAtomWithUpperBound25TakesTheWholeRun) {
    // Each pool has `words` word tokens followed by one num. With upper bound 25 the limit is the
    // whole pool size, and the run stops at the num. Any other upper bound caps the count: 24 or
    // 26 of 30 words. A lower bound of 31 over a run of 30 takes nothing.
    struct Case {
        int words, lbnd, hbnd, result, taken;
    } cases[] = {
        {30, 1, 25, 30, 30},     {30, 0, 25, 1, 30},    {1000, 1, 25, 1000, 1000},
        {1000, 0, 25, 1, 1000}, {30, 1, 24, 24, 24},   {30, 1, 26, 26, 26},
        {30, 30, 25, 30, 30},   {30, 31, 25, 0, 0},
    };
    for (auto &c : cases) {
        list *p = new_list();
        for (int i = 0; i < c.words; i++) list_append(p, reinterpret_cast<str>(token("word", "w")));
        list_append(p, reinterpret_cast<str>(token("num", "1")));
        tree *res = newTree(S("doc"));
        EXPECT_EQ(consumeAtom(p, S("word"), c.lbnd, c.hbnd, res), c.result)
            << c.words << " " << c.lbnd << "," << c.hbnd;
        EXPECT_EQ(list_count(res->_childs), c.taken) << c.words << " " << c.lbnd << "," << c.hbnd;
        // What remains is the untaken words plus the trailing num.
        EXPECT_EQ(list_count(p), c.words + 1 - c.taken) << c.words << " " << c.lbnd << "," << c.hbnd;
    }
}

TEST_F(Runtime, ConsumeAtomOnAnEmptyPool) {
    tree *res = newTree(S("doc"));
    // On an empty pool, lower bound 0 returns -1 and any other lower bound returns 0. No leaves
    // are made either way.
    EXPECT_EQ(consumeAtom(new_list(), S("word"), 0, 1, res), -1);
    EXPECT_EQ(consumeAtom(new_list(), S("word"), 1, 1, res), 0);
    EXPECT_EQ(res->_childs, nullptr);
    debug = 1;
    // The early return comes before the "consumed" trace, so only the header is printed, without a
    // newline.
    EXPECT_EQ(capture_stdout([&] { consumeAtom(new_list(), S("word"), 0, 1, res); }),
              "consumeAtom: word[0,1]");
}

TEST_F(Runtime, SyncPoolAdoptsTheFirstPoolAndAcceptsEqualOnes) {
    list *a = pool({{"word", "a"}, {"num", "1"}});
    list *b = list_copy(a);
    list *old = nullptr;
    // With old null, the new pool is adopted silently and 0 is returned.
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(syncPool(&old, &a), 0); }), "");
    EXPECT_EQ(old, a);
    // b has the same tokens as a, so lengths and every comparison match and old keeps pointing to
    // a.
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(syncPool(&old, &b), 0); }), "");
    EXPECT_EQ(old, a);
    // Tokens compare by kind and type name; values do not count.
    list *c = pool({{"word", "other"}, {"num", "2"}});
    // Only the values differ, and sym_compare looks at kind and name alone.
    EXPECT_EQ(syncPool(&old, &c), 0);
    EXPECT_EQ(old, a);
}

TEST_F(Runtime, SyncPoolReportsPoolsOfDifferentLength) {
    list *two = pool({{"word", "a"}, {"word", "b"}});
    list *three = pool({{"num", "1"}, {"word", "a"}, {"word", "b"}});
    list *old = two;
    // Lengths 2 and 3 differ. The first message shows the new pool's first token, the second shows
    // the old pool's first token, and old is replaced by the new pool.
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(syncPool(&old, &three), 1); }),
              "ERROR:token pools inconsistent with \ntoken num:\"1\" \n"
              "ERROR:\ntoken word:\"a\" \n");
    EXPECT_EQ(old, three);

    debug = 1;
    old = two;
    // With bit 1 of debug set, both pools are listed with traceList between the two messages.
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(syncPool(&old, &three), 1); }),
              "ERROR:token pools inconsistent with \ntoken num:\"1\" \n"
              "[word:\"a\" ,word:\"b\" ][num:\"1\" ,word:\"a\" ,word:\"b\" ]\n"
              "ERROR:\ntoken word:\"a\" \n");

    debug = 0;
    list *empty = new_list();
    old = two;
    // The new pool is empty, so the first message has no token to show.
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(syncPool(&old, &empty), 1); }),
              "ERROR:token pools inconsistent with \n"
              "ERROR:\ntoken word:\"a\" \n");
    EXPECT_EQ(old, empty);
}

TEST_F(Runtime, SyncPoolReportsTheFirstDifferingToken) {
    list *old = pool({{"word", "a"}, {"word", "b"}});
    list *now = pool({{"word", "a"}, {"num", "b"}});
    // The second token differs in type name, giving the singular "pool" message. Both messages
    // show each pool's first token, not the token that differs.
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(syncPool(&old, &now), 1); }),
              "ERROR:token pool inconsistent with \ntoken word:\"a\" \n"
              "ERROR:\ntoken word:\"a\" \n");
    EXPECT_EQ(old, now);
}

}  // namespace
