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

#include "kel.h"

using qc::keep;
using qc::make;
using qc::nm;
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
        byName[nm(e)].push_back(i);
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

bool named(symbol *e, const std::string &n) { return e != nullptr && n == nm(e); }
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
    e->_value = strdup(v ? v : "");
    sync();
    ix.revalue(i, e->_value);
}

std::string head_of(const char *nme) {
    std::string s = nme ? nme : "unknown";
    size_t u = s.find('_');
    return u == std::string::npos ? s : s.substr(0, u);
}

}  // namespace

void qc::pivotIndexReset() { ix.clear(); }

extern "C" {

char *pivot_head(char *nme) { return strdup(head_of(nme).c_str()); }

void new_pivot(char *base, char *pivot) {
    if (pivots == nullptr) {
        pivots = new_list();
        keep(pivots);
    }
    const char *b = base ? base : "unknown";
    const char *p = pivot ? pivot : "unknown";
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
    int i = find_value(nme ? nme : "unknown");
    return i < 0 ? nullptr : entry(i);
}

symbol *base_find(char *nme) {
    if (pivots == nullptr) return nullptr;
    int i = find_name(nme ? nme : "unknown", true);
    return i < 0 ? nullptr : entry(i);
}

char *bat_find(char *h, char *t) {
    std::string g = (h == nullptr || t == nullptr) ? "unknown_glue" : take(glue(h, t));
    symbol *e = base_find(g.data());
    return strdup(e != nullptr ? (e->_value ? e->_value : "") : g.c_str());
}

void pivot_reduce(char *base, char *pivot) {
    const char *p = pivot ? pivot : "unknown";
    int sp = pivots == nullptr ? -1 : find_value(base ? base : "unknown");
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
    const std::string stopName = stop ? stop : "unknown";
    // An alternative is entered once per walk: recursive grammars end.
    std::unordered_set<const symbol *> entered;
    // One frame per symbol on the way up: its name, the value its parents
    // are reduced by, and the alternatives containing it with the next one
    // to look at.  The first frame reads the entry's value afresh at every
    // step.
    struct Frame {
        std::string name;
        std::string value;
        symbol *entry;
        std::vector<symbol *> alts;
        size_t next;
    };
    std::vector<Frame> st;
    st.push_back({nm(pn), "", pn, qc::rules::containing(nm(pn)), 0});
    while (!st.empty()) {
        Frame &f = st.back();
        if (f.next >= f.alts.size()) {
            st.pop_back();
            continue;
        }
        symbol *r = f.alts[f.next++];
        if (!entered.insert(r).second) continue;  // passed over entirely
        std::string head = nm(r);
        std::string by = f.entry ? (f.entry->_value ? f.entry->_value : "") : f.value;
        std::string nme = var(head.c_str());
        std::string m = take(bat_find(head.data(), f.name.data()));
        kel(nme.data(), const_cast<char *>("reduce"), m.data(), by.data(), nullptr);
        std::string mh = head_of(m.c_str());
        if (base_find(mh.data()) == nullptr) new_pivot(mh.data(), nme.data());
        // The parent's own alternatives come next, reduced by the variable
        // just computed for it; after them the loop ends at the stop symbol.
        if (head == stopName) f.next = f.alts.size();
        st.push_back({head, nme, nullptr, qc::rules::containing(head), 0});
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
            if (strcmp(nm(t), src) != 0) pivot_up(t, const_cast<char *>(src));
        }
    }
    if (debug & 32) pivotdump();
}

}  // extern "C"
