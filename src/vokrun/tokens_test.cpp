/*
 * Tests read_tokens by turning each test text into a FILE, reading it into a fresh pool and
 * rendering every token as "type=value", so a whole file's result compares as one vector. The
 * cases cover comments, blank lines, escapes, CR LF, a last line without a line end, an empty
 * file, faulty lines with their numbers, and a failing stream.
 */
#include "tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Read {
    bool ok;
    TokenFileError err;
    std::vector<std::string> tokens;  // "type=value"
};

Read read_text(const std::string &text) {
    FILE *f = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
    // An empty text is read from /dev/null instead of from a memory stream.
    if (text.empty()) f = fopen("/dev/null", "r");
    list *pool = new_list();
    Read r;
    r.ok = read_tokens(f, pool, r.err);
    fclose(f);
    // Entries are read up to _next and taken as symbols, whose _name and _value give the type and
    // value.
    for (int i = 0; i < pool->_next; i++) {
        symbol *s = reinterpret_cast<symbol *>(pool->_l[i]);
        r.tokens.push_back(std::string(s->_name) + "=" + s->_value);
    }
    return r;
}

TEST(TokenFile, TokensInOrderWithEscapesCommentsAndBlankLines) {
    Read r = read_text(
        "# a comment line\n"
        "word\tparse\n"
        "\n"
        "   \n"
        "text\ta\\tb\\nc\\\\d\n"
        "word\tthe rest\thas a tab\n"
        "empty\t\n"
        "crlf\tvalue\r\n"
        "last\tno line end");
    ASSERT_TRUE(r.ok) << r.err.text;
    // Only the first tab splits a line, so "the rest\thas a tab" keeps its second tab; the CR of
    // the CR LF line is dropped.
    std::vector<std::string> want = {"word=parse",   "text=a\tb\nc\\d", "word=the rest\thas a tab",
                                     "empty=",       "crlf=value",      "last=no line end"};
    EXPECT_EQ(want, r.tokens);
}

TEST(TokenFile, EmptyFileGivesNoTokens) {
    Read r = read_text("");
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.tokens.empty());
}

TEST(TokenFile, FaultyLinesNamedWithTheirNumber) {
    struct Case {
        std::string text;
        long line;
        std::string error;
    } cases[] = {
        {"word\ta\nword a\n", 2, "no tab between the token's type and its value"},
        {"#c\n\tvalue\n", 2, "empty token type"},
        {"word\ta\\qb\n", 1, "unknown escape \\q in the value (\\t, \\n and \\\\ are known)"},
        {"w\tx\nword\tab\\\n", 2, "backslash at the end of the value"},
        {std::string("w\tx\nw\tx\nword\ta\0b\n", 17), 3, "NUL byte in the line"},
        {std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10), 1, "NUL byte in the line"},
    };
    // The NUL cases are built with explicit lengths so the string keeps its bytes after the NUL.
    for (const Case &c : cases) {
        Read r = read_text(c.text);
        EXPECT_FALSE(r.ok) << c.error;
        EXPECT_EQ(c.line, r.err.line) << c.error;
        EXPECT_EQ(c.error, r.err.text);
    }
}

TEST(TokenFile, ReadErrorOfTheStreamHasNoLine) {
    FILE *dir = fopen("/", "r");
    ASSERT_NE(nullptr, dir);
    TokenFileError err;
    EXPECT_FALSE(read_tokens(dir, new_list(), err));
    EXPECT_EQ(0, err.line);
    EXPECT_EQ("Is a directory", err.text);
    fclose(dir);
}

}  // namespace
