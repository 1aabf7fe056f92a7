// Symbols: the one record for every named thing, its constructors,
// comparison and copy, checked access to lists of symbols, iteration with a
// callback and the alias naming scheme.
#include <vok.h>
#include "arena.h"
#include "vok_support.h"

#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

symbol *init(symbol *s, int token, char *name, char *value) {
    s->_name = name;
    s->_lbnd = 0;
    s->_hbnd = 0;
    s->_value = value;
    s->_childs = nullptr;
    s->_parent = nullptr;
    s->_token = token;
    s->_pivots = nullptr;
    s->_query = nullptr;
    return s;
}

// Whether the text p lies in the block of the record s itself, behind the
// record, where sym_with_copies keeps its texts.  No other block can start
// inside the record's, so a text allocated on its own never counts.
bool in_own_block(const symbol *s, const char *p) {
    uintptr_t at = reinterpret_cast<uintptr_t>(p), start = reinterpret_cast<uintptr_t>(s);
    return at >= start + sizeof(symbol) && at < start + malloc_usable_size(const_cast<symbol *>(s));
}

// A record at `at`, from the arena, with the arena's texts of name and
// value (null: "<nil>" and "").
symbol *init_in_arena(void *at, int token, const char *name, const char *value) {
    return init(static_cast<symbol *>(at), token, vok_arena_text(name ? name : "<nil>"),
                vok_arena_text(value ? value : ""));
}

}  // namespace

symbol *sym_with_texts(int token, char *name, char *value) {
    return init(static_cast<symbol *>(record_alloc(sizeof(symbol))), token, name, value);
}

symbol *sym_with_copies(int token, const char *name, const char *value) {
    if (vok_arena_on()) return init_in_arena(vok_arena_alloc(sizeof(symbol)), token, name, value);
    const char *n = name ? name : "<nil>", *v = value ? value : "";
    size_t ln = strlen(n) + 1, lv = strlen(v) + 1;
    symbol *s = static_cast<symbol *>(checked_malloc(sizeof(symbol) + ln + lv));
    char *t = reinterpret_cast<char *>(s + 1);
    memcpy(t, n, ln);
    memcpy(t + ln, v, lv);
    return init(s, token, t, t + ln);
}

symbol *sym_apart_with_copies(int token, const char *name, const char *value) {
    if (!vok_arena_on()) return sym_with_copies(token, name, value);
    return init_in_arena(vok_arena_alloc_apart(sizeof(symbol)), token, name, value);
}

extern "C" {

// Tokens and tree nodes are one allocation each: the record with its
// texts right behind it.
symbol *new_sym(int token, str name, str data) { return sym_with_copies(token, name, data); }

symbol *new_sym_list(int token, str name, list *data) {
    symbol *s = new_sym(token, name, nullptr);
    s->_childs = data;
    return s;
}

symbol *new_sym_query(int token, str name, void *data) {
    symbol *s = new_sym(token, name, nullptr);
    s->_query = static_cast<struct QUERY *>(data);
    return s;
}

symbol *new_operation(str nme, symbol *lhs, symbol *rhs) {
    list *l = new_list();
    list_append(l, reinterpret_cast<str>(lhs));
    list_append(l, reinterpret_cast<str>(rhs));
    return new_sym_list(OPERATOR, nme, l);
}

void setSymbolList(symbol *s, list *d) { s->_childs = d; }

void setSymbolParent(symbol *s, symbol *d) { s->_parent = d; }

int sym_compare(symbol *s, symbol *t) {
    if (s == nullptr || t == nullptr) return -3;
    if (s->_token != t->_token) return -2;
    return strcmp(name_or_unknown(s), name_or_unknown(t));
}

// The record owns its name and value texts; what it points to otherwise
// (children, parent, query) is shared and stays.  Texts kept in the
// record's own block (sym_with_copies) go with the record.
void sym_destroy(symbol *s) {
    if (s == nullptr || vok_arena_on()) return;
    if (!in_own_block(s, s->_name)) free(s->_name);
    if (!in_own_block(s, s->_value)) free(s->_value);
    free(s);
}

symbol *sym_dup(symbol *s) {
    if (s == nullptr) return nullptr;
    symbol *d = static_cast<symbol *>(record_alloc(sizeof(symbol)));
    *d = *s;
    return d;
}

symbol *symbolAt(list *l, int i) {
    if (l == nullptr) list_die("access of non-list\n");
    // A negative index is as wrong as one past the end.
    if (i < 0 || i >= l->_next) list_die("bound error on list \n");
    return symbol_at(l, i);
}

void list_prepend_sym(list *l, symbol *s) { list_prepend(l, reinterpret_cast<str>(s)); }

void list_append_sym(list *l, symbol *s) { list_append(l, reinterpret_cast<str>(s)); }

void gen_list(list *l, FILE *o, gen_func f, str sep) {
    if (l == nullptr) return;
    int i = 0;
    for (; i < list_count(l) - 1; i++) {
        if (f) f(o, reinterpret_cast<symbol *>(list_at(l, i)));
        if (sep && *sep) fputs(sep, o);
    }
    if (list_count(l) > 0 && f) f(o, reinterpret_cast<symbol *>(list_at(l, list_count(l) - 1)));
}

void gen_list_inverse(list *l, FILE *o, gen_func f) {
    if (l == nullptr || f == nullptr) return;
    for (int i = list_count(l) - 1; i >= 0; i--) f(o, reinterpret_cast<symbol *>(list_at(l, i)));
}

str nameAlias(str hd, str tail) {
    // The joined name is kept whole, however long.
    std::string s = hd ? hd : "nil";
    s += '_';
    s += tail ? tail : "nil";
    return copy_text(s.c_str());
}

int isAlias(str nme) { return nme != nullptr && strchr(nme, '_') != nullptr ? 1 : 0; }

}  // extern "C"
