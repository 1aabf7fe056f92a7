// Paths and pivots in a program that embeds the query compiler: how often a
// failed prefix is reported, where a walk up the grammar stops, and that
// walks and object sets over rules with many alternatives stay exact and
// cheap.
#include <fgc.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "query_fixture.h"

namespace {

char *S(const char *s) { return const_cast<char *>(s); }

std::string times(int n, const std::string &line) {
    std::string r;
    for (int i = 0; i < n; i++) r += line;
    return r;
}

// An alternative `head : elems` appended to the rule list.
void rule(list *g, const std::string &head, std::vector<std::string> elems) {
    list *rhs = hold(new_list());
    for (std::string &e : elems) list_append_sym(rhs, hold(new_sym(NONTERM, e.data(), nullptr)));
    list_append_sym(g, hold(new_sym_list(NONTERM, const_cast<char *>(head.c_str()), rhs)));
}

class QueryPath : public EmbeddedQueryTest {
protected:
    // A rule list built by hand (the parser is not needed for its shape).
    static list *rules() {
        ::grammar = hold(new_list());
        root = hold(new_sym_list(GRAMMAR, S("grammar"), ::grammar));
        return ::grammar;
    }
};

TEST_F(QueryPath, AFailedPrefixIsReportedOncePerWayDownToIt) {
    // b is no rule head.  Resolving e tries each alternative of d holding e,
    // each of those tries each alternative of c holding d, and each such try
    // fails at b: one line per way down.  On a path where the ways multiply
    // beyond the number of alternatives in the grammar, the lines stop there.
    struct {
        const char *grammar;
        int lines;
    } cases[] = {
        {"%atom str e;\nc : d;\nd : e | e;\n", 2},                         // 1 x 2
        {"%atom str e;\nc : d | d;\nd : e | e;\nx : e;\ny : e;\nz : e;\n", 4},  // 2 x 2
        {"%atom str e;\nc : d | d;\nd : e | e | e;\n", 5},                 // 2 x 3, five alternatives
    };
    for (auto &c : cases) {
        fresh();
        grammar(c.grammar);
        symbol *r = nullptr;
        EXPECT_EQ(code(P("b.c.d.e"), &r),
                  times(c.lines, "ERROR:path term 'b' not resolved\n") + "ERROR:path 'b.c.d.e' not resolved\n")
            << c.grammar;
        ASSERT_NE(r, nullptr);
        EXPECT_STREQ(r->_name, "cst1");
        EXPECT_EQ(statements(), "cst1 := int(0);\n");
    }
}

TEST_F(QueryPath, PropagationEndsAtTheStopSymbolEvenWhenItsAlternativeWasEnteredBefore) {
    // x's parents, in order: y, doc, note.  y leads up to doc, which is
    // entered there; when the loop over x's parents comes to doc's
    // alternative again it is not entered twice, but the loop still ends at
    // it, so note is never reduced.
    grammar("%atom str x;\ny : x;\ndoc : x y;\nnote : x;\n");
    new_pivot(S("x"), S("v"));
    EXPECT_EQ(capture_stdout([] { pivot_up(base_find(S("x")), S("doc")); }), "");
    EXPECT_EQ(statements(), "y1 := reduce(y_x, v);\ndoc2 := reduce(doc_y, y1);\n");
    ASSERT_NE(base_find(S("doc")), nullptr);
    EXPECT_STREQ(base_find(S("doc"))->_value, "doc2");
    EXPECT_EQ(base_find(S("note")), nullptr);
}

TEST_F(QueryPath, AWalkUpEntersEachAlternativeOnceHoweverManyRoutesLeadToIt) {
    // n alternatives X : p, then n alternatives Y : X.  The first X is
    // reduced by p's pivot and reduces every Y; the other X alternatives are
    // reduced too, but find every Y entered already.
    const int n = 20000;
    list *g = rules();
    for (int i = 0; i < n; i++) rule(g, "X", {"p"});
    for (int i = 0; i < n; i++) rule(g, "Y", {"X"});
    new_pivot(S("p"), S("v"));
    pivot_up(base_find(S("p")), S("grammar"));
    EXPECT_STREQ(kelprg[0], "X1 := reduce(X_p, v);\n");
    EXPECT_STREQ(kelprg[1], "Y2 := reduce(Y_X, X1);\n");
    EXPECT_STREQ(kelprg[2], "Y3 := reduce(Y_X, X1);\n");
    EXPECT_EQ(var("x"), "x" + std::to_string(2 * n + 1));  // one variable per alternative
    EXPECT_STREQ(base_find(S("X"))->_value, "X1");
    EXPECT_STREQ(base_find(S("Y"))->_value, "Y2");
}

TEST_F(QueryPath, ObjectsOfARuleWithManyAlternativesOverARuleWithMany) {
    // Every alternative doc : X reaches X, whose first alternative is not
    // empty: doc_X, then one kunion per further alternative.
    const int n = 20000;
    list *g = rules();
    for (int i = 0; i < n; i++) rule(g, "doc", {"X"});
    for (int i = 0; i < n; i++) rule(g, "X", {"a"});
    symbol *r = collectObject(S("doc"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->_token, TYPE_BAT);
    EXPECT_STREQ(r->_name, ("bat" + std::to_string(n)).c_str());
    EXPECT_STREQ(kelprg[0], "bat2 := kunion(doc_X, doc_X);\n");
    EXPECT_STREQ(kelprg[1], "bat3 := kunion(bat2, doc_X);\n");
}

}  // namespace
