// Fuzz target for the runtime: each input is decoded into a sequence of
// calls on lists, symbols, token pools, parse trees, paths, cursors, the
// trace stack and the KEL statement table, with hostile arguments (empty
// and 100,000-character names, extreme bounds and indices, deep chains,
// large pools).  Everything the calls build is freed at the end of each
// input, so LeakSanitizer reports only what the runtime itself loses.
//
// The calls stay within each routine's contract (no null list where one
// must exist, no index symbolAt refuses, no KEL base name over 90
// characters, no cycle in a tree): those end the process by design.
#include <fgc.h>
#include <vokdetect.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <unordered_set>
#include <vector>

#include "kel.h"
#include "trace.h"

namespace {

FILE *sink = nullptr;  // /dev/null, for everything the calls print

const std::string &longName() {
    static const std::string s(100000, 'n');
    return s;
}

// What the input built, for the release at its end.
struct Heap {
    std::vector<list *> pools;          // pools and lists the calls work on
    std::vector<tree *> nodes;          // tree nodes (roots and inner nodes)
    std::vector<symbol *> loose;        // symbols in no tree: tokens, made ones
    std::vector<path *> paths;
    std::vector<cursor *> cursors;
    std::unordered_set<list *> lists;   // every list to release, once
    std::unordered_set<symbol *> syms;  // every symbol to release, once

    void keepList(list *l) {
        if (l) lists.insert(l);
    }
    void keepSym(symbol *s) {
        if (s) syms.insert(s);
    }
    // A node's child list and children, at the time of a call that may
    // drop them (del_childs, contractTree), are still released at the end.
    void keepChildren(tree *t) {
        if (!t || !t->_childs) return;
        keepList(t->_childs);
        for (int i = 0; i < t->_childs->_next; i++)
            keepSym(reinterpret_cast<symbol *>(t->_childs->_l[i]));
    }
    void releasePath(path *p) {
        if (!p) return;
        for (int i = 0; i < p->_next; i++) keepSym(reinterpret_cast<symbol *>(p->_l[i]));
        keepList(p);
    }
    void releaseAll() {
        for (tree *t : nodes) {
            keepSym(t);
            keepChildren(t);
        }
        for (symbol *s : loose) keepSym(s);
        for (list *l : pools) keepList(l);
        for (path *p : paths) releasePath(p);
        for (cursor *c : cursors) {
            releasePath(c->_path);
            free(c->_px);
            free(c);
        }
        // Children found under the nodes, leaves among them.
        std::vector<symbol *> more(syms.begin(), syms.end());
        while (!more.empty()) {
            symbol *s = more.back();
            more.pop_back();
            if (!s->_childs) continue;
            if (lists.insert(s->_childs).second)
                for (int i = 0; i < s->_childs->_next; i++) {
                    symbol *c = reinterpret_cast<symbol *>(s->_childs->_l[i]);
                    if (c && syms.insert(c).second) more.push_back(c);
                }
        }
        for (symbol *s : syms) sym_destroy(s);
        for (list *l : lists) list_destroy(l);
    }
};

class Run {
public:
    Run(const uint8_t *data, size_t size) : in_(data, size) {}

    void go() {
        pools().push_back(new_list());
        node(newTree(const_cast<str>("root")));
        for (int steps = 0; steps < 300 && in_.remaining_bytes() > 0; steps++) step();
        heap_.releaseAll();
        kel_reset();
        vok_trace_reset();
        debug = 0;
    }

private:
    FuzzedDataProvider in_;
    Heap heap_;
    // Tokens, nodes and list elements an input may still make: large
    // pools and deep chains, but not without end.
    long budget_ = 150000;
    int spend(int n) {
        if (n > budget_) n = static_cast<int>(budget_);
        budget_ -= n;
        return n;
    }
    // How many of `want` things holding copies of a and b may be made: a
    // long name counts once per thousand characters.
    int spendEach(int want, const char *a, const char *b) {
        long each = 1 + static_cast<long>((strlen(a) + strlen(b)) / 1024);
        return static_cast<int>(spend(static_cast<int>(std::min<long>(want * each, INT_MAX))) / each);
    }
    std::deque<std::string> texts_;  // keeps the names handed out alive

    std::vector<list *> &pools() { return heap_.pools; }

    // A count: mostly up to `small`, now and then up to `large`.
    int count(int small, int large) {
        return in_.ConsumeIntegralInRange(0, 31) == 0 ? in_.ConsumeIntegralInRange(1, large)
                                                      : in_.ConsumeIntegralInRange(1, small);
    }
    int bound() {
        static const int edge[] = {0, 1, 2, 3, 25, 26, -1, INT_MAX, INT_MIN, INT_MAX - 1, 100000};
        if (in_.ConsumeBool()) return edge[in_.ConsumeIntegralInRange<size_t>(0, 10)];
        return in_.ConsumeIntegral<int>();
    }
    str name() {
        static const char *common[] = {"w", "doc", "word", "a", "b", "unknown", "#head",
                                       "#tail", "..", ".", "", "_", "a_b"};
        switch (in_.ConsumeIntegralInRange(0, 15)) {
        case 0:
            texts_.push_back(longName());
            break;
        case 1:
        case 2:
        case 3:
            texts_.push_back(in_.ConsumeRandomLengthString(64));
            break;
        default:
            texts_.push_back(common[in_.ConsumeIntegralInRange<size_t>(0, 12)]);
        }
        return const_cast<str>(texts_.back().c_str());
    }
    template <class T>
    T pick(std::vector<T> &v) {
        return v[in_.ConsumeIntegralInRange<size_t>(0, v.size() - 1)];
    }
    list *pool() { return pick(pools()); }
    tree *anyNode() { return pick(heap_.nodes); }

    // About how many characters print_tree writes for t, counted up to
    // `cap` (a cycle made by hostile calls stops the count there too).
    static long printedSize(tree *t, long cap) {
        std::vector<std::pair<tree *, long>> todo{{t, 0}};
        long size = 0;
        while (!todo.empty() && size < cap) {
            auto [n, depth] = todo.back();
            todo.pop_back();
            if (!n) continue;
            size += 2 * depth + 8 + (n->_name ? static_cast<long>(strlen(n->_name)) : 7) + (n->_value ? static_cast<long>(strlen(n->_value)) : 0);
            if (n->_token == NONTERM && n->_childs)
                for (int i = 0; i < n->_childs->_next; i++)
                    todo.push_back({reinterpret_cast<tree *>(n->_childs->_l[i]), depth + 1});
        }
        return size;
    }
    symbol *anySymbol() {
        // A node, a leaf under one, or a loose symbol.
        tree *t = anyNode();
        if (in_.ConsumeBool() && t->_childs && t->_childs->_next > 0)
            return reinterpret_cast<symbol *>(t->_childs->_l[in_.ConsumeIntegralInRange(0, t->_childs->_next - 1)]);
        if (in_.ConsumeBool() && !heap_.loose.empty()) return pick(heap_.loose);
        return t;
    }
    path *anyPath() {
        if (heap_.paths.empty()) heap_.paths.push_back(path_new());
        return pick(heap_.paths);
    }
    tree *node(tree *t) {
        heap_.nodes.push_back(t);
        return t;
    }
    // Records what a call may have hung under t (leaves, new child lists).
    void noteChildren(tree *t) { heap_.keepChildren(t); }

    void step() {
        switch (in_.ConsumeIntegralInRange(0, 39)) {
        case 0:  // tokens into a pool, front or back
        case 1: {
            list *l = pool();
            int want = count(50, 100000);
            str type = name(), value = name();
            int n = spendEach(want, type, value);
            bool front = in_.ConsumeBool();
            for (int i = 0; i < n; i++) {
                putAtomImpl(l, type, value, front);
                heap_.loose.push_back(reinterpret_cast<symbol *>(front ? l->_l[0] : l->_l[l->_next - 1]));
            }
            break;
        }
        case 2:  // missing type or value: reported, nothing added
            putAtomImpl(pool(), in_.ConsumeBool() ? nullptr : name(), nullptr, in_.ConsumeBool());
            break;
        case 3: {
            int n = in_.ConsumeIntegralInRange(0, 40);
            std::vector<int> ar(n);
            for (int &v : ar) v = in_.ConsumeIntegral<int>();
            list *l = pool();
            int before = l->_next;
            putAtomList(l, n, name(), ar.data());
            for (int i = 0; i < l->_next - before; i++)
                heap_.loose.push_back(reinterpret_cast<symbol *>(l->_l[i]));
            break;
        }
        case 4: {
            symbol *t = getAtom(pool(), name());
            (void)t;  // a token taken is still among the loose ones
            break;
        }
        case 5: {
            tree *t = in_.ConsumeBool() ? anyNode() : nullptr;
            consumeAtom(pool(), name(), bound(), bound(), t);
            noteChildren(t);
            break;
        }
        case 6: {
            list *a = pool(), *b = pool();
            syncPool(&a, &b);
            break;
        }
        case 7:
            emptyPool(in_.ConsumeBool() ? pool() : nullptr);
            break;
        case 8: {
            list *l = pool();
            if (spend(l->_next) == l->_next) pools().push_back(list_copy(l));
            break;
        }
        case 9: {
            int n = count(100, 100000) - 5;
            if (n <= 0 || spend(n) == n) pools().push_back(new_list_size(n));
            break;
        }
        case 10: {
            list *l = pool();
            list_delete(l, bound());
            break;
        }
        case 11: {
            list *l = pool(), *l1 = pool();
            if (spend(l1->_next) == l1->_next) list_concat(l, l1);
            break;
        }
        case 12: {
            list *l = pool();
            if (l->_next > 0) symbolAt(l, in_.ConsumeIntegralInRange(0, l->_next - 1));
            list_at(l, bound());
            isEmpty(l);
            break;
        }
        case 13: {
            symbol *s = new_sym(in_.ConsumeIntegralInRange(0, 16), in_.ConsumeBool() ? name() : nullptr,
                                in_.ConsumeBool() ? name() : nullptr);
            s->_lbnd = bound();
            s->_hbnd = bound();
            heap_.loose.push_back(s);
            list *l = pool();
            if (in_.ConsumeBool()) list_prepend_sym(l, s);
            else list_append_sym(l, s);
            break;
        }
        case 14: {
            str t = nameAlias(in_.ConsumeBool() ? name() : nullptr, in_.ConsumeBool() ? name() : nullptr);
            isAlias(t);
            free(t);
            break;
        }
        case 15:
            sym_compare(anySymbol(), in_.ConsumeBool() ? anySymbol() : nullptr);
            break;
        case 16: {
            // A duplicate shares its texts: only its record is released.
            symbol *d = sym_dup(anySymbol());
            free(d);
            break;
        }
        case 17:  // a chain, as deep as a long document makes it
        {
            tree *t = anyNode();
            int want = count(20, 100000);
            str n = name();
            int depth = spendEach(want, n, "");
            for (int i = 0; i < depth; i++) t = node(expandTree(t, n));
            break;
        }
        case 18: {
            tree *t = anyNode();
            symbol *leaf = new_sym(ATOM, name(), name());
            new_child(t, leaf);
            noteChildren(t);
            break;
        }
        case 19: {
            tree *t = anyNode();
            noteChildren(t);
            contractTree(t, anySymbol());
            break;
        }
        case 20: {
            tree *t = anyNode();
            noteChildren(t);
            del_childs(t);
            break;
        }
        case 21:
            rBottom(anyNode());
            lBottom(anyNode());
            treeNode(anySymbol());
            break;
        case 22: {
            // A tree prints two blanks per level before each node, so a deep
            // chain prints a square of blanks: print only trees whose text
            // stays within a few megabytes.
            tree *t = anyNode();
            if (printedSize(t, 8 << 20) < (8 << 20)) print_tree(sink, t);
            break;
        }
        case 23:
            writeTreeKel(sink, anyNode());
            break;
        case 24: {
            std::string text = in_.ConsumeBool() ? in_.ConsumeRandomLengthString(200) : longName() + ".a*3.b+.[7]..x";
            heap_.paths.push_back(str2path(const_cast<str>(text.c_str())));
            break;
        }
        case 25: {
            path *p = anyPath();
            path_append(p, name(), bound(), bound());
            break;
        }
        case 26: {
            str t = path2str(anyPath());
            free(t);
            break;
        }
        case 27:
            path_match(anySymbol(), anyPath());
            break;
        case 28: {
            path *p = anyPath();
            path_walk(anySymbol(), p, bound());
            break;
        }
        case 29:
            path_walk_child(anySymbol(), name(), bound(), in_.ConsumeBool() ? bound() : in_.ConsumeIntegralInRange(0, 30));
            break;
        case 30:
            heap_.paths.push_back(path_sub(anyPath(), bound()));
            heap_.paths.push_back(path_common_prefix(anyPath(), anyPath()));
            path_element(anyPath(), bound());
            path_name(anyPath(), bound());
            break;
        case 31: {
            cursor *c = newCursor(in_.ConsumeBool() ? anyNode() : nullptr, moveFor(), in_.ConsumeBool() ? name() : nullptr);
            if (c) heap_.cursors.push_back(c);
            break;
        }
        case 32: {
            if (heap_.cursors.empty()) break;
            cursor *c = pick(heap_.cursors);
            if (in_.ConsumeBool()) c->idx = bound();
            for (int n = in_.ConsumeIntegralInRange(0, 50); n > 0; n--) cursorStep(c);
            break;
        }
        case 33: {
            debug = in_.ConsumeIntegralInRange(0, 127);
            break;
        }
        case 34:
            traceBegin(in_.ConsumeBool() ? name() : nullptr, nullptr, in_.ConsumeBool() ? pool() : nullptr);
            break;
        case 35:
            traceEnd(in_.ConsumeBool() ? pool() : nullptr, in_.ConsumeIntegral<int>());
            parseCntxt();
            break;
        case 36: {
            vokErrorMsg(name(), in_.ConsumeBool() ? anySymbol() : nullptr,
                        in_.ConsumeBool() ? anySymbol() : nullptr, name());
            traceList(pool());
            break;
        }
        case 37: {
            str a[4] = {name(), name(), name(), nullptr};
            switch (in_.ConsumeIntegralInRange(0, 3)) {
            case 0:
                kel(name(), name(), in_.ConsumeBool() ? a[0] : nullptr, in_.ConsumeBool() ? a[1] : nullptr,
                    in_.ConsumeBool() ? a[2] : nullptr);
                break;
            case 1:
                kelVarArg(name(), name(), a + in_.ConsumeIntegralInRange(0, 3));
                break;
            case 2:
                kelKeep(in_.ConsumeBool() ? name() : nullptr);
                break;
            default:
                for (int n = count(20, 2100); n > 0; n--) kelKeep(const_cast<str>("s := x;\n"));
            }
            break;
        }
        case 38: {
            keltop = in_.ConsumeBool() ? keltop : bound();
            oldkeltop = in_.ConsumeBool() ? oldkeltop : bound();
            kelPrint(sink);
            if (in_.ConsumeBool()) kelCacheShuffle();
            std::string base = in_.ConsumeRandomLengthString(90);
            for (str t : {newVar(in_.ConsumeBool() ? const_cast<str>(base.c_str()) : nullptr),
                          newBat(name(), name()), mc(name()), ms(name())})
                free(t);
            char head[4000];
            kelVoid(head, name(), name(), nullptr, nullptr);
            break;
        }
        default: {
            symbol *s = anySymbol();
            sym_print(sink, s);
            gen_comment(sink, s);
            bound_print(sink, s);
            free(nxtValue(s));
            free(prvValue(s));
            break;
        }
        }
    }

    // The move functions a cursor may hold: the library's, and steps of
    // every size.
    static int stepRight() { return 1; }
    static int stepNone() { return 0; }
    static int stepMax() { return INT_MAX; }
    static int stepMin() { return INT_MIN; }
    using Move = int (*)();
    Move moveFor() {
        static const Move moves[] = {leftMove, stepRight, stepNone, stepMax, stepMin};
        return moves[in_.ConsumeIntegralInRange<size_t>(0, 4)];
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // Traces and diagnostics go to the standard output.
    int fd = open("/dev/null", O_WRONLY);
    dup2(fd, 1);
    close(fd);
    sink = std::fopen("/dev/null", "w");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Run(data, size).go();
    return 0;
}
