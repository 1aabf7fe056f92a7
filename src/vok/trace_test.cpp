// Diagnostics and rule tracing of the parser runtime.
#include <gtest/gtest.h>
#include <vok.h>

#include <functional>
#include <string>

#include "runtime_fixture.h"
#include "test_support.h"

namespace {

// ---- diagnostics ----------------------------------------------------------

TEST_F(Runtime, DiagnosticsWriteKindMessageTokenAndTreeLines) {
    // Each case pairs one call with the exact text it must write; the calls that use tok or node
    // capture them by reference, so std::function holds both kinds of lambda.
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
    // The expected texts show the layout: the kind, a colon and the message with no newline added,
    // so the message supplies it; a token adds "token ", its gen_comment form and a newline; a
    // tree adds only " tree:" and a newline, never its contents.
    for (auto &c : cases) EXPECT_EQ(capture_stdout(c.call), c.out);
}

TEST_F(Runtime, TraceListShowsTokensInBrackets) {
    // A null list writes nothing, not even brackets, while an empty list writes "[]".
    EXPECT_EQ(capture_stdout([] { traceList(nullptr); }), "");
    EXPECT_EQ(capture_stdout([] { traceList(new_list()); }), "[]");
    list *p = pool({{"word", "a"}, {"word", "b"}});
    // gen_list puts "," between tokens, and each token's form ends in a blank, so the closing
    // bracket follows a blank.
    EXPECT_EQ(capture_stdout([&] { traceList(p); }), "[word:\"a\" ,word:\"b\" ]");
}

// ---- rule tracing ---------------------------------------------------------

TEST_F(Runtime, TraceShowsEnteredAndLeftRulesIndentedWithTheirPools) {
    // Bit 1 traces rules and also token consumption, so the consumeAtom line appears between the
    // entries.
    debug = 1;
    list *p = pool({{"word", "a"}});
    tree *node = newTree(S("word"));
    std::string out = capture_stdout([&] {
        traceBegin(S("doc"), nullptr, p);
        traceBegin(S("word"), nullptr, p);
        // Two entries raised indent by 2 each, so this line starts with 4 blanks; it takes the
        // only token, so both leave lines show the pool as [].
        consumeAtom(p, S("word"), 1, 1, node);
        traceEnd(p, 1);
        traceEnd(p, 1);
    });
    EXPECT_EQ(out,
              "entering:doc [word:\"a\" ]\n"
              "  entering:word [word:\"a\" ]\n"
              "    consumeAtom: word[1,1]consumed: ->[1]\n"
              "  leaving:word SUCCEED []\n"
              "leaving:doc SUCCEED []\n");
    // Each traceEnd undoes one traceBegin: indent drops by 2 and the stack pops, ending at 0 for
    // both.
    EXPECT_EQ(indent, 0);
    EXPECT_EQ(vok::parseTop, 0);
}

TEST_F(Runtime, RuleOnlyTraceLeavesTokenConsumptionSilent) {
    // Bit 64 alone traces rules, but consumeAtom prints only under bit 1, so its line is missing
    // here.
    debug = 64;
    list *p = pool({{"word", "a"}});
    tree *node = newTree(S("word"));
    std::string out = capture_stdout([&] {
        traceBegin(S("doc"), nullptr, p);
        // With lbnd 1 the result is the count taken, 1; traceEnd's cnt of 0 still prints FAILED,
        // as it only picks the word.
        EXPECT_EQ(consumeAtom(p, S("word"), 1, 1, node), 1);
        traceEnd(p, 0);
    });
    EXPECT_EQ(out,
              "entering:doc [word:\"a\" ]\n"
              "leaving:doc FAILED []\n");
}

TEST_F(Runtime, TreeTraceBitAloneNeitherTracesRulesNorReportsNoDebugging) {
    // Bit 2 is not a rule bit, so traceBegin and traceEnd return at once and record nothing, yet
    // debug is non-zero.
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
    debug = 0;
    // With debug 0 the fixed text comes back whatever the stack holds.
    EXPECT_STREQ(parseCntxt(), "no debugging");
}

TEST_F(Runtime, ContextNamesTheInnermostRule) {
    debug = 1;
    capture_stdout([] { traceBegin(S("a"), nullptr, nullptr); });
    // A single entry gives its name with no prefix.
    EXPECT_STREQ(parseCntxt(), "a");
    capture_stdout([] {
        traceBegin(S("b"), nullptr, nullptr);
        traceBegin(S("c"), nullptr, nullptr);
    });
    // Two or more entries give "..." before the innermost name.
    EXPECT_STREQ(parseCntxt(), "...c");
    capture_stdout([] { traceEnd(nullptr, 1); });
    // Leaving c makes b innermost; two entries remain, so the prefix stays.
    EXPECT_STREQ(parseCntxt(), "...b");
}

TEST_F(Runtime, ContextAndTypeMessagesKeepLongNamesWhole) {
    debug = 1;
    // The context needs 1004 bytes, past the first 300, so set_context doubles to 600 and then
    // 1200.
    std::string longName(1000, 'r');
    capture_stdout([&] {
        traceBegin(S("doc"), nullptr, nullptr);
        traceBegin(longName.data(), nullptr, nullptr);
    });
    EXPECT_EQ(std::string(parseCntxt()), "..." + longName);

    debug = 0;
    std::string longType(500, 't');
    list *p = pool({{"word", "a"}});
    // The message buffer is sized from the type name: 16 + 500 + 1 bytes, so the 500 letters
    // arrive whole.
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(getAtom(p, longType.data()), nullptr); }),
              "ERROR:token " + longType + " expected\ntoken word:\"a\" \n");
}

TEST_F(Runtime, LeavingAnEmptyStackWritesNothing) {
    debug = 1;
    // A non-zero indent shows that leaving an empty stack returns before indent is touched.
    indent = 6;
    EXPECT_EQ(capture_stdout([] { traceEnd(nullptr, 1); }), "");
    EXPECT_EQ(indent, 6);
}

TEST_F(Runtime, TraceStackStopsRecordingAtTwoHundredEntries) {
    debug = 64;
    std::string out = capture_stdout([] {
        for (int i = 0; i < 200; i++) traceBegin(S(("r" + std::to_string(i)).c_str()), nullptr, nullptr);
    });
    // r199 is the 200th entry, so 199 earlier entries put 2 * 199 = 398 blanks before it.
    std::string last = "\n" + std::string(398, ' ') + "entering:r199 \n";
    ASSERT_GE(out.size(), last.size());
    EXPECT_EQ(out.substr(out.size() - last.size()), last);
    EXPECT_EQ(vok::parseTop, 200);
    EXPECT_EQ(indent, 400);
    // parseTop equals kTraceDepth, so traceBegin returns before printing, indenting or recording.
    EXPECT_EQ(capture_stdout([] { traceBegin(S("deeper"), nullptr, nullptr); }), "");
    EXPECT_EQ(vok::parseTop, 200);
    EXPECT_STREQ(parseCntxt(), "...r199");
    // The first leave names the innermost recorded rule, at its own depth.
    EXPECT_EQ(capture_stdout([] { traceEnd(nullptr, 1); }),
              std::string(398, ' ') + "leaving:r199 SUCCEED \n");
    // The other 199 leaves empty the stack; FAILED lines are written but discarded.
    for (int i = 0; i < 199; i++) capture_stdout([] { traceEnd(nullptr, 0); });
    EXPECT_EQ(vok::parseTop, 0);
    EXPECT_EQ(indent, 0);
}

}  // namespace
