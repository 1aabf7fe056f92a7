// Grammar checks.
//
// The checks run over a parsed grammar before code is generated: they fix
// the repetition bounds of right-hand-side elements, report undefined
// names and rule heads that may not be rule heads, warn about names without
// a rule, give every detector used without a rule one empty alternative and
// link alternatives and elements to their parents.  Their messages belong to
// the line where the name concerned was first read.
#include "checks.h"
#include "fgc_support.h"
#include "messages.h"
#include "rules.h"

#include <cstdio>
#include <cstring>

int lbnd = 1, hbnd = 1;

namespace {

// What gen_list does with an empty separator: f on each element of l, the
// count read again after every call (rule_check appends to the rule list
// while it is walked), the last element taken as gen_list takes it.
void walk(list *l, FILE *o, gen_func f) {
    if (l == nullptr) return;
    int i = 0;
    for (; i < l->_next - 1; i++) f(o, symbol_at(l, i));
    if (l->_next > 0) f(o, symbol_at(l, l->_next - 1));
}

}  // namespace

void checks_reset(void) {
    lbnd = 1;
    hbnd = 1;
}

extern "C" {

void new_bounds(symbol *s) {
    if (lbnd < 0) {
        fgc_message(stdout, message_line(), FGC_MSG_ERROR, "ERROR: ", "\n", "bound should be positive");
        lbnd = 0;
    }
    if (lbnd > hbnd) {
        fgc_message(stdout, message_line(), FGC_MSG_ERROR, "ERROR: ", "\n", "bound i1 should be <= i2");
        hbnd = lbnd;
    }
    if (s != nullptr) {
        s->_lbnd = lbnd;
        s->_hbnd = hbnd;
    }
    lbnd = 1;
    hbnd = 1;
}

void sym_check(symtable *t) {
    if (t == nullptr) return;
    for (int i = 0; i < t->_next; i++) {
        const symbol *e = symbol_at(t, i);
        if (e == nullptr || e->_token == UNKNOWN)
            fgc_message(stdout, first_line(name_or_unknown(e)), FGC_MSG_ERROR, "ERROR: ", "\n", "'%s' undefined symbol",
                        name_or_unknown(e));
    }
}

void grammar_check(symbol *r) {
    if (r == nullptr) return;
    walk(r->_childs, stdout, lhs_check);
    setParent(r);
}

void lhs_check(FILE *o, symbol *r) {
    const char *nme = name_or_unknown(r);
    symbol *def = table != nullptr ? symtable_find(table, const_cast<str>(nme)) : nullptr;
    if (def != nullptr && def->_token == ATOM) {
        fgc_message(o, first_line(nme), FGC_MSG_ERROR, "/* ERROR: ", " */\n ",
                    "atom '%s' may not appear as rule head", nme);
    }
    if (def != nullptr && def->_token == WHITEBOX) {
        fgc_message(o, first_line(nme), FGC_MSG_ERROR, "/* ERROR: ", " */\n ",
                    "Whitebox '%s' may not appear as rule head", nme);
    }
    if (r != nullptr && r->_childs != nullptr) {
        setParent(r);
        walk(r->_childs, o, rule_check);
    }
}

void rule_check(FILE *o, symbol *r) {
    const char *nme = name_or_unknown(r);
    // Atoms and rule heads need nothing; the atom is the cheaper question.
    symbol *def = table != nullptr ? symtable_find(table, const_cast<str>(nme)) : nullptr;
    if (def != nullptr && def->_token == ATOM) return;
    if (rule_index::first(grammar, nme) != nullptr) return;
    if (table == nullptr || (symtable_match(table, DETECTOR, const_cast<str>(nme)) == nullptr &&
                             symtable_match(table, WHITEBOX, const_cast<str>(nme)) == nullptr)) {
        fgc_message(o, first_line(nme), FGC_MSG_WARNING, "/* Warning: ", " */\n",
                    "%s has no rule, empty rule assumed", nme);
    }
    if (def != nullptr && def->_token == DETECTOR) {
        // The parser makes the list with the first alternative; a grammar
        // without any rule gets it here.
        if (grammar == nullptr) grammar = new_list();
        list_append_sym(grammar, new_sym_list(NONTERM, const_cast<str>(nme), new_list()));
    }
}

}  // extern "C"
