// The KEL statement buffer: statement shapes, variable names, the table's
// limit, emptying it, and sending it over a client session.
#include <fgc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kel.h"
#include "tessel.h"
#include "fgc_reset.h"
#include "test_support.h"

namespace {

// Each test begins and ends with fgc_reset, so the table is empty, keltop and oldkeltop are 0 and
// newVar numbers from 1.
class Kel : public ::testing::Test {
protected:
    void SetUp() override { fgc_reset(); }
    void TearDown() override { fgc_reset(); }
    // What kelPrint writes to stdout: the kept statements from slot oldkeltop up to keltop, as one
    // string.
    static std::string printed() {
        return capture_stdout([] { kelPrint(stdout); });
    }
};

// The KEL functions take char *; literals and nulls pass through this cast unchanged.
char *S(const char *s) { return const_cast<char *>(s); }

struct Shape {
    const char *lhs, *op, *a1, *a2, *a3;
    const char *kept;
};

TEST_F(Kel, StatementShapesFollowTheLeftHandSideAndTheOperation) {
    // "void3" starts with "void", so its head is the operation alone even for "assign", while
    // "voi" is too short to match; "x" with "assign" gives "x :=" with no space before "("; a null
    // a1 drops a2 and a3 ("r := f;"), a null a2 is only skipped ("r := f(a, c)").
    const Shape cases[] = {
        {"bat3", "select", "doc_year", "cst2", "cst2", "bat3 := select(doc_year, cst2, cst2);\n"},
        {"bat5", "doc_body", nullptr, nullptr, nullptr, "bat5 := doc_body;\n"},
        {"cst4", "int(0)", nullptr, nullptr, nullptr, "cst4 := int(0);\n"},
        {"x", "assign", "y", nullptr, nullptr, "x :=(y);\n"},
        {"x", "assign", nullptr, nullptr, nullptr, "x :=;\n"},
        {"void3", "print", "a", nullptr, nullptr, "print(a);\n"},
        {"void3", "assign", "a", "b", nullptr, "assign(a, b);\n"},
        {"void", "f", nullptr, nullptr, nullptr, "f;\n"},
        {"voidX", "f", "a", nullptr, nullptr, "f(a);\n"},
        {"voi", "f", "a", nullptr, nullptr, "voi := f(a);\n"},
        {"r", "f", "a", nullptr, "c", "r := f(a, c);\n"},
        {"r", "f", nullptr, "b", "c", "r := f;\n"},
    };
    // Resetting before each case puts the statement in slot 0, so keltop is 1 and the printed text
    // is that statement alone.
    for (const Shape &c : cases) {
        fgc_reset();
        kel(S(c.lhs), S(c.op), S(c.a1), S(c.a2), S(c.a3));
        EXPECT_EQ(keltop, 1) << c.kept;
        EXPECT_EQ(printed(), c.kept);
    }
}

TEST_F(Kel, VarArgStatementsListEveryArgument) {
    char *one[] = {S("bat6"), nullptr};
    kelVarArg(S("void7"), S("sqlReport"), one);
    char *two[] = {S("cst8"), S("bat5"), nullptr};
    kelVarArg(S("cst9"), S("f"), two);
    std::vector<char *> many;
    std::string expect = "r := g(";
    std::vector<std::string> names;
    for (int i = 0; i < 30; i++) names.push_back("a" + std::to_string(i));
    for (int i = 0; i < 30; i++) {
        many.push_back(names[i].data());
        expect += (i ? ", " : "") + names[i];
    }
    many.push_back(nullptr);
    kelVarArg(S("r"), S("g"), many.data());
    char *none[] = {nullptr};
    kelVarArg(S("r"), S("h"), none);  // no arguments: an empty list
    EXPECT_EQ(printed(), "sqlReport(bat6);\ncst9 := f(cst8, bat5);\n" + expect + ");\nr := h();\n");
}

// kelVoid writes only the head and ignores its last two arguments; 64 bytes hold every head here.
TEST_F(Kel, HeadOfAStatement) {
    char buf[64];
    kelVoid(buf, S("x"), S("assign"), S("a"), nullptr);
    EXPECT_STREQ(buf, "x :=");
    kelVoid(buf, S("void12"), S("sqlReport"), S("a"), S("b"));
    EXPECT_STREQ(buf, "sqlReport");
    kelVoid(buf, S("bat1"), S("join"), nullptr, nullptr);
    EXPECT_STREQ(buf, "bat1 := join");
}

TEST_F(Kel, AHeadLongerThanTheStatementBufferIsCutAtItsEnd) {
    // The buffer is the 4000-byte statement buffer; what lies after it
    // must stay untouched.
    std::vector<char> buf(4000 + 16, '#');
    std::string lhs(5000, 'a');
    kelVoid(buf.data(), lhs.data(), S("f"), nullptr, nullptr);
    // The head is 5000 'a's plus " := f"; 3999 bytes are copied and byte 3999 gets the terminator,
    // so the 16 guard bytes from 4000 on keep their '#'.
    EXPECT_EQ(std::string(buf.data()), std::string(3999, 'a'));
    EXPECT_EQ(std::string(buf.begin() + 4000, buf.end()), std::string(16, '#'));
}

TEST_F(Kel, StatementCountsSetFromOutsideStayWithinTheTable) {
    kel(S("a"), S("x"), nullptr, nullptr, nullptr);
    kel(S("b"), S("x"), nullptr, nullptr, nullptr);
    // 2500 lies past the table: kelPrint and kelExec bound it to 1998, and slots 2 to 1997 are
    // null, so only the two statements come out.
    keltop = 2500;
    EXPECT_EQ(printed(), "a := x;\nb := x;\n");
    std::vector<std::string> got;
    Zsession h = Zopen_handler([](void *d, char *st) { static_cast<std::vector<std::string> *>(d)->push_back(st); },
                               &got);
    kelExec(h);
    Zclose(h);
    EXPECT_EQ(got, (std::vector<std::string>{"a := x;\n", "b := x;\n"}));
    // kelKeep bounds -4 to slot 0, frees "a := x;" there and puts "c := x;" in its place; slot 1
    // still holds "b := x;" but lies outside the printed range.
    keltop = -4;
    kel(S("c"), S("x"), nullptr, nullptr, nullptr);  // goes to slot 0
    EXPECT_EQ(keltop, 1);
    EXPECT_EQ(printed(), "c := x;\n");
    oldkeltop = -1;
    // With oldkeltop -1 bounded to 0 and keltop 1, slot 0 is released and both counts return to 0;
    // TearDown's reset releases the rest.
    kelCacheShuffle();
    EXPECT_EQ(keltop, 0);
    EXPECT_EQ(oldkeltop, 0);
    EXPECT_EQ(printed(), "");
}

TEST_F(Kel, VariablesShareOneCounterAcrossBases) {
    std::vector<std::string> got;
    // The null base gives "V"; one counter runs across all bases, so the numbers go 1 to 5 in call
    // order.
    for (const char *base : {(const char *)nullptr, "bat", "cst", "doc", "void"}) {
        char *v = newVar(S(base));
        got.push_back(v);
        free(v);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"V1", "bat2", "cst3", "doc4", "void5"}));
    std::string base90(90, 'b');
    // Exactly 90 characters are still accepted: only a longer base ends the process.
    char *v = newVar(base90.data());
    EXPECT_EQ(std::string(v), base90 + "6");
    free(v);
}

TEST_F(Kel, ABaseOverNinetyCharactersEndsTheProcessSilently) {
    std::string base91(91, 'b');
    ChildResult r = run_in_child([&] {
        newVar(base91.data());
        printf("returned\n");
    });
    // exit(-1) reaches the parent as status 255, since only the low eight bits of an exit status
    // are passed on; the printf never runs.
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, "");
}

TEST_F(Kel, NamingHelpers) {
    char *b = newBat(S("doc"), S("body"));
    char *m = mc(S("="));
    char *s = ms(S("x"));
    EXPECT_STREQ(b, "doc_body");
    EXPECT_STREQ(m, "[=]");
    EXPECT_STREQ(s, "{x}");
    free(b);
    free(m);
    free(s);
    // Names past the classic 99 characters come out whole.
    std::string h(150, 'h'), t(150, 't');
    b = newBat(h.data(), t.data());
    EXPECT_EQ(std::string(b), h + "_" + t);
    free(b);
}

// kel builds the statement in a growing string, so a 5000-byte argument is not cut.
TEST_F(Kel, LongStatementsAreKeptWhole) {
    std::string arg(5000, 'a');
    kel(S("r"), S("f"), arg.data(), S("b"), nullptr);
    EXPECT_EQ(printed(), "r := f(" + arg + ", b);\n");
}

TEST_F(Kel, TheTableKeeps1998StatementsThenReportsOverflowPastTheEnd) {
    std::string expect;
    for (int i = 0; i < 1998; i++) {
        std::string v = "v" + std::to_string(i);
        kel(v.data(), S("x"), nullptr, nullptr, nullptr);
        expect += v + " := x;\n";
    }
    EXPECT_EQ(keltop, 1998);
    // The 1998 statements fill slots 0 to 1997; slot 1998, kept for the overflow text, is still
    // empty.
    EXPECT_EQ(kelprg[1998], nullptr);
    kel(S("late"), S("x"), nullptr, nullptr, nullptr);
    // Each statement past the limit frees slot 1998 and writes the overflow text there again,
    // leaving keltop at 1998; kelPrint stops below 1998, so that text is never printed.
    kel(S("later"), S("x"), nullptr, nullptr, nullptr);
    EXPECT_EQ(keltop, 1998);
    ASSERT_NE(kelprg[1998], nullptr);
    EXPECT_STREQ(kelprg[1998], "KEL table overflow\n");
    EXPECT_EQ(printed(), expect);

    // Emptied, the table takes statements from slot 0 again.
    kelCacheShuffle();
    EXPECT_EQ(keltop, 0);
    EXPECT_EQ(oldkeltop, 0);
    EXPECT_EQ(printed(), "");
    kel(S("again"), S("x"), nullptr, nullptr, nullptr);
    EXPECT_STREQ(kelprg[0], "again := x;\n");
    EXPECT_EQ(printed(), "again := x;\n");
}

TEST_F(Kel, AnEmptyTablePrintsNothing) { EXPECT_EQ(printed(), ""); }

// Handler for Zopen_handler: appends each statement the session delivers to the vector passed as
// data.
void collect(void *data, char *statement) {
    static_cast<std::vector<std::string> *>(data)->push_back(statement);
}

TEST_F(Kel, ExecSendsEveryStatementInOrderAndKeepsTheTable) {
    kel(S("cst1"), S("int"), S("7"), nullptr, nullptr);
    kel(S("void2"), S("print"), S("cst1"), nullptr, nullptr);

    std::vector<std::string> got;
    Zsession h = Zopen_handler(collect, &got);
    kelExec(h);
    EXPECT_EQ(got, (std::vector<std::string>{"cst1 := int(7);\n", "print(cst1);\n"}));
    EXPECT_EQ(Zrequests(h), 2);
    Zclose(h);

    EXPECT_EQ(capture_stream([](FILE *o) {
                  Zsession s = Zopen_stream(o);
                  kelExec(s);
                  Zclose(s);
              }),
              "cst1 := int(7);\nprint(cst1);\n");

    // Sending does not empty the table: keltop and the printed text are as before.
    EXPECT_EQ(keltop, 2);
    EXPECT_EQ(printed(), "cst1 := int(7);\nprint(cst1);\n");
}

TEST_F(Kel, RequestsWithoutASessionAreRefused) {
    // A null session refuses each request with -1, so kelExec(nullptr) below delivers nothing.
    EXPECT_EQ(Zdorequest(nullptr, S("x;\n")), -1);
    EXPECT_EQ(Zopen_stream(nullptr), nullptr);
    EXPECT_EQ(Zopen_handler(nullptr, nullptr), nullptr);
    kel(S("a"), S("b"), nullptr, nullptr, nullptr);
    kelExec(nullptr);  // nothing to deliver to; the table stays
    EXPECT_EQ(keltop, 1);
}

}  // namespace
