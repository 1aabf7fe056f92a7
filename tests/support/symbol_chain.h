// A chain of rule nodes for tests of deep trees: nodes[0] is the top,
// nodes[depth] a leaf, and every other node has the next one as its only
// child.  The child lists are made by hand rather than with the list
// module's 25-slot lists, so that a million levels stay small.
#pragma once
#include <vok.h>

#include <vector>

struct SymbolChain {
    std::vector<symbol> nodes;
    std::vector<list> lists;
    std::vector<str> slots;

    // `top` names the top node, `below` every node under it.
    SymbolChain(int depth, const char *top, const char *below)
        : nodes(depth + 1), lists(depth), slots(depth) {
        for (int i = 0; i <= depth; i++) {
            symbol &n = nodes[i];
            n = symbol{};
            n._name = const_cast<str>(i ? below : top);
            n._value = const_cast<str>("");
            n._token = i < depth ? NONTERM : ATOM;
            n._parent = i ? &nodes[i - 1] : nullptr;
            if (i < depth) {
                slots[i] = reinterpret_cast<str>(&nodes[i + 1]);
                lists[i] = list{&slots[i], 1, 1};
                n._childs = &lists[i];
            }
        }
    }
};
