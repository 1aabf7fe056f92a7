// The source reader: line joining, the listing, the prompt, long lines,
// the in-memory line buffer and its feeding functions, the capture buffer
// and the comment skipper.
#include "scanner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fgc_fixture.h"

namespace {

str S(const char *s) { return const_cast<str>(s); }

std::string contents(FILE *f) {
    fflush(f);
    long end = ftell(f);
    rewind(f);
    std::string s(end, '\0');
    size_t n = fread(s.data(), 1, s.size(), f);
    s.resize(n);
    fseek(f, 0, SEEK_END);
    return s;
}

class ReaderTest : public ::testing::Test {
protected:
    FILE *src = nullptr;
    FILE *listing = nullptr;

    void SetUp() override { fgc_reset(); }
    void TearDown() override {
        if (src) fclose(src);
        if (listing) fclose(listing);
        src = listing = nullptr;
        fgc_reset();
    }

    void feed(const std::string &text) {
        src = feed_grammar(text);
        ASSERT_NE(src, nullptr);
    }

    void list_to_file() {
        listing = tmpfile();
        ll_fdout = listing;
        ll_listing = 1;
    }

    // Characters delivered up to the first 0 (at most `max`).
    std::string drain(size_t max = 1 << 20) {
        std::string s;
        for (int c; s.size() < max && (c = ll_getch()) != 0;) s += (char) c;
        return s;
    }
};

TEST_F(ReaderTest, LineEndsAreNeverDelivered) {
    feed("S : A\nB ;\n\n  x\n");
    EXPECT_EQ(drain(), "S : AB ;  x");
    // End of input is reported on every further call.
    EXPECT_EQ(ll_getch(), 0);
    EXPECT_EQ(ll_getch(), 0);
}

TEST_F(ReaderTest, NulByteEndsItsLine) {
    feed(std::string("ab\0cd\n\0skipped\nef", 17));
    EXPECT_EQ(drain(), "abef");
}

TEST_F(ReaderTest, ListingShowsEachLineAsItIsRead) {
    feed("one\n\ntwo\nlast");
    list_to_file();
    EXPECT_EQ(ll_getch(), 'o');
    EXPECT_EQ(contents(listing), "one\n");
    EXPECT_EQ(drain(2), "ne");
    EXPECT_EQ(contents(listing), "one\n");
    EXPECT_EQ(ll_getch(), 't');
    // The empty line was read (and listed) on the way to "two".
    EXPECT_EQ(contents(listing), "one\n\ntwo\n");
    // The last line has no line end: it is delivered but not listed.
    EXPECT_EQ(drain(), "wolast");
    EXPECT_EQ(contents(listing), "one\n\ntwo\n");
}

TEST_F(ReaderTest, FileEndingWithLineEndIsListedWhole) {
    feed("a\nb\n");
    list_to_file();
    EXPECT_EQ(drain(), "ab");
    EXPECT_EQ(contents(listing), "a\nb\n");
}

TEST_F(ReaderTest, LongLinesAreReadInPieces) {
    std::string line(40000, 'a');
    feed(line + "\nb\n" + std::string(40000, 'c'));
    list_to_file();
    EXPECT_EQ(drain(), line + "b" + std::string(40000, 'c'));
    // Both pieces of the first line are listed; of the last line, only the
    // first piece: the second one meets the end of the file.
    EXPECT_EQ(contents(listing), line + "\nb\n" + std::string(31999, 'c'));
}

// The end of the input meets the last piece of a line without a line end:
// a piece as long as a whole piece was read before the end was seen and is
// listed; a shorter one is not.
TEST_F(ReaderTest, LastLineWithoutLineEndIsListedOnlyInWholePieces) {
    for (size_t len : {31998u, 31999u, 32000u, 63998u, 63999u}) {
        TearDown();
        SetUp();
        std::string last(len, 'c');
        feed("a\n" + last);
        list_to_file();
        EXPECT_EQ(drain(), "a" + last) << "last line of " << len;
        EXPECT_EQ(contents(listing), "a\n" + std::string(len / 31999 * 31999, 'c')) << "last line of " << len;
    }
}

TEST_F(ReaderTest, StandardInputIsPromptedLineByLine) {
    FILE *in = tmpfile();
    fputs("a\nb\n", in);
    rewind(in);
    int saved = dup(0);
    dup2(fileno(in), 0);
    clearerr(stdin);
    ll_fdin = stdin;
    ll_listing = 1;
    prompt = S("> ");
    std::string got;
    std::string out = capture_stdout([&] {
        got += (char) ll_getch();
        got += (char) ll_getch();
        EXPECT_EQ(ll_getch(), 0);
    });
    dup2(saved, 0);
    close(saved);
    clearerr(stdin);
    fclose(in);
    EXPECT_EQ(got, "ab");
    // A prompt before each line, also before the read that finds the end.
    EXPECT_EQ(out, "> a\n> b\n> ");
}

TEST_F(ReaderTest, InMemoryBufferIsReadUpToItsFirstLineEnd) {
    ll_fdin = nullptr;
    ll_reset();
    ll_setbuf(S("ab"));
    ll_setbuf(S("c\nd"));
    str copy = ll_getbuf();
    EXPECT_STREQ(copy, "abc\nd");
    EXPECT_EQ(drain(), "abc");
    EXPECT_EQ(ll_getch(), 0);
    // ll_reset starts over with an empty buffer.
    ll_reset();
    ll_setbuf(S("xy"));
    EXPECT_EQ(drain(), "xy");
    free(copy);
}

TEST_F(ReaderTest, InitEmptiesTheBufferButKeepsTheReadPosition) {
    ll_fdin = nullptr;
    ll_setbuf(S("abc"));
    EXPECT_EQ(ll_getch(), 'a');
    ll_init();
    str empty = ll_getbuf();
    EXPECT_STREQ(empty, "");
    ll_setbuf(S("xyz"));
    EXPECT_EQ(drain(), "yz");
    // A read position beyond the text reads as its end.
    ll_init();
    ll_setbuf(S("q"));
    EXPECT_EQ(ll_getch(), 0);
    free(empty);
}

TEST_F(ReaderTest, GetstrJoinsChunksTranslatingEscapes) {
    str chunks[] = {S("a\\tb"), S("\\"), S("nc\\\\d\\q"), S("ignored")};
    str s = ll_getstr(chunks, 3, 64);
    EXPECT_STREQ(s, "a\tb\nc\\dq");
    free(s);
    // Never more than len bytes, the NUL included.
    str cut = ll_getstr(chunks, 3, 4);
    EXPECT_STREQ(cut, "a\tb");
    free(cut);
}

TEST_F(ReaderTest, FlushbufferClearsTheTokenText) {
    feed("name");
    yylex();
    EXPECT_STREQ(yytext, "name");
    EXPECT_EQ(ll_flushbuffer(), 0);
    EXPECT_EQ(yyleng, 0);
    for (int i = 0; i <= YYLMAX; i++) ASSERT_EQ(yytext[i], 0) << "at " << i;
}

TEST_F(ReaderTest, NoInputForParser) {
    ll_fdin = nullptr;
    EXPECT_EQ(capture_stdout([] { fgparser(); }), "No input for parser\n");
    // A stream already at its end counts as none.
    feed("");
    EXPECT_EQ(getc(src), EOF);
    EXPECT_EQ(capture_stdout([] { fgparser(); }), "No input for parser\n");
}

TEST_F(ReaderTest, CaptureRecordsDeliveredCharactersWithoutLeadingBlanks) {
    feed("  \t x y\nz;rest");
    EXPECT_EQ(ll_getch(), ' ');
    def_reset();
    EXPECT_EQ(drain(8), " \t x yz;");
    def_stop();
    EXPECT_STREQ(def_buffer, "x yz;");
    EXPECT_EQ(def_ptr, def_buffer + 5);
    EXPECT_EQ(drain(2), "re");
    EXPECT_STREQ(def_buffer, "x yz;");
    // def_start goes on in the same buffer.
    def_start();
    EXPECT_EQ(drain(), "st");
    EXPECT_STREQ(def_buffer, "x yz;st");
}

TEST_F(ReaderTest, EachCaptureHasItsOwnBuffer) {
    def_reset();
    for (char c : std::string("first")) def_echo(c);
    char *first = def_buffer;
    def_reset();
    EXPECT_NE(def_buffer, first);
    EXPECT_STREQ(def_buffer, "");
    for (char c : std::string(" second")) def_echo(c);
    EXPECT_STREQ(first, "first");
    EXPECT_STREQ(def_buffer, "second");
}

TEST_F(ReaderTest, CaptureKeepsTheFirst32000Characters) {
    std::string text;
    for (int i = 0; i < 40000; i++) text += (char) ('a' + i % 26);
    feed(text);
    def_reset();
    EXPECT_EQ(drain(), text);
    ASSERT_EQ(strlen(def_buffer), 32000u);
    EXPECT_EQ(std::string(def_buffer), text.substr(0, 32000));
}

TEST_F(ReaderTest, EchoWithoutBufferIsIgnored) {
    def_start();
    feed("abc");
    EXPECT_EQ(drain(), "abc");
    EXPECT_EQ(def_buffer, nullptr);
}

TEST_F(ReaderTest, CommentSkipperStopsAfterTheCharacterFollowingStarOrSlash) {
    const std::pair<const char *, const char *> cases[] = {
        {" x*y */ rest", " */ rest"},  // the first '*' ends it, 'y' goes with it
        {" a/b */ rest", " */ rest"},  // so does a '/'
        {"*/rest", "rest"},
        {" multi\nline */rest", "rest"},  // line ends do not end it
        {" open", ""},                     // nor does anything but the input's end
        {" ends in *", ""},
    };
    for (auto &[in, rest] : cases) {
        TearDown();
        SetUp();
        feed(in);
        ll_skipcomment();
        EXPECT_EQ(drain(), rest) << "input: " << in;
    }
}

}  // namespace
