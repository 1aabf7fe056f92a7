// The parse tree as a Graphviz graph, so that a parse can be looked at.
#include "dot.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Length of the well-formed UTF-8 sequence at s (at most n bytes), 0 if none.
size_t utf8_length(const unsigned char *s, size_t n) {
    size_t len = s[0] >= 0xF0 && s[0] <= 0xF4 ? 4 : s[0] >= 0xE0 ? 3 : s[0] >= 0xC2 && s[0] < 0xE0 ? 2 : 0;
    if (len == 0 || len > n) return 0;
    for (size_t i = 1; i < len; i++)
        if ((s[i] & 0xC0) != 0x80) return 0;
    if (len == 3 && s[0] == 0xE0 && s[1] < 0xA0) return 0;  // overlong
    if (len == 3 && s[0] == 0xED && s[1] >= 0xA0) return 0;  // surrogate
    if (len == 4 && s[0] == 0xF0 && s[1] < 0x90) return 0;  // overlong
    if (len == 4 && s[0] == 0xF4 && s[1] >= 0x90) return 0;  // past U+10FFFF
    return len;
}

// Text inside a DOT double-quoted label: a double quote and a backslash get
// a backslash; a line end becomes the label's line break \n; other control
// bytes and bytes that are not UTF-8 are shown as \\xHH (the backslash
// itself escaped, so the picture shows \xHH).
std::string label_text(const char *s) {
    std::string r;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(s ? s : "unknown");
    size_t n = std::char_traits<char>::length(reinterpret_cast<const char *>(p));
    for (size_t i = 0; i < n;) {
        unsigned char c = p[i];
        if (c == '"' || c == '\\') {
            r += '\\';
            r += (char) c;
        } else if (c == '\n') {
            r += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            char buf[8];
            snprintf(buf, sizeof buf, "\\\\x%02X", c);
            r += buf;
        } else if (c >= 0x80) {
            size_t len = utf8_length(p + i, n - i);
            if (len == 0) {
                char buf[8];
                snprintf(buf, sizeof buf, "\\\\x%02X", c);
                r += buf;
                i++;
                continue;
            }
            r.append(reinterpret_cast<const char *>(p + i), len);
            i += len;
            continue;
        } else {
            r += (char) c;
        }
        i++;
    }
    return r;
}

int child_count(const tree *t) { return t->_token == NONTERM && t->_childs ? t->_childs->_next : 0; }

}  // namespace

// digraph parse {
//   ordering=out;
//   node [fontname="Helvetica"];
//   n0 [shape=box, label="root"];
//   n1 [shape=box, label="doc"];
//   n0 -> n1;
//   n2 [shape=ellipse, label="word\n\"a\""];
//   n1 -> n2;
// }
void write_dot(FILE *o, tree *t) {
    fputs("digraph parse {\n\tordering=out;\n\tnode [fontname=\"Helvetica\"];\n", o);
    // Preorder with an explicit stack of (node, number of its parent).
    std::vector<std::pair<tree *, long>> stack;
    if (t) stack.emplace_back(t, -1);
    long next = 0;
    while (!stack.empty()) {
        auto [n, parent] = stack.back();
        stack.pop_back();
        long id = next++;
        if (n->_token == NONTERM)
            fprintf(o, "\tn%ld [shape=box, label=\"%s\"];\n", id, label_text(n->_name).c_str());
        else
            fprintf(o, "\tn%ld [shape=ellipse, label=\"%s\\n\\\"%s\\\"\"];\n", id, label_text(n->_name).c_str(),
                    label_text(n->_value).c_str());
        if (parent >= 0) fprintf(o, "\tn%ld -> n%ld;\n", parent, id);
        for (int i = child_count(n) - 1; i >= 0; i--) {
            tree *c = reinterpret_cast<tree *>(n->_childs->_l[i]);
            if (c) stack.emplace_back(c, id);
        }
    }
    fputs("}\n", o);
}
