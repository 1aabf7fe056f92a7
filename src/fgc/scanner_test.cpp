// The scanner: its tokens (longest match, reserved words before names),
// the atom-name decision against the symbol table at scan time, strings,
// comments, what it reads ahead (seen through declaration captures), and its
// limits.
#include "scanner.h"
#include "symtable_index.h"
#include "checks.h"
#include "rules.h"
#include "parser_state.h"
#include "parser.tab.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fgc_fixture.h"

namespace {

str S(const char *s) { return const_cast<str>(s); }

// Readable form of a token: classes with a value as CLASS:value, the other
// multi-character tokens by name, reserved words as the word in double
// quotes, single characters in single quotes.
std::string token_name(int t) {
    switch (t) {
    case IDENT: return std::string("IDENT:") + yylval.s;
    case ATOMNAME: return std::string("ATOMNAME:") + yylval.s;
    case NUMBER: return std::string("NUMBER:") + yylval.s;
    case STRING: return std::string("STRING:") + yylval.s;
    case DOTDOT: return "DOTDOT";
    case ASSIGN: return "ASSIGN";
    case GE: return "GE";
    case LE: return "LE";
    case EQ: return "EQ";
    case NE: return "NE";
    case KW_AND: return "\"and\"";
    case KW_OR: return "\"or\"";
    case KW_IN: return "\"in\"";
    case KW_TRUE: return "\"true\"";
    case KW_FALSE: return "\"false\"";
    case KW_NULL: return "\"null\"";
    case KW_SELECT: return "\"select\"";
    case KW_FROM: return "\"from\"";
    case KW_WHERE: return "\"where\"";
    case KW_ATOM: return "\"atom\"";
    case KW_START: return "\"start\"";
    case KW_DETECTOR: return "\"detector\"";
    case KW_QUERY: return "\"query\"";
    case KW_SET: return "\"set\"";
    }
    if (t > 0 && t < 256) return std::string("'") + (char) t + "'";
    return "?" + std::to_string(t);
}

class ScannerTest : public ::testing::Test {
protected:
    FILE *src = nullptr;

    void SetUp() override { fgc_reset(); }
    void TearDown() override {
        if (src) fclose(src);
        src = nullptr;
        fgc_reset();
    }

    // Makes `text` (any bytes) the grammar source stream.
    void feed(const std::string &text) {
        src = feed_grammar(text);
        ASSERT_NE(src, nullptr);
    }

    // All tokens up to the end of input, joined by blanks.
    std::string tokens(const std::string &text) {
        feed(text);
        std::string out;
        for (int n = 0; n <= (int) text.size(); n++) {
            int t = yylex();
            if (t == 0) return out;
            if (!out.empty()) out += ' ';
            out += token_name(t);
        }
        return out + " <no end>";
    }
};

struct Case {
    std::string input;
    std::string expected;
};

TEST_F(ScannerTest, TokenTable) {
    const Case cases[] = {
        // Declarations; a blank between % and the word changes nothing.
        {"%atom str title, year;",
         "'%' \"atom\" ATOMNAME:str IDENT:title ',' IDENT:year ';'"},
        {"% atom", "'%' \"atom\""},
        // Every reserved word; case matters and a longer name is a name.
        {"and or in true false null select from where atom start detector query set",
         "\"and\" \"or\" \"in\" \"true\" \"false\" \"null\" \"select\" \"from\" \"where\" "
         "\"atom\" \"start\" \"detector\" \"query\" \"set\""},
        {"atoms Select from_x Atom _x9 inx",
         "IDENT:atoms IDENT:Select IDENT:from_x IDENT:Atom IDENT:_x9 IDENT:inx"},
        // The predefined type atoms are atom names from the start.
        {"str int flt oid lng bit", "ATOMNAME:str ATOMNAME:int ATOMNAME:flt ATOMNAME:oid "
                                    "ATOMNAME:lng ATOMNAME:bit"},
        // Two-character operators, and their first characters alone.
        {"a.b", "IDENT:a '.' IDENT:b"},
        {"a..b", "IDENT:a DOTDOT IDENT:b"},
        {"a...b", "IDENT:a DOTDOT '.' IDENT:b"},
        {"a<=b", "IDENT:a LE IDENT:b"},
        {"a< =b", "IDENT:a '<' '=' IDENT:b"},
        {"x:=1", "IDENT:x ASSIGN NUMBER:1"},
        {">= <= == != > < = ! : .", "GE LE EQ NE '>' '<' '=' '!' ':' '.'"},
        {"a==!b", "IDENT:a EQ '!' IDENT:b"},
        // Numbers are digit runs kept as text; no floating-point constants.
        {"12abc", "NUMBER:12 IDENT:abc"},
        {"007 1.5", "NUMBER:007 NUMBER:1 '.' NUMBER:5"},
        {"a12 3", "IDENT:a12 NUMBER:3"},
        // Any other character is a token of its own.
        {"; % , | ( ) [ ] { } * + - $ ~ @",
         "';' '%' ',' '|' '(' ')' '[' ']' '{' '}' '*' '+' '-' '$' '~' '@'"},
        {"a/b", "IDENT:a '/' IDENT:b"},
        {"doc[0:1] x* y+", "IDENT:doc '[' NUMBER:0 ':' NUMBER:1 ']' IDENT:x '*' IDENT:y '+'"},
        // Comments end at their first '*' or '/', taking one more character.
        {"a /**/ b", "IDENT:a IDENT:b"},
        {"a /* x*y */ b", "IDENT:a '*' '/' IDENT:b"},
        {"a /* a/b */ c", "IDENT:a '*' '/' IDENT:c"},
        {"a/**/b", "IDENT:a IDENT:b"},
        {"a /* never closed", "IDENT:a"},
        {"a /* ends in a star *", "IDENT:a"},
        // Line ends are never delivered: words run on across them.
        {"S : A\nB ;", "IDENT:S ':' IDENT:AB ';'"},
        {"S : A \nB ;", "IDENT:S ':' IDENT:A IDENT:B ';'"},
        {"/* a\ncomment */", ""},
        {"12\n34", "NUMBER:1234"},
        // A '#' comment ends with its source line, or with the input.
        {"a # b c\nd", "IDENT:a IDENT:d"},
        {"a#b\n#\n#x\nc #", "IDENT:a IDENT:c"},
        {"a #b", "IDENT:a"},
        // A carriage return is a blank.
        {"a\r\nb ;\r\n", "IDENT:a IDENT:b ';'"},
        // Strings keep their quotes; tabs are spelled out.
        {"\"abc\"x", "STRING:\"abc\" IDENT:x"},
        {"\"\"", "STRING:\"\""},
        {"\"a\\\"b\"", "STRING:\"a\\\"b\""},
        {"\"a\\\\\"b\" c", "STRING:\"a\\\\\"b\" IDENT:c"},
        {"\"a\tb\"", "STRING:\"a\\tb\""},
        {"\"it's /* # */\"", "STRING:\"it's /* # */\""},
        {"\"two\nlines\"", "STRING:\"twolines\""},
        {"\"not closed", "STRING:\"not closed\""},
        {"\"ends in a backslash\\", "STRING:\"ends in a backslash\\\""},
        // A NUL byte ends its line; bytes above 127 are tokens of their own.
        {std::string("ab\0cd\nef", 8), "IDENT:abef"},
        {"a\xe9z", "IDENT:a '\xe9' IDENT:z"},
        {"", ""},
        {"  \n\t ", ""},
    };
    for (const Case &c : cases) {
        TearDown();
        SetUp();
        EXPECT_EQ(tokens(c.input), c.expected) << "input: " << c.input;
    }
}

// Long lines reach the scanner in pieces of 31999 characters; a '#' comment
// still ends with its source line, wherever the line is cut, also when the
// last piece holds nothing but the line end.
TEST_F(ScannerTest, HashCommentOnALongLineEndsWithThatLine) {
    for (size_t len : {31998u, 31999u, 32000u, 40000u, 63998u, 63999u}) {
        TearDown();
        SetUp();
        std::string line = "a #" + std::string(len - 3, 'x');
        ASSERT_EQ(line.size(), len);
        EXPECT_EQ(tokens(line + "\nb c;\nd"), "IDENT:a IDENT:b IDENT:c ';' IDENT:d") << "line of " << len;
    }
}

// A name or a number is scanned in one step only when it ends on its line,
// within the piece being read; one that reaches the end of a piece, a line
// end or a NUL byte goes on in the next piece or line all the same.
TEST_F(ScannerTest, TokensEndingAtAPieceOrLineEnd) {
    const std::string pad(31990, ' ');  // the token then ends near the first piece's end
    const Case cases[] = {
        {pad + "abcdefgh;", "IDENT:abcdefgh ';'"},      // ';' is the piece's last character
        {pad + "abcdefghi;", "IDENT:abcdefghi ';'"},    // the name fills the piece, ';' follows in the next
        {pad + "abcdefghij;", "IDENT:abcdefghij ';'"},  // the name runs on into the next piece
        {pad + "12345678 9", "NUMBER:12345678 NUMBER:9"},
        {pad + "123456789 9", "NUMBER:123456789 NUMBER:9"},
        {pad + "1234567890 9", "NUMBER:1234567890 NUMBER:9"},
        {"ab\ncd e", "IDENT:abcd IDENT:e"},
        {std::string("ab\0x\ncd e", 9), "IDENT:abcd IDENT:e"},
        {"ab", "IDENT:ab"},
        {"12", "NUMBER:12"},
    };
    for (const Case &c : cases) {
        TearDown();
        SetUp();
        std::string end = c.input.substr(c.input.size() > 20 ? c.input.size() - 20 : 0);
        EXPECT_EQ(tokens(c.input), c.expected) << "input of " << c.input.size() << " ending " << end;
    }
}

TEST_F(ScannerTest, EndOfInputGivesZeroWithEmptyTextAgainAndAgain) {
    feed("abc");
    EXPECT_EQ(yylex(), IDENT);
    EXPECT_STREQ(yytext, "abc");
    EXPECT_EQ(yyleng, 3);
    EXPECT_EQ(yylex(), 0);
    EXPECT_STREQ(yytext, "");
    EXPECT_EQ(yyleng, 0);
    EXPECT_EQ(yylex(), 0);
}

TEST_F(ScannerTest, TokenTextAndValues) {
    feed("title \"a\tb\" 42 .. ;");
    EXPECT_EQ(yylex(), IDENT);
    EXPECT_STREQ(yytext, "title");
    char *first = yylval.s;
    EXPECT_EQ(yylex(), STRING);
    // The text lacks the closing quote; the value has both, tab spelled out.
    EXPECT_STREQ(yytext, "\"a\tb");
    EXPECT_STREQ(yylval.s, "\"a\\tb\"");
    EXPECT_EQ(yylex(), NUMBER);
    EXPECT_STREQ(yylval.s, "42");
    EXPECT_STREQ(first, "title");  // each value is a string of its own
    EXPECT_EQ(yylex(), DOTDOT);
    EXPECT_STREQ(yytext, "..");
    EXPECT_EQ(yylex(), ';');
    EXPECT_STREQ(yytext, ";");
}

TEST_F(ScannerTest, AtomNameDecidedAgainstTheTableWhenScanned) {
    feed("title title S title");
    EXPECT_EQ(yylex(), IDENT);
    // Declared between two tokens, as the parser does it.
    decl_atom(table, S("title"), S("str"));
    EXPECT_EQ(yylex(), ATOMNAME);
    // Only atoms count: a rule head or detector of that name does not.
    sym_define(table, NONTERM, S("S"));
    EXPECT_EQ(yylex(), IDENT);
    EXPECT_EQ(yylex(), ATOMNAME);
}

TEST_F(ScannerTest, ReadAheadAfterANameIsNotScannedTwice) {
    // The character after a name is read ahead and given back; it comes back
    // exactly once, as the next token.
    feed("a(b)c");
    std::vector<int> got;
    for (int t; (t = yylex()) != 0;) got.push_back(t);
    EXPECT_EQ(got, (std::vector<int>{IDENT, '(', IDENT, ')', IDENT}));
}

TEST_F(ScannerTest, SingleQuotedTextIsReportedAndSkipped) {
    std::string scanned;
    std::string out = capture_stdout([&] { scanned = tokens("a 'x y' b 'open"); });
    EXPECT_EQ(scanned, "IDENT:a IDENT:b");
    EXPECT_EQ(out,
              "ERROR: scanner fault: single-quoted text 'x y' skipped\n"
              "ERROR: scanner fault: single-quoted text 'open skipped\n");
}

// Where the reader reads text otherwise than its writer most likely meant
// (a comment ended early, a line end joining two words), the message hook
// gets a warning with the line; standard output gets nothing, hook or not.
int keep_warning(void *ctx, int line, int kind, const char *text) {
    auto *seen = static_cast<std::vector<std::string> *>(ctx);
    seen->push_back(std::to_string(line) + (kind == FGC_MSG_WARNING ? " warning: " : " other: ") + text);
    return 0;
}

TEST_F(ScannerTest, ReaderSurprisesAreWarnedToTheHookOnly) {
    const std::string star =
        " warning: comment ends early, at the inner '*' on this line: a \"/*\" comment ends at its first "
        "'*' or '/' and the character after it, so what follows is read as grammar";
    const std::string slash =
        " warning: comment ends early, at the inner '/' on this line: a \"/*\" comment ends at its first "
        "'*' or '/' and the character after it, so what follows is read as grammar";
    const std::string apart = ": a line end separates nothing; put a blank between them";
    struct Surprise {
        std::string input;
        std::string tokens;
        std::vector<std::string> warnings;
    };
    const Surprise cases[] = {
        // Comments that end where their writer meant them to.
        {"a /**/ b /* x */ c\n/* two\nlines */ d", "IDENT:a IDENT:b IDENT:c IDENT:d", {}},
        // Nothing follows an early end: no grammar is read from the comment.
        {"a /* never closed", "IDENT:a", {}},
        {"a /* ends in a star *", "IDENT:a", {}},
        {"a /* ends a/", "IDENT:a", {}},
        // An inner '*' or '/', on the line where it stands.
        {"a /* x*y */ b", "IDENT:a '*' '/' IDENT:b", {"1" + star}},
        {"a /* a/b */ c", "IDENT:a '*' '/' IDENT:c", {"1" + slash}},
        {"/* one\ntwo, x*y\n*/ z", "'*' '/' IDENT:z", {"2" + star}},
        {"/** doc */ a", "IDENT:doc '*' '/' IDENT:a", {"1" + star}},
        {"/* x **/ a", "'/' IDENT:a", {"1" + star}},
        {"/* a/b", "", {"1" + slash}},
        // Line ends inside a word or a number, also across an empty line.
        {"S : A\nB ;", "IDENT:S ':' IDENT:AB ';'",
         {"1 warning: 'A' at the end of this line and 'B' on line 2 are read as one word 'AB'" + apart}},
        {"doc : title\n\nbody ;", "IDENT:doc ':' IDENT:titlebody ';'",
         {"1 warning: 'title' at the end of this line and 'body' on line 3 are read as one word "
          "'titlebody'" + apart}},
        {"x\nab\n12 ;", "IDENT:xab12 ';'",
         {"1 warning: 'x' at the end of this line and 'ab' on line 2 are read as one word 'xab12'" + apart,
          "2 warning: 'ab' at the end of this line and '12' on line 3 are read as one word 'xab12'" + apart}},
        {"[1\n0]", "'[' NUMBER:10 ']'",
         {"1 warning: '1' at the end of this line and '0' on line 2 are read as one number '10'" + apart}},
        // A blank at either side keeps them apart; a number stops at a letter.
        {"S : A \nB\n C\n;\nD 1\nx", "IDENT:S ':' IDENT:A IDENT:B IDENT:C ';' IDENT:D NUMBER:1 IDENT:x", {}},
        // A long word cut into pieces by the reader has no line end in it.
        {std::string(40000, 'w'), "IDENT:" + std::string(40000, 'w'), {}},
        // Long parts are shown shortened in the middle.
        {std::string(50, 'a') + "\nb", "IDENT:" + std::string(50, 'a') + "b",
         {"1 warning: 'aaaaaaaaaaaaaaaaaaaa...aaaaaaaaaaaaaaaaaaaa' at the end of this line and 'b' on line 2 "
          "are read as one word 'aaaaaaaaaaaaaaaaaaaa...aaaaaaaaaaaaaaaaaaab'" + apart}},
    };
    for (const Surprise &c : cases) {
        // Without a hook: not a character on standard output.
        TearDown();
        SetUp();
        std::string scanned;
        EXPECT_EQ(capture_stdout([&] { scanned = tokens(c.input); }), "") << c.input;
        EXPECT_EQ(scanned, c.tokens) << c.input;
        // With a hook that lets every message through: the warnings, still
        // nothing printed.
        TearDown();
        SetUp();
        std::vector<std::string> seen;
        fgc_set_message_hook(keep_warning, &seen);
        EXPECT_EQ(capture_stdout([&] { tokens(c.input); }), "") << c.input;
        fgc_set_message_hook(nullptr, nullptr);
        EXPECT_EQ(seen, c.warnings) << c.input;
    }
}

// The text a declaration captures: from the parser's def_reset, called once
// the declaration's name has been scanned, to its def_stop after the ';'.
// `name_tokens` is the number of tokens up to and including the name.
std::string capture_of(int name_tokens) {
    for (int i = 0; i < name_tokens; i++) yylex();
    def_reset();
    for (int t; (t = yylex()) != 0 && t != ';';) {}
    def_stop();
    return def_buffer;
}

TEST_F(ScannerTest, CaptureStartsAfterTheCharacterReadAheadWithTheName) {
    const Case cases[] = {
        {"%detector speech(title);", "title);"},
        {"%detector speech (x) ;", "(x) ;"},
        {"%detector d   (x);", "(x);"},
        {"%detector d;", ""},
        {"%detector d(a,\n  b) select x;", "a,  b) select x;"},
        {"%query q(m) select m.title;", "m) select m.title;"},
        {"%query q /* note */ select a;", "/* note */ select a;"},
    };
    for (const Case &c : cases) {
        TearDown();
        SetUp();
        feed(c.input);
        EXPECT_EQ(capture_of(3), c.expected) << "input: " << c.input;
    }
}

// The same through the parser, which starts a capture as soon as the
// declaration's name is recognised and stops it when its ';' is: the text
// kept in the table, and nothing of the statement that follows.
TEST_F(ScannerTest, ParserKeepsTheCapturedTextOfDeclarations) {
    struct Decl {
        std::string source;
        int kind;
        const char *name;
        const char *text;
    };
    const Decl cases[] = {
        {"%atom str title, year;\n%detector speech(title);\n%start doc;\n"
         "doc : title year[0:1] speech chapter*;\nchapter : title | ;\n",
         DETECTOR, "speech", "title);"},
        {"%detector speech (x) ;\nS : speech;", DETECTOR, "speech", "(x) ;"},
        {"%query q(m) select m.title; S : a;", QUERY, "q", "m) select m.title;"},
        {"%detector wb (a b)\n  select b.c where b.c > 3; %start wb;", WHITEBOX, "wb",
         "(a b)  select b.c where b.c > 3;"},
    };
    for (const Decl &d : cases) {
        TearDown();
        SetUp();
        feed(d.source);
        capture_stdout([] { fgparser(); });
        symbol *s = symtable_match(table, d.kind, S(d.name));
        ASSERT_NE(s, nullptr) << "input: " << d.source;
        EXPECT_STREQ(s->_value, d.text) << "input: " << d.source;
    }
}

TEST_F(ScannerTest, TokenOfMaximalLengthIsAccepted) {
    std::string name(YYLMAX, 'n');
    EXPECT_EQ(tokens(name + " \"" + std::string(YYLMAX - 1, 's') + "\""),
              "IDENT:" + name + " STRING:\"" + std::string(YYLMAX - 1, 's') + "\"");
    // Text handed to the reader in memory is one line, not cut into pieces.
    TearDown();
    SetUp();
    ll_fdin = nullptr;
    ll_setbuf(S((name + " ;").c_str()));
    EXPECT_EQ(yylex(), IDENT);
    EXPECT_EQ(yyleng, YYLMAX);
    EXPECT_EQ(yylex(), ';');
}

TEST_F(ScannerTest, LongerTokenStopsTheProcess) {
    // The message goes to the standard output; the child sends that to the
    // error stream, where the death test can see it.
    std::string name(YYLMAX + 1, 'n');
    EXPECT_EXIT(
        {
            dup2(2, 1);
            tokens("ok " + name);
        },
        ::testing::ExitedWithCode(1), "^Input string too long, limit 100000\n$");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            tokens("\"" + std::string(YYLMAX, 's'));
        },
        ::testing::ExitedWithCode(1), "^Input string too long, limit 100000\n$");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            ll_fdin = nullptr;
            ll_setbuf(S(("ok " + name + " ;").c_str()));
            while (yylex() != 0) {}
        },
        ::testing::ExitedWithCode(1), "^Input string too long, limit 100000\n$");
}

TEST_F(ScannerTest, BinaryInputEndsWithoutFault) {
    // Every byte value, NUL included, in a fixed pseudo-random order, in
    // short lines: the scan must come to its end.
    std::string bin;
    unsigned x = 12345;
    for (int i = 0; i < 200000; i++) {
        x = x * 1103515245u + 12345u;
        bin += (char) (x >> 16);
        if (i % 61 == 0) bin += '\n';
    }
    feed(bin);
    int n = 0;
    capture_stdout([&] {
        while (yylex() != 0 && n <= (int) bin.size()) n++;
    });
    EXPECT_LE(n, (int) bin.size());
}

TEST_F(ScannerTest, LargeSourceScansInLinearTime) {
    // 10 MB of rules; a scan that rescans its input would not finish.
    std::string big;
    for (int i = 0; i < 400000; i++) big += "rule_name : a b[1:2] ;\n";
    feed(big);
    long n = 0;
    while (yylex() != 0) n++;
    EXPECT_EQ(n, 400000L * 10);
}

}  // namespace
