// The procedures that the generated text calls but never writes.  The
// generator names a procedure for every rule element and, in the start
// dispatch of grammarParse, for every table symbol whose name has no
// underscore; it writes procedures only for atoms, whiteboxes and rule
// heads.  A query, an undefined name or a detector that is declared but
// neither used nor given a rule is therefore named and never defined, and
// a program that links the text must supply it (fg_add_parser writes
// failing stand-ins from this list).
#include <fgc.h>

#include "fgc_support.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

namespace {

symbol *entry(list *l, int i) { return reinterpret_cast<symbol *>(list_at(l, i)); }

}  // namespace

extern "C" list *fgc_missing_procedures(void) {
    list *missing = new_list();
    // Without a grammar root the generated file ends after the terminal
    // procedures and calls nothing.
    if (!root || root->_token != GRAMMAR) return missing;
    list *rules = root->_childs;
    int nrules = rules ? list_count(rules) : 0;
    // Without a rule there is no default start: generation ends before the
    // rule procedures and the dispatch.
    if (nrules == 0) return missing;
    int nsyms = table ? list_count(table) : 0;

    // Written: one procedure per atom and whitebox, one per rule head.
    std::unordered_set<std::string> defined;
    for (int i = 0; i < nsyms; i++) {
        symbol *s = entry(table, i);
        if (s && (s->_token == ATOM || s->_token == WHITEBOX)) defined.insert(procedure_of(s));
    }
    for (int r = 0; r < nrules; r++) defined.insert(procedure_of(entry(rules, r)));

    // Named: every rule element, and every table symbol without an
    // underscore in the start dispatch.  The default start is the first
    // rule, which is written.
    std::unordered_set<std::string> named;
    for (int r = 0; r < nrules; r++) {
        symbol *rule = entry(rules, r);
        list *elems = rule ? rule->_childs : nullptr;
        for (int e = 0; elems && e < list_count(elems); e++) named.insert(procedure_of(entry(elems, e)));
    }
    for (int i = 0; i < nsyms; i++) {
        symbol *s = entry(table, i);
        if (!isAlias(const_cast<str>(name_or_unknown(s)))) named.insert(procedure_of(s));
    }

    // Each once, in the order of the table; a rule element that the table
    // does not hold follows, in rule order.
    std::unordered_set<std::string> listed;
    auto take = [&](symbol *s) {
        std::string p = procedure_of(s);
        if (named.count(p) && !defined.count(p) && listed.insert(p).second)
            list_append(missing, copy_string(p));
    };
    for (int i = 0; i < nsyms; i++) take(entry(table, i));
    for (int r = 0; r < nrules; r++) {
        symbol *rule = entry(rules, r);
        list *elems = rule ? rule->_childs : nullptr;
        for (int e = 0; elems && e < list_count(elems); e++) take(entry(elems, e));
    }
    return missing;
}
