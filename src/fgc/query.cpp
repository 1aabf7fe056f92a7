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

}  // namespace

void keep(void *p) {
    if (p != nullptr) kept().push_back(p);
}

symbol *make(int kind, const char *name, const char *value) {
    symbol *s = new_sym(kind, const_cast<char *>(name), const_cast<char *>(value));
    keep(s);
    return s;
}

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

list *rule_list() { return root != nullptr ? root->_childs : nullptr; }

}  // namespace qc

void query_reset(void) {
    qry = nullptr;
    pivots = nullptr;
    kelReduction = 0;
    kelError = 0;
    interactive_query = 0;
    qc::pivotIndexReset();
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
        names.push_back(name_or_unknown(r));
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
