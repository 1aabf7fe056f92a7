// Expression code: a where clause or select expression is walked bottom-up
// and every node gets a result symbol naming the KEL value that holds it,
// with the statements computing it kept in the KEL buffer.  Comparisons of
// a table with a value select from the table and record a pivot.  A small
// type layer classifies results and rewrites an operand into a conversion.
//
// The walk keeps its own stack, so expressions of any nesting depth compile.
#include "query.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kel.h"

using qc::keep;
using qc::make;
using qc::var;

namespace {

struct Coerce {
    const char *lt, *rt, *made;
};
const Coerce kCoerce[] = {
    {"int", "float", "flt"},
    {"chr", "str", "str"},
    {nullptr, nullptr, ""},
};

bool is_value(const symbol *s) { return s != nullptr && s->_token >= TYPE_VOID && s->_token <= TYPE_STR; }
bool is_table(const symbol *s) { return s != nullptr && s->_token == TYPE_BAT; }

// How a node compiles: at once (LEAF), or from its children: a call or
// list (CALL), an operator (OPER), a detector's parameters (SEQ).
enum Shape { LEAF, CALL, OPER, SEQ };

Shape shape(const symbol *s) {
    if (s == nullptr) return LEAF;
    switch (s->_token) {
    case NONTERM:
    case PARAM:
        return CALL;
    case OPERATOR:
        return OPER;
    case DETECTOR:
    case QUERY:
        // Their children are compiled in turn, with "," between them.
        return list_count(s->_childs) > 0 ? SEQ : LEAF;
    default:
        return LEAF;
    }
}

int arity(const symbol *s, Shape sh) { return sh == OPER ? 2 : list_count(s->_childs); }

void trace(const symbol *s, const symbol *r) {
    if ((debug & 8) && r != nullptr) printf("tqlcode %s returns %s\n", s->_value ? s->_value : "", name_or_unknown(r));
}

// A node that needs nothing from below.  A whitebox's children are its query
// record, not expressions: it compiles to nothing, like a detector without
// parameters.
symbol *leaf(FILE *o, symbol *s) {
    if (s == nullptr) return nullptr;
    symbol *r = nullptr;
    switch (s->_token) {
    case ATOM:
    case TYPE_BAT:
        break;
    case DETECTOR:
    case WHITEBOX:
    case QUERY:
        return nullptr;
    case PATH:
        return pathKELcode(s);
    case TYPE_VOID:
    case TYPE_INT:
    case TYPE_CHR:
    case TYPE_FLT:
    case TYPE_BIT:
    case TYPE_STR: {
        std::string c = var("cst");
        kel(c.data(), s->_name, s->_value, nullptr, nullptr);
        r = make(s->_token, c.c_str(), s->_value);
        break;
    }
    default: {
        if (o != nullptr) fprintf(o, "(token:%d)", s->_token);
        std::string v = var(nullptr);
        r = make(NONTERM, v.c_str(), "");
        break;
    }
    }
    trace(s, r);
    return r;
}

// A node whose children have been compiled into `res`.
symbol *node(symbol *s, Shape sh, std::vector<symbol *> &res) {
    symbol *r = nullptr;
    if (sh == CALL) {
        std::vector<char *> args;
        for (symbol *a : res) args.push_back(const_cast<char *>(name_or_unknown(a)));
        args.push_back(nullptr);
        std::string c = var("cst");
        kelVarArg(c.data(), s->_name, args.data());
        r = make(TYPE_INT, c.c_str(), "0");
    } else if (sh == OPER) {
        r = kelOperation(s, res.size() > 0 ? res[0] : nullptr, res.size() > 1 ? res[1] : nullptr);
    } else {
        return nullptr;
    }
    trace(s, r);
    return r;
}

symbol *child(symbol *s, int i) { return reinterpret_cast<symbol *>(list_at(s->_childs, i)); }

}  // namespace

extern "C" {

// Keeps the KEL of an expression, operands before the node that uses
// them, one statement per node, for example for a comparison of two
// constants:
//   cst2 := int(0);
//   cst3 := int(1999);
//   cst4 := =(cst2, cst3);
// and returns the symbol that names the result.
symbol *tesselCode(FILE *o, symbol *s) {
    struct Frame {
        symbol *s;
        Shape sh;
        int next;
        std::vector<symbol *> res;
    };
    Shape sh = shape(s);
    if (sh == LEAF) return leaf(o, s);
    std::vector<Frame> st;
    st.push_back({s, sh, 0, {}});
    symbol *done = nullptr;  // result of the frame just finished
    bool have = false;
    while (true) {
        Frame &f = st.back();
        if (have) {
            f.res.push_back(done);
            have = false;
            if (f.sh == SEQ && f.next < arity(f.s, f.sh) && o != nullptr) fprintf(o, ",");
        }
        if (f.next < arity(f.s, f.sh)) {
            symbol *c = child(f.s, f.next++);
            Shape csh = shape(c);
            if (csh == LEAF) {
                done = leaf(o, c);
                have = true;
            } else {
                st.push_back({c, csh, 0, {}});
            }
            continue;
        }
        done = node(f.s, f.sh, f.res);
        st.pop_back();
        if (st.empty()) return done;
        have = true;
    }
}

symbol *kelOperation(symbol *s, symbol *lv, symbol *rv) {
    // The operand names are taken before any coercion renames an operand.
    std::string L = name_or_unknown(lv), R = name_or_unknown(rv);
    const char *op = name_or_unknown(s);
    symbol *r = nullptr;
    if (strcmp(op, "=") == 0) {
        if (is_table(lv) && is_value(rv)) {
            std::string v = var("bat");
            r = make(TYPE_BAT, v.c_str(), "");
            kel(v.data(), const_cast<char *>("select"), L.data(), R.data(), R.data());
            pivot_reduce(L.data(), v.data());
        } else if (is_value(lv) && is_table(rv)) {
            std::string v = var("bat");
            r = make(TYPE_BAT, v.c_str(), "");
            kel(v.data(), const_cast<char *>("select"), R.data(), L.data(), L.data());
            pivot_reduce(R.data(), v.data());
        } else if (is_value(lv) && is_value(rv)) {
            coercion(lv, rv);
            int kind = getType(rv);
            std::string v = var("cst");
            r = make(kind, v.c_str(), "");
            kel(v.data(), const_cast<char *>("="), L.data(), R.data(), nullptr);
        } else {
            coercion(lv, rv);
            int kind = getType(rv);
            std::string v = var("bat");
            r = make(kind, v.c_str(), "");
            kel(v.data(), const_cast<char *>("[=]"), L.data(), R.data(), nullptr);
            pivot_reduce(L.data(), v.data());
        }
        return r;
    }
    if (strcmp(op, "+") == 0) {
        if (is_value(lv) && is_value(rv)) {
            coercion(lv, rv);
            int kind = getType(rv);
            std::string v = var("cst");
            r = make(kind, v.c_str(), "");
            kel(v.data(), const_cast<char *>("+"), R.data(), L.data(), nullptr);
        } else if ((is_table(lv) && is_value(rv)) || (is_value(lv) && is_table(rv))) {
            std::string v = var("cst");
            r = make(TYPE_BAT, v.c_str(), "");
        } else {
            coercion(lv, rv);
            int kind = getType(rv);
            std::string v = var("bat");
            r = make(kind, v.c_str(), "");
            kel(v.data(), const_cast<char *>("[+]"), L.data(), R.data(), nullptr);
            pivot_reduce(L.data(), v.data());
        }
        return r;
    }
    // Any other operator has no code of its own: it stands for its left
    // operand (the right one for a missing left), named and typed alike.
    symbol *by = lv != nullptr ? lv : rv;
    if (by == nullptr) return nullptr;
    return make(by->_token, name_or_unknown(by), by->_value);
}

int getType(symbol *l) {
    if (l != nullptr) {
        switch (l->_token) {
        case TYPE_INT:
        case TYPE_CHR:
        case TYPE_FLT:
        case TYPE_STR:
        case TYPE_BAT:
            return l->_token;
        default:
            break;
        }
    }
    printf("getType: unknown type:");
    sym_print(stdout, l);
    return TYPE_INT;
}

void coercion(symbol *l, symbol *r) {
    int lt = getType(l);
    int rt = getType(r);
    if (lt != rt) coerce2Type(l, const_cast<char *>(name_or_unknown(r)));
}

void coerce2Type(symbol *l, char *rt) {
    if (l == nullptr) return;
    const char *lt = name_or_unknown(l);
    const char *want = text_or(rt, "unknown");
    if (strcmp(lt, want) == 0) return;
    const char *made = nullptr;
    for (const Coerce *c = kCoerce; c->lt != nullptr; c++)
        if (strcmp(c->lt, lt) == 0 && strcmp(c->rt, want) == 0) {
            made = c->made;
            break;
        }
    if (made == nullptr && strcmp(want, "str") == 0) made = "str";
    if (made == nullptr) return;
    // The conversion text is built to its full length.
    std::string text = l->_token == TYPE_BAT ? std::string("[") + made + "](" + lt + ")"
                                             : std::string(made) + "(" + lt + ")";
    keep(l->_value);  // the replaced texts stay alive: results may share them
    keep(l->_name);
    l->_value = copy_text(want);
    l->_name = copy_string(text);
}

}  // extern "C"
