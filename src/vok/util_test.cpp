// Text utilities: quoting, number conversions, joining names at
// underscores and indentation.
#include <vok.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "test_support.h"

namespace {

str S(const char *s) { return const_cast<str>(s); }

// Turns a heap result into std::string and frees it; null becomes "<null>" so cases can expect a
// missing result.
std::string taken(str s) {
    std::string r = s ? s : "<null>";
    free(s);
    return r;
}

TEST(Glue, HeadOfTheFirstJoinedToTailOfTheSecond) {
    struct Case { const char *h, *t, *want; } cases[] = {
        {"a_b", "c_d", "a_d"},
        {"ab", "cd", "ab_cd"},
        {"a_b_c", "x_y_z", "a_z"},
        {"ab", "c_d", "ab_d"},
        {"a_b", "cd", "a_cd"},
        {"_a", "b_", "_"},
    };
    // The head is h up to its first underscore, the tail is t after its last: "a_b_c" and "x_y_z"
    // give "a" + "_" + "z"; "_a" and "b_" give two empty parts, so "_".
    for (auto c : cases) EXPECT_EQ(taken(glue(S(c.h), S(c.t))), c.want) << c.h << " " << c.t;
}

TEST(Glue, MissingPartGivesTheFixedUnknownText) {
    // The fixed text is a literal, so it is compared directly and never freed.
    EXPECT_STREQ(glue(nullptr, S("a_b")), "unknown_glue");
    EXPECT_STREQ(glue(S("a_b"), nullptr), "unknown_glue");
}

TEST(CommonBase, PrefixCutBeforeTheSecondUnderscore) {
    struct Case { const char *s, *r, *want; } cases[] = {
        {"a_b_c", "a_b_d", "a_b"},
        {"a_b_c", "a_b_c", "a_b"},
        {"a_x", "a_y", "a_"},
        {"abc", "abd", "ab"},
        {"abc", "xyz", "<null>"},
        {"", "abc", "<null>"},
        {"doc", "doc_body", "doc"},
        {"doc_body_para", "doc_body", "doc_body"},
    };
    // "a_x"/"a_y" stop at the mismatch after one underscore, giving "a_"; identical "a_b_c" walks
    // to the second underscore and steps back, giving "a_b"; no common first character gives null.
    for (auto c : cases) EXPECT_EQ(taken(commonBase(S(c.s), S(c.r))), c.want) << c.s << " " << c.r;
}

TEST(CommonBase, LongNamesAreWalkedWhole) {
    std::string a(150, 'a');
    std::string s = a + "_b_c", r = a + "_b_d";
    // The 150 letters plus "_b" come back whole; only the second underscore is cut.
    EXPECT_EQ(taken(commonBase(s.data(), r.data())), a + "_b");
    std::string x = a + "x", y = a + "y";
    EXPECT_EQ(taken(commonBase(x.data(), y.data())), a);
    EXPECT_EQ(commonBase(nullptr, S("a")), nullptr);
}

TEST(EscStr, BackslashBeforeEveryDoubleQuote) {
    // dst must hold twice the source length plus one in the worst case; 64 is enough here.
    char dst[64];
    EXPECT_EQ(escstr(dst, S("say \"hi\"")), dst);
    EXPECT_STREQ(dst, "say \\\"hi\\\"");
    escstr(dst, S("\"\""));
    EXPECT_STREQ(dst, "\\\"\\\"");
    // Only double quotes are escaped; a backslash is copied unchanged.
    escstr(dst, S("plain\\"));
    EXPECT_STREQ(dst, "plain\\");
    escstr(dst, S(""));
    EXPECT_STREQ(dst, "");
}

TEST(Numbers, IntegerTextBothWays) {
    EXPECT_EQ(taken(int2str(-42)), "-42");
    EXPECT_EQ(taken(int2str(0)), "0");
    // INT_MIN's 11 characters fit the 32-byte buffer.
    EXPECT_EQ(taken(int2str(INT_MIN)), "-2147483648");
    EXPECT_EQ(str2int(nullptr), 0);
    // atoi skips leading blanks, stops at the first non-digit and gives 0 when no number starts
    // the text.
    EXPECT_EQ(str2int(S("12abc")), 12);
    EXPECT_EQ(str2int(S(" -7")), -7);
    EXPECT_EQ(str2int(S("x")), 0);
}

TEST(Numbers, FloatTextBothWays) {
    // "%f" always writes six decimals.
    EXPECT_EQ(taken(flt2str(1.5)), "1.500000");
    EXPECT_EQ(taken(flt2str(-0.25)), "-0.250000");
    // 2^100 is exact in a double and needs 31 digits before the point.
    EXPECT_EQ(taken(flt2str(1267650600228229401496703205376.0)),
              "1267650600228229401496703205376.000000");
    EXPECT_EQ(str2flt(nullptr), 0.0);
    EXPECT_EQ(str2flt(S("2.5x")), 2.5);
}

TEST(Indentation, WritesThatManyBlanks) {
    // Zero and negative counts write nothing, so only the first call adds blanks.
    EXPECT_EQ(capture_stream([](FILE *o) {
                  indentation(o, 3);
                  fputc('|', o);
                  indentation(o, 0);
                  indentation(o, -2);
                  fputc('|', o);
              }),
              "   ||");
    // Deep trees: more blanks than one block of them, and exactly one block.
    for (int n : {64, 65, 150}) {
        // Blanks are written in blocks of 64: 64 is exactly one block, 65 is one block plus 1, and
        // 150 is 64 + 64 + 22.
        EXPECT_EQ(capture_stream([n](FILE *o) {
                      indentation(o, n);
                      fputc('|', o);
                  }),
                  std::string(static_cast<size_t>(n), ' ') + "|");
    }
}

}  // namespace
