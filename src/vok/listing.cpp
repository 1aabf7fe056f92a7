// Symbol listings: one-line renderings of symbols for traces, dumps and
// diagnostics, a token comment, an HTML row, and the next/previous value of
// a constant.
//
// sym_print walks symbol trees that the grammar source shapes (nested
// expressions can be arbitrarily deep), so it works from an explicit stack of
// pending steps instead of recursing.
#include "listing.h"
#include "vok_support.h"

#include <vok.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A pending step of a listing: print a symbol, write a fixed text, or print
// a query record.
struct Step {
    enum Kind { Sym, Text, Query } kind;
    const void *p;
};

class Printer {
public:
    explicit Printer(FILE *o) : o_(o) {}

    void sym(const symbol *s) { todo_.push_back({Step::Sym, s}); }
    void query(const struct QUERY *q) { todo_.push_back({Step::Query, q}); }

    void run() {
        while (!todo_.empty()) {
            Step st = todo_.back();
            todo_.pop_back();
            switch (st.kind) {
            case Step::Text: fputs(static_cast<const char *>(st.p), o_); break;
            case Step::Sym: print_sym(static_cast<const symbol *>(st.p)); break;
            case Step::Query: print_query(static_cast<const struct QUERY *>(st.p)); break;
            }
        }
    }

private:
    void text(const char *t) { todo_.push_back({Step::Text, t}); }

    // Schedules the elements of l as gen_list with sym_print would write
    // them: sep between consecutive elements (null elements print nothing).
    void elements(list *l, const char *sep) {
        if (l == nullptr) return;
        for (int i = list_count(l) - 1; i >= 0; i--) {
            todo_.push_back({Step::Sym, list_at(l, i)});
            if (i > 0) text(sep);
        }
    }

    // "(" elements ")" around the children; the "(" is written at once by
    // the caller's order, so it is scheduled last.
    void parenthesised(list *l, const char *sep) {
        text(")");
        elements(l, sep);
        text("(");
    }

    void print_sym(const symbol *s) {
        if (s == nullptr) return;
        symbol *m = const_cast<symbol *>(s);
        if (debug & 16)
            fprintf(o_, "(%d,p=%d)", static_cast<int>(reinterpret_cast<intptr_t>(s)),
                    static_cast<int>(reinterpret_cast<intptr_t>(s->_parent)));
        fprintf(o_, "%s", name_or_unknown(s));
        bound_print(o_, m);
        if (s->_parent) fprintf(o_, "[%s]", name_or_unknown(s->_parent));
        // What follows the kind text is scheduled first.
        if (s->_pivots) {
            text(")");
            elements(s->_pivots, ",");
            text(" pivots(");
        }
        switch (s->_token) {
        case GRAMMAR:
        case NONTERM:
            if (s->_childs) parenthesised(s->_childs, " ");
            break;
        case PARAM:
        case PATH:
        case OPERATOR:
            if (s->_childs) parenthesised(s->_childs, ",");
            break;
        case ATOM:
        case TYPE_VOID:
        case TYPE_INT:
        case TYPE_CHR:
        case TYPE_FLT:
        case TYPE_BIT:
        case TYPE_STR:
            if (s->_value && *s->_value) fprintf(o_, " : %s", s->_value);
            break;
        case DETECTOR:
            fputs(" : detector", o_);
            if (s->_childs) parenthesised(s->_childs, ",");
            break;
        case WHITEBOX:
        case QUERY:
            fputs(" : ", o_);
            if (s->_query) query(s->_query);
            break;
        case TYPE_BAT:
            fprintf(o_, ": bat(%s)", s->_value ? s->_value : "");
            break;
        default:
            fprintf(o_, "(token:%d)", s->_token);
            break;
        }
    }

    void print_query(const struct QUERY *q) {
        if (q == nullptr) return;
        text(";\n");
        if (q->wherepart)
            sym(q->wherepart);
        else
            text(" true");
        text(" where ");
        if (q->frompart) elements(q->frompart->_childs, ",");
        text(" from ");
        if (q->selectpart) elements(q->selectpart->_childs, ",");
        fputs("select ", o_);
    }

    FILE *o_;
    std::vector<Step> todo_;
};

// The integer text of a TYPE_INT constant moved by delta (wrapping at the
// ends of the range rather than overflowing).
char *int_step(const char *v, long delta) {
    long n = strtol(v ? v : "0", nullptr, 10);
    long r = static_cast<long>(static_cast<unsigned long>(n) + static_cast<unsigned long>(delta));
    char buf[32];
    snprintf(buf, sizeof buf, "%ld", r);
    return copy_text(buf);
}

// A string literal with its last character inside the closing quote moved by
// delta; a value too short to have one is returned unchanged.
char *str_step(const char *v, int delta) {
    char *c = copy_text(v ? v : "");
    size_t n = strlen(c);
    if (n >= 2) c[n - 2] = static_cast<char>(static_cast<unsigned char>(c[n - 2]) + delta);
    return c;
}

// The value of a constant one step above (delta 1) or below (delta -1).
char *step_value(symbol *s, int delta) {
    const char *v = s && s->_value ? s->_value : "";
    switch (s ? s->_token : -1) {
    case TYPE_VOID: return copy_text(v);
    case TYPE_INT: return int_step(v, delta);
    case TYPE_CHR: {
        size_t n = strlen(v);
        char *c = static_cast<char *>(checked_malloc(n + 4));
        memcpy(c, v, n);
        memcpy(c + n, delta > 0 ? "+ 1" : "- 1", 4);
        return c;
    }
    case TYPE_STR: return str_step(v, delta);
    default:
        fputs(delta > 0 ? "Can not establish bound \n" : "Can not establish bound on\n", stdout);
        sym_print(stdout, s);
        return copy_text("");
    }
}

}  // namespace

void listing_query_print(FILE *o, struct QUERY *q) {
    if (o == nullptr || q == nullptr) return;
    Printer p(o);
    p.query(q);
    p.run();
}

extern "C" {

void sym_print(FILE *o, symbol *s) {
    if (o == nullptr || s == nullptr) return;
    Printer p(o);
    p.sym(s);
    p.run();
}

void bound_print(FILE *o, symbol *s) {
    if (o == nullptr || s == nullptr) return;
    int lb = s->_lbnd, hb = s->_hbnd;
    if (hb == 0 || (lb == 1 && hb == 1)) return;
    if (lb == 0 && hb == 25)
        fputs("*", o);
    else if (lb == 1 && hb == 25)
        fputs("+", o);
    else
        fprintf(o, "[%d,%d]", lb, hb);
    if (debug & 1) printf("bound[%d,%d]", lb, hb);
}

void pivot_print(FILE *o, symbol *s) {
    if (o == nullptr || s == nullptr) return;
    fputs(" pivots(", o);
    gen_list(s->_pivots, o, sym_print, const_cast<str>(","));
    fputs(")", o);
}

void sym_dump(symbol *s) { sym_print(stdout, s); }

void sym_html_row(FILE *o, symbol *s) {
    if (o == nullptr || s == nullptr) return;
    const char *n = name_or_unknown(s);
    if (s->_token == ATOM) {
        fprintf(o, "<tr><td>%%atom</td>");
        fprintf(o, "<td><a name=\"%sDef\"> %s</a></td></tr>", n, n);
    } else if (s->_token == DETECTOR) {
        fprintf(o, "<tr><td>%%detector </td>");
        fprintf(o, "<td><a name=\"%sDef\"> %s</a>", n, n);
    } else {
        fprintf(o, "<tr><td>(%d)</td></tr>", s->_token);
    }
}

void gen_comment(FILE *o, symbol *s) {
    if (o == nullptr) return;
    fprintf(o, "%s:\"%s\" ", name_or_unknown(s), s && s->_value ? s->_value : "");
}

str nxtValue(symbol *s) { return step_value(s, 1); }

str prvValue(symbol *s) { return step_value(s, -1); }

}  // extern "C"
