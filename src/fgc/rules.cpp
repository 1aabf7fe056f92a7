// Rule navigation and rule order.
//
// The navigation answers the questions the checks and the query compiler
// ask about the rule list (the first alternative of a head, whether a name
// is a head, whether a name is in an alternative) and links alternatives
// and elements to their parents; sort_rules makes the alternatives of each
// rule contiguous for the code generator.
//
// Head lookups are indexed: a map from head name to the first position of
// that name is built once and extended as the parser or rule_check appends
// alternatives, so each question costs constant time on average instead of
// a scan over the whole rule list.
#include "rules.h"

#include "name_hash.h"
#include "arena.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

symbol *root = 0;
list *grammar = 0;
str startRule = 0;

namespace {

const char kUnknown[] = "unknown";

symbol *element(const list *l, int i) { return reinterpret_cast<symbol *>(l->_l[i]); }

const char *name_of(const symbol *s) { return s != nullptr && s->_name != nullptr ? s->_name : kUnknown; }

// First position of each head name in one list of rule alternatives.  The
// list may grow between lookups (new alternatives are indexed on the next
// lookup); a shorter list, another list, or a hit that no longer matches
// its slot makes the index start over.
class HeadIndex {
public:
    // The first alternative of `l` named `nme`, or null.
    symbol *first(const list *l, const char *nme) {
        if (l == nullptr || nme == nullptr) return nullptr;
        for (int attempt = 0; attempt < 2; attempt++) {
            sync(l);
            int at = first_.find(nme);
            if (at < 0) return nullptr;
            symbol *s = element(l, at);
            if (s != nullptr && s->_name != nullptr && strcmp(s->_name, nme) == 0) return s;
            forget();  // the list was rearranged behind our back
        }
        return nullptr;
    }

    void forget() {
        list_ = nullptr;
        seen_ = 0;
        first_.clear();
    }

private:
    void sync(const list *l) {
        if (l != list_ || l->_next < seen_) {
            forget();
            list_ = l;
        }
        for (; seen_ < l->_next; seen_++) {
            const symbol *s = element(l, seen_);
            if (s != nullptr && s->_name != nullptr) first_.add(s->_name, seen_, vok_arena_on());
        }
    }

    const list *list_ = nullptr;  // the list indexed
    int seen_ = 0;                // its elements indexed so far
    FirstPositions first_;
};

// Heads of `grammar`, for rule_check (grammar_head).
HeadIndex grammar_heads;
// Heads of root->_childs, for getLhs and isLhs.
HeadIndex root_heads;

// The element list of a tree node, or null.  A whitebox holds its query
// record where other nodes hold their list, so it has none.
list *child_list(tree *r) {
    if (!treeNode(r) || r->_token == WHITEBOX) return nullptr;
    return r->_childs;
}

}  // namespace

void rules_forget_heads(void) {
    grammar_heads.forget();
    root_heads.forget();
}

void rules_reset(void) {
    root = nullptr;
    grammar = nullptr;
    startRule = nullptr;
    rules_forget_heads();
}

symbol *grammar_head(const char *nme) { return grammar_heads.first(grammar, nme); }

extern "C" {

void setParent(tree *r) {
    list *l = child_list(r);
    if (l == nullptr) return;
    for (int k = l->_next - 1; k >= 0; k--) {
        symbol *e = element(l, k);
        if (e != nullptr) e->_parent = r;
    }
}

symbol *getLhs(str nme) {
    if (root == nullptr) return nullptr;
    // The root's rules are normally the rule list itself: one index serves.
    list *rules = root->_childs;
    return (rules == grammar ? grammar_heads : root_heads).first(rules, nme);
}

int isLhs(str nme) { return getLhs(nme) != nullptr ? 1 : 0; }

int inRhs(symbol *r, str nme) {
    const list *l = child_list(r);
    if (l == nullptr || nme == nullptr) return 0;
    for (int k = l->_next - 1; k >= 0; k--) {
        const symbol *e = element(l, k);
        if (e != nullptr && e->_name != nullptr && strcmp(e->_name, nme) == 0) return 1;
    }
    return 0;
}

}  // extern "C"

namespace {

// Alternatives without a name are alike, and unlike every named one.
bool same_name(const symbol *s, const symbol *t) {
    if (s->_name == nullptr || t->_name == nullptr) return s->_name == t->_name;
    return strcmp(s->_name, t->_name) == 0;
}

// The exchange scan itself: quadratic, used only when memory for the fast
// replay cannot be had.
void exchange_scan(list *g) {
    for (int i = 0; i < g->_next; i++) {
        symbol *s = element(g, i);
        if (s == nullptr) {
            fputs("sort_rules unexpected\n", stdout);
            continue;
        }
        for (int j = i + 2; j < g->_next; j++) {
            symbol *t = element(g, j);
            if (t != nullptr && same_name(t, s)) std::swap(g->_l[i + 1], g->_l[j]);
        }
    }
}

// sort_rules regroups `grammar` so that the alternatives of each rule are
// contiguous.  The order is that of the exchange scan: for each position i
// in turn, every later alternative (from i + 2 on) named like the one at i
// is exchanged into position i + 1.  Seen per rule, the first step of a rule X
// at position i0 leaves X's later alternatives, taken in position order
// x1..xm, at i0+1..i0+m in the reverse order xm..x1; the t-th step of that
// run fetches its alternative from the t-th X position q_t, so whatever
// stood at i0+t (never an X) moves on to q_t.  Replaying only those moves
// gives the same result in O(n log n).
//
// Each name keeps a list of the positions its alternatives have held.  An
// entry goes stale when its alternative moves on, and a position that lost
// its alternative is final from then on, so a position is current for a
// name exactly when that name still stands there; stale entries are dropped
// when the name's run begins.
//
// The replay works on a copy of the slots and returns the number of empty
// slots met (the scan reports each one once).
// It throws only std::bad_alloc.
int replay_exchanges(std::vector<symbol *> &a) {
    const int n = static_cast<int>(a.size());
    // Name number of the alternative at each position (-1 for a null slot);
    // every alternative with a null name shares one number.
    std::vector<int> id(static_cast<size_t>(n), -1);
    std::vector<std::vector<int>> held;  // positions held, per name number
    {
        FirstPositions ids;  // the number of each name
        int null_name = -1;
        for (int p = 0; p < n; p++) {
            const symbol *s = a[static_cast<size_t>(p)];
            if (s == nullptr) continue;
            int k;
            if (s->_name == nullptr) {
                if (null_name < 0) {
                    null_name = static_cast<int>(held.size());
                    held.emplace_back();
                }
                k = null_name;
            } else {
                k = ids.find(s->_name);
                if (k < 0) {
                    k = static_cast<int>(held.size());
                    ids.add(s->_name, k, true);  // the names outlive the replay
                    held.emplace_back();
                }
            }
            id[static_cast<size_t>(p)] = k;
            held[static_cast<size_t>(k)].push_back(p);
        }
    }

    int empty = 0;
    std::vector<int> q;
    std::vector<symbol *> run;
    for (int i = 0; i < n;) {
        if (a[static_cast<size_t>(i)] == nullptr) {
            empty++;
            i++;
            continue;
        }
        const int x = id[static_cast<size_t>(i)];
        std::vector<int> &mine = held[static_cast<size_t>(x)];
        q.clear();
        for (int p : mine)
            if (p > i && id[static_cast<size_t>(p)] == x) q.push_back(p);
        std::vector<int>().swap(mine);  // this name's run is settled now
        if (q.empty()) {
            i++;
            continue;
        }
        if (!std::is_sorted(q.begin(), q.end())) std::sort(q.begin(), q.end());
        const int m = static_cast<int>(q.size());
        run.clear();
        for (int p : q) run.push_back(a[static_cast<size_t>(p)]);
        for (int t = 1; t <= m; t++) {
            const int target = i + t, from = q[static_cast<size_t>(t - 1)];
            if (from == target) continue;
            const int k = id[static_cast<size_t>(target)];
            a[static_cast<size_t>(from)] = a[static_cast<size_t>(target)];
            id[static_cast<size_t>(from)] = k;
            if (k >= 0) held[static_cast<size_t>(k)].push_back(from);
        }
        for (int t = 1; t <= m; t++) {
            a[static_cast<size_t>(i + t)] = run[static_cast<size_t>(m - t)];
            id[static_cast<size_t>(i + t)] = x;
        }
        i += m + 1;
    }
    return empty;
}

}  // namespace

extern "C" {

void sort_rules(void) {
    if (grammar == nullptr) return;
    rules_forget_heads();
    symbol **slots = reinterpret_cast<symbol **>(grammar->_l);
    int empty;
    try {
        std::vector<symbol *> a(slots, slots + grammar->_next);
        empty = replay_exchanges(a);
        std::copy(a.begin(), a.end(), slots);
    } catch (...) {
        exchange_scan(grammar);
        return;
    }
    for (int k = 0; k < empty; k++) fputs("sort_rules unexpected\n", stdout);
}

str startName(void) {
    if (startRule != nullptr) return strdup(startRule);
    return strdup(name_of(symbolAt(grammar, 0)));
}

}  // extern "C"
