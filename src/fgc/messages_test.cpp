// The one path of the compiler's messages: each message reaches the hook
// with the line it belongs to, its kind and its text, and standard output
// stays as it was (or loses exactly the messages the hook keeps).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fgc_fixture.h"

namespace {

constexpr int E = FGC_MSG_ERROR;
constexpr int W = FGC_MSG_WARNING;

struct Message {
    int line;
    int kind;
    std::string text;     // as the hook receives it
    std::string printed;  // as it appears on standard output
    bool operator==(const Message &o) const { return line == o.line && kind == o.kind && text == o.text; }
};

void PrintTo(const Message &m, std::ostream *os) { *os << m.line << "/" << m.kind << " \"" << m.text << "\""; }

struct Seen {
    std::vector<Message> messages;
    int keep = 0;  // what the hook returns
};

int record(void *ctx, int line, int kind, const char *text) {
    Seen *seen = static_cast<Seen *>(ctx);
    seen->messages.push_back({line, kind, text, ""});
    return seen->keep;
}

// Reads `text` as the command does before it writes code: the parse (with
// its checks), then the undefined symbols once more.  Returns the output.
std::string compile(const std::string &text) {
    FILE *src = feed_grammar(text);
    std::string out = capture_stdout([] {
        fgparser();
        sym_check(table);
    });
    if (src) fclose(src);
    return out;
}

struct Case {
    const char *name;
    const char *grammar;
    std::vector<Message> messages;
};

// Lines: a message given while the source is read belongs to the line of
// the token read last; the checks after the whole source (undefined
// symbols, rule heads, names without a rule) give the line where the name
// was first read.
const std::vector<Case> kCases = {
    {"syntax error at the token that does not fit",
     "%atom str word;\n"
     "doc word+ ;\n",
     {{2, E, "syntax error in word", "ERROR: syntax error in word\n"}}},
    {"an atom that begins a statement",
     "%atom str word;\n"
     "%start doc;\n"
     "word doc ;\n",
     {{3, E, "syntax error in doc", "ERROR: syntax error in doc\n"},
      {3, E, "lhs 'word' should be non-terminal", "ERROR:lhs 'word' should be non-terminal\n"}}},
    {"undefined name, reported after reading and once more, and without a rule",
     "%atom str word;\n"
     "%start doc;\n"
     "doc : word\n"
     "  para ;\n"
     "\n",
     {{4, E, "'para' undefined symbol", "ERROR: 'para' undefined symbol\n"},
      {4, W, "para has no rule, empty rule assumed", "/* Warning: para has no rule, empty rule assumed */\n"},
      {4, E, "'para' undefined symbol", "ERROR: 'para' undefined symbol\n"}}},
    {"an atom as rule head belongs where the atom was first read",
     "%atom str title,\n"
     "  word;\n"
     "doc : title ;\n"
     "title : word ;\n",
     {{1, E, "atom 'title' may not appear as rule head",
       "/* ERROR: atom 'title' may not appear as rule head */\n "}}},
    {"a whitebox as rule head",
     "%atom str word;\n"
     "%detector wb select word;\n"
     "doc : wb ;\n"
     "wb : word ;\n",
     {{2, E, "Whitebox 'wb' may not appear as rule head",
       "/* ERROR: Whitebox 'wb' may not appear as rule head */\n "}}},
    {"names declared twice and a second start rule",
     "%atom str word;\n"
     "%detector word;\n"
     "%detector note;\n"
     "%atom note;\n"
     "%start doc;\n"
     "%start main;\n"
     "main : word ;\n",
     {{2, E, "'word' defined twice", "ERROR: 'word' defined twice\n"},
      {4, W, "'note' redefined", "/* Warning: 'note' redefined*/\n"},
      {6, E, "rule 'doc' redefined", "ERROR: rule 'doc' redefined\n"}}},
    {"a query declared over a name in use",
     "%atom str word;\n"
     "%query word select 1;\n",
     {{2, E, "'word' defined twice", "ERROR: 'word' defined twice\n"}}},
    {"bounds",
     "%atom str word;\n"
     "%start doc;\n"
     "doc : word[3:2] ;\n"
     "main : word[4294967295:2] ;\n",
     {{3, E, "bound i1 should be <= i2", "ERROR: bound i1 should be <= i2\n"},
      {4, E, "index should >=0", "ERROR:index should >=0\n"},
      {4, E, "bound should be positive", "ERROR: bound should be positive\n"}}},
    {"single-quoted text belongs to the line it begins on",
     "%atom str word;\n"
     "doc : word\n"
     "  'x' ;\n",
     {{3, E, "scanner fault: single-quoted text 'x' skipped",
       "ERROR: scanner fault: single-quoted text 'x' skipped\n"}}},
    {"query paths that lead nowhere",
     "%atom str word;\n"
     "doc : word ;\n"
     "select doc.word;\n"
     "select x;\n",
     {{3, E, "path term 'doc' not resolved", "ERROR:path term 'doc' not resolved\n"},
      {3, E, "path 'doc.word' not resolved", "ERROR:path 'doc.word' not resolved\n"},
      {4, E, "path 'x' not resolved", "ERROR:path 'x' not resolved\n"}}},
    {"a query with two from items",
     "%atom str word;\n"
     "\n"
     "select m.title from Movie m, Other o;\n",
     {{3, E, "too many variables", "ERROR:too many variables\n"}}},
};

class Messages : public ::testing::Test {
protected:
    void SetUp() override { fgc_reset(); }
    void TearDown() override { fgc_reset(); }
};

TEST_F(Messages, EachMessageReachesTheHookWithItsLineKindAndText) {
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        for (int keep : {0, 1}) {
            fgc_reset();
            Seen seen;
            seen.keep = keep;
            fgc_set_message_hook(record, &seen);
            std::string out = compile(c.grammar);
            EXPECT_EQ(seen.messages, c.messages) << "hook returns " << keep;
            std::string printed;
            for (const Message &m : c.messages) printed += m.printed;
            // A hook that returns 0 leaves the output as it is without a
            // hook; one that returns non-zero takes every message off it.
            EXPECT_EQ(out, keep ? "" : printed);
        }
        fgc_reset();
        EXPECT_EQ(compile(c.grammar), [&] {
            std::string printed;
            for (const Message &m : c.messages) printed += m.printed;
            return printed;
        }()) << "without a hook";
    }
}

TEST_F(Messages, NoInputHasNoLine) {
    Seen seen;
    fgc_set_message_hook(record, &seen);
    ll_fdin = nullptr;
    EXPECT_EQ(capture_stdout([] { fgparser(); }), "No input for parser\n");
    ASSERT_EQ(seen.messages.size(), 1u);
    EXPECT_EQ(seen.messages[0], (Message{0, E, "No input for parser", ""}));
}

// Writes what it receives in place of the message.
int show(void *, int line, int kind, const char *text) {
    printf("%d/%d:%s|", line, kind, text);
    return 1;
}

TEST_F(Messages, ATooLongTokenIsReportedBeforeTheCompilerStops) {
    // The string begins on line 3 and is read in several pieces.
    std::string grammar = "%atom str word;\n\n\"" + std::string(100001, 'a') + "\";\n";
    ChildResult r = run_in_child([&] {
        fgc_set_message_hook(show, nullptr);
        feed_grammar(grammar);
        fgparser();
    });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "3/1:Input string too long, limit 100000|");
}

TEST_F(Messages, ResetRemovesTheHookAndSettingNullDoesToo) {
    Seen seen;
    seen.keep = 1;
    fgc_set_message_hook(record, &seen);
    fgc_reset();
    EXPECT_EQ(compile("%detector d;\n%detector d;\n"), "ERROR: 'd' defined twice\n");
    fgc_set_message_hook(record, &seen);
    fgc_set_message_hook(nullptr, &seen);
    EXPECT_EQ(compile("%detector e;\n%detector e;\n"), "ERROR: 'e' defined twice\n");
    EXPECT_TRUE(seen.messages.empty());
}

}  // namespace
