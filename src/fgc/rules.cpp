// Rule navigation and rule order.
//
// The navigation answers the questions the checks and the query compiler
// ask about the rule list (the first alternative of a head, whether a name
// is a head, whether a name is in an alternative) and links alternatives
// and elements to their parents; sort_rules makes the alternatives of each
// rule contiguous for the code generator.
//
// The questions are answered from one index of the rule list (RuleIndex),
// shared with the checks and the query compiler: built once and extended as
// the parser or rule_check appends alternatives, so each question costs
// constant time on average instead of a scan over the whole rule list.
#include "rules.h"

#include "fgc_support.h"

#include "name_hash.h"
#include "arena.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

symbol *root = 0;
list *grammar = 0;
str startRule = 0;

namespace {

// The one index of a rule list, shared by rule navigation (getLhs, isLhs),
// the checks (rule_check) and the query compiler.
//
// It numbers the names it meets in one flat table and keeps, per name, the
// first position where the name heads an alternative.  The query
// compiler's questions (every alternative of a head, every alternative that
// contains an element, alternatives per head and element) turn on the
// details: from then on the index also keeps the positions by head and by
// element and the counts per (head, element).  A grammar without queries
// never pays for them.
//
// Catch-up rule.  The index follows one list.  Asked about another list, or
// about its list grown shorter, it starts over; grown longer, it indexes the
// new alternatives (the parser and rule_check only ever append).  Every
// alternative an answer names must still stand at the position where it was
// indexed; if one does not, the list was reordered in place behind the
// index's back, and the index starts over before it answers.  sort_rules
// drops it with its memory.  Alternatives keep their names and elements
// once appended; a symbol without a name is indexed under no name.
class RuleIndex {
public:
    symbol *first(const list *l, const char *n) {
        if (l == nullptr || n == nullptr) return nullptr;
        for (int attempt = 0; attempt < 2; attempt++) {
            sync(l);
            int id = names_.find(n);
            int at = id < 0 ? -1 : first_[static_cast<size_t>(id)];
            if (at < 0) return nullptr;
            symbol *s = symbol_at(l, at);
            if (s == slot_[static_cast<size_t>(at)]) return s;
            clear();  // the list was rearranged behind our back
        }
        return nullptr;
    }

    std::vector<symbol *> headed(const list *l, const char *n) { return ordered(l, n, &RuleIndex::heads_); }

    std::vector<symbol *> containing(const list *l, const char *n) { return ordered(l, n, &RuleIndex::elems_); }

    int count(const list *l, const char *head, const char *elem) {
        if (l == nullptr || head == nullptr || elem == nullptr) return 0;
        detail(l);
        int h = names_.find(head), e = names_.find(elem);
        if (h < 0 || e < 0) return 0;
        auto it = pairs_.find(pair_key(h, e));
        return it == pairs_.end() ? 0 : it->second;
    }

    // The number of each alternative's name, by position in l (-1 for an
    // empty slot or an alternative without a name; alike names, alike
    // numbers), and in *names how many numbers there are; the index is
    // dropped after, as by forget.
    std::vector<int> take_numbers(const list *l, int *names) {
        sync(l);
        for (int p = 0; p < l->_next; p++) {
            if (symbol_at(l, p) != slot_[static_cast<size_t>(p)]) {
                clear();  // the list was rearranged behind our back
                sync(l);
                break;
            }
        }
        *names = static_cast<int>(first_.size());
        std::vector<int> numbers = std::move(number_);
        forget();
        return numbers;
    }

    // Drops everything, the details too.
    void forget() {
        clear();
        detailed_ = false;
    }

private:
    static uint64_t pair_key(int head, int elem) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(head)) << 32) | static_cast<uint32_t>(elem);
    }

    // Drops what was indexed, keeping whether details are kept.
    void clear() {
        list_ = nullptr;
        seen_ = 0;
        std::vector<symbol *>().swap(slot_);
        std::vector<int>().swap(number_);
        names_.clear();
        last_name_ = nullptr;
        std::vector<int>().swap(first_);
        std::vector<std::vector<int>>().swap(heads_);
        std::vector<std::vector<int>>().swap(elems_);
        std::unordered_map<uint64_t, int>().swap(pairs_);
    }

    // Brings the index up to date with l, details included.
    void detail(const list *l) {
        if (!detailed_) {
            clear();
            detailed_ = true;
        }
        sync(l);
    }

    void sync(const list *l) {
        if (l != list_ || l->_next < seen_) {
            clear();
            list_ = l;
        }
        if (seen_ == 0) {  // room for the whole list as it stands
            slot_.reserve(static_cast<size_t>(l->_next));
            number_.reserve(static_cast<size_t>(l->_next));
        }
        for (; seen_ < l->_next; seen_++) add(symbol_at(l, seen_), seen_);
        // Between catch-ups a caller may free a name and give its place to
        // another: the text numbered last is known by address only within one.
        last_name_ = nullptr;
    }

    // The number of a name, numbered now if it is new.  The alternatives of
    // a rule mostly follow each other and share their name's text.
    int name_id(const char *n) {
        if (n == last_name_) return last_id_;
        int id = names_.add(n, static_cast<int>(first_.size()), vok_arena_on());
        last_name_ = n;
        last_id_ = id;
        if (id == static_cast<int>(first_.size())) {
            first_.push_back(-1);
            if (detailed_) {
                heads_.emplace_back();
                elems_.emplace_back();
            }
        }
        return id;
    }

    void add(symbol *r, int at) {
        slot_.push_back(r);
        number_.push_back(-1);
        if (r == nullptr) return;
        int h = -1;
        if (r->_name != nullptr) {
            h = name_id(r->_name);
            number_.back() = h;
            int &f = first_[static_cast<size_t>(h)];
            if (f < 0) f = at;
            if (detailed_) heads_[static_cast<size_t>(h)].push_back(at);
        }
        if (!detailed_) return;
        const list *c = r->_childs;
        for (int j = 0; c != nullptr && j < c->_next; j++) {
            const symbol *e = symbol_at(c, j);
            if (e == nullptr || e->_name == nullptr) continue;
            int id = name_id(e->_name);
            std::vector<int> &v = elems_[static_cast<size_t>(id)];
            if (!v.empty() && v.back() == at) continue;  // named once per alternative
            v.push_back(at);
            if (h >= 0) pairs_[pair_key(h, id)]++;
        }
    }

    // The alternatives of l at the positions `by` keeps for n, in list
    // order.
    std::vector<symbol *> ordered(const list *l, const char *n, std::vector<std::vector<int>> RuleIndex::*by) {
        if (l == nullptr || n == nullptr) return {};
        for (int attempt = 0; attempt < 2; attempt++) {
            detail(l);
            int id = names_.find(n);
            if (id < 0) return {};
            const std::vector<int> &at = (this->*by)[static_cast<size_t>(id)];
            std::vector<symbol *> out;
            out.reserve(at.size());
            for (int i : at) {
                symbol *r = symbol_at(l, i);
                if (r != slot_[static_cast<size_t>(i)]) break;
                out.push_back(r);
            }
            if (out.size() == at.size()) return out;
            clear();  // the list was rearranged behind our back
        }
        return {};
    }

    const list *list_ = nullptr;   // the list indexed
    int seen_ = 0;                 // its alternatives indexed so far
    std::vector<symbol *> slot_;   // and what stood at each position then
    std::vector<int> number_;      // and the number of its name, or -1
    FirstPositions names_;         // the number of each name
    const char *last_name_ = nullptr;  // the text numbered last
    int last_id_ = -1;             // and its number
    std::vector<int> first_;       // per name: first position as a head, or -1
    bool detailed_ = false;        // the details below are kept
    std::vector<std::vector<int>> heads_;  // per name: positions as a head
    std::vector<std::vector<int>> elems_;  // per name: positions that contain it
    std::unordered_map<uint64_t, int> pairs_;  // (head, element) -> alternatives
};

RuleIndex the_index;

// The element list of a tree node, or null.  A whitebox holds its query
// record where other nodes hold their list, so it has none.
list *child_list(tree *r) {
    if (!treeNode(r) || r->_token == WHITEBOX) return nullptr;
    return r->_childs;
}

}  // namespace

void rules_reset(void) {
    root = nullptr;
    grammar = nullptr;
    startRule = nullptr;
    rule_index::forget();
}

namespace rule_index {

symbol *first(const list *l, const char *n) { return the_index.first(l, n); }
bool is_head(const list *l, const char *n) { return the_index.first(l, n) != nullptr; }
std::vector<symbol *> headed(const list *l, const char *n) { return the_index.headed(l, n); }
std::vector<symbol *> containing(const list *l, const char *n) { return the_index.containing(l, n); }
int count(const list *l, const char *head, const char *elem) { return the_index.count(l, head, elem); }
std::vector<int> take_numbers(const list *l, int *names) { return the_index.take_numbers(l, names); }
void forget() { the_index.forget(); }

}  // namespace rule_index

extern "C" {

void setParent(tree *r) {
    list *l = child_list(r);
    if (l == nullptr) return;
    for (int k = l->_next - 1; k >= 0; k--) {
        symbol *e = symbol_at(l, k);
        if (e != nullptr) e->_parent = r;
    }
}

symbol *getLhs(str nme) {
    if (root == nullptr) return nullptr;
    return rule_index::first(root->_childs, nme);
}

int isLhs(str nme) { return getLhs(nme) != nullptr ? 1 : 0; }

int inRhs(symbol *r, str nme) {
    const list *l = child_list(r);
    if (l == nullptr || nme == nullptr) return 0;
    for (int k = l->_next - 1; k >= 0; k--) {
        const symbol *e = symbol_at(l, k);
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
        symbol *s = symbol_at(g, i);
        if (s == nullptr) {
            fputs("sort_rules unexpected\n", stdout);
            continue;
        }
        for (int j = i + 2; j < g->_next; j++) {
            symbol *t = symbol_at(g, j);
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
// The positions each name has held: one list per name, newest first,
// threaded through a single array, so that no name needs a block of its own.
class HeldPositions {
public:
    // For names numbered 0 .. names-1, with room for n positions held, so
    // that the array does not grow while the first position of every
    // alternative is kept.
    HeldPositions(size_t n, int names) : newest_(static_cast<size_t>(names), -1) { cells_.reserve(n); }
    void add(int name, int pos) {
        cells_.push_back(Cell{pos, newest_[static_cast<size_t>(name)]});
        newest_[static_cast<size_t>(name)] = static_cast<int>(cells_.size()) - 1;
    }
    // The positions the name has held, oldest first, into `out`; the name
    // holds none after.
    void take(int name, std::vector<int> &out) {
        out.clear();
        for (int c = newest_[static_cast<size_t>(name)]; c >= 0; c = cells_[static_cast<size_t>(c)].next)
            out.push_back(cells_[static_cast<size_t>(c)].pos);
        std::reverse(out.begin(), out.end());
        newest_[static_cast<size_t>(name)] = -1;
    }

private:
    struct Cell {
        int pos;
        int next;  // the cell held before, or -1
    };
    std::vector<Cell> cells_;
    std::vector<int> newest_;  // per name: its newest cell, or -1
};

// The replay works on a copy of the slots and returns the number of empty
// slots met (the scan reports each one once).
// It throws only std::bad_alloc.
int replay_exchanges(std::vector<symbol *> &a, std::vector<int> &id, int names) {
    const int n = static_cast<int>(a.size());
    // Every alternative with a null name shares the number after the names'.
    HeldPositions held(static_cast<size_t>(n), names + 1);
    for (int p = 0; p < n; p++) {
        if (a[static_cast<size_t>(p)] == nullptr) continue;
        int &k = id[static_cast<size_t>(p)];
        if (k < 0) k = names;
        held.add(k, p);
    }

    int empty = 0;
    std::vector<int> mine, q;
    std::vector<symbol *> run;
    for (int i = 0; i < n;) {
        if (a[static_cast<size_t>(i)] == nullptr) {
            empty++;
            i++;
            continue;
        }
        const int x = id[static_cast<size_t>(i)];
        held.take(x, mine);  // this name's run is settled now
        q.clear();
        for (int p : mine)
            if (p > i && id[static_cast<size_t>(p)] == x) q.push_back(p);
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
            if (k >= 0) held.add(k, from);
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
    symbol **slots = reinterpret_cast<symbol **>(grammar->_l);
    int empty;
    try {
        // The names are numbered by the rule index (which the checks built),
        // which is dropped then.
        int names = 0;
        std::vector<int> id = rule_index::take_numbers(grammar, &names);
        std::vector<symbol *> a(slots, slots + grammar->_next);
        empty = replay_exchanges(a, id, names);
        std::copy(a.begin(), a.end(), slots);
    } catch (...) {
        rule_index::forget();
        exchange_scan(grammar);
        return;
    }
    for (int k = 0; k < empty; k++) fputs("sort_rules unexpected\n", stdout);
}

str startName(void) {
    if (startRule != nullptr) return copy_text(startRule);
    return copy_text(name_or_unknown(symbolAt(grammar, 0)));
}

}  // extern "C"
