// Paths: building, text form, matching up from a node, walking down to a leaf.
#include <gtest/gtest.h>
#include <vok.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "symbol_chain.h"
#include "test_support.h"

namespace {

// debug is process-wide, so it is cleared around each test to keep the trace output of one test
// out of another's capture.
class Path : public ::testing::Test {
  protected:
    void SetUp() override { debug = 0; }
    void TearDown() override { debug = 0; }
};

str S(const char *s) { return const_cast<str>(s); }

// Steps are appended in the order given, outermost first, as path_match and path_walk expect.
path *mk(const std::vector<std::tuple<const char *, int, int>> &steps) {
    path *p = path_new();
    for (auto &[n, lb, hb] : steps) path_append(p, S(n), lb, hb);
    return p;
}

// "name(lb,hb) name(lb,hb) ..."
std::string show(path *p) {
    std::string s;
    for (int i = 0; i < path_length(p); i++) {
        symbol *e = path_element(p, i);
        if (i) s += " ";
        s += std::string(e->_name) + "(" + std::to_string(e->_lbnd) + "," + std::to_string(e->_hbnd) + ")";
    }
    return s;
}

// path2str returns a malloc'd string even for an empty path, so it is copied and freed here.
std::string text(path *p) {
    str t = path2str(p);
    std::string s(t);
    free(t);
    return s;
}

// A leaf is an ATOM with the value "v", attached under the parent only when one is given. Nodes
// made by expandTree count as inner nodes for a "#tail" step, while leaves made here do not.
symbol *leaf(tree *parent, const char *name) {
    symbol *l = new_sym(ATOM, S(name), S("v"));
    if (parent) new_child(parent, l);
    return l;
}

// path_append copies the name, so overwriting the buffer afterwards still leaves "doc". Each step
// is an ATOM symbol. An index outside the path, or a null path, gives a null element, the name
// "unknown" and a length of 0.
TEST_F(Path, StepsAreCopiedWithNameAndRange) {
    char name[] = "doc";
    path *p = path_new();
    EXPECT_EQ(path_length(p), 0);
    path_append(p, name, 0, 25);
    name[0] = 'x';
    path_append(p, S("word"), 1, 1);
    EXPECT_EQ(show(p), "doc(0,25) word(1,1)");
    EXPECT_EQ(path_element(p, 0)->_token, ATOM);
    EXPECT_STREQ(path_name(p, 1), "word");

    EXPECT_EQ(path_element(p, -1), nullptr);
    EXPECT_EQ(path_element(p, 2), nullptr);
    EXPECT_STREQ(path_name(p, 2), "unknown");
    EXPECT_STREQ(path_name(nullptr, 0), "unknown");
    EXPECT_EQ(path_length(nullptr), 0);
}

// The copied steps are new symbols rather than shared ones; starting at the length leaves an empty
// path.
TEST_F(Path, SubPathCopiesTheTail) {
    path *p = mk({{"a", 1, 1}, {"b", 0, 25}, {"c", 1, 25}});
    path *s = path_sub(p, 1);
    EXPECT_EQ(show(s), "b(0,25) c(1,25)");
    EXPECT_NE(path_element(s, 0), path_element(p, 1));
    EXPECT_EQ(path_length(path_sub(p, 3)), 0);
}

// Names alone decide the prefix, and it stops at the shorter path's end, so an empty path gives an
// empty prefix.
TEST_F(Path, CommonPrefixEndsAtTheFirstDifferentName) {
    struct Case {
        path *p1, *p2;
        std::string prefix;
    } cases[] = {
        {mk({{"a", 1, 1}, {"b", 1, 1}, {"c", 1, 1}}), mk({{"a", 1, 1}, {"b", 1, 1}, {"d", 1, 1}}), "a(1,1) b(1,1)"},
        // Ranges do not end the prefix; the copies take the first path's.
        {mk({{"a", 0, 25}, {"b", 1, 1}}), mk({{"a", 1, 25}, {"x", 1, 1}}), "a(0,25)"},
        // A name that differs ends it even when the lower bounds differ.
        {mk({{"a", 1, 1}, {"x", 0, 25}, {"c", 1, 1}}), mk({{"a", 1, 1}, {"y", 1, 1}, {"c", 1, 1}}), "a(1,1)"},
        {mk({{"a", 1, 1}, {"b", 1, 1}}), mk({{"a", 1, 1}}), "a(1,1)"},
        {mk({{"a", 1, 1}}), path_new(), ""},
    };
    for (auto &c : cases) EXPECT_EQ(show(path_common_prefix(c.p1, c.p2)), c.prefix);
}

// For "doc*3", "*" sets 0..25 and the digits replace 25 with 3. "[" ends reading: for "a[3].b" the
// step becomes a(1,3) and ".b" is dropped. ".." inserts a step ".." of 0..25. Letters after "*"
// are dropped ("a*xy.b"). A trailing dot or empty text leaves an empty-named step, while a null
// text gives no steps.
TEST_F(Path, TextIsReadIntoSteps) {
    struct Case {
        const char *in;
        std::string steps;
    } cases[] = {
        {"doc.word", "doc(1,1) word(1,1)"},
        {"doc*.word+", "doc(0,25) word(1,25)"},
        {"doc*3", "doc(0,3)"},
        {"doc+12.x", "doc(1,12) x(1,1)"},
        {"a..b", "a(1,1) ..(0,25) b(1,1)"},
        {"a[3].b", "a(1,3)"},
        {"a*[4]", "a(0,4)"},
        {"a.", "a(1,1) (1,1)"},
        {"", "(1,1)"},
        {"a*xy.b", "a(0,25) b(1,1)"},
        {"#head.doc*.#tail", "#head(1,1) doc(0,25) #tail(1,1)"},
    };
    for (auto &c : cases) EXPECT_EQ(show(str2path(S(c.in))), c.steps) << c.in;
    EXPECT_EQ(path_length(str2path(nullptr)), 0);
}

// A range of 0..25 writes "*", 1..25 writes "+", and equal bounds other than 1 write "[n]"; any
// other range writes nothing, so a[3] read back as a(1,3) prints "a". No dot follows a ".." step,
// so a, ..*, b gives "a...*b".
TEST_F(Path, StepsAreWrittenAsText) {
    struct Case {
        path *p;
        const char *out;
    } cases[] = {
        {mk({{"doc", 0, 25}, {"word", 1, 25}}), "doc*.word+"},
        {mk({{"a", 3, 3}}), "a[3]"},
        {mk({{"a", 0, 3}, {"b", 2, 25}}), "a.b"},
        {mk({{"a", 1, 1}, {"..", 0, 25}, {"b", 1, 1}}), "a...*b"},
        {path_new(), ""},
    };
    for (auto &c : cases) EXPECT_EQ(text(c.p), c.out);

    EXPECT_EQ(text(str2path(S("doc*.word+"))), "doc*.word+");
    EXPECT_EQ(text(str2path(S("a..b"))), "a...*b");
    EXPECT_EQ(text(str2path(S("a[3]"))), "a");

    debug = 1;
    EXPECT_EQ(capture_stdout([] { text(str2path(S("doc*.word+"))); }), "path2str:doc*.word+\n");
}

// Matching takes the steps from last to first while climbing from the node. For a3 with x, a(1,2):
// the "+" branch climbs from a3 to the middle a and then the top a, and stops after 2; x(1,1) then
// meets the top a and fails. With 1..25 the climb reaches x and succeeds. The y(2,5) step is a
// range that matching passes over, and an empty path matches.
TEST_F(Path, MatchFollowsTheStepsUpFromANode) {
    // root -> doc -> word
    tree *root = newTree(S("root"));
    symbol *word = leaf(expandTree(root, S("doc")), "word");
    // root -> chapter -> doc -> word
    tree *root2 = newTree(S("root"));
    symbol *deepWord = leaf(expandTree(expandTree(root2, S("chapter")), S("doc")), "word");
    // x -> a -> a -> a (leaf)
    tree *x = newTree(S("x"));
    symbol *a3 = leaf(expandTree(expandTree(x, S("a")), S("a")), "a");
    // x -> a (leaf), x -> b (leaf)
    tree *x2 = newTree(S("x"));
    symbol *a1 = leaf(x2, "a");
    symbol *b1 = leaf(x2, "b");
    // b -> c, b without parent
    symbol *c = leaf(newTree(S("b")), "c");
    // a -> a (leaf)
    symbol *aa = leaf(newTree(S("a")), "a");

    struct Case {
        path *p;
        symbol *from;
        int ok;
    } cases[] = {
        {mk({{"word", 1, 1}}), word, 1},
        {mk({{"num", 1, 1}}), word, 0},
        {mk({{"#head", 1, 1}, {"doc", 1, 1}, {"word", 1, 1}}), word, 1},
        {mk({{"#head", 1, 1}, {"doc", 1, 1}, {"word", 1, 1}}), deepWord, 0},
        {mk({{"a", 1, 1}, {"b", 1, 1}, {"c", 1, 1}}), c, 1},
        {mk({{"word", 1, 1}, {"#tail", 1, 1}}), word, 1},
        {mk({{"doc", 1, 1}, {"#tail", 1, 1}}), word->_parent, 0},
        {mk({{"x", 1, 1}, {"a", 1, 25}}), a3, 1},
        {mk({{"x", 1, 1}, {"a", 1, 25}}), b1, 0},
        {mk({{"x", 1, 1}, {"a", 1, 2}}), a3, 0},
        {mk({{"x", 1, 1}, {"a", 0, 25}}), a1, 1},
        {mk({{"x", 1, 1}, {"a", 0, 1}}), a1, 0},
        {mk({{"y", 2, 5}, {"a", 1, 1}}), a1, 1},
        {mk({{"a", 2, 2}}), a3, 1},
        {mk({{"a", 2, 2}}), a1, 0},
        {mk({{"a", 4, 4}}), a3, 0},
        {mk({{"a", 2, 2}}), aa, 1},
        // Above the root an exact range meets no node of its name.
        {mk({{"a", 3, 3}}), aa, 0},
        {path_new(), word, 1},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++)
        EXPECT_EQ(path_match(cases[i].from, cases[i].p), cases[i].ok) << "case " << i;
    // A null node or path fails before any step is read.
    EXPECT_EQ(path_match(nullptr, mk({{"a", 1, 1}})), 0);
    EXPECT_EQ(path_match(word, nullptr), 0);
}

// A node's missing parent is no node at all, whatever a step is named (a
// missing node's name reads "unknown"): an exact range never matches past
// the root, and the walk up ends there however large the range.
TEST_F(Path, MatchNeverMatchesAMissingAncestor) {
    // Every name here reads "unknown", the same as a missing node's name, so only the tree's depth
    // can stop an exact range.
    symbol *u = leaf(newTree(S("unknown")), "unknown");  // unknown -> unknown
    struct Case {
        path *p;
        int ok;
    } cases[] = {
        {mk({{"unknown", 2, 2}}), 1},
        {mk({{"unknown", 3, 3}}), 0},
        {mk({{"unknown", INT_MAX, INT_MAX}}), 0},
        {mk({{"#head", 1, 1}, {"unknown", 2, 2}}), 1},
    };
    // With #head before unknown(2,2), the second step up leaves no node and the loop ends before
    // the "#head" step is tried, so the match holds.
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++)
        EXPECT_EQ(path_match(u, cases[i].p), cases[i].ok) << "case " << i;
}

// Each trace line ends with "\n ", so the next line starts with a blank before the result line.
// The * run shows the node reached after each step up, and once the walk passes the root the node
// reads "unknown".
TEST_F(Path, MatchTracesEachStep) {
    debug = 1;
    symbol *num = leaf(nullptr, "num");
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(path_match(num, mk({{"word", 1, 1}})), 0); }),
              "path_match entry:match num word [1,1]\n"
              " path_match = failed:match num word [1,1]\n"
              " 0\n");

    tree *x = newTree(S("x"));
    symbol *a = leaf(expandTree(x, S("a")), "a");
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(path_match(a, mk({{"x", 1, 1}, {"a", 0, 25}})), 1); }),
              "path_match entry:match a a [0,25]\n"
              " path_match * succeeded:match a a [0,25]\n"
              " path_match * succeeded:match x a [0,25]\n"
              " path_match entry:match x x [1,1]\n"
              " path_match = succeeded:match unknown x [1,1]\n"
              " 1\n");
}

// A + run moves up once without a trace and then traces each further step; a first node that does
// not bear the name fails with "[1..] failed".
TEST_F(Path, MatchTracesTheFailuresOfAnchorsAndTheRunsOfOneOrMore) {
    debug = 1;
    // root -> doc -> word
    tree *root = newTree(S("root"));
    tree *doc = expandTree(root, S("doc"));
    symbol *word = leaf(doc, "word");
    // x -> a -> a (leaf)
    symbol *a = leaf(expandTree(newTree(S("x")), S("a")), "a");
    struct Case {
        symbol *from;
        path *p;
        const char *trace;
    } cases[] = {
        {doc, mk({{"doc", 1, 1}, {"#tail", 1, 1}}),
         "path_match entry:match doc #tail [1,1]\n"
         " path_match tail failed:match doc #tail [1,1]\n"
         " 0\n"},
        {word, mk({{"#head", 1, 1}, {"word", 1, 1}}),
         "path_match entry:match word word [1,1]\n"
         " path_match = succeeded:match doc word [1,1]\n"
         " path_match entry:match doc #head [1,1]\n"
         " path_match root failed:match doc #head [1,1]\n"
         " 0\n"},
        // The first step up needs no trace; each further one is traced.
        {a, mk({{"a", 1, 25}}),
         "path_match entry:match a a [1,25]\n"
         " path_match + succeeded:match x a [1,25]\n"
         " 1\n"},
        {a, mk({{"b", 1, 25}}),
         "path_match entry:match a b [1,25]\n"
         " path_match [1..] failed:match a b [1,25]\n"
         " 0\n"},
    };
    for (auto &c : cases) EXPECT_EQ(capture_stdout([&] { path_match(c.from, c.p); }), c.trace);
}

// Walking goes downward from step start. doc(0,25) then #tail fails, because doc is an inner node.
// A 1..1 step is no range the walk handles, so it fails. A missing optional child such as
// chapter(0,25) leaves the walk where it is, while a missing required one fails. Start 1 skips the
// x step, and a start past the steps finds no element.
TEST_F(Path, WalkDescendsToALeaf) {
    // root -> doc -> word (leaf)
    tree *root = newTree(S("root"));
    tree *doc = expandTree(root, S("doc"));
    leaf(doc, "word");
    struct Case {
        path *p;
        symbol *from;
        int start;
        int ok;
    } cases[] = {
        {mk({{"doc", 0, 25}, {"word", 0, 25}, {"#tail", 1, 1}}), root, 0, 1},
        {mk({{"doc", 0, 25}, {"#tail", 1, 1}}), root, 0, 0},
        {mk({{"doc", 1, 1}, {"word", 0, 25}, {"#tail", 1, 1}}), root, 0, 0},
        {mk({{"doc", 1, 25}, {"word", 1, 25}, {"#tail", 1, 1}}), root, 0, 1},
        {mk({{"chapter", 1, 25}, {"#tail", 1, 1}}), root, 0, 0},
        {mk({{"chapter", 0, 25}, {"doc", 0, 25}, {"word", 0, 25}, {"#tail", 1, 1}}), root, 0, 1},
        {mk({{"#head", 1, 1}, {"doc", 0, 25}, {"word", 0, 25}, {"#tail", 1, 1}}), root, 0, 1},
        {mk({{"#head", 1, 1}, {"word", 0, 25}, {"#tail", 1, 1}}), doc, 0, 0},
        {mk({{"x", 1, 1}, {"doc", 0, 25}, {"word", 0, 25}, {"#tail", 1, 1}}), root, 1, 1},
        // Steps used up without a "#tail" step: no walk.
        {mk({{"doc", 0, 25}, {"word", 0, 25}}), root, 0, 0},
        {mk({{"#tail", 1, 1}}), root, 5, 0},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++)
        EXPECT_EQ(path_walk(cases[i].from, cases[i].p, cases[i].start), cases[i].ok) << "case " << i;
    EXPECT_EQ(path_walk(nullptr, mk({{"#tail", 1, 1}}), 0), 0);

    // Walk traces end each line with "\n " and print no result line.
    debug = 1;
    symbol *w = leaf(nullptr, "w");
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(path_walk(w, mk({{"#head", 1, 1}, {"#tail", 1, 1}}), 0), 1); }),
              "path_walk:match w #head [1,1]\n"
              " path_walk:match w #tail [1,1]\n ");
}

// The walk goes down through children named a: at most hb steps and at least lb. With (9,0) it
// returns at once, (0,2) stops at a2, and (4,25) needs a fourth a below a3, which does not exist.
// A missing child with lb 0 returns the start node.
TEST_F(Path, WalkChildFollowsTheFirstChildOfTheName) {
    // x -> a -> a -> a (leaf)
    tree *x = newTree(S("x"));
    tree *a1 = expandTree(x, S("a"));
    tree *a2 = expandTree(a1, S("a"));
    symbol *a3 = leaf(a2, "a");
    EXPECT_EQ(path_walk_child(x, S("a"), 0, 25), a3);
    EXPECT_EQ(path_walk_child(x, S("a"), 0, 2), a2);
    EXPECT_EQ(path_walk_child(x, S("a"), 9, 0), x);
    EXPECT_EQ(path_walk_child(x, S("a"), 3, 25), a3);
    EXPECT_EQ(path_walk_child(x, S("a"), 4, 25), nullptr);
    EXPECT_EQ(path_walk_child(x, S("b"), 0, 25), x);

    // Only the first child of the name is tried.
    tree *r = newTree(S("r"));
    tree *first = expandTree(r, S("d"));
    expandTree(expandTree(r, S("d")), S("d"));
    EXPECT_EQ(path_walk_child(r, S("d"), 0, 25), first);
    EXPECT_EQ(path_walk_child(r, S("d"), 2, 25), nullptr);

    // Bounds at the ends of int: a lower bound at or below 0 asks for no
    // step, a negative upper bound sets no limit; counting down from them
    // overflows nothing.
    EXPECT_EQ(path_walk_child(x, S("a"), INT_MIN, 25), a3);
    EXPECT_EQ(path_walk_child(x, S("a"), INT_MIN, INT_MIN), a3);
    EXPECT_EQ(path_walk_child(x, S("a"), 0, INT_MIN), a3);
    EXPECT_EQ(path_walk_child(x, S("a"), INT_MAX, INT_MAX), nullptr);
}

// The chain is a million nodes deep, as the test uses it: nodes[0] is r and nodes[depth] is the
// deepest a. Each call climbs or descends the whole chain, so matching and walking must loop, not
// recurse; the match climbs every a up to r and then finds r parentless for "#head".
TEST_F(Path, MatchAndWalkSurviveAMillionLevels) {
    // r -> a -> a -> ... -> a (leaf)
    const int depth = 1000000;
    SymbolChain c(depth, "r", "a");
    EXPECT_EQ(path_walk_child(&c.nodes[0], S("a"), 0, INT_MAX), &c.nodes[depth]);
    EXPECT_EQ(path_walk(&c.nodes[0], mk({{"a", 0, INT_MAX}, {"#tail", 1, 1}}), 0), 1);
    EXPECT_EQ(path_match(&c.nodes[depth], mk({{"#head", 1, 1}, {"r", 1, 1}, {"a", 1, INT_MAX}})), 1);
}

}  // namespace
