// The reference detector library on hand-built parse trees: cursors and
// their leftward walk, and the KEL statements written for a tree.
#include <vokdetect.h>

#include "test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

str s(const char *t) { return const_cast<str>(t); }

tree *leaf(tree *parent, const char *name, const char *value) {
    symbol *l = new_sym(ATOM, s(name), s(value));
    new_child(parent, l);
    return l;
}

int rightMove() { return 1; }

TEST(Cursor, IsAnchoredAtTheNodeWithItsNameAndMove) {
    EXPECT_TRUE(newCursor(nullptr, leftMove, s("x")) == FAILED);

    tree *root = newTree(s("root"));
    tree *doc = expandTree(root, s("doc"));
    leaf(doc, "word", "a");
    leaf(doc, "word", "b");
    char name[] = "x";
    cursor *c = newCursor(doc, leftMove, name);
    ASSERT_TRUE(c != FAILED);
    name[0] = 'y';  // the cursor keeps its own copy
    EXPECT_EQ(c->_top, root);
    EXPECT_EQ(c->_anchor, doc);
    EXPECT_STREQ(c->_px, "x");
    ASSERT_EQ(path_length(c->_path), 1);
    EXPECT_STREQ(path_name(c->_path, 0), "x");
    EXPECT_EQ(path_element(c->_path, 0)->_lbnd, 1);
    EXPECT_EQ(path_element(c->_path, 0)->_hbnd, 1);
    EXPECT_EQ(c->idx, 2);
    EXPECT_EQ(c->_move, leftMove);
    EXPECT_EQ(leftMove(), -1);

    EXPECT_STREQ(newCursor(doc, leftMove, nullptr)->_px, "var");
}

TEST(Cursor, StepsLeftOverTheChildrenBuiltBeforeIt) {
    tree *doc = newTree(s("doc"));
    tree *a = leaf(doc, "word", "a");
    tree *title = expandTree(doc, s("title"));
    cursor *c = newCursor(doc, leftMove, s("x"));
    leaf(doc, "word", "later");  // built after the cursor: not passed
    EXPECT_EQ(cursorStep(c), title);
    EXPECT_EQ(cursorStep(c), a);
    EXPECT_EQ(cursorStep(c), nullptr);
    EXPECT_EQ(cursorStep(c), nullptr);

    // At a node without children a leftward cursor has nothing to pass.
    EXPECT_EQ(cursorStep(newCursor(newTree(s("empty")), leftMove, s("x"))), nullptr);
    // Another move function walks the other way, from the cursor's place.
    cursor *r = newCursor(doc, rightMove, s("x"));
    EXPECT_EQ(cursorStep(r), nullptr);
    r->idx = 0;
    EXPECT_EQ(cursorStep(r), title);
}

// A move function that returns the steps of a script, one per call.
std::vector<int> script;
size_t scriptAt = 0;
int scriptedMove() { return script[scriptAt++]; }

// However far a move goes (the extremes of int included, where the sum
// with the position would overflow), a cursor that leaves the children has
// ended its walk: no later move brings it back.
TEST(Cursor, AMoveOutsideTheChildrenEndsTheWalk) {
    tree *doc = newTree(s("doc"));
    tree *a = leaf(doc, "word", "a");
    tree *b = leaf(doc, "word", "b");
    struct Case {
        std::vector<int> steps;
        std::vector<tree *> seen;
    } cases[] = {
        {{-1, -1, -1, 1, 1}, {b, a, nullptr, nullptr, nullptr}},
        {{-2, 5, -4}, {a, nullptr, nullptr}},
        {{INT_MAX, -1}, {nullptr, nullptr}},
        {{INT_MIN, 1}, {nullptr, nullptr}},
        {{-2, INT_MIN, INT_MAX}, {a, nullptr, nullptr}},
        {{-3, INT_MIN, INT_MAX, 1}, {nullptr, nullptr, nullptr, nullptr}},
        {{-1, INT_MAX, INT_MIN}, {b, nullptr, nullptr}},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        script = cases[i].steps;
        scriptAt = 0;
        cursor *c = newCursor(doc, scriptedMove, s("x"));
        for (size_t k = 0; k < cases[i].seen.size(); k++)
            EXPECT_EQ(cursorStep(c), cases[i].seen[k]) << "case " << i << " step " << k;
    }
}

TEST(TreeKel, OneTablePerEdgeWithParentAndChildRows) {
    tree *root = newTree(s("root"));
    tree *doc1 = expandTree(root, s("doc"));
    leaf(doc1, "title", "T\"x");
    tree *body = expandTree(doc1, s("body"));
    leaf(body, "para", "p1");
    leaf(body, "para", "back\\slash");
    tree *doc2 = expandTree(root, s("doc"));
    leaf(doc2, "title", "U");
    leaf(root, "word", "top");  // an edge of the root: not written

    std::string want =
        "doc_title := new(oid, str);\n"
        "insert(doc_title, oid(1), str(\"T\\\"x\"));\n"
        "doc_body := new(oid, oid);\n"
        "insert(doc_body, oid(1), oid(2));\n"
        "body_para := new(oid, str);\n"
        "insert(body_para, oid(2), str(\"p1\"));\n"
        "insert(body_para, oid(2), str(\"back\\\\slash\"));\n"
        "insert(doc_title, oid(3), str(\"U\"));\n";
    EXPECT_EQ(capture_stdout([&] { writeTreeKel(stdout, root); }), want);
    EXPECT_EQ(capture_stdout([&] { generateKel(stdout, root); }), want);
    EXPECT_EQ(capture_stdout([&] {
                  writeTreeKel(stdout, nullptr);
                  writeTreeKel(nullptr, root);
              }),
              "");
}

TEST(TreeKel, HandlesAnyDepth) {
    const int depth = 200000;
    tree *root = newTree(s("root"));
    tree *n = root;
    for (int i = 0; i < depth; i++) n = expandTree(n, s("a"));
    leaf(n, "w", "end");
    std::string out = capture_stdout([&] { writeTreeKel(stdout, root); });
    std::string first = "a_a := new(oid, oid);\ninsert(a_a, oid(1), oid(2));\n";
    std::string last = "a_w := new(oid, str);\ninsert(a_w, oid(" + std::to_string(depth) +
                       "), str(\"end\"));\n";
    ASSERT_GE(out.size(), first.size() + last.size());
    EXPECT_EQ(out.substr(0, first.size()), first);
    EXPECT_EQ(out.substr(out.size() - last.size()), last);
}

}  // namespace
