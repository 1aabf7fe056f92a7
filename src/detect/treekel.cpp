// The KEL writer: loads a finished parse tree into the kernel's edge
// tables, one two-column table per grammar edge (see vokdetect.h).
#include "vokdetect.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

int childCount(const tree *t) { return t && t->_childs ? t->_childs->_next : 0; }

tree *childAt(const tree *t, int i) { return reinterpret_cast<tree *>(t->_childs->_l[i]); }

const char *nameOf(const symbol *s) { return s && s->_name ? s->_name : "unknown"; }

bool inner(const tree *t) { return t && t->_token == NONTERM; }

// A value as a KEL string literal body: quotes and backslashes escaped.
std::string quoted(const char *v) {
    std::string q;
    for (const char *c = v ? v : ""; *c; c++) {
        if (*c == '"' || *c == '\\') q += '\\';
        q += *c;
    }
    return q;
}

// The inner nodes of the tree in preorder, without recursion: parse trees
// follow the input and can be arbitrarily deep.
std::vector<tree *> preorder(tree *t) {
    std::vector<tree *> order, stack{t};
    while (!stack.empty()) {
        tree *n = stack.back();
        stack.pop_back();
        order.push_back(n);
        for (int i = childCount(n) - 1; i >= 0; i--)
            if (inner(childAt(n, i))) stack.push_back(childAt(n, i));
    }
    return order;
}

}  // namespace

extern "C" {

void writeTreeKel(FILE *o, tree *t) {
    if (!o || !t) return;
    std::vector<tree *> order = preorder(t);
    std::unordered_map<const tree *, int> oid;
    for (size_t i = 0; i < order.size(); i++) oid[order[i]] = static_cast<int>(i);
    std::set<std::string> made;
    for (tree *p : order) {
        if (p == t) continue;
        for (int i = 0; i < childCount(p); i++) {
            tree *c = childAt(p, i);
            if (!c) continue;
            std::string table = std::string(nameOf(p)) + "_" + nameOf(c);
            bool node = inner(c);
            if (made.insert(table).second)
                fprintf(o, "%s := new(oid, %s);\n", table.c_str(), node ? "oid" : "str");
            if (node)
                fprintf(o, "insert(%s, oid(%d), oid(%d));\n", table.c_str(), oid[p], oid[c]);
            else
                fprintf(o, "insert(%s, oid(%d), str(\"%s\"));\n", table.c_str(), oid[p],
                        quoted(c->_value).c_str());
        }
    }
}

}  // extern "C"
