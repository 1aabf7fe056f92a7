// Grammar checks: element bounds, undefined names, rule heads that may not
// be rule heads, names without a rule, the empty rules of detectors and the
// parent links.
#include <fgc.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks.h"
#include "rules.h"
#include "symtable_index.h"
#include "fgc_reset.h"
#include "test_support.h"

namespace {

class Checks : public ::testing::Test {
protected:
    void SetUp() override { fgc_reset(); }
    void TearDown() override { fgc_reset(); }

    // An element of a right-hand side, as the parser makes it.
    static symbol *elem(const char *name) { return new_sym(ATOM, const_cast<str>(name), nullptr); }

    // Appends an alternative head : elements... to `grammar`.
    static symbol *alt(const char *head, std::vector<symbol *> elems) {
        list *l = new_list();
        for (symbol *e : elems) list_append_sym(l, e);
        symbol *a = new_sym_list(NONTERM, const_cast<str>(head), l);
        if (grammar == nullptr) grammar = new_list();
        list_append_sym(grammar, a);
        return a;
    }

    static symbol *make_root() {
        root = new_sym_list(GRAMMAR, const_cast<str>("grammar"), grammar);
        return root;
    }

    static void detector(const char *name) {
        decl_detector(table, const_cast<str>(name), new_list(), const_cast<str>(";"));
    }
    static void whitebox(const char *name) {
        decl_detector(table, const_cast<str>(name), nullptr, const_cast<str>(";"));
        decl_whitebox(table, const_cast<str>(name), nullptr, const_cast<str>(";"));
    }
};

struct BoundCase {
    int lo, hi;           // pending bounds before the call
    const char *message;  // what the call prints
    int want_lo, want_hi; // bounds stored in the element
};

TEST_F(Checks, NewBoundsCorrectsAndStoresPendingBounds) {
    const BoundCase cases[] = {
        {1, 1, "", 1, 1},
        {0, 25, "", 0, 25},
        {0, 0, "", 0, 0},  // zero is a valid lower bound
        {3, 2, "ERROR: bound i1 should be <= i2\n", 3, 3},
        {-1, 5, "ERROR: bound should be positive\n", 0, 5},
        // the lower bound is raised to 0 first, which is still above -1
        {-2, -1, "ERROR: bound should be positive\nERROR: bound i1 should be <= i2\n", 0, 0},
    };
    for (const BoundCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        symbol *s = elem("x");
        lbnd = c.lo;
        hbnd = c.hi;
        EXPECT_EQ(capture_stdout([&] { new_bounds(s); }), c.message);
        EXPECT_EQ(s->_lbnd, c.want_lo);
        EXPECT_EQ(s->_hbnd, c.want_hi);
        EXPECT_EQ(lbnd, 1);
        EXPECT_EQ(hbnd, 1);
    }
}

TEST_F(Checks, NewBoundsResetsForTheNextElement) {
    symbol *first = elem("a"), *second = elem("b");
    lbnd = 0;
    hbnd = 25;
    new_bounds(first);
    new_bounds(second);
    EXPECT_EQ(first->_lbnd, 0);
    EXPECT_EQ(first->_hbnd, 25);
    EXPECT_EQ(second->_lbnd, 1);
    EXPECT_EQ(second->_hbnd, 1);
}

TEST_F(Checks, SymCheckReportsUnknownAndNullEntriesOldestFirst) {
    symtable *t = new_list();
    list_append_sym(t, new_sym(UNKNOWN, const_cast<str>("a"), nullptr));
    list_append_sym(t, new_sym(NONTERM, const_cast<str>("b"), nullptr));
    list_append_sym(t, nullptr);
    list_append_sym(t, new_sym(ATOM, const_cast<str>("c"), nullptr));
    list_append_sym(t, new_sym(UNKNOWN, const_cast<str>("d"), nullptr));
    EXPECT_EQ(capture_stdout([&] { sym_check(t); }),
              "ERROR: 'a' undefined symbol\n"
              "ERROR: 'unknown' undefined symbol\n"
              "ERROR: 'd' undefined symbol\n");
    EXPECT_EQ(list_count(t), 5);  // nothing is changed
}

TEST_F(Checks, SymCheckStillReportsANameDeclaredAfterItsFirstUse) {
    sym_define(table, UNKNOWN, const_cast<str>("year"));
    decl_atom(table, const_cast<str>("year"), const_cast<str>("str"));
    EXPECT_EQ(capture_stdout([] { sym_check(table); }), "ERROR: 'year' undefined symbol\n");
}

TEST_F(Checks, AtomAndWhiteboxHeadsAreReportedAsComments) {
    decl_atom(table, const_cast<str>("title"), const_cast<str>("str"));
    decl_atom(table, const_cast<str>("x"), const_cast<str>("str"));
    whitebox("wb");
    sym_define(table, NONTERM, const_cast<str>("doc"));
    symbol *x = elem("x");
    symbol *a0 = alt("title", {x});
    symbol *a1 = alt("wb", {elem("x")});
    symbol *a2 = alt("doc", {});
    make_root();
    EXPECT_EQ(capture_stdout([] { grammar_check(root); }),
              "/* ERROR: atom 'title' may not appear as rule head */\n "
              "/* ERROR: Whitebox 'wb' may not appear as rule head */\n ");
    // flagged alternatives stay, and everything is linked to its parent
    ASSERT_EQ(list_count(grammar), 3);
    EXPECT_EQ(a0->_parent, root);
    EXPECT_EQ(a1->_parent, root);
    EXPECT_EQ(a2->_parent, root);
    EXPECT_EQ(x->_parent, a0);
}

TEST_F(Checks, UsedNamesWithoutRules) {
    decl_atom(table, const_cast<str>("title"), const_cast<str>("str"));
    detector("speech");
    whitebox("wb");
    sym_define(table, NONTERM, const_cast<str>("doc"));
    sym_define(table, NONTERM, const_cast<str>("chapter"));
    sym_define(table, UNKNOWN, const_cast<str>("missing"));
    // doc : title speech chapter missing speech wb ;  chapter : speech missing ;
    lbnd = 0;
    hbnd = 25;
    symbol *ch = elem("chapter");
    new_bounds(ch);
    symbol *doc = alt("doc", {elem("title"), elem("speech"), ch, elem("missing"), elem("speech"), elem("wb")});
    symbol *chapter = alt("chapter", {elem("speech"), elem("missing")});
    make_root();
    // title is an atom, chapter has a rule, wb is a whitebox: silent; missing
    // is warned about at each use; speech gets one empty rule.
    EXPECT_EQ(capture_stdout([] { grammar_check(root); }),
              "/* Warning: missing has no rule, empty rule assumed */\n"
              "/* Warning: missing has no rule, empty rule assumed */\n");
    ASSERT_EQ(list_count(grammar), 3);
    EXPECT_EQ(symbolAt(grammar, 0), doc);
    EXPECT_EQ(symbolAt(grammar, 1), chapter);
    symbol *added = symbolAt(grammar, 2);
    EXPECT_STREQ(added->_name, "speech");
    EXPECT_EQ(added->_token, NONTERM);
    ASSERT_NE(added->_childs, nullptr);
    EXPECT_EQ(list_count(added->_childs), 0);
    EXPECT_EQ(added->_parent, root);
    for (int i = 0; i < list_count(doc->_childs); i++) EXPECT_EQ(symbolAt(doc->_childs, i)->_parent, doc);
    for (int i = 0; i < list_count(chapter->_childs); i++)
        EXPECT_EQ(symbolAt(chapter->_childs, i)->_parent, chapter);
    // the checks leave the bounds alone
    EXPECT_EQ(ch->_lbnd, 0);
    EXPECT_EQ(ch->_hbnd, 25);
}

TEST_F(Checks, DetectorHiddenByANewerEntryGetsNeitherWarningNorRule) {
    // An older DETECTOR entry silences the warning; only a newest entry that
    // is a detector earns the empty rule.
    detector("d");
    sym_define(table, NONTERM, const_cast<str>("s"));
    list_append_sym(table, new_sym(NONTERM, const_cast<str>("d"), nullptr));
    alt("s", {elem("d")});
    make_root();
    EXPECT_EQ(capture_stdout([] { grammar_check(root); }), "");
    EXPECT_EQ(list_count(grammar), 1);
}

TEST_F(Checks, RuleCheckSeesAlternativesAppendedSinceTheLastCall) {
    sym_define(table, UNKNOWN, const_cast<str>("later"));
    alt("s", {});
    symbol *use = elem("later");
    EXPECT_EQ(capture_stdout([&] { rule_check(stdout, use); }),
              "/* Warning: later has no rule, empty rule assumed */\n");
    alt("later", {});
    EXPECT_EQ(capture_stdout([&] { rule_check(stdout, use); }), "");
}

TEST_F(Checks, RuleCheckMakesTheRuleListWhenThereIsNone) {
    detector("d");
    rule_check(stdout, elem("d"));
    ASSERT_NE(grammar, nullptr);
    ASSERT_EQ(list_count(grammar), 1);
    EXPECT_STREQ(symbolAt(grammar, 0)->_name, "d");
}

TEST_F(Checks, GrammarCheckWithoutRulesOrRootDoesNothing) {
    EXPECT_EQ(capture_stdout([] { grammar_check(nullptr); }), "");
    make_root();  // a grammar without any rule: root->_childs is null
    EXPECT_EQ(capture_stdout([] { grammar_check(root); }), "");
}

// A long chain r0 : r1 d0 ; r1 : r2 d1 ; ... where every d_i is a detector
// and the last rule uses an undefined name: every lookup of the checks is
// exercised once per element.  A per-element scan of the rule list or the
// table would make this run for hours.
TEST_F(Checks, LongGrammarIsCheckedInLinearTime) {
    const int n = 100000;
    std::vector<std::string> r(n + 1), d(n);
    for (int i = 0; i <= n; i++) r[i] = numbered("r", i);
    for (int i = 0; i < n; i++) {
        d[i] = numbered("d", i);
        detector(d[i].c_str());
        sym_define(table, NONTERM, const_cast<str>(r[i].c_str()));
    }
    sym_define(table, UNKNOWN, const_cast<str>(r[n].c_str()));
    for (int i = 0; i < n; i++) alt(r[i].c_str(), {elem(r[i + 1].c_str()), elem(d[i].c_str())});
    make_root();
    EXPECT_EQ(capture_stdout([] { grammar_check(root); }),
              "/* Warning: " + r[n] + " has no rule, empty rule assumed */\n");
    ASSERT_EQ(list_count(grammar), 2 * n);
    EXPECT_STREQ(symbolAt(grammar, n)->_name, "d0");
    EXPECT_STREQ(symbolAt(grammar, 2 * n - 1)->_name, d[n - 1].c_str());
}

// What the compiler prints for a whole grammar ahead of the generated file:
// the checks of the parse's end, then the driver's second look for
// undefined names.  The generated file starts with a comment line followed
// by "   Code generated for the Vok"; the text before that comment line is
// what the checks wrote.
std::string ahead_of_generated_file(const std::string &out) {
    size_t frame = out.find("\n   Code generated for the Vok\n");
    if (frame == std::string::npos) return out;
    size_t line = out.rfind('\n', frame - 1);
    return out.substr(0, line == std::string::npos ? 0 : line + 1);
}

struct GrammarCase {
    const char *what;
    const char *grammar;
    const char *messages;
};

TEST(ChecksThroughTheCompiler, MessagesAheadOfTheGeneratedFile) {
    const GrammarCase cases[] = {
        {"a clean grammar prints nothing",
         "%atom str title, year;\n%detector speech(title);\n%start doc;\n"
         "doc : title year[0:1] speech chapter*;\nchapter : title | ;\n",
         ""},
        {"undefined names, an atom head, names without rule",
         "%atom str title;\n%detector d;\ndoc : title d missing d;\ntitle : x;\nsec : d;\n",
         "ERROR: 'missing' undefined symbol\n"
         "ERROR: 'x' undefined symbol\n"
         "/* Warning: missing has no rule, empty rule assumed */\n"
         "/* ERROR: atom 'title' may not appear as rule head */\n"
         " /* Warning: x has no rule, empty rule assumed */\n"
         "ERROR: 'missing' undefined symbol\n"
         "ERROR: 'x' undefined symbol\n"},
        {"bounds are corrected as each element is read",
         "%atom str t;\ns : t[3:2] t[5:] t[25:30] t;\n",
         "ERROR: bound i1 should be <= i2\n"},
        {"an atom used before its declaration keeps its unknown entry",
         "s : year;\n%atom str year;\n",
         "ERROR: 'year' undefined symbol\n"
         "ERROR: 'year' undefined symbol\n"},
        {"a detector used before its declaration, and thrice without a rule",
         "s : d t;\nt : d | d;\n%detector d;\n",
         "ERROR: 'd' undefined symbol\n"
         "ERROR: 'd' undefined symbol\n"},
    };
    for (const GrammarCase &c : cases) {
        SCOPED_TRACE(c.what);
        RunResult r = run_program(FGC_BINARY, "", c.grammar);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(ahead_of_generated_file(r.out), c.messages);
    }
}

}  // namespace
