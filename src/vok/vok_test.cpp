// Token pool, diagnostics and rule tracing of the parser runtime.
#include <gtest/gtest.h>
#include <vok.h>

#include <string>
#include <utility>
#include <vector>

#include "test_support.h"
#include "trace.h"

namespace {

// Both SetUp and TearDown zero debug and call vok_trace_reset, so each test starts from the same
// global trace state whatever order the tests run in.
class Runtime : public ::testing::Test {
  protected:
    void SetUp() override {
        debug = 0;
        vok_trace_reset();
    }
    void TearDown() override {
        debug = 0;
        vok_trace_reset();
    }
};

str S(const char *s) { return const_cast<str>(s); }

// A pool token: a TYPE_STR symbol named by the token type and valued by its text.
symbol *token(const char *type, const char *value) { return new_sym(TYPE_STR, S(type), S(value)); }

// Tokens stay in the order given: {{"word","a"},{"num","1"}} reads back through contents() as
// "word=a num=1".
list *pool(const std::vector<std::pair<const char *, const char *>> &tokens) {
    list *l = new_list();
    for (auto &[t, v] : tokens) list_append(l, reinterpret_cast<str>(token(t, v)));
    return l;
}

symbol *at(list *l, int i) { return reinterpret_cast<symbol *>(list_at(l, i)); }

// The pool as "type=value type=value ...".
std::string contents(list *l) {
    std::string s;
    for (int i = 0; i < list_count(l); i++) {
        if (i) s += " ";
        s += std::string(at(l, i)->_name) + "=" + at(l, i)->_value;
    }
    return s;
}

// ---- diagnostics ----------------------------------------------------------

TEST_F(Runtime, DiagnosticsWriteKindMessageTokenAndTreeLines) {
    symbol *tok = token("word", "a");
    tree *node = newTree(S("doc"));
    struct Case {
        std::function<void()> call;
        std::string out;
    } cases[] = {
        {[] { putWarning(nullptr, S("x\n")); }, "WARNING:x\n"},
        {[] { putError(nullptr, S("token list empty\n")); }, "ERROR:token list empty\n"},
        {[&] { putWarning(tok, S("odd\n")); }, "WARNING:odd\ntoken word:\"a\" \n"},
        {[&] { vokError(node, tok, S("bad\n")); }, "ERROR:bad\ntoken word:\"a\" \n tree:\n"},
        {[&] { vokError(node, nullptr, S("bad\n")); }, "ERROR:bad\n tree:\n"},
        {[&] { vokErrorMsg(S("NOTE"), nullptr, tok, S("")); }, "NOTE:token word:\"a\" \n"},
    };
    // Diagnostics go to stdout as the kind, a colon and the message. A token adds the line token
    // type:"value" with a trailing space, and a tree adds the line " tree:". vokErrorMsg takes the
    // kind as given.
    for (auto &c : cases) EXPECT_EQ(capture_stdout(c.call), c.out);
}

TEST_F(Runtime, TraceListShowsTokensInBrackets) {
    // No list writes nothing, an empty one writes "[]", and tokens are joined by commas.
    EXPECT_EQ(capture_stdout([] { traceList(nullptr); }), "");
    EXPECT_EQ(capture_stdout([] { traceList(new_list()); }), "[]");
    list *p = pool({{"word", "a"}, {"word", "b"}});
    EXPECT_EQ(capture_stdout([&] { traceList(p); }), "[word:\"a\" ,word:\"b\" ]");
}

// ---- rule tracing ---------------------------------------------------------

TEST_F(Runtime, TraceShowsEnteredAndLeftRulesIndentedWithTheirPools) {
    debug = 1;
    list *p = pool({{"word", "a"}});
    tree *node = newTree(S("word"));
    std::string out = capture_stdout([&] {
        traceBegin(S("doc"), nullptr, p);
        traceBegin(S("word"), nullptr, p);
        consumeAtom(p, S("word"), 1, 1, node);
        traceEnd(p, 1);
        traceEnd(p, 1);
    });
    // Each entered rule adds two spaces of indent. The leave lines show [] because a was consumed
    // at depth 2.
    EXPECT_EQ(out,
              "entering:doc [word:\"a\" ]\n"
              "  entering:word [word:\"a\" ]\n"
              "    consumeAtom: word[1,1]consumed: ->[1]\n"
              "  leaving:word SUCCEED []\n"
              "leaving:doc SUCCEED []\n");
    EXPECT_EQ(indent, 0);
    EXPECT_EQ(vok::parseTop, 0);
}

TEST_F(Runtime, RuleOnlyTraceLeavesTokenConsumptionSilent) {
    // Bit 64 alone traces rules but not consumeAtom, which still takes the token. traceEnd with 0
    // writes FAILED.
    debug = 64;
    list *p = pool({{"word", "a"}});
    tree *node = newTree(S("word"));
    std::string out = capture_stdout([&] {
        traceBegin(S("doc"), nullptr, p);
        EXPECT_EQ(consumeAtom(p, S("word"), 1, 1, node), 1);
        traceEnd(p, 0);
    });
    EXPECT_EQ(out,
              "entering:doc [word:\"a\" ]\n"
              "leaving:doc FAILED []\n");
}

TEST_F(Runtime, TreeTraceBitAloneNeitherTracesRulesNorReportsNoDebugging) {
    // Bit 2 alone writes no rule lines and pushes no rule.
    debug = 2;
    std::string out = capture_stdout([] {
        traceBegin(S("doc"), nullptr, nullptr);
        traceEnd(nullptr, 1);
    });
    EXPECT_EQ(out, "");
    EXPECT_EQ(vok::parseTop, 0);
    EXPECT_EQ(indent, 0);
    // No rule on the stack: the context is empty.
    EXPECT_STREQ(parseCntxt(), "");
    // With debug at 0 the context is "no debugging" instead.
    debug = 0;
    EXPECT_STREQ(parseCntxt(), "no debugging");
}

TEST_F(Runtime, ContextNamesTheInnermostRule) {
    debug = 1;
    // One rule gives its bare name; deeper, "..." and the innermost name, so a, b, c gives "...c".
    capture_stdout([] { traceBegin(S("a"), nullptr, nullptr); });
    EXPECT_STREQ(parseCntxt(), "a");
    capture_stdout([] {
        traceBegin(S("b"), nullptr, nullptr);
        traceBegin(S("c"), nullptr, nullptr);
    });
    EXPECT_STREQ(parseCntxt(), "...c");
    capture_stdout([] { traceEnd(nullptr, 1); });
    EXPECT_STREQ(parseCntxt(), "...b");
}

TEST_F(Runtime, ContextAndTypeMessagesKeepLongNamesWhole) {
    debug = 1;
    std::string longName(1000, 'r');
    capture_stdout([&] {
        traceBegin(S("doc"), nullptr, nullptr);
        traceBegin(longName.data(), nullptr, nullptr);
    });
    // A 1000-character rule name and a 500-character type come through whole.
    EXPECT_EQ(std::string(parseCntxt()), "..." + longName);

    debug = 0;
    std::string longType(500, 't');
    list *p = pool({{"word", "a"}});
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(getAtom(p, longType.data()), nullptr); }),
              "ERROR:token " + longType + " expected\ntoken word:\"a\" \n");
}

TEST_F(Runtime, LeavingAnEmptyStackWritesNothing) {
    debug = 1;
    // A leave with no rule recorded does not step indent back from 6.
    indent = 6;
    EXPECT_EQ(capture_stdout([] { traceEnd(nullptr, 1); }), "");
    EXPECT_EQ(indent, 6);
}

TEST_F(Runtime, TraceStackStopsRecordingAtTwoHundredEntries) {
    debug = 64;
    std::string out = capture_stdout([] {
        // Under bit 64 all 200 entries are recorded. r199 sits at depth 199, so it is indented 2 *
        // 199 = 398 spaces, and its null pool leaves a trailing space.
        for (int i = 0; i < 200; i++) traceBegin(S(("r" + std::to_string(i)).c_str()), nullptr, nullptr);
    });
    std::string last = "\n" + std::string(398, ' ') + "entering:r199 \n";
    ASSERT_GE(out.size(), last.size());
    EXPECT_EQ(out.substr(out.size() - last.size()), last);
    EXPECT_EQ(vok::parseTop, 200);
    EXPECT_EQ(indent, 400);
    // The 201st entry is neither written nor recorded, so parseTop stays 200.
    EXPECT_EQ(capture_stdout([] { traceBegin(S("deeper"), nullptr, nullptr); }), "");
    EXPECT_EQ(vok::parseTop, 200);
    EXPECT_STREQ(parseCntxt(), "...r199");
    // The first leave names the innermost recorded rule, at its own depth.
    EXPECT_EQ(capture_stdout([] { traceEnd(nullptr, 1); }),
              std::string(398, ' ') + "leaving:r199 SUCCEED \n");
    // 199 more leaves, 200 in all, reach zero: the refused "deeper" entry needs no leave.
    for (int i = 0; i < 199; i++) capture_stdout([] { traceEnd(nullptr, 0); });
    EXPECT_EQ(vok::parseTop, 0);
    EXPECT_EQ(indent, 0);
}

// ---- token pool -----------------------------------------------------------

TEST_F(Runtime, PutAtomAddsTokensAtEitherEnd) {
    list *p = new_list();
    // A last argument of 0 appends and 1 puts in front, so a, b, then num 7 in front gives "num=7
    // word=a word=b".
    putAtomImpl(p, S("word"), S("a"), 0);
    putAtomImpl(p, S("word"), S("b"), 0);
    putAtomImpl(p, S("num"), S("7"), 1);
    EXPECT_EQ(contents(p), "num=7 word=a word=b");
    EXPECT_EQ(at(p, 0)->_token, TYPE_STR);

    char value[] = "x";
    // The value is copied: changing the buffer afterwards leaves the token at index 3 holding "x".
    putAtomImpl(p, S("chr"), value, 0);
    value[0] = 'y';
    EXPECT_STREQ(at(p, 3)->_value, "x");
}

TEST_F(Runtime, PutAtomTracesTheTokenUnderTheGeneralBit) {
    debug = 1;
    list *p = new_list();
    // Bit 1 traces the context, ".putAtom:", two spaces and [type(value)]. Inside doc the line is
    // indented and begins with "doc".
    EXPECT_EQ(capture_stdout([&] { putAtomImpl(p, S("word"), S("a"), 1); }), ".putAtom:  [word(a)]\n");
    std::string out = capture_stdout([&] {
        traceBegin(S("doc"), nullptr, nullptr);
        putAtomImpl(p, S("num"), S("1"), 1);
    });
    EXPECT_EQ(out, "entering:doc \n  doc.putAtom:  [num(1)]\n");
}

TEST_F(Runtime, PutAtomRefusesMissingTypeOrValue) {
    list *p = new_list();
    // With both null only the type is reported; either way nothing is added.
    EXPECT_EQ(capture_stdout([&] { putAtomImpl(p, nullptr, nullptr, 1); }),
              "ERROR:putAtom:token type missing\n");
    EXPECT_EQ(capture_stdout([&] { putAtomImpl(p, S("word"), nullptr, 0); }),
              "ERROR:putAtom:token value missing\n");
    EXPECT_EQ(list_count(p), 0);
}

TEST_F(Runtime, PutAtomListPutsDecimalValuesInFrontLastElementFirst) {
    list *p = pool({{"word", "end"}});
    int values[] = {1, -20, 300};
    // Each value becomes decimal text put in front in array order, so 300, the last, ends up
    // first.
    putAtomList(p, 3, S("num"), values);
    EXPECT_EQ(contents(p), "num=300 num=-20 num=1 word=end");
}

TEST_F(Runtime, EmptyPoolCountsTokensWhenTracing) {
    list *none = new_list();
    list *one = pool({{"word", "a"}});
    EXPECT_EQ(capture_stdout([&] {
                  // emptyPool gives 1 for no pool or no tokens and 0 otherwise, writing nothing at
                  // debug 0.
                  EXPECT_EQ(emptyPool(nullptr), 1);
                  EXPECT_EQ(emptyPool(none), 1);
                  EXPECT_EQ(emptyPool(one), 0);
              }),
              "");
    debug = 2;
    indent = 2;
    // Bit 2 adds "emptyPool:" and the token count at the current indent, with -1 for no pool.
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
    // A first token of another type stays in the pool: the error names the expected type and the
    // token found, and null is returned.
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(getAtom(p, S("word")), nullptr); }),
              "ERROR:token word expected\ntoken num:\"7\" \n");
    EXPECT_EQ(contents(p), "num=7 word=a");

    // A match returns that very symbol and removes it from the front of the pool.
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(getAtom(p, S("num")), first); }), "");
    EXPECT_EQ(contents(p), "word=a");

    debug = 1;
    // Bit 1 shows the type and the token taken. On an empty pool the error follows on the same
    // line.
    EXPECT_EQ(capture_stdout([&] { getAtom(p, S("word")); }), ".getAtom:word(a)\n");
    EXPECT_EQ(capture_stdout([&] { getAtom(p, S("word")); }), ".getAtom:wordERROR:token list empty\n");
    debug = 2;
    list *q = pool({{"word", "b"}});
    EXPECT_EQ(capture_stdout([&] { getAtom(q, S("word")); }), ".getAtom:word\n");
    debug = 0;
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
        {3, 25, 2, "a b", "num=1"},
        {1, 0, 0, "", "word=a word=b num=1"},
        {0, 0, 1, "", "word=a word=b num=1"},
    };
    // From word a, word b, num 1, consumeAtom takes the leading word tokens, at most hbnd of them,
    // as leaves of res. With lbnd 1 or more it returns the count taken, 2 even for lbnd 3. With
    // lbnd 0 it returns 1 whether two tokens were taken or none.
    for (auto &c : cases) {
        list *p = pool({{"word", "a"}, {"word", "b"}, {"num", "1"}});
        tree *res = newTree(S("doc"));
        EXPECT_EQ(consumeAtom(p, S("word"), c.lbnd, c.hbnd, res), c.result) << c.lbnd << "," << c.hbnd;
        std::string leaves;
        for (int i = 0; res->_childs && i < list_count(res->_childs); i++) {
            symbol *leaf = at(res->_childs, i);
            // Each leaf is an ATOM named by the type, holds the token's value and has res as its
            // parent.
            EXPECT_EQ(leaf->_token, ATOM);
            EXPECT_STREQ(leaf->_name, "word");
            EXPECT_EQ(leaf->_parent, res);
            leaves += (i ? " " : "") + std::string(leaf->_value);
        }
        EXPECT_EQ(leaves, c.leaves) << c.lbnd << "," << c.hbnd;
        EXPECT_EQ(contents(p), c.left) << c.lbnd << "," << c.hbnd;
    }
}

TEST_F(Runtime, ConsumeAtomOnAnEmptyPool) {
    tree *res = newTree(S("doc"));
    // On an empty pool lbnd 0 gives -1 and lbnd 1 gives 0, and no child list appears.
    EXPECT_EQ(consumeAtom(new_list(), S("word"), 0, 1, res), -1);
    EXPECT_EQ(consumeAtom(new_list(), S("word"), 1, 1, res), 0);
    EXPECT_EQ(res->_childs, nullptr);
    debug = 1;
    EXPECT_EQ(capture_stdout([&] { consumeAtom(new_list(), S("word"), 0, 1, res); }),
              "consumeAtom: word[0,1]");
}

TEST_F(Runtime, SyncPoolAdoptsTheFirstPoolAndAcceptsEqualOnes) {
    list *a = pool({{"word", "a"}, {"num", "1"}});
    list *b = list_copy(a);
    list *old = nullptr;
    // A null old adopts the new pool itself and returns 0 silently.
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(syncPool(&old, &a), 0); }), "");
    EXPECT_EQ(old, a);
    // Equal length and matching tokens give 0, and old stays on a.
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(syncPool(&old, &b), 0); }), "");
    EXPECT_EQ(old, a);
    // Tokens compare by kind and type name; values do not count.
    list *c = pool({{"word", "other"}, {"num", "2"}});
    EXPECT_EQ(syncPool(&old, &c), 0);
    EXPECT_EQ(old, a);
}

TEST_F(Runtime, SyncPoolReportsPoolsOfDifferentLength) {
    list *two = pool({{"word", "a"}, {"word", "b"}});
    list *three = pool({{"num", "1"}, {"word", "a"}, {"word", "b"}});
    list *old = two;
    // Lengths 2 and 3 differ: 1 is returned, the messages show the new pool's first token and then
    // the old pool's, and old becomes the new pool.
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(syncPool(&old, &three), 1); }),
              "ERROR:token pools inconsistent with \ntoken num:\"1\" \n"
              "ERROR:\ntoken word:\"a\" \n");
    EXPECT_EQ(old, three);

    debug = 1;
    old = two;
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(syncPool(&old, &three), 1); }),
              "ERROR:token pools inconsistent with \ntoken num:\"1\" \n"
              "[word:\"a\" ,word:\"b\" ][num:\"1\" ,word:\"a\" ,word:\"b\" ]\n"
              "ERROR:\ntoken word:\"a\" \n");

    debug = 0;
    list *empty = new_list();
    old = two;
    // An empty new pool has no first token, so no token line follows the first message.
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(syncPool(&old, &empty), 1); }),
              "ERROR:token pools inconsistent with \n"
              "ERROR:\ntoken word:\"a\" \n");
    EXPECT_EQ(old, empty);
}

TEST_F(Runtime, SyncPoolReportsTheFirstDifferingToken) {
    list *old = pool({{"word", "a"}, {"word", "b"}});
    list *now = pool({{"word", "a"}, {"num", "b"}});
    // With equal lengths the message says "token pool", not "token pools", and both token lines
    // show word "a".
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(syncPool(&old, &now), 1); }),
              "ERROR:token pool inconsistent with \ntoken word:\"a\" \n"
              "ERROR:\ntoken word:\"a\" \n");
    EXPECT_EQ(old, now);
}

}  // namespace
