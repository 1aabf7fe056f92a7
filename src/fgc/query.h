// Internal interface of the query compiler (query.cpp, query_path.cpp,
// query_pivot.cpp, query_expr.cpp).  The public globals qry, pivots,
// kelReduction, kelError and interactive_query are declared in fgc.h.
#pragma once

#include <fgc.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace qc {

// ---- records kept for the whole run ------------------------------------

// Keeps a record (symbol, list or text) this module made, or a text it
// replaced, reachable for the rest of the run: nothing the compiler hands
// out is freed while the process lives.
void keep(void *p);
// A new symbol (new_sym) that is kept.
symbol *make(int kind, const char *name, const char *value);
// The name of a symbol, "unknown" for none.
const char *nm(const symbol *s);
// Copies a heap text into a string and frees it.
std::string take(char *s);
// newVar as a string.
std::string var(const char *base);
// True when n names a declared atom.
bool isAtom(const char *n);

// ---- the rule list, indexed ---------------------------------------------

// The alternatives of the grammar (the children of root) indexed by head
// name, by element name and by (head, element); lists keep rule-list order
// and name each alternative once.
struct Rules {
    std::vector<symbol *> alts;
    std::unordered_map<std::string, std::vector<int>> byHead;
    std::unordered_map<std::string, std::vector<int>> byElem;
    std::unordered_map<std::string, int> pairs;  // head '\0' element -> alternatives
    // Marks of the alternatives entered by the current propagation walk.
    std::vector<unsigned> mark;
    unsigned walk = 0;

    bool isHead(const std::string &n) const { return byHead.count(n) != 0; }
    // First alternative of rule n (getLhs), or null.
    symbol *first(const std::string &n) const;
    const std::vector<int> &headed(const std::string &n) const;
    const std::vector<int> &containing(const std::string &n) const;
    int count(const std::string &head, const std::string &elem) const;
};

// The index of the current rule list (empty while root is not set).  It is
// checked against the rule list on every call, except while a RulePin is
// alive: a compilation pins it once.
Rules &rules();
class RulePin {
public:
    RulePin();
    ~RulePin();
    RulePin(const RulePin &) = delete;
    RulePin &operator=(const RulePin &) = delete;
};

// ---- the pivot table, indexed -------------------------------------------

// Forgets the index of the pivot table (the table itself is not touched).
void pivotIndexReset();
// Forgets the index of the rule list.
void rulesIndexReset();

}  // namespace qc

// Restores the compiler's start state: no query, no pivot table, reduction
// level 0, interactive mode off, indexes dropped (for tests).
void query_reset(void);
