// The pivot table of a query: each selection the where clause makes on an
// edge table is mirrored into a variable recorded as the pivot of the
// table's first symbol; the pivots are then carried up the grammar, each
// parent's edge table reduced by its child's pivot; the select list starts
// its join chains at them.  Lookups go through an index of the table by
// entry name and by entry value, newest entry first.
#include "query.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <unordered_set>
#include <utility>

#include "kel.h"

using qc::keep;
using qc::make;
using qc::take;
using qc::var;

namespace {

// The index of `pivots`: entry positions by name and by value.
struct PivotIndex {
    list *of = nullptr;  // the table indexed
    int count = 0;       // entries indexed
    std::unordered_map<std::string, std::vector<int>> byName;  // ascending
    std::unordered_map<std::string, std::set<int>> byValue;
    std::vector<std::string> value;  // each entry's value as indexed

    void clear() {
        of = nullptr;
        count = 0;
        byName.clear();
        byValue.clear();
        value.clear();
    }
    void add(int i, symbol *e) {
        byName[name_or_unknown(e)].push_back(i);
        std::string v = e && e->_value ? e->_value : "";
        byValue[v].insert(i);
        value.push_back(v);
    }
    void revalue(int i, const char *v) {
        auto it = byValue.find(value[static_cast<size_t>(i)]);
        if (it != byValue.end()) {
            it->second.erase(i);
            if (it->second.empty()) byValue.erase(it);
        }
        value[static_cast<size_t>(i)] = v ? v : "";
        byValue[value[static_cast<size_t>(i)]].insert(i);
    }
};

PivotIndex ix;

symbol *entry(int i) { return reinterpret_cast<symbol *>(list_at(pivots, i)); }

// Brings the index up to date with `pivots`.
void sync(bool force = false) {
    if (!force && ix.of == pivots && ix.count == list_count(pivots)) return;
    if (force || ix.of != pivots || ix.count > list_count(pivots)) {
        ix.clear();
        ix.of = pivots;
    }
    for (int i = ix.count; i < list_count(pivots); i++) ix.add(i, entry(i));
    ix.count = list_count(pivots);
}

bool named(symbol *e, const std::string &n) { return e != nullptr && n == name_or_unknown(e); }
bool valued(symbol *e, const std::string &v) { return e != nullptr && e->_value != nullptr && v == e->_value; }

// Position of the newest (or oldest) entry named n, or -1.
int find_name(const std::string &n, bool newest) {
    for (int attempt = 0; attempt < 2; attempt++) {
        sync(attempt == 1);
        auto it = ix.byName.find(n);
        if (it == ix.byName.end()) return -1;
        int i = newest ? it->second.back() : it->second.front();
        if (named(entry(i), n)) return i;  // else the table was changed behind the index
    }
    return -1;
}

int find_value(const std::string &v) {
    for (int attempt = 0; attempt < 2; attempt++) {
        sync(attempt == 1);
        auto it = ix.byValue.find(v);
        if (it == ix.byValue.end()) return -1;
        int i = *it->second.rbegin();
        if (valued(entry(i), v)) return i;
    }
    return -1;
}

// Gives entry i a new value, a private copy; the old text stays alive.
void set_value(int i, const char *v) {
    symbol *e = entry(i);
    keep(e->_value);
    e->_value = copy_text(v);
    sync();
    ix.revalue(i, e->_value);
}

std::string head_of(const char *nme) {
    std::string s = text_or(nme, "unknown");
    size_t u = s.find('_');
    return u == std::string::npos ? s : s.substr(0, u);
}

// The alternatives that contain one symbol, as one walk up the grammar
// sees them.
struct Parents {
    std::vector<symbol *> alts;  // in rule-list order
    // link[i] is i while alternative i may not have been entered; otherwise
    // a later position to look at.
    std::vector<size_t> link;
    size_t stopAt;  // first alternative headed by the stop symbol (alts.size() for none)
};

// One walk of pivot_up: each alternative is entered once, so the walk ends
// on recursive grammars.  Lists of parents are made once per symbol and
// passed-over alternatives are linked past, so a walk costs no more than the
// alternatives it looks at.
class Walk {
public:
    explicit Walk(std::string stop) : stop_(std::move(stop)) {}

    Parents &parents(const std::string &n) {
        auto it = lists_.find(n);
        if (it != lists_.end()) return it->second;
        Parents &p = lists_[n];
        p.alts = rule_index::containing(qc::rule_list(), n.c_str());
        p.link.resize(p.alts.size());
        p.stopAt = p.alts.size();
        for (size_t i = 0; i < p.alts.size(); i++) {
            p.link[i] = i;
            if (p.stopAt == p.alts.size() && stop_ == name_or_unknown(p.alts[i])) p.stopAt = i;
        }
        return p;
    }
    void enter(symbol *r) { entered_.insert(r); }
    // The first position from `from` on whose alternative was not entered.
    size_t next(Parents &p, size_t from) {
        size_t j = from;
        while (j < p.alts.size()) {
            if (p.link[j] != j) {
                j = p.link[j];
            } else if (entered_.count(p.alts[j]) != 0) {
                p.link[j] = j + 1;
                j++;
            } else {
                break;
            }
        }
        for (size_t k = from; k < j;) {
            size_t after = p.link[k];
            p.link[k] = j;
            k = after;
        }
        return j;
    }

private:
    std::string stop_;
    std::unordered_map<std::string, Parents> lists_;
    std::unordered_set<const symbol *> entered_;
};

}  // namespace

void qc::pivotIndexReset() { ix.clear(); }

extern "C" {

char *pivot_head(char *nme) { return copy_string(head_of(nme)); }

void new_pivot(char *base, char *pivot) {
    if (pivots == nullptr) {
        pivots = new_list();
        keep(pivots);
    }
    const char *b = text_or(base, "unknown");
    const char *p = text_or(pivot, "unknown");
    int i = find_name(p, false);
    if (i >= 0) {
        printf("#pivot re-defined:%s %s\n", p, b);
        pivotdump();
        set_value(i, b);
        return;
    }
    symbol *e = make(TYPE_BAT, b, p);
    sync();
    list_append_sym(pivots, e);
    ix.of = pivots;
    ix.add(ix.count++, e);
}

void pivotdump(void) {
    printf("#---PIVOT TABLE\n");
    for (int i = 0; i < list_count(pivots); i++) {
        if (i > 0) printf("\n");
        sym_print(stdout, entry(i));
    }
    printf("\n#---END OF PIVOT TABLE\n");
}

symbol *pivot_find(char *nme) {
    if (pivots == nullptr) return nullptr;
    int i = find_value(text_or(nme, "unknown"));
    return i < 0 ? nullptr : entry(i);
}

symbol *base_find(char *nme) {
    if (pivots == nullptr) return nullptr;
    int i = find_name(text_or(nme, "unknown"), true);
    return i < 0 ? nullptr : entry(i);
}

char *bat_find(char *h, char *t) {
    std::string g = (h == nullptr || t == nullptr) ? "unknown_glue" : take(glue(h, t));
    symbol *e = base_find(g.data());
    return e != nullptr ? copy_text(e->_value) : copy_string(g);
}

void pivot_reduce(char *base, char *pivot) {
    const char *p = text_or(pivot, "unknown");
    int sp = pivots == nullptr ? -1 : find_value(text_or(base, "unknown"));
    std::string n = var("bat");
    if (sp >= 0) {
        set_value(sp, p);
        kel(n.data(), const_cast<char *>("mirror"), entry(sp)->_value, const_cast<char *>(p), nullptr);
        return;
    }
    kel(n.data(), const_cast<char *>("mirror"), const_cast<char *>(p), nullptr, nullptr);
    std::string h = head_of(base);
    new_pivot(h.data(), n.data());
}

void pivot_up(symbol *pn, char *stop) {
    if (pn == nullptr) return;
    const std::string stopName = text_or(stop, "unknown");
    Walk walk(stopName);
    // One frame per symbol on the way up: its name, the value its parents
    // are reduced by, its parents and the position of the next one to look
    // at.  The first frame reads the entry's value afresh at every step.
    struct Frame {
        std::string name;
        std::string value;
        symbol *entry;
        Parents *parents;
        size_t next;
    };
    std::vector<Frame> st;
    st.push_back({name_or_unknown(pn), "", pn, &walk.parents(name_or_unknown(pn)), 0});
    while (!st.empty()) {
        Frame &f = st.back();
        // Alternatives entered before on this walk are passed over; the
        // loop ends at the first one headed by the stop symbol, entered now
        // or before.
        size_t i = walk.next(*f.parents, f.next);
        if (i >= f.parents->alts.size() || i > f.parents->stopAt) {
            st.pop_back();
            continue;
        }
        symbol *r = f.parents->alts[i];
        walk.enter(r);
        f.next = i == f.parents->stopAt ? f.parents->alts.size() : i + 1;
        std::string head = name_or_unknown(r);
        std::string by = f.entry ? (f.entry->_value ? f.entry->_value : "") : f.value;
        std::string nme = var(head.c_str());
        std::string m = take(bat_find(head.data(), f.name.data()));
        kel(nme.data(), const_cast<char *>("reduce"), m.data(), by.data(), nullptr);
        std::string mh = head_of(m.c_str());
        if (base_find(mh.data()) == nullptr) new_pivot(mh.data(), nme.data());
        // The parent's own parents come next, reduced by the variable just
        // computed for it.
        st.push_back({head, nme, nullptr, &walk.parents(head), 0});
    }
}

void pivot_propagate(symbol *fl) {
    if (pivots == nullptr) return;
    for (int i = 0; i < list_count(pivots); i++) {
        symbol *t = entry(i);
        if (!treeNode(fl)) continue;
        for (int j = 0; j < list_count(fl->_childs); j++) {
            symbol *f = reinterpret_cast<symbol *>(list_at(fl->_childs, j));
            if (f == nullptr) continue;
            const char *src = f->_value ? f->_value : "";
            if (strcmp(name_or_unknown(t), src) != 0) pivot_up(t, const_cast<char *>(src));
        }
    }
    if (debug & 32) pivotdump();
}

}  // extern "C"
