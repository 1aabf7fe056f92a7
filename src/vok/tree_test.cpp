// The parse tree of generated parsers: building, pruning, descents, printing.
#include <gtest/gtest.h>
#include <vok.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "symbol_chain.h"
#include "test_support.h"

namespace {

// Each test starts and ends with no trace bits and zero indentation, so no test's settings reach
// the next.
class Tree : public ::testing::Test {
  protected:
    void SetUp() override {
        debug = 0;
        indent = 0;
    }
    void TearDown() override {
        debug = 0;
        indent = 0;
    }
};

str S(const char *s) { return const_cast<str>(s); }

// An ATOM is not a tree node: descents stop at it and print_tree shows its value instead of
// children.
symbol *leaf(const char *name, const char *value) { return new_sym(ATOM, S(name), S(value)); }

tree *child(tree *t, int i) { return reinterpret_cast<tree *>(list_at(t->_childs, i)); }

// Names of t's children, space-separated in list order, used to check order after insertions and
// removals.
std::string names(tree *t) {
    std::string s;
    for (int i = 0; i < list_count(t->_childs); i++) s += (i ? " " : "") + std::string(child(t, i)->_name);
    return s;
}

std::string print(tree *t) {
    return capture_stream([&](FILE *o) { print_tree(o, t); });
}

TEST_F(Tree, NewAndExpandedNodesAreRuleNodes) {
    char name[] = "doc";
    tree *root = newTree(name);
    // Changing the buffer after newTree shows the node kept its own copy of the name.
    name[0] = 'x';
    EXPECT_STREQ(root->_name, "doc");
    EXPECT_EQ(root->_token, NONTERM);
    // No value was given, yet the node's value reads as empty text.
    EXPECT_STREQ(root->_value, "");
    EXPECT_EQ(root->_parent, nullptr);
    EXPECT_EQ(root->_childs, nullptr);

    tree *a = expandTree(root, S("a"));
    tree *b = expandTree(root, S("b"));
    EXPECT_EQ(a->_token, NONTERM);
    EXPECT_EQ(b->_parent, root);
    EXPECT_EQ(names(root), "a b");
}

TEST_F(Tree, OnlyNewTreeIsTracedUnderTheTreeBit) {
    debug = 2;
    tree *root = nullptr;
    EXPECT_EQ(capture_stdout([&] { root = newTree(S("doc")); }), "newTree: doc\n");
    // expandTree makes its node through new_sym directly, so the tree bit traces only newTree.
    EXPECT_EQ(capture_stdout([&] { expandTree(root, S("a")); }), "");
    debug = 1;
    EXPECT_EQ(capture_stdout([] { newTree(S("doc")); }), "");
}

TEST_F(Tree, NewChildLinksBothWays) {
    tree *root = newTree(S("doc"));
    symbol *w = leaf("word", "a");
    new_child(root, w);
    ASSERT_NE(root->_childs, nullptr);
    EXPECT_EQ(child(root, 0), w);
    EXPECT_EQ(w->_parent, root);
}

TEST_F(Tree, ContractRemovesOneChildKeepingTheOrder) {
    tree *root = newTree(S("doc"));
    tree *a = expandTree(root, S("a"));
    expandTree(root, S("b"));
    expandTree(root, S("c"));
    tree *stranger = newTree(S("x"));
    // A node that is not a child leaves the list as it was; contractTree returns null in every
    // case.
    EXPECT_EQ(contractTree(root, stranger), nullptr);
    EXPECT_EQ(names(root), "a b c");
    // Removing the middle child shifts c down, keeping the order a c.
    EXPECT_EQ(contractTree(root, child(root, 1)), nullptr);
    EXPECT_EQ(names(root), "a c");
    EXPECT_EQ(contractTree(nullptr, a), nullptr);
    EXPECT_EQ(contractTree(root, nullptr), nullptr);
    EXPECT_EQ(names(root), "a c");

    tree *single = newTree(S("s"));
    tree *only = expandTree(single, S("only"));
    contractTree(single, only);
    // Removing the only child leaves an empty list, not a null pointer.
    ASSERT_NE(single->_childs, nullptr);
    EXPECT_EQ(list_count(single->_childs), 0);
}

TEST_F(Tree, DelChildsForgetsTheChildListAndTracesOnlyWhenThereIsOne) {
    debug = 2;
    tree *bare = newTree(S("bare"));
    EXPECT_EQ(capture_stdout([&] { del_childs(bare); }), "");
    EXPECT_EQ(capture_stdout([] { del_childs(nullptr); }), "");

    tree *root = newTree(S("doc"));
    tree *a = expandTree(root, S("a"));
    // del_childs only drops the child-list pointer, tracing when there was a list to drop.
    EXPECT_EQ(capture_stdout([&] { del_childs(root); }), "new-tree: doc\n");
    EXPECT_EQ(root->_childs, nullptr);
    EXPECT_STREQ(a->_name, "a");  // the children themselves live on

    // A child list emptied by contractTree is still a child list.
    tree *e = newTree(S("e"));
    contractTree(e, expandTree(e, S("gone")));
    // An emptied list is still a list, so this call traces and then drops it.
    EXPECT_EQ(capture_stdout([&] { del_childs(e); }), "new-tree: e\n");
    EXPECT_EQ(e->_childs, nullptr);
}

TEST_F(Tree, BottomsFollowLastOrFirstChildren) {
    // root -> (a -> (a1, a2), b -> (b1))
    tree *root = newTree(S("root"));
    tree *a = expandTree(root, S("a"));
    tree *b = expandTree(root, S("b"));
    tree *a1 = expandTree(a, S("a1"));
    expandTree(a, S("a2"));
    symbol *b1 = leaf("b1", "v");
    new_child(b, b1);

    debug = 2;
    // Each inner node left is traced: root, then its last child b, ending at the leaf b1, which is
    // not traced.
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(rBottom(root), b1); }), "rBottom root\nrBottom b\n");
    // root, then a, ending at a1: a rule node with no children, so it is not traced.
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(lBottom(root), a1); }), "lBottom root\nlBottom a\n");
    debug = 0;

    // A leaf stops the descent even with a child list of its own.
    new_child(b1, newTree(S("below")));
    // b1 is an ATOM, so its own child list is never followed.
    EXPECT_EQ(rBottom(b1), b1);
    EXPECT_EQ(lBottom(b), b1);
    // A rule node whose child list has become empty is a bottom.
    tree *e = newTree(S("e"));
    contractTree(e, expandTree(e, S("gone")));
    EXPECT_EQ(rBottom(e), e);
    EXPECT_EQ(lBottom(nullptr), nullptr);
    EXPECT_EQ(rBottom(nullptr), nullptr);

    // A missing last child is where the right descent ends: no node.
    tree *gap = newTree(S("gap"));
    new_child(gap, leaf("w", "v"));
    // A null last child: rBottom steps into it and returns null, while lBottom takes the first
    // child.
    list_append(gap->_childs, nullptr);
    debug = 2;
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(rBottom(gap), nullptr); }), "rBottom gap\n");
    EXPECT_EQ(lBottom(gap), child(gap, 0));
}

TEST_F(Tree, TreeNodeKinds) {
    for (int kind = UNKNOWN; kind <= TYPE_BAT; kind++) {
        symbol *s = new_sym(kind, S("n"), nullptr);
        // The test assumes DETECTOR through OPERATOR are consecutive kinds, matching the list in
        // treeNode.
        bool inner = kind == GRAMMAR || kind == NONTERM || (kind >= DETECTOR && kind <= OPERATOR);
        EXPECT_EQ(treeNode(s), inner ? 1 : 0) << "kind " << kind;
    }
    EXPECT_EQ(treeNode(nullptr), 0);
}

TEST_F(Tree, PrintShowsRuleNodesWithTheirChildrenTwoBlanksDeeperEachLevel) {
    tree *root = newTree(S("root"));
    tree *doc = expandTree(root, S("doc"));
    new_child(doc, leaf("word", "a"));
    new_child(doc, leaf("word", "b"));
    // print_tree adds 2 before each node, so even the root starts with 2 blanks.
    EXPECT_EQ(print(root),
              "  root()\n"
              "    doc()\n"
              "      word(\"a\")\n"
              "      word(\"b\")\n");
    EXPECT_EQ(indent, 0);

    indent = 3;
    // Starting from 3, doc gets 5 blanks and its children 7; indent is back to 3 afterwards.
    EXPECT_EQ(print(doc),
              "     doc()\n"
              "       word(\"a\")\n"
              "       word(\"b\")\n");
    EXPECT_EQ(indent, 3);
    indent = 0;

    EXPECT_EQ(print(leaf("word", "")), "  word(\"\")\n");
    // Only rule nodes show children.
    symbol *det = new_sym(DETECTOR, S("det"), S("v"));
    new_child(det, leaf("word", "a"));
    // DETECTOR is a tree node but not NONTERM, so it prints with its value and its child is
    // skipped.
    EXPECT_EQ(print(det), "  det(\"v\")\n");
    EXPECT_EQ(print(nullptr), "");
}

TEST_F(Tree, DescentsAndPrintingSurviveAMillionLevels) {
    const int depth = 1000000;
    SymbolChain c(depth, "n", "n");
    // A recursive descent a million levels deep could exhaust the call stack; both loops reach the
    // last node.
    EXPECT_EQ(rBottom(&c.nodes[0]), &c.nodes[depth]);
    EXPECT_EQ(lBottom(&c.nodes[0]), &c.nodes[depth]);

    // With a deeply negative indentation no blanks are written, so the
    // output stays small: one line per node.
    indent = -3 * depth;
    std::string expected;
    // The deepest indent is -3000000 + 2 * 1000001 = -999998, still negative, so no blanks are
    // written; the last node prints with an empty value.
    for (int i = 0; i < depth; i++) expected += "n()\n";
    expected += "n(\"\")\n";
    // EXPECT_TRUE keeps a failure from printing two multi-megabyte strings.
    EXPECT_TRUE(print(&c.nodes[0]) == expected);
    EXPECT_EQ(indent, -3 * depth);
}

}  // namespace
