// The parse tree of a generated parser: symbols used as nodes (NONTERM for
// rule nodes, ATOM for consumed tokens), linked through _childs and _parent.
//
// Trees follow the input, so they can be arbitrarily deep: the descents and
// the printer loop instead of recursing.
#include <vok.h>

#include "vok_support.h"

#include <cstdio>
#include <cstdlib>

namespace {

int child_count(const tree *t) { return t && t->_childs ? t->_childs->_next : 0; }

tree *child_at(const tree *t, int i) { return reinterpret_cast<tree *>(t->_childs->_l[i]); }

// Follows the first (or last) child while the current node is a tree node
// with children, tracing each step under debug bit 2.  A null child ends the
// descent with null, as there is no node to stop at.
tree *descend(tree *t, bool last, const char *label) {
    while (t && treeNode(t) && child_count(t) > 0) {
        if (debug & 2) printf("%s %s\n", label, name_or_unknown(t));
        t = child_at(t, last ? child_count(t) - 1 : 0);
    }
    return t;
}

}  // namespace

extern "C" {

tree *newTree(str name) {
    tree *t = new_sym(NONTERM, name, 0);
    if (debug & 2) printf("newTree: %s\n", t->_name);
    return t;
}

tree *expandTree(tree *t, str name) {
    tree *node = new_sym(NONTERM, name, 0);
    new_child(t, node);
    return node;
}

tree *contractTree(tree *t, tree *r) {
    if (!t || !r || !t->_childs) return 0;
    list *c = t->_childs;
    for (int i = 0; i < c->_next; i++) {
        if (reinterpret_cast<tree *>(c->_l[i]) == r) {
            list_delete(c, i);
            break;
        }
    }
    return 0;
}

void new_child(tree *t, symbol *s) {
    if (!t || !s) return;
    if (!t->_childs) t->_childs = new_list();
    list_append(t->_childs, reinterpret_cast<str>(s));
    s->_parent = t;
}

void del_childs(tree *t) {
    if (!t || !t->_childs) return;
    if (debug & 2) printf("new-tree: %s\n", name_or_unknown(t));
    t->_childs = 0;
}

tree *rBottom(tree *t) { return descend(t, true, "rBottom"); }

tree *lBottom(tree *t) { return descend(t, false, "lBottom"); }

int treeNode(tree *t) {
    if (!t) return 0;
    switch (t->_token) {
    case GRAMMAR:
    case NONTERM:
    case DETECTOR:
    case WHITEBOX:
    case QUERY:
    case PARAM:
    case PATH:
    case OPERATOR:
        return 1;
    default:
        return 0;
    }
}

// Each node stands two blanks deeper than its parent; only NONTERM nodes
// show their children.  An explicit stack of (node, next child) replaces the
// recursion; `indent` follows the depth exactly as a recursive walk would
// leave it, and is back to its old value at the end.
void print_tree(FILE *o, tree *t) {
    if (!o || !t) return;
    struct Frame {
        tree *node;
        int next;
    };
    int cap = 64, top = 0;
    Frame *stack = static_cast<Frame *>(checked_malloc(sizeof(Frame) * cap));
    tree *enter = t;
    for (;;) {
        if (enter) {
            indent += 2;
            indentation(o, indent);
            if (enter->_token == NONTERM) {
                fprintf(o, "%s()\n", name_or_unknown(enter));
                if (top == cap) {
                    stack = static_cast<Frame *>(checked_realloc(stack, sizeof(Frame) * cap * 2));
                    cap *= 2;
                }
                stack[top++] = Frame{enter, 0};
            } else {
                fprintf(o, "%s(\"%s\")\n", name_or_unknown(enter), enter->_value ? enter->_value : "");
                indent -= 2;
            }
            enter = 0;
        }
        if (top == 0) break;
        Frame &f = stack[top - 1];
        if (f.next < child_count(f.node)) {
            enter = child_at(f.node, f.next++);
        } else {
            indent -= 2;
            top--;
        }
    }
    // Only an allocation failure leaves frames open: restore the depth.
    indent -= 2 * top;
    free(stack);
}

}  // extern "C"
