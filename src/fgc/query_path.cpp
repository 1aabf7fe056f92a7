// Paths in queries: a path is anchored at the query's from item, checked
// step by step against the grammar's rules, and then names the table of its
// last edge (in the where clause) or becomes a chain of joins from the
// head's object set (in the select list).  A path of one symbol is the set
// of all objects of that symbol.
#include "query.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "kel.h"
#include "messages.h"

using qc::keep;
using qc::make;
using qc::take;
using qc::var;

namespace {

const char *name_at(list *p, int i) { return name_or_unknown(reinterpret_cast<symbol *>(list_at(p, i))); }

// A new NONTERM symbol for the source of a from item, with the pending
// element bounds.
symbol *source_step(const char *src) {
    symbol *s = make(NONTERM, src, src);
    new_bounds(s);
    return s;
}

symbol *dup_kept(symbol *s) {
    symbol *d = sym_dup(s);
    keep(d);
    return d;
}

// The from item that stands for the whole grammar.
symbol *default_item() {
    static symbol *item = nullptr;
    if (item == nullptr) item = make(PARAM, "var", "grammar");
    return item;
}

// Text of a path as written (steps joined by ".").
std::string path_text(path *p) {
    if (p == nullptr) return "";
    return take(path2str(p));
}

// A new list: the steps of `ids` anchored at the from item `fl`.
path *anchor(symbol *fl, path *ids) {
    list *copy = ids != nullptr ? list_copy(ids) : new_list();
    const char *src = fl->_value != nullptr ? fl->_value : "";
    const char *first = copy->_next > 0 ? name_at(copy, 0) : nullptr;
    if (strcmp(name_or_unknown(fl), "var") == 0) {
        if (first != nullptr && strcmp(first, src) == 0) return copy;
        list_prepend_sym(copy, source_step(src));
        return copy;
    }
    // A named item: a path written from the item's variable (m.title) or
    // from its source (Movie.title) is anchored at the source.
    if (first != nullptr && (strcmp(first, name_or_unknown(fl)) == 0 || strcmp(first, src) == 0))
        list_delete(copy, 0);
    list_prepend_sym(copy, source_step(src));
    return copy;
}

// Resolves the prefix of p that ends at step k: the resolved steps, or
// null.  The list holds copies of the steps when `copies` is set, else the
// steps themselves.
list *resolve(path *p, int k, bool copies) {
    int n = list_count(p);
    if (n == 0) return nullptr;
    if (k >= n) k = n - 1;
    if (k < 0) k = 0;
    auto known = [](const char *x) { return rule_index::is_head(qc::rule_list(), x) || qc::isAtom(x); };

    // Walk down from step k while each step is the element of some
    // alternative of the step before it; the walk ends at the head, at a
    // top-level step, or where resolution fails.
    //
    // A prefix that fails is tried once more for every further alternative
    // that leads to it, at every level above it, so its "path term" line is
    // written once per way down to it: the product of the matching
    // alternatives of the levels passed.  That product can grow
    // exponentially with the path's length; it is held at the number of
    // alternatives in the grammar, which it reaches only on such paths.
    const long cap = std::max(1, list_count(root != nullptr ? root->_childs : nullptr));
    enum { HEAD, TOP, TERM, NONE } end = HEAD;
    int j = k;
    long ways = 1;  // ways down from step k to step j
    while (j > 0) {
        const char *pt = name_at(p, j);
        const char *pp = name_at(p, j - 1);
        if (strcmp(pp, "grammar") == 0) {
            end = TOP;
            break;
        }
        if (!rule_index::is_head(qc::rule_list(), pp)) {
            end = TERM;
            break;
        }
        int c = rule_index::count(qc::rule_list(), pp, pt);
        if (c == 0) {
            end = NONE;
            break;
        }
        ways = std::min(cap, ways * c);
        j--;
    }
    list *res = nullptr;
    switch (end) {
    case HEAD:
        if (!known(name_at(p, 0)))
            fgc_message(stdout, message_line(), FGC_MSG_ERROR, "ERROR:", "\n", "path head '%s' not resolved",
                        name_at(p, 0));
        res = new_list();
        break;
    case TOP:
        if (known(name_at(p, j))) res = new_list();
        break;
    case TERM:
        for (long i = 0; i < ways; i++)
            fgc_message(stdout, message_line(), FGC_MSG_ERROR, "ERROR:", "\n",
                        "path term '%s' not resolved", name_at(p, j - 1));
        break;
    case NONE:
        break;
    }
    if (res == nullptr) return nullptr;
    for (int i = j; i <= k; i++) {
        symbol *step = reinterpret_cast<symbol *>(list_at(p, i));
        list_append_sym(res, copies ? dup_kept(step) : step);
    }
    return res;
}

}  // namespace

extern "C" {

path *fromPath(symbol *fl, path *pathids) {
    if (fl == nullptr) return pathids;
    path *copy = anchor(fl, pathids);
    keep(copy);
    return copy;
}

path *resolvePath(path *p, int k) {
    list *res = resolve(p, k, true);
    keep(res);
    return res;
}

symbol *pathKELcode(symbol *s) {
    path *written = s != nullptr ? s->_childs : nullptr;
    // A "." step (a path written with a leading or trailing dot) names no
    // edge: the walk goes on from where it stands.  A ".." step is looked up
    // like any name and does not resolve.
    path *steps = new_list();
    for (int i = 0; i < list_count(written); i++)
        if (strcmp(name_at(written, i), ".") != 0) list_append(steps, list_at(written, i));
    list *resolved = nullptr;
    if (steps->_next > 0) {
        list *items = nullptr;
        if (qry == nullptr || qry->frompart == nullptr) {
            items = new_list();
            list_append_sym(items, default_item());
        }
        list *from = items ? items : qry->frompart->_childs;
        for (int i = 0; i < list_count(from) && resolved == nullptr; i++) {
            symbol *fl = reinterpret_cast<symbol *>(list_at(from, i));
            path *anchored = fl ? anchor(fl, steps) : list_copy(steps);
            resolved = resolve(anchored, list_count(anchored) - 1, false);
            list_destroy(anchored);
        }
        if (items) list_destroy(items);
    }
    list_destroy(steps);
    // The resolved steps are read for their names and then dropped.
    struct Drop {
        list *&l;
        ~Drop() {
            if (l) list_destroy(l);
        }
    } drop{resolved};
    if (resolved == nullptr) {
        std::string text = path_text(written);
        fgc_message(stdout, message_line(), FGC_MSG_ERROR, "ERROR:", "\n", "path '%s' not resolved", text.c_str());
        std::string r = var("cst");
        symbol *res = make(TYPE_INT, r.c_str(), "int(0)");
        kel(r.data(), const_cast<char *>("int(0)"), nullptr, nullptr, nullptr);
        return res;
    }
    if (debug & 32) printf("fullpath %s\n", path_text(resolved).c_str());
    int n = list_count(resolved);
    if (kelReduction <= 0) {
        const char *last = name_at(resolved, n - 1);
        const char *before = n > 1 ? name_at(resolved, n - 2) : last;
        std::string t = take(nameAlias(const_cast<char *>(before), const_cast<char *>(last)));
        return make(TYPE_BAT, t.c_str(), t.c_str());
    }
    symbol *x = base_find(const_cast<char *>(name_at(resolved, 0)));
    if (n == 1) return collectObject(const_cast<char *>(name_at(resolved, 0)));
    bool chained = x != nullptr;
    std::string chain = chained ? (x->_value ? x->_value : "") : "";
    for (int j = 0; j + 1 < n; j++) {
        std::string b = var("bat");
        std::string t = take(bat_find(const_cast<char *>(name_at(resolved, j)),
                                      const_cast<char *>(name_at(resolved, j + 1))));
        if (chained)
            kel(b.data(), const_cast<char *>("join"), chain.data(), t.data(), nullptr);
        else
            kel(b.data(), t.data(), nullptr, nullptr, nullptr);
        chain = b;
        chained = true;
    }
    return make(TYPE_BAT, chain.c_str(), chain.c_str());
}

symbol *collectObject(char *nme) {
    const char *name = text_or(nme, "unknown");
    if (debug & 32) printf("collectObject %s\n", name);
    bool have = false;
    std::string acc;
    auto edge = [](const char *h, const char *t) {
        return take(glue(const_cast<char *>(h), const_cast<char *>(t)));
    };
    if (qc::isAtom(name)) {
        for (symbol *r : rule_index::containing(qc::rule_list(), name)) {
            std::string g = edge(name_or_unknown(r), name);
            if (!have) {
                acc = g;
                have = true;
            } else {
                std::string b = var("bat");
                kel(b.data(), const_cast<char *>("union"), acc.data(), g.data(), nullptr);
                acc = b;
            }
        }
    } else {
        // Whether a name has objects of its own to reach: no rule, or a
        // first alternative that is not empty (asked once per name).
        std::unordered_map<std::string, bool> reachable;
        auto objects = [&reachable](const char *n) {
            auto it = reachable.find(n);
            if (it != reachable.end()) return it->second;
            symbol *own = rule_index::first(qc::rule_list(), n);
            bool yes = own == nullptr || list_count(own->_childs) > 0;
            reachable.emplace(n, yes);
            return yes;
        };
        for (symbol *r : rule_index::headed(qc::rule_list(), name)) {
            const char *e = nullptr;
            for (int j = 0; j < list_count(r->_childs) && e == nullptr; j++) {
                symbol *el = reinterpret_cast<symbol *>(list_at(r->_childs, j));
                if (el == nullptr) continue;
                if (objects(name_or_unknown(el))) e = name_or_unknown(el);
            }
            if (e == nullptr) continue;
            std::string b = var("bat");
            std::string g = edge(name, e);
            if (!have) {
                acc = g;
                have = true;
            } else {
                kel(b.data(), const_cast<char *>("kunion"), acc.data(), g.data(), nullptr);
                acc = b;
            }
        }
    }
    if (have) return make(TYPE_BAT, acc.c_str(), acc.c_str());
    if (debug & 32) printf("we are left with %s\n", name);
    for (symbol *r : rule_index::containing(qc::rule_list(), name)) {
        std::string m = var("bat");
        std::string g = edge(name_or_unknown(r), name);
        kel(m.data(), const_cast<char *>("mirror"), g.data(), nullptr, nullptr);
        std::string b = var("bat");
        if (have) {
            kel(b.data(), const_cast<char *>("kunion"), acc.data(), m.data(), nullptr);
            acc = b;
        } else {
            acc = m;
            have = true;
        }
    }
    if (have) return make(TYPE_BAT, acc.c_str(), acc.c_str());
    std::string c = var("cst");
    kel(c.data(), const_cast<char *>("int(0)"), nullptr, nullptr, nullptr);
    return make(TYPE_INT, c.c_str(), "int(0)");
}

}  // extern "C"
