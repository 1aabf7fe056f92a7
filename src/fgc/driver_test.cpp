// The command line: what each option sets, what a rejected argument prints
// and on which stream, and the exit statuses of the command.
#include <fgc.h>

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "fgc_reset.h"
#include "test_support.h"

namespace {

class HandleArgs : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override {
        if (ll_fdin && ll_fdin != stdin) fclose(ll_fdin);
        clear();
    }
    static void clear() { fgc_reset(); }

    // handle_args over the words given (the program name first); keeps what
    // it wrote on the standard output in `out`.
    int run(std::vector<std::string> words) {
        std::vector<char *> argv;
        for (auto &w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        int rc = -1;
        out = capture_stdout([&] { rc = handle_args(static_cast<int>(words.size()), argv.data()); });
        return rc;
    }

    // A file holding `text`, removed at the end of the test.
    std::string file_with(const std::string &text) {
        char name[] = "/tmp/fgc_driverXXXXXX";
        int fd = mkstemp(name);
        FILE *f = fdopen(fd, "w");
        fputs(text.c_str(), f);
        fclose(f);
        files.push_back(name);
        return name;
    }
    ~HandleArgs() override {
        for (auto &f : files) remove(f.c_str());
    }

    static std::string first_line(FILE *f) {
        char buf[100] = "";
        if (!f || !fgets(buf, sizeof buf, f)) return "<nothing>";
        return buf;
    }

    static int open_descriptors() {
        int n = 0;
        DIR *d = opendir("/proc/self/fd");
        while (dirent *e = readdir(d)) n += e->d_name[0] != '.';
        closedir(d);
        return n;
    }

    std::string out;
    std::vector<std::string> files;
};

TEST_F(HandleArgs, OnlyTheSecondCharacterOfAnOptionCounts) {
    EXPECT_EQ(run({"fgc", "-Dverbose", "-D", "-lx", "-D"}), 1);
    EXPECT_EQ(debug, 3);
    EXPECT_EQ(ll_listing, 1);
    EXPECT_EQ(ll_fdin, stdin);
    EXPECT_EQ(out, "");
}

TEST_F(HandleArgs, NoOptionsLeaveTheDefaults) {
    EXPECT_EQ(run({"fgc"}), 1);
    EXPECT_EQ(debug, 0);
    EXPECT_EQ(ll_listing, 0);
    EXPECT_EQ(ll_fdin, stdin);
}

TEST_F(HandleArgs, GrammarOptionOpensTheNextArgumentWhateverItLooksLike) {
    std::string g = file_with("doc : title ;\n");
    EXPECT_EQ(run({"fgc", "-gfoo", g}), 1);
    EXPECT_EQ(first_line(ll_fdin), "doc : title ;\n");
    fclose(ll_fdin);

    // The word after -g is a file name even when it reads like an option.
    EXPECT_EQ(run({"fgc", "-g", "-h"}), 1);
    EXPECT_EQ(ll_fdin, nullptr);
    EXPECT_EQ(out, "");
}

TEST_F(HandleArgs, AnUnreadableGrammarLeavesNoStreamAndNoMessage) {
    EXPECT_EQ(run({"fgc", "-g", "/nonexistent/dir/g.fg"}), 1);
    EXPECT_EQ(ll_fdin, nullptr);
    EXPECT_EQ(out, "");
}

TEST_F(HandleArgs, LaterGrammarReplacesAndClosesTheEarlierStream) {
    std::string a = file_with("a\n"), b = file_with("b\n");
    int before = open_descriptors();
    EXPECT_EQ(run({"fgc", "-g", a, "-g", b}), 1);
    EXPECT_EQ(open_descriptors(), before + 1);
    EXPECT_EQ(first_line(ll_fdin), "b\n");
    fclose(ll_fdin);

    // A later file that cannot be opened still replaces the earlier one.
    before = open_descriptors();
    EXPECT_EQ(run({"fgc", "-g", a, "-g", "/nonexistent/g.fg"}), 1);
    EXPECT_EQ(ll_fdin, nullptr);
    EXPECT_EQ(open_descriptors(), before);
}

TEST_F(HandleArgs, HelpStopsBeforeLaterArgumentsAreLookedAt) {
    EXPECT_EQ(run({"prog", "-D", "-h", "-l", "-x"}), 0);
    EXPECT_EQ(out, "usage: prog -h\n");
    EXPECT_EQ(debug, 1);
    EXPECT_EQ(ll_listing, 0);
}

TEST_F(HandleArgs, WithoutAnyArgumentVectorOnlyTheUsageLine) {
    char *argv[] = {nullptr};
    std::string o = capture_stdout([&] { EXPECT_EQ(handle_args(0, argv), 0); });
    EXPECT_EQ(o, "usage: fgc -h\n");
}

// The command itself: streams and exit statuses of rejected arguments.
TEST(Command, RejectedArgumentsGoToStandardErrorWithTheUsageLineOnStandardOutput) {
    const std::string usage = std::string("usage: ") + FGC_BINARY + " -h\n";
    struct Case {
        const char *args;
        const char *err;
    } cases[] = {
        {"-h", ""},
        {"-h -x", ""},
        {"-Dxyz -lq -h", ""},
        {"foo", "Unknown option foo\n"},
        {"-", "Unknown option -\n"},
        {"-x", "Unknown option -x\n"},
        {"-D -qD", "Unknown option -qD\n"},
        {"-l foo -h", "Unknown option foo\n"},
        {"-g", "Missing file name after -g\n"},
        {"-D -gx", "Missing file name after -gx\n"},
    };
    for (auto &c : cases) {
        RunResult r = run_program(FGC_BINARY, c.args);
        EXPECT_EQ(r.out, usage) << c.args;
        EXPECT_EQ(r.err, c.err) << c.args;
        EXPECT_EQ(r.status, 0) << c.args;
    }
}

TEST(Command, AnUnreadableGrammarIsReportedAsMissingInput) {
    RunResult r = run_program(FGC_BINARY, "-D -l -g /nonexistent/g.fg");
    EXPECT_EQ(r.out, "No input for parser\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// The parse's own checks report an undefined name, the driver reports it
// again after the parse, and the generated file follows; still status 0.
TEST(Command, AnUndefinedSymbolIsReportedTwiceAheadOfTheGeneratedText) {
    RunResult r = run_program(FGC_BINARY, "", "S : x ;\n");
    const std::string checks =
        "ERROR: 'x' undefined symbol\n"
        "/* Warning: x has no rule, empty rule assumed */\n"
        "ERROR: 'x' undefined symbol\n";
    ASSERT_GE(r.out.size(), checks.size());
    EXPECT_EQ(r.out.substr(0, checks.size()), checks);
    std::string rest = r.out.substr(checks.size());
    EXPECT_EQ(rest.compare(0, 3, "/* "), 0) << rest.substr(0, 80);
    size_t eol = rest.find('\n');
    ASSERT_NE(eol, std::string::npos);
    const std::string banner = "   Code generated for the Vok\n*/\n";
    EXPECT_EQ(rest.substr(eol + 1, banner.size()), banner);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// The reader's warnings (a comment that ends early, a line end that joins
// two words) reach only a program that set a message hook: fgc's output and
// status for a grammar with them are those for the text as the reader takes
// it, written out plainly.
TEST(Command, ReaderWarningsLeaveTheOutputAsItWas) {
    const std::string surprising =
        "%atom str title, ye\n"
        "ar;\n"
        "%start fil\n"
        "ms;\n"
        "films : film+ ; /* see a/b\n"
        "film : title year ;\n";
    const std::string plain =
        "%atom str title, year;\n"
        "%start films;\n"
        "films : film+ ; \n"
        "film : title year ;\n";
    RunResult want = run_program(FGC_BINARY, "", plain);
    RunResult got = run_program(FGC_BINARY, "", surprising);
    ASSERT_NE(want.out.find("filmsParse"), std::string::npos);
    EXPECT_EQ(got.out, want.out);
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.status, want.status);
}

// A write the standard output refuses is reported, never taken for
// success: whatever way the output fails, the run ends with one line
// "fgc: write error: <reason>" on the standard error stream and status 2.
TEST(Command, AWriteErrorIsReportedWithItsReasonAndStatusTwo) {
    // Some 300 rules: the generated text is far beyond every buffer and the
    // 8 KB file-size limit below.
    std::string grammar = "%atom str word;\n%start r0;\n";
    for (int i = 0; i < 300; i++)
        grammar += "r" + std::to_string(i) + " : word r" + std::to_string(i + 1) + " | word;\n";
    grammar += "r300 : word;\n";
    char name[] = "/tmp/fgc_bigXXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(name) << grammar;

    struct Case {
        BrokenOutput how;
        int reason;
        std::vector<std::string> args;
    } cases[] = {
        {BrokenOutput::Full, ENOSPC, {"-g", name}},
        {BrokenOutput::Closed, EBADF, {"-g", name}},
        {BrokenOutput::ClosedPipe, EPIPE, {"-g", name}},
        {BrokenOutput::SizeLimit, EFBIG, {"-g", name}},
        // A run that writes only the usage line checks its output as well.
        {BrokenOutput::Full, ENOSPC, {"-h"}},
    };
    for (auto &c : cases) {
        RunResult r = run_with_broken_output(FGC_BINARY, c.args, c.how);
        std::string label = std::to_string(static_cast<int>(c.how)) + " " + c.args[0];
        EXPECT_EQ(r.err, std::string("fgc: write error: ") + std::strerror(c.reason) + "\n") << label;
        EXPECT_EQ(r.status, 2) << label;
    }
    unlink(name);
}

}  // namespace
