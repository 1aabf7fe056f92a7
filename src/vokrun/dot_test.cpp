/*
 * Checks write_dot by writing into a memory stream and comparing the text. The tests cover
 * preorder numbering with parent-to-child edges, boxes for rules and ellipses for leaves, escaping
 * of leaf values inside labels, a chain 300000 rules deep, and the graph written for no tree.
 */
#include "dot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// open_memstream grows buf as write_dot writes. buf and n are read only after fclose has flushed
// them, and buf is then freed here.
std::string dot_of(tree *t) {
    char *buf = nullptr;
    size_t n = 0;
    FILE *o = open_memstream(&buf, &n);
    write_dot(o, t);
    fclose(o);
    std::string r(buf, n);
    free(buf);
    return r;
}

// An ATOM child of parent, so write_dot draws it as an ellipse.
symbol *leaf(tree *parent, const char *name, const char *value) {
    symbol *s = new_sym(ATOM, const_cast<str>(name), const_cast<str>(value));
    new_child(parent, s);
    return s;
}

TEST(Dot, RuleNodesAsBoxesLeavesWithValuesInOrder) {
    tree *root = newTree(const_cast<str>("root"));
    tree *doc = expandTree(root, const_cast<str>("doc"));
    leaf(doc, "word", "a");
    tree *body = expandTree(doc, const_cast<str>("body"));
    leaf(body, "word", "b");
    leaf(doc, "year", "1999");
    // Numbering is preorder: a child and its subtree come before later siblings, so body's leaf is
    // n4 and year, doc's last child, is n5.
    EXPECT_EQ(
        "digraph parse {\n"
        "\tordering=out;\n"
        "\tnode [fontname=\"Helvetica\"];\n"
        "\tn0 [shape=box, label=\"root\"];\n"
        "\tn1 [shape=box, label=\"doc\"];\n"
        "\tn0 -> n1;\n"
        "\tn2 [shape=ellipse, label=\"word\\n\\\"a\\\"\"];\n"
        "\tn1 -> n2;\n"
        "\tn3 [shape=box, label=\"body\"];\n"
        "\tn1 -> n3;\n"
        "\tn4 [shape=ellipse, label=\"word\\n\\\"b\\\"\"];\n"
        "\tn3 -> n4;\n"
        "\tn5 [shape=ellipse, label=\"year\\n\\\"1999\\\"\"];\n"
        "\tn1 -> n5;\n"
        "}\n",
        dot_of(root));
}

TEST(Dot, ValuesEscapedForTheLabel) {
    struct Case {
        const char *value, *label;
    } cases[] = {
        {"say \"hi\"", "say \\\"hi\\\""},
        {"a\\b", "a\\\\b"},
        {"two\nlines", "two\\nlines"},
        {"tab\there", "tab\\\\x09here"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},     // UTF-8 kept
        {"bad\xff\xc3", "bad\\\\xFF\\\\xC3"},  // not UTF-8: shown as bytes
        {"", ""},
    };
    for (const Case &c : cases) {
        tree *root = newTree(const_cast<str>("root"));
        leaf(root, "w", c.value);
        // The one leaf is always n1 under root n0. A tab shows as \\x09, and bytes that are not
        // UTF-8 are shown one by one.
        std::string want = std::string("\tn1 [shape=ellipse, label=\"w\\n\\\"") + c.label + "\\\"\"];\n";
        EXPECT_NE(std::string::npos, dot_of(root).find(want)) << c.label << "\n" << dot_of(root);
    }
}

TEST(Dot, DeepTreeWrittenWithoutRecursion) {
    tree *root = newTree(const_cast<str>("root"));
    tree *t = root;
    const int depth = 300000;
    for (int i = 0; i < depth; i++) t = expandTree(t, const_cast<str>("r"));
    std::string d = dot_of(root);
    // The edge into n300000, the 300001st node, shows every level was written.
    EXPECT_NE(std::string::npos, d.find("\tn299999 -> n300000;\n"));
}

TEST(Dot, NoTreeGivesAnEmptyGraph) {
    EXPECT_EQ("digraph parse {\n\tordering=out;\n\tnode [fontname=\"Helvetica\"];\n}\n", dot_of(nullptr));
}

}  // namespace
