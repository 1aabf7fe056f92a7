// The query compiler's driver: a query record becomes a KEL program.  The
// where clause compiles first (its comparisons record pivots), the pivots
// are carried up the grammar, then the select list compiles into join
// chains that start at those pivots.  Paths are in query_path.cpp, pivots in
// query_pivot.cpp, expressions in query_expr.cpp.
#include "query.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kel.h"
#include "messages.h"

struct QUERY *qry = 0;
list *pivots = 0;
int kelReduction = 0;
int kelError = 0;
int interactive_query = 0;

namespace qc {

namespace {

// Everything the compiler made, kept for the run.
std::vector<void *> &kept() {
    static std::vector<void *> *k = new std::vector<void *>;
    return *k;
}

// ---- rule index state ----

struct Index {
    bool built = false;
    const void *root = nullptr;  // what it was built from
    const void *list = nullptr;
    int count = 0;
    std::vector<symbol *> slot;  // the alternatives by position
    std::unordered_map<std::string, std::vector<int>> byHead;  // positions
    std::unordered_map<std::string, std::vector<int>> byElem;  // positions
    std::unordered_map<std::string, int> pairs;  // head '\0' element -> alternatives
};
Index ix;

list *rule_list() { return root != nullptr ? root->_childs : nullptr; }

void rebuild() {
    ix = Index();
    ix.built = true;
    ix.root = root;
    list *l = rule_list();
    ix.list = l;
    ix.count = list_count(l);
    for (int i = 0; i < ix.count; i++) {
        symbol *r = reinterpret_cast<symbol *>(l->_l[i]);
        ix.slot.push_back(r);
        if (r == nullptr) continue;
        std::string head = nm(r);
        ix.byHead[head].push_back(i);
        for (int j = 0; j < list_count(r->_childs); j++) {
            symbol *e = reinterpret_cast<symbol *>(r->_childs->_l[j]);
            if (e == nullptr) continue;
            std::vector<int> &v = ix.byElem[nm(e)];
            if (!v.empty() && v.back() == i) continue;  // named once per alternative
            v.push_back(i);
            ix.pairs[head + '\0' + nm(e)]++;
        }
    }
}

// The index for the rule list as it is now, up to reordering.
Index &current() {
    list *l = rule_list();
    if (!ix.built || ix.root != root || ix.list != l || ix.count != list_count(l)) rebuild();
    return ix;
}

// The alternatives at `positions`, after checking that they still stand
// there; a moved one means the list was reordered: the index is rebuilt.
std::vector<symbol *> ordered(std::unordered_map<std::string, std::vector<int>> Index::*map,
                              const std::string &n) {
    for (int attempt = 0; attempt < 2; attempt++) {
        Index &x = current();
        auto it = (x.*map).find(n);
        if (it == (x.*map).end()) return {};
        list *l = rule_list();
        std::vector<symbol *> out;
        out.reserve(it->second.size());
        bool moved = false;
        for (int i : it->second) {
            symbol *r = reinterpret_cast<symbol *>(l->_l[i]);
            if (r != x.slot[static_cast<size_t>(i)]) {
                moved = true;
                break;
            }
            out.push_back(r);
        }
        if (!moved) return out;
        rebuild();
    }
    return {};
}

}  // namespace

void keep(void *p) {
    if (p != nullptr) kept().push_back(p);
}

symbol *make(int kind, const char *name, const char *value) {
    symbol *s = new_sym(kind, const_cast<char *>(name), const_cast<char *>(value));
    keep(s);
    return s;
}

const char *nm(const symbol *s) { return s != nullptr && s->_name != nullptr ? s->_name : "unknown"; }

std::string take(char *s) {
    std::string r = s ? s : "";
    free(s);
    return r;
}

std::string var(const char *base) { return take(newVar(const_cast<char *>(base))); }

bool isAtom(const char *n) {
    return table != nullptr && n != nullptr &&
           symtable_match(table, ATOM, const_cast<char *>(n)) != nullptr;
}

namespace rules {

bool isHead(const std::string &n) { return current().byHead.count(n) != 0; }

int count(const std::string &head, const std::string &elem) {
    Index &x = current();
    auto it = x.pairs.find(head + '\0' + elem);
    return it == x.pairs.end() ? 0 : it->second;
}

std::vector<symbol *> headed(const std::string &n) { return ordered(&Index::byHead, n); }

symbol *first(const std::string &n) {
    std::vector<symbol *> h = headed(n);
    return h.empty() ? nullptr : h.front();
}

std::vector<symbol *> containing(const std::string &n) { return ordered(&Index::byElem, n); }

void forget() { ix = Index(); }

}  // namespace rules

}  // namespace qc

using qc::nm;

void query_reset(void) {
    qry = nullptr;
    pivots = nullptr;
    kelReduction = 0;
    kelError = 0;
    interactive_query = 0;
    qc::pivotIndexReset();
    qc::rules::forget();
}

extern "C" {

void query_compile(struct QUERY *q) {
    if (q == nullptr) return;
    if (treeNode(q->frompart) && list_count(q->frompart->_childs) > 1) {
        fgc_message(stdout, message_line(), FGC_MSG_ERROR, "ERROR:", "\n", "too many variables");
        return;
    }
    qry = q;
    pivots = nullptr;
    kelError = 0;
    if (qry->frompart == nullptr) {
        list *items = new_list();
        list_append_sym(items, new_sym(PARAM, const_cast<char *>("var"), const_cast<char *>("grammar")));
        qry->frompart = new_sym_list(NONTERM, const_cast<char *>("from"), items);
    }
    kelReduction = 0;
    qc::keep(q->wherepart);  // the expression stays reachable once replaced
    q->wherepart = tesselCode(stdout, q->wherepart);
    pivot_propagate(q->frompart);
    selectCode(stdout, q);
    if (interactive_query) {
        kelPrint(stdout);
        kelCacheShuffle();
    } else if (debug & 32) {
        kelPrint(stdout);
    }
    qry = nullptr;
}

// Keeps the KEL of each select expression (tesselCode) and, in interactive
// mode, the report of their results (a "void" variable writes no
// left-hand side):
//   sqlReport(bat6, cst7);
void selectCode(FILE *o, struct QUERY *q) {
    list *sel = (q != nullptr && q->selectpart != nullptr) ? q->selectpart->_childs : nullptr;
    int k = list_count(sel);
    // The report takes every expression of the list, however many.
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(k));
    kelReduction++;
    for (int i = 0; i < k; i++) {
        symbol *r = tesselCode(o, reinterpret_cast<symbol *>(list_at(sel, i)));
        names.push_back(nm(r));
    }
    if (interactive_query) {
        std::vector<char *> args;
        for (std::string &n : names) args.push_back(n.data());
        args.push_back(nullptr);
        std::string v = qc::var("void");
        kelVarArg(v.data(), const_cast<char *>("sqlReport"), args.data());
    }
    kelReduction--;
}

}  // extern "C"
