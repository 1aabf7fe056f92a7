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

Rules theRules;
// What the index was built from: root, its child list and, per alternative,
// the record, its name, its element list and the elements with their names.
std::vector<const void *> builtFrom;
int pins = 0;

const std::vector<int> kNone;

void snapshot(std::vector<const void *> &out) {
    out.clear();
    out.push_back(root);
    if (root == nullptr) return;
    list *l = root->_childs;
    out.push_back(l);
    if (l == nullptr) return;
    out.push_back(l->_l);
    out.push_back(reinterpret_cast<const void *>(static_cast<intptr_t>(l->_next)));
    for (int i = 0; i < l->_next; i++) {
        symbol *r = reinterpret_cast<symbol *>(l->_l[i]);
        out.push_back(r);
        if (r == nullptr) continue;
        out.push_back(r->_name);
        out.push_back(r->_childs);
        if (r->_childs == nullptr) continue;
        out.push_back(reinterpret_cast<const void *>(static_cast<intptr_t>(r->_childs->_next)));
        for (int j = 0; j < r->_childs->_next; j++) {
            symbol *e = reinterpret_cast<symbol *>(r->_childs->_l[j]);
            out.push_back(e);
            if (e != nullptr) out.push_back(e->_name);
        }
    }
}

void rebuild() {
    Rules &R = theRules;
    R.alts.clear();
    R.byHead.clear();
    R.byElem.clear();
    R.pairs.clear();
    if (root != nullptr && root->_childs != nullptr) {
        list *l = root->_childs;
        for (int i = 0; i < l->_next; i++) {
            symbol *r = reinterpret_cast<symbol *>(l->_l[i]);
            if (r == nullptr) continue;
            int idx = static_cast<int>(R.alts.size());
            R.alts.push_back(r);
            std::string head = nm(r);
            R.byHead[head].push_back(idx);
            if (r->_childs == nullptr) continue;
            for (int j = 0; j < r->_childs->_next; j++) {
                symbol *e = reinterpret_cast<symbol *>(r->_childs->_l[j]);
                if (e == nullptr) continue;
                std::vector<int> &v = R.byElem[nm(e)];
                if (!v.empty() && v.back() == idx) continue;  // named once per alternative
                v.push_back(idx);
                R.pairs[head + '\0' + nm(e)]++;
            }
        }
    }
    R.mark.assign(R.alts.size(), 0);
    R.walk = 0;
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

symbol *Rules::first(const std::string &n) const {
    auto it = byHead.find(n);
    return it == byHead.end() ? nullptr : alts[static_cast<size_t>(it->second.front())];
}

const std::vector<int> &Rules::headed(const std::string &n) const {
    auto it = byHead.find(n);
    return it == byHead.end() ? kNone : it->second;
}

const std::vector<int> &Rules::containing(const std::string &n) const {
    auto it = byElem.find(n);
    return it == byElem.end() ? kNone : it->second;
}

int Rules::count(const std::string &head, const std::string &elem) const {
    auto it = pairs.find(head + '\0' + elem);
    return it == pairs.end() ? 0 : it->second;
}

Rules &rules() {
    if (pins > 0 && !builtFrom.empty()) return theRules;
    std::vector<const void *> now;
    snapshot(now);
    if (now != builtFrom || builtFrom.empty()) {
        rebuild();
        builtFrom.swap(now);
    }
    return theRules;
}

RulePin::RulePin() {
    if (pins == 0) rules();
    pins++;
}

RulePin::~RulePin() { pins--; }

void rulesIndexReset() {
    builtFrom.clear();
    theRules = Rules();
}

}  // namespace qc

using qc::nm;

void query_reset(void) {
    qry = nullptr;
    pivots = nullptr;
    kelReduction = 0;
    kelError = 0;
    interactive_query = 0;
    qc::pivotIndexReset();
    qc::rulesIndexReset();
}

extern "C" {

void query_compile(struct QUERY *q) {
    if (q == nullptr) return;
    if (treeNode(q->frompart) && list_count(q->frompart->_childs) > 1) {
        putError(nullptr, const_cast<char *>("too many variables\n"));
        return;
    }
    qry = q;
    pivots = nullptr;
    kelError = 0;
    qc::RulePin pin;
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
