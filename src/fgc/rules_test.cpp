// Rule navigation and ordering: parent links, head lookups, element
// lookups, the regrouping of alternatives and the start rule's name.
#include <fgc.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "checks.h"
#include "rules.h"
#include "fgc_reset.h"
#include "test_support.h"

namespace {

class Rules : public ::testing::Test {
protected:
    void SetUp() override { fgc_reset(); }
    void TearDown() override { fgc_reset(); }
};

symbol *sym(int kind, const char *name) { return new_sym(kind, const_cast<str>(name), nullptr); }

symbol *with_childs(int kind, const char *name, std::vector<symbol *> elems) {
    list *l = new_list();
    for (symbol *e : elems) list_append_sym(l, e);
    return new_sym_list(kind, const_cast<str>(name), l);
}

// A rule list written as "A1 B1 A2 -": the letters name the rule, the digits
// tell the alternatives apart, "-" is an empty slot.  Every alternative is a
// distinct record whose name is the letter part.
struct Alternatives {
    std::map<std::string, symbol *> by_label;
    list *l = new_list();

    explicit Alternatives(const std::string &text) {
        size_t p = 0;
        while (p < text.size()) {
            size_t e = text.find(' ', p);
            if (e == std::string::npos) e = text.size();
            std::string label = text.substr(p, e - p);
            p = e + 1;
            if (label.empty()) continue;
            if (label == "-") {
                list_append_sym(l, nullptr);
                continue;
            }
            size_t d = label.find_first_of("0123456789");
            symbol *s = sym(NONTERM, label.substr(0, d).c_str());
            by_label[label] = s;
            list_append_sym(l, s);
        }
    }

    std::string labels(const list *x) const {
        std::string out;
        for (int i = 0; i < x->_next; i++) {
            if (!out.empty()) out += ' ';
            const symbol *s = reinterpret_cast<const symbol *>(x->_l[i]);
            if (s == nullptr) {
                out += '-';
                continue;
            }
            for (const auto &[label, rec] : by_label)
                if (rec == s) out += label;
        }
        return out;
    }
};

TEST_F(Rules, SetParentLinksEveryElementOfATreeNode) {
    symbol *x = sym(ATOM, "x"), *y = sym(NONTERM, "y");
    symbol *alt = with_childs(NONTERM, "s", {x, y});
    setParent(alt);
    EXPECT_EQ(x->_parent, alt);
    EXPECT_EQ(y->_parent, alt);

    symbol *gr = with_childs(GRAMMAR, "grammar", {alt});
    setParent(gr);
    EXPECT_EQ(alt->_parent, gr);
}

TEST_F(Rules, SetParentLeavesNonNodesAndChildlessSymbolsAlone) {
    symbol *x = sym(ATOM, "x");
    symbol *atom = with_childs(ATOM, "a", {x});
    setParent(atom);
    EXPECT_EQ(x->_parent, nullptr);

    symbol *bare = sym(NONTERM, "s");
    setParent(bare);
    EXPECT_EQ(bare->_childs, nullptr);
    setParent(nullptr);
}

TEST_F(Rules, InRhsSearchesTheElementsOfATreeNode) {
    symbol *alt = with_childs(NONTERM, "s", {sym(ATOM, "x"), sym(NONTERM, "y")});
    EXPECT_EQ(inRhs(alt, const_cast<str>("y")), 1);
    EXPECT_EQ(inRhs(alt, const_cast<str>("x")), 1);
    EXPECT_EQ(inRhs(alt, const_cast<str>("s")), 0);  // the head is no element
    EXPECT_EQ(inRhs(with_childs(ATOM, "a", {sym(ATOM, "y")}), const_cast<str>("y")), 0);
    EXPECT_EQ(inRhs(sym(NONTERM, "s"), const_cast<str>("y")), 0);
    EXPECT_EQ(inRhs(nullptr, const_cast<str>("y")), 0);
}

// A whitebox keeps its query record where other symbols keep their element
// list: it has no elements to link or to search.
TEST_F(Rules, WhiteboxHasNoElements) {
    query *q = new_query(const_cast<str>("wb"));
    q->selectpart = sym(NONTERM, "expr_list");
    symbol *wb = sym(WHITEBOX, "wb");
    wb->_childs = reinterpret_cast<list *>(q);
    setParent(wb);
    EXPECT_EQ(q->selectpart->_parent, nullptr);
    EXPECT_STREQ(q->name, "wb");
    EXPECT_EQ(inRhs(wb, const_cast<str>("expr_list")), 0);
    EXPECT_EQ(inRhs(wb, const_cast<str>("wb")), 0);
}

TEST_F(Rules, HeadLookupsAnswerFromTheCurrentOrder) {
    Alternatives g("A1 B1 A2 B2 A3");
    grammar = g.l;
    root = new_sym_list(GRAMMAR, const_cast<str>("grammar"), grammar);
    symbol *a1 = g.by_label["A1"];

    EXPECT_EQ(getLhs(const_cast<str>("A")), a1);
    EXPECT_EQ(getLhs(const_cast<str>("B")), g.by_label["B1"]);
    EXPECT_EQ(isLhs(const_cast<str>("B")), 1);
    EXPECT_EQ(isLhs(const_cast<str>("x")), 0);  // only used on a right-hand side
    EXPECT_EQ(getLhs(const_cast<str>("x")), nullptr);

    // The exchanges leave A1 A3 A2 B2 B1: A keeps its first alternative,
    // B's first is now B2.
    sort_rules();
    EXPECT_EQ(getLhs(const_cast<str>("A")), a1);
    EXPECT_EQ(getLhs(const_cast<str>("B")), g.by_label["B2"]);

    // Alternatives appended afterwards are found too.
    EXPECT_EQ(isLhs(const_cast<str>("C")), 0);
    symbol *c1 = sym(NONTERM, "C");
    list_append_sym(grammar, c1);
    EXPECT_EQ(getLhs(const_cast<str>("C")), c1);
    EXPECT_EQ(isLhs(const_cast<str>("C")), 1);
}

TEST_F(Rules, HeadLookupsWithoutRootOrRules) {
    EXPECT_EQ(getLhs(const_cast<str>("A")), nullptr);
    EXPECT_EQ(isLhs(const_cast<str>("A")), 0);
    root = new_sym_list(GRAMMAR, const_cast<str>("grammar"), nullptr);
    EXPECT_EQ(getLhs(const_cast<str>("A")), nullptr);
    EXPECT_EQ(isLhs(const_cast<str>("A")), 0);
}

// The one index behind getLhs, the checks and the query compiler: it
// catches up with appends, and notices alternatives moved behind its back.
TEST_F(Rules, OneIndexFollowsAppendsAndNoticesReordering) {
    symbol *a1 = with_childs(NONTERM, "A", {sym(ATOM, "x"), sym(ATOM, "y"), sym(ATOM, "x")});
    symbol *b1 = with_childs(NONTERM, "B", {sym(NONTERM, "A")});
    symbol *a2 = with_childs(NONTERM, "A", {sym(ATOM, "y")});
    grammar = new_list();
    for (symbol *r : {a1, b1, a2}) list_append_sym(grammar, r);
    root = new_sym_list(GRAMMAR, const_cast<str>("grammar"), grammar);

    using V = std::vector<symbol *>;
    EXPECT_EQ(getLhs(const_cast<str>("A")), a1);  // before any detail is asked
    EXPECT_EQ(rule_index::headed(grammar, "A"), (V{a1, a2}));
    EXPECT_EQ(rule_index::containing(grammar, "x"), (V{a1}));  // once, though named twice
    EXPECT_EQ(rule_index::containing(grammar, "y"), (V{a1, a2}));
    EXPECT_EQ(rule_index::containing(grammar, "B"), V{});
    EXPECT_EQ(rule_index::count(grammar, "A", "y"), 2);
    EXPECT_EQ(rule_index::count(grammar, "A", "x"), 1);
    EXPECT_EQ(rule_index::count(grammar, "B", "y"), 0);
    EXPECT_EQ(rule_index::count(grammar, "B", "A"), 1);
    EXPECT_TRUE(rule_index::is_head(grammar, "B"));
    EXPECT_FALSE(rule_index::is_head(grammar, "x"));  // an element only

    // Appended: indexed on the next question, whoever asks.
    symbol *c1 = with_childs(NONTERM, "C", {sym(ATOM, "x")});
    list_append_sym(grammar, c1);
    EXPECT_EQ(getLhs(const_cast<str>("C")), c1);
    EXPECT_EQ(rule_index::containing(grammar, "x"), (V{a1, c1}));
    EXPECT_EQ(rule_index::count(grammar, "C", "x"), 1);

    // Exchanged by hand, without dropping the index: the answers follow.
    std::swap(grammar->_l[0], grammar->_l[2]);
    EXPECT_EQ(getLhs(const_cast<str>("A")), a2);
    EXPECT_EQ(rule_index::headed(grammar, "A"), (V{a2, a1}));
    EXPECT_EQ(rule_index::containing(grammar, "y"), (V{a2, a1}));

    // Another list, or a shorter one: the index starts over.
    list *other = new_list();
    list_append_sym(other, b1);
    EXPECT_EQ(rule_index::first(other, "A"), nullptr);
    EXPECT_EQ(rule_index::first(other, "B"), b1);
    grammar->_next = 1;
    EXPECT_EQ(rule_index::headed(grammar, "A"), (V{a2}));
    EXPECT_EQ(rule_index::containing(grammar, "x"), V{});
    EXPECT_EQ(rule_index::first(nullptr, "A"), nullptr);
    EXPECT_EQ(rule_index::containing(nullptr, "x"), V{});
}

struct SortCase {
    const char *before;
    const char *after;
    int unexpected;  // "sort_rules unexpected" lines printed
};

TEST_F(Rules, SortRulesGroupsByExchanges) {
    const SortCase cases[] = {
        {"", "", 0},
        {"A1", "A1", 0},
        {"A1 B1 C1", "A1 B1 C1", 0},
        {"A1 B1 A2 C1 A3", "A1 A3 A2 C1 B1", 0},
        {"A1 B1 A2 B2", "A1 A2 B1 B2", 0},
        {"A1 A2 B1 A3", "A1 A3 A2 B1", 0},
        {"S1 A1 S2 B1 A2", "S1 S2 A1 A2 B1", 0},
        // already contiguous alternatives are reversed behind the first
        {"A1 A2 A3 A4", "A1 A4 A3 A2", 0},
        // B1 is pushed on twice within A's exchanges and ends up behind B2
        {"A1 B1 A2 B2 A3", "A1 A3 A2 B2 B1", 0},
        // an empty slot is reported and may be pushed along like any entry
        {"A1 - A2", "A1 A2 -", 1},
        {"- A1 B1 A2", "- A1 A2 B1", 1},
    };
    for (const SortCase &c : cases) {
        SCOPED_TRACE(c.before);
        fgc_reset();
        Alternatives g(c.before);
        grammar = g.l;
        std::string expected_out;
        for (int i = 0; i < c.unexpected; i++) expected_out += "sort_rules unexpected\n";
        EXPECT_EQ(capture_stdout([] { sort_rules(); }), expected_out);
        EXPECT_EQ(g.labels(grammar), c.after);
    }
}

TEST_F(Rules, SortRulesWithoutARuleListDoesNothing) {
    EXPECT_EQ(capture_stdout([] { sort_rules(); }), "");
    EXPECT_EQ(grammar, nullptr);
}

// The exchange scan written out as plainly as possible; the reference for
// the order sort_rules must leave.  Returns what it would print.
std::string exchange_scan(std::vector<symbol *> &a) {
    std::string out;
    for (size_t i = 0; i < a.size(); i++) {
        symbol *s = a[i];
        if (s == nullptr) {
            out += "sort_rules unexpected\n";
            continue;
        }
        for (size_t j = i + 2; j < a.size(); j++) {
            symbol *t = a[j];
            if (t != nullptr && strcmp(t->_name, s->_name) == 0) std::swap(a[i + 1], a[j]);
        }
    }
    return out;
}

TEST_F(Rules, SortRulesMatchesTheExchangeScanOnRandomRuleLists) {
    static const char *const names[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
    std::mt19937 rng(20240607);
    for (int round = 0; round < 3000; round++) {
        const int n = static_cast<int>(rng() % (round < 2900 ? 30 : 1500));
        const int kinds = 1 + static_cast<int>(rng() % 8);
        const bool holes = rng() % 4 == 0;
        std::vector<symbol *> a;
        list *l = new_list();
        for (int i = 0; i < n; i++) {
            symbol *s = holes && rng() % 10 == 0 ? nullptr : sym(NONTERM, names[rng() % kinds]);
            a.push_back(s);
            list_append_sym(l, s);
        }
        std::string want_out = exchange_scan(a);
        fgc_reset();
        grammar = l;
        std::string got_out = capture_stdout([] { sort_rules(); });
        ASSERT_EQ(list_count(grammar), n);
        bool same = got_out == want_out;
        for (int i = 0; i < n && same; i++) same = symbolAt(grammar, i) == a[static_cast<size_t>(i)];
        ASSERT_TRUE(same) << "round " << round << " with " << n << " alternatives";
    }
}

// 100,000 alternatives in long interleaved runs: the exchange scan would
// need billions of comparisons here.  The result must be a regrouping of the
// same records with every rule contiguous and the first entry in place.
TEST_F(Rules, SortRulesScalesToLargeGrammars) {
    const int n = 100000;
    const char *const names[] = {"p", "q", "r"};
    std::vector<symbol *> before;
    grammar = new_list();
    std::mt19937 rng(7);
    for (int i = 0; i < n; i++) {
        std::string nm = i % 50 == 0 ? numbered("u", i) : names[rng() % 3];
        symbol *s = sym(NONTERM, nm.c_str());
        before.push_back(s);
        list_append_sym(grammar, s);
    }
    sort_rules();
    ASSERT_EQ(list_count(grammar), n);
    EXPECT_EQ(symbolAt(grammar, 0), before[0]);
    std::map<symbol *, int> seen;
    std::map<std::string, int> runs;
    for (int i = 0; i < n; i++) {
        symbol *s = symbolAt(grammar, i);
        seen[s]++;
        if (i == 0 || strcmp(s->_name, symbolAt(grammar, i - 1)->_name) != 0) runs[s->_name]++;
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(n));
    for (const auto &[name, count] : runs) EXPECT_EQ(count, 1) << name << " is split";
}

TEST_F(Rules, StartNameCopiesTheDeclaredOrTheFirstRule) {
    char declared[] = "doc";
    startRule = declared;
    str s = startName();
    EXPECT_STREQ(s, "doc");
    EXPECT_NE(s, startRule);

    startRule = nullptr;
    Alternatives g("chapter1 doc1");
    grammar = g.l;
    str f = startName();
    EXPECT_STREQ(f, "chapter");
    EXPECT_NE(f, symbolAt(grammar, 0)->_name);
}

TEST_F(Rules, StartNameWithoutAnyRuleEndsTheProcess) {
    ChildResult none = run_in_child([] { startName(); });
    EXPECT_EQ(none.status, 255);
    EXPECT_EQ(none.out, "FATAL:access of non-list\n");

    grammar = new_list();
    ChildResult empty = run_in_child([] { startName(); });
    EXPECT_EQ(empty.status, 255);
    EXPECT_EQ(empty.out, "FATAL:bound error on list \n");
}

}  // namespace
