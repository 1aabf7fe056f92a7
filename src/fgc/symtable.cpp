// The symbol table: every name a grammar declares or uses, in insertion
// order.  It is never pruned; lookups answer with the newest entry of a name
// (symtable_find) or of a kind and a name (symtable_match), so a later entry
// hides an earlier one.
//
// A table is a plain list and anyone may append to it, so the lookups keep,
// per table, an index from each name to the positions of its entries, and
// from each name and kind to the positions of the entries of that kind.  The
// index catches up with entries appended since its last use, and is rebuilt
// when the list no longer starts or ends (up to what was indexed) with the
// entries it saw, as after a delete, a prepend or a new list at the address
// of a freed one.  Kinds may change after insertion (the parser turns an
// UNKNOWN entry into NONTERM, decl_whitebox turns an entry into a WHITEBOX):
// whoever changes one calls symtable_retyped, and a lookup that meets an
// entry whose kind is no longer the indexed one re-sorts the entries of that
// name by their present kinds.  Names of entries are expected to stay as
// inserted; a hit whose name no longer matches drops the index and the
// lookup falls back to the plain newest-first scan.
#include "symtable_index.h"
#include "fgc_support.h"
#include "messages.h"

#include "name_hash.h"
#include "arena.h"

#include <fgc.h>

#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

symtable *table = 0;

namespace {

bool named(const symbol *s, const char *name) {
    return s && s->_name && (s->_name == name || std::strcmp(s->_name, name) == 0);
}

// Positions of the entries of one kind, oldest first.
struct KindPositions {
    int kind;
    std::vector<int> pos;
};

// The entries of a name that has more than one.
struct Several {
    std::vector<int> all;              // oldest first
    std::vector<KindPositions> kinds;  // by the kinds they were indexed with

    std::vector<int> *of_kind(int kind) {
        for (KindPositions &k : kinds)
            if (k.kind == kind) return &k.pos;
        return nullptr;
    }
    void add(int pos, int kind) {
        all.push_back(pos);
        if (std::vector<int> *k = of_kind(kind))
            k->push_back(pos);
        else
            kinds.push_back(KindPositions{kind, {pos}});
    }
    // Sorts the positions by the kinds the entries have now.
    void sort_by_kind(const symtable *t) {
        kinds.clear();
        for (int p : all) {
            int kind = symbol_at(t, p)->_token;
            if (std::vector<int> *k = of_kind(kind))
                k->push_back(p);
            else
                kinds.push_back(KindPositions{kind, {p}});
        }
    }
};

// The entries of one name: most names have one, whose kind is read from
// the entry itself.
struct Entries {
    const char *key;  // the name, kept by the index
    uint32_t len;
    uint32_t hash;
    int only;                        // the position of the first entry
    std::unique_ptr<Several> more;   // all of them once there are two

    int newest() const { return more ? more->all.back() : only; }
    void add(const symtable *t, int pos, int kind) {
        if (!more) {
            more.reset(new Several);
            more->add(only, symbol_at(t, only)->_token);
        }
        more->add(pos, kind);
    }
};

// One table's index: a flat hash table from names to their entries, with
// the names' text kept in blocks of its own.
struct NameIndex {
    int count = 0;              // entries indexed: positions 0 .. count-1
    symbol *first = nullptr;    // the entry at position 0 when indexed
    symbol *last = nullptr;     // the entry at position count-1 when indexed
    std::vector<Entries> names;
    NameSlots slots;
    TextStore text;
    bool aliases = false;  // some indexed name has an underscore
    // Names found lately, by the address of the text asked with (index + 1;
    // 0: none): under the arena every symbol of a name shares one text, so
    // most questions come with an address seen before.  A text the scanner
    // read has a cell of its own for this (vok_arena_name_cell), which keeps
    // the answer for every name it read however many there are, and lies in
    // the order they were read.  Other texts share the places below, made
    // when first needed: twice as many places as names, up to 2^20, in
    // pairs: an address may be kept in either place of its pair, the one
    // kept last in the first, so that two names asked in turn do not push
    // each other out.  They start empty each time they grow.
    std::vector<uint32_t> seen;
    int seen_bits = 0;

    uint32_t *seen_pair(const char *name) {
        // The bits of the address mixed, so that texts laid out at a
        // regular distance (as the names of a generated grammar are) do
        // not fall into a few places.
        uint64_t h = reinterpret_cast<uintptr_t>(name);
        h = (h ^ (h >> 31)) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ (h >> 29)) * 0x94D049BB133111EBull;
        return &seen[static_cast<size_t>(h >> (64 - seen_bits)) & ~size_t{1}];
    }
    // The entries kept for the address `name` that same() accepts, or null.
    template <class Same>
    Entries *seen_entries(const char *name, Same same) {
        if (const uint32_t *cell = vok_arena_name_cell(name)) {
            uint32_t hit = *cell;
            return hit > 0 && hit <= names.size() && same(names[hit - 1]) ? &names[hit - 1] : nullptr;
        }
        if (seen.empty()) return nullptr;
        const uint32_t *pair = seen_pair(name);
        for (int k = 0; k < 2; k++) {
            uint32_t hit = pair[k];
            if (hit > 0 && same(names[hit - 1])) return &names[hit - 1];
        }
        return nullptr;
    }
    // Keeps the address `name` for the entries at index i.
    void remember(const char *name, size_t i) {
        if (uint32_t *cell = vok_arena_name_cell(name)) {
            *cell = static_cast<uint32_t>(i + 1);
            return;
        }
        if (seen.empty()) grow_seen();
        uint32_t *pair = seen_pair(name);
        pair[1] = pair[0];
        pair[0] = static_cast<uint32_t>(i + 1);
    }
    // Grows `seen` with the names (when first used and on every add after).
    void grow_seen() {
        if (seen_bits < 20 && (size_t{1} << seen_bits) < 2 * names.size() + 1024) {
            while (seen_bits < 20 && (size_t{1} << seen_bits) < 2 * names.size() + 1024) seen_bits++;
            seen.assign(size_t{1} << seen_bits, 0);
        }
    }

    Entries *find(const char *name, uint32_t hash, uint32_t len) {
        long at = slots.find(hash, [&](size_t n) {
            const char *key = names[n].key;
            return names[n].len == len && (key == name || std::memcmp(key, name, len) == 0);
        });
        return at < 0 ? nullptr : &names[static_cast<size_t>(at)];
    }
    Entries *find(const char *name) {
        // A name found lately at this address, which is the index's own text
        // of it.
        if (Entries *e = seen_entries(name, [name](const Entries &c) { return c.key == name; })) return e;
        return find_text(name);
    }
    // find by the name's text: a name found lately at this address when its
    // text reads the same (the hash and the length tell most others apart
    // without reading their text), else the name's place in the table.
    [[gnu::noinline]] Entries *find_text(const char *name) {
        uint32_t len;
        uint32_t hash = name_hash(name, &len);
        Entries *e = seen_entries(name, [&](const Entries &c) {
            return c.hash == hash && c.len == len && std::memcmp(c.key, name, len) == 0;
        });
        if (e) return e;
        e = find(name, hash, len);
        if (e) remember(name, static_cast<size_t>(e - names.data()));
        return e;
    }
    void add(const symtable *t, int pos, symbol *s) {
        uint32_t len;
        uint32_t hash = name_hash(s->_name, &len);
        if (std::memchr(s->_name, '_', len)) aliases = true;
        if (Entries *e = find(s->_name, hash, len)) {
            e->add(t, pos, s->_token);
            return;
        }
        // Under the arena a symbol's name stays as it is for the whole run,
        // and every symbol of that name shares it: the index keeps no copy.
        const char *key = vok_arena_on() ? s->_name : text.keep(s->_name, len);
        names.push_back(Entries{key, len, hash, pos, nullptr});
        slots.add(names.size() - 1, hash, [this](size_t n) { return names[n].hash; });
        if (!seen.empty()) grow_seen();
        remember(s->_name, names.size() - 1);  // the entry is mostly asked for next
    }
};

// The index of every table looked up so far, by the table's address.
std::unordered_map<const list *, NameIndex> indexes;
const list *last_table = nullptr;  // the table whose index is last_index
NameIndex *last_index = nullptr;

void forget(const list *t) {
    indexes.erase(t);
    last_table = nullptr;
    last_index = nullptr;
}

// The index of t, brought up to date with the entries now in t.
NameIndex &catch_up(symtable *t) {
    if (t != last_table) {
        last_index = &indexes[t];
        last_table = t;
    }
    NameIndex &ix = *last_index;
    int n = t->_next > 0 ? t->_next : 0;
    if (n < ix.count ||
        (ix.count > 0 && (symbol_at(t, 0) != ix.first || symbol_at(t, ix.count - 1) != ix.last)))
        ix = NameIndex{};
    for (int i = ix.count; i < n; i++) {
        symbol *s = symbol_at(t, i);
        if (s && s->_name) ix.add(t, i, s);
    }
    ix.count = n;
    ix.first = n > 0 ? symbol_at(t, 0) : nullptr;
    ix.last = n > 0 ? symbol_at(t, n - 1) : nullptr;
    return ix;
}

// The same, at once when t is the table asked last and has neither grown
// nor changed at its ends since.
inline NameIndex &index_of(symtable *t) {
    if (t == last_table) {
        NameIndex &ix = *last_index;
        int n = ix.count;
        if (t->_next == n && n > 0 && symbol_at(t, 0) == ix.first && symbol_at(t, n - 1) == ix.last) return ix;
    }
    return catch_up(t);
}

// The newest entry named `name` (and of kind `token` when any_kind is false),
// by walking the whole table from the newest entry.
symbol *scan(symtable *t, const char *name, bool any_kind, int token) {
    for (int i = t->_next - 1; i >= 0; i--) {
        symbol *s = symbol_at(t, i);
        if (named(s, name) && (any_kind || s->_token == token)) return s;
    }
    return nullptr;
}

// The newest indexed entry of e (of kind `token` unless any_kind).  Returns
// false when an entry of the name was renamed behind the index's back.
bool newest_of(symtable *t, Entries &e, const char *name, bool any_kind, int token, symbol *&out) {
    out = nullptr;
    // The newest entry of the name answers at once when it has the kind.
    symbol *s = symbol_at(t, e.newest());
    if (!named(s, name)) return false;
    if (any_kind || s->_token == token) {
        out = s;
        return true;
    }
    if (!e.more) return true;  // the one entry is of another kind
    for (int round = 0; round < 2; round++) {
        std::vector<int> *k = e.more->of_kind(token);
        if (!k || k->empty()) return true;
        s = symbol_at(t, k->back());
        if (!named(s, name)) return false;
        if (s->_token == token) {
            out = s;
            return true;
        }
        e.more->sort_by_kind(t);  // a kind changed since the entries were sorted
    }
    return true;
}

// The newest entry named `name` of the first of kinds[0..n-1] that has one
// (any kind when n is 0); *which tells which kind answered.
symbol *newest_indexed(symtable *t, const char *name, const int *kinds, int n, int *which) {
    if (which) *which = -1;
    if (!t || !name) return nullptr;
    try {
        Entries *e = index_of(t).find(name);
        if (!e) return nullptr;
        if (!e->more) {
            // A name with one entry: the answer is that entry when it has
            // one of the kinds now.
            symbol *s = symbol_at(t, e->only);
            if (named(s, name)) {
                for (int k = 0; k < (n > 0 ? n : 1); k++) {
                    if (n == 0 || s->_token == kinds[k]) {
                        if (which) *which = k;
                        return s;
                    }
                }
                return nullptr;
            }
        }
        symbol *s = nullptr;
        bool fresh = true;
        for (int k = 0; fresh && k < (n > 0 ? n : 1); k++) {
            fresh = newest_of(t, *e, name, n == 0, n > 0 ? kinds[k] : 0, s);
            if (fresh && s) {
                if (which) *which = k;
                return s;
            }
        }
        if (fresh) return nullptr;
    } catch (...) {  // no memory for the index: answer without it
    }
    // An entry was renamed behind the index's back, or the index could not
    // grow: answer by walking the table.
    forget(t);
    for (int k = 0; k < (n > 0 ? n : 1); k++) {
        if (symbol *s = scan(t, name, n == 0, n > 0 ? kinds[k] : 0)) {
            if (which) *which = k;
            return s;
        }
    }
    return nullptr;
}

// A large grammar asks for its names in about the order it first read
// them, and their entries, their places in the table and their records
// (sym_define keeps those together) lie in that order: the ones a few
// names further on are fetched while this one is answered.  A prefetch
// never faults, so the addresses need not lie within anything.
inline void ahead(const Entries *e, str *slot, const symbol *s) {
    auto at = [](const void *p, size_t bytes) {
        return reinterpret_cast<const void *>(reinterpret_cast<uintptr_t>(p) + bytes);
    };
    __builtin_prefetch(at(e, 8 * sizeof(Entries)));
    __builtin_prefetch(at(slot, 8 * sizeof(str)));
    __builtin_prefetch(at(s, 8 * sizeof(symbol)));
}

// The one entry of `name` when that is plain at once: t is the table asked
// last, still as indexed at its ends; the name was found lately at this
// very address, which is the text the index keeps; the name has one entry,
// and it carries that text.  Null when any of that does not hold.
[[gnu::always_inline]] inline symbol *sole_entry(symtable *t, const char *name) {
    if (t != last_table || name == nullptr) return nullptr;
    NameIndex &ix = *last_index;
    int n = ix.count;
    if (t->_next != n || n <= 0 || symbol_at(t, 0) != ix.first || symbol_at(t, n - 1) != ix.last)
        return nullptr;
    const Entries *e = ix.seen_entries(name, [name](const Entries &c) { return c.key == name; });
    if (e == nullptr || e->more) return nullptr;
    symbol *s = symbol_at(t, e->only);
    ahead(e, t->_l + e->only, s);
    return s != nullptr && s->_name == name ? s : nullptr;
}

// newest_indexed, with the answer for a name's sole entry given at once.
[[gnu::always_inline]] inline symbol *newest(symtable *t, const char *name, const int *kinds, int n, int *which) {
    if (symbol *s = sole_entry(t, name)) {
        for (int k = 0; k < (n > 0 ? n : 1); k++) {
            if (n == 0 || s->_token == kinds[k]) {
                if (which) *which = k;
                return s;
            }
        }
        if (which) *which = -1;
        return nullptr;
    }
    return newest_indexed(t, name, kinds, n, which);
}

// Type names handed out when a table does not know better.
char default_type[] = "str";
char int_const[] = "TYPE_INT";
char string_const[] = "TYPE_STRING";

}  // namespace

extern "C" {

void symtable_reset(void) {
    indexes.clear();
    last_table = nullptr;
    last_index = nullptr;
    table = 0;
}

void new_symtable(void) {
    static const char *const predefined[] = {"int", "flt", "oid", "lng", "bit", "str"};
    if (table) forget(table);
    table = new_list_size(100);
    forget(table);
    for (const char *name : predefined)
        symtable_insert(table, new_sym(ATOM, const_cast<str>(name), const_cast<str>(name)));
}

void symtable_insert(symtable *t, symbol *s) { list_append(t, reinterpret_cast<str>(s)); }

void symtable_retyped(symtable *t, symbol *s) {
    if (!t || !s || !s->_name) return;
    // A table not indexed yet gets the kinds as they are when it is.
    if (indexes.find(t) == indexes.end()) return;
    try {
        // The index first catches up: the table may have changed since the
        // last lookup in it, as another table was asked in between.
        Entries *e = index_of(t).find(s->_name);
        if (!e || !e->more) return;  // a single entry's kind is read from the entry
        e->more->sort_by_kind(t);
    } catch (...) {
        forget(t);
    }
}

symbol *symtable_match(symtable *t, int token, str name) { return newest(t, name, &token, 1, nullptr); }

symbol *symtable_find(symtable *t, str name) { return newest(t, name, nullptr, 0, nullptr); }

int symtable_has_aliases(symtable *t) {
    if (!t) return 0;
    try {
        return index_of(t).aliases ? 1 : 0;
    } catch (...) {
        forget(t);
        return 1;  // unknown: look the name up
    }
}

symbol *symtable_match_first(symtable *t, const int *kinds, int n, const char *name, int *which) {
    return newest(t, name, kinds, n, which);
}

str sym_type(symtable *t, str nme) {
    symbol *s = symtable_match(t, ATOM, nme);
    // An atom made without a type holds "" as its value: no type either.
    if (!s || !s->_value || !*s->_value) return default_type;
    return s->_value;
}

str type_const(symtable *t, str nme) {
    symbol *s = symtable_match(t, ATOM, nme);
    if (s && s->_value && std::strcmp(s->_value, "integer") == 0) return int_const;
    return string_const;
}

void sym_define(symtable *t, int tok, str nme) {
    // The names of a grammar come in here first: their entries are kept
    // together, where the lookups that follow find them close by.
    if (!symtable_find(t, nme)) symtable_insert(t, sym_apart_with_copies(tok, nme, nullptr));
}

void decl_atom(symtable *t, str nme, str typ) {
    if (symtable_find(t, nme) && !symtable_match(t, UNKNOWN, nme)) {
        fgc_message(stdout, message_line(), FGC_MSG_ERROR, "ERROR: ", "\n", "'%s' defined twice", nme);
        return;
    }
    symtable_insert(t, new_sym(ATOM, nme, typ));
}

void decl_detector(symtable *t, str nme, list *parm, str def) {
    if (symtable_find(t, nme) && !symtable_match(t, NONTERM, nme) &&
        !symtable_match(t, UNKNOWN, nme)) {
        fgc_message(stdout, message_line(), FGC_MSG_ERROR, "ERROR: ", "\n", "'%s' defined twice", nme);
        return;
    }
    symtable_insert(t, new_sym_list(DETECTOR, nme, parm));
    symbol *d = symtable_find(t, nme);
    if (d) d->_value = copy_text(def);
}

void decl_whitebox(symtable *t, str nme, void *parm, str def) {
    symbol *s = symtable_find(t, nme);
    if (!s) return;
    s->_token = WHITEBOX;
    symtable_retyped(t, s);
    // The whitebox keeps its query record where a detector keeps its
    // parameters, and shares the captured text.
    s->_childs = static_cast<list *>(parm);
    s->_value = def ? def : copy_text(def);
}

void symtable_subtype(symtable *t, str nt, str ot) {
    if (!ot) return;
    symbol *s = symtable_find(t, nt);
    if (!s) {
        fgc_message(stdout, message_line(), FGC_MSG_ERROR, "ERROR:", "\n", "internal subtype error");
        return;
    }
    if (symtable_match(t, ATOM, ot)) s->_parent = symtable_find(t, ot);
}

// Follows the supertypes from `name` (the newest entry of each name, then
// the name of its _parent) to the top of the chain.  A chain that comes
// back to a name already passed ends at the last name before the repeat.
// The answer is that top when it names an atom; each name of the chain,
// from the top down, then gets its trace line, which is the order in which
// a recursive walk would print them.
str symtable_suptype(symtable *t, str name) {
    if (!name) return nullptr;
    std::vector<const char *> chain{name};
    try {
        std::unordered_set<std::string> passed{name};
        for (;;) {
            symbol *s = symtable_find(t, const_cast<str>(chain.back()));
            if (!s || !s->_parent) break;
            const char *up = name_or_unknown(s->_parent);
            if (!passed.insert(up).second) break;
            chain.push_back(up);
        }
    } catch (...) {
        return nullptr;
    }
    symbol *top = symtable_match(t, ATOM, const_cast<str>(chain.back()));
    if (!top) return nullptr;
    for (auto n = chain.rbegin(); n != chain.rend(); ++n) {
        if (debug & 1) std::printf("supertype of %s is %s\n", *n, top->_name);
    }
    return top->_name;
}

void symtable_debug(symtable *t) {
    std::printf("Symbol table:\n");
    if (!t) return;
    for (int i = 0; i < t->_next; i++) {
        std::printf("[%d] ", i);
        sym_print(stdout, symbol_at(t, i));
        std::printf("\n");
    }
}

}  // extern "C"
