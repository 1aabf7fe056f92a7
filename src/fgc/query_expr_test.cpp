// Operations on already compiled operands: the statement names the operands
// as they were handed in, even when coercion renames one of them, and the
// result takes the right operand's type class.
#include <fgc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kel.h"
#include "query.h"
#include "fgc_reset.h"
#include "test_support.h"

namespace {

char *S(const char *s) { return const_cast<char *>(s); }

class Operation : public ::testing::Test {
protected:
    void SetUp() override { fgc_reset(); }
    void TearDown() override { fgc_reset(); }
    static std::string statements() {
        return capture_stdout([] { kelPrint(stdout); });
    }
};

TEST_F(Operation, StatementsNameTheOperandsAsTheyWereBeforeCoercion) {
    struct {
        const char *op;
        int lk;
        const char *ln;
        int rk;
        const char *rn;
        const char *statement;  // what is kept
        int kind;               // of the result
        const char *renamed;    // the left operand afterwards
        const char *value;      // its value afterwards
    } cases[] = {
        {"=", TYPE_INT, "int", TYPE_FLT, "float", "cst1 := =(int, float);\n", TYPE_FLT, "flt(int)", "float"},
        {"+", TYPE_INT, "int", TYPE_FLT, "float", "cst1 := +(float, int);\n", TYPE_FLT, "flt(int)", "float"},
        {"=", TYPE_CHR, "chr", TYPE_STR, "str", "cst1 := =(chr, str);\n", TYPE_STR, "str(chr)", "str"},
        {"+", TYPE_INT, "cst7", TYPE_STR, "str", "cst1 := +(str, cst7);\n", TYPE_STR, "str(cst7)", "str"},
        // Same type class: nothing is renamed.
        {"=", TYPE_INT, "int", TYPE_INT, "float", "cst1 := =(int, float);\n", TYPE_INT, "int", "l"},
    };
    for (auto &c : cases) {
        fgc_reset();
        symbol *l = new_sym(c.lk, S(c.ln), S("l"));
        symbol *r = new_sym(c.rk, S(c.rn), S("r"));
        symbol *res = nullptr;
        EXPECT_EQ(capture_stdout([&] { res = kelOperation(new_operation(S(c.op), l, r), l, r); }), "") << c.statement;
        EXPECT_EQ(statements(), c.statement);
        ASSERT_NE(res, nullptr) << c.statement;
        EXPECT_STREQ(res->_name, "cst1") << c.statement;
        EXPECT_EQ(res->_token, c.kind) << c.statement;
        EXPECT_STREQ(res->_value, "") << c.statement;
        EXPECT_STREQ(l->_name, c.renamed) << c.statement;
        EXPECT_STREQ(l->_value, c.value) << c.statement;
        EXPECT_STREQ(r->_name, c.rn) << c.statement;
        EXPECT_EQ(pivots, nullptr) << c.statement;  // two values record no pivot
    }
}

TEST_F(Operation, OperatorsWithoutCodeStandForAnOperand) {
    symbol *t = new_sym(TYPE_BAT, S("doc_year"), S("doc_year"));
    symbol *v = new_sym(TYPE_INT, S("cst3"), S("3"));
    symbol *r = kelOperation(new_operation(S("<"), t, v), t, v);
    ASSERT_NE(r, nullptr);
    EXPECT_NE(r, t);  // a result of its own, named like the left operand
    EXPECT_STREQ(r->_name, "doc_year");
    EXPECT_EQ(r->_token, TYPE_BAT);
    EXPECT_STREQ(r->_value, "doc_year");

    r = kelOperation(new_operation(S("!"), nullptr, v), nullptr, v);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->_name, "cst3");
    EXPECT_EQ(r->_token, TYPE_INT);

    EXPECT_EQ(kelOperation(new_operation(S("&&"), nullptr, nullptr), nullptr, nullptr), nullptr);
    EXPECT_EQ(statements(), "");
    EXPECT_EQ(pivots, nullptr);
}

TEST_F(Operation, CallsAndConstantsTraceUnderBit8) {
    // f(1, "a") with a value-less call node: each constant, then the call.
    list *args = new_list();
    list_append_sym(args, new_sym(TYPE_INT, S("int"), S("1")));
    list_append_sym(args, new_sym(TYPE_STR, S("str"), S("\"a\"")));
    symbol *call = new_sym_list(NONTERM, S("f"), args);
    debug = 8;
    symbol *r = nullptr;
    EXPECT_EQ(capture_stdout([&] { r = tesselCode(stdout, call); }),
              "tqlcode 1 returns cst1\n"
              "tqlcode \"a\" returns cst2\n"
              "tqlcode  returns cst3\n");
    debug = 0;
    EXPECT_EQ(statements(), "cst1 := int(1);\ncst2 := str(\"a\");\ncst3 := f(cst1, cst2);\n");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->_token, TYPE_INT);
    EXPECT_STREQ(r->_value, "0");
}

}  // namespace
