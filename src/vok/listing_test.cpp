// Symbol listings: bounds, the one-line symbol text by kind, identities
// under trace bit 16, query records, token comments, HTML rows and the
// next/previous value of constants.
#include <vok.h>
#include <vok.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "test_support.h"

namespace {

// Casts away const only, so that string literals can be passed where the C interface takes a str.
str S(const char *s) { return const_cast<str>(s); }

// With no value given, new_sym receives a null value, which is how the cases below build symbols
// that print without " : value".
symbol *sym(int kind, const char *name, const char *value = nullptr) {
    return new_sym(kind, S(name), S(value));
}

// Sets the bounds directly on a NONTERM symbol, since bound_print and sym_print read _lbnd and
// _hbnd as they stand.
symbol *bounded(const char *name, int lb, int hb) {
    symbol *s = sym(NONTERM, name);
    s->_lbnd = lb;
    s->_hbnd = hb;
    return s;
}

// Appends in the order given, so the printed children keep the order of the braces.
list *of(std::initializer_list<symbol *> ss) {
    list *l = new_list();
    for (symbol *s : ss) list_append_sym(l, s);
    return l;
}

// The stream form of sym_print, captured as text; most cases below compare against it.
std::string printed(symbol *s) { return capture_stream([&](FILE *o) { sym_print(o, s); }); }

// The trace bits in debug are process-wide, so they are cleared before and after each test to keep
// one test's tracing out of the next one's captured output.
class Listing : public ::testing::Test {
protected:
    void SetUp() override { debug = 0; }
    void TearDown() override { debug = 0; }
};

// From the table: 0..25 prints "*", 1..25 prints "+", equal bounds and a lower bound above the
// upper print nothing, and any other pair prints "[lb,hb]".
TEST_F(Listing, BoundsByPair) {
    struct Case { int lb, hb; const char *want; } cases[] = {
        {0, 0, ""}, {1, 1, ""}, {3, 0, ""}, {0, 25, "*"}, {1, 25, "+"},
        {0, 1, "[0,1]"}, {2, 25, "[2,25]"}, {1, 3, "[1,3]"},
    };
    // A fresh symbol for each case; the streamed "lb..hb" names the failing pair.
    for (auto c : cases) {
        symbol *s = bounded("b", c.lb, c.hb);
        EXPECT_EQ(capture_stream([&](FILE *o) { bound_print(o, s); }), c.want) << c.lb << ".." << c.hb;
    }
}

// With trace bit 1 the bound still goes to the stream, while "bound[lb,hb]" goes to standard
// output; the shown output holds it for the 0..25 bound only, not for the 1..1 one.
TEST_F(Listing, BoundTraceGoesToStandardOutput) {
    debug = 1;
    symbol *star = bounded("b", 0, 25), *one = bounded("c", 1, 1);
    std::string on_stream;
    // Standard output is captured around the stream capture, so the two texts can be told apart.
    std::string on_stdout = capture_stdout([&] {
        on_stream = capture_stream([&](FILE *o) { bound_print(o, star); bound_print(o, one); });
    });
    EXPECT_EQ(on_stream, "*");
    EXPECT_EQ(on_stdout, "bound[0,25]");
}

// Before the parents are set, only the children's bounds follow their names; once they are set,
// each symbol that has a parent carries "[parent]" after its bound, and the root carries none.
TEST_F(Listing, RuleAlternativeBeforeAndAfterTheChecks) {
    symbol *b = bounded("b", 0, 25);
    symbol *c = sym(NONTERM, "c");
    symbol *a = new_sym_list(NONTERM, S("a"), of({b, c}));
    EXPECT_EQ(printed(a), "a(b* c)");

    symbol *g = new_sym_list(GRAMMAR, S("grammar"), of({a}));
    a->_parent = g;
    b->_parent = a;
    c->_parent = a;
    EXPECT_EQ(printed(a), "a[grammar](b*[a] c[a])");
    EXPECT_EQ(printed(g), "grammar(a[grammar](b*[a] c[a]))");
}

// From the table: an unlisted kind prints "(token:N)"; a detector lists its children or else
// prints "detector", ignoring its value; an atom prints " : value" only when it has one; a PARAM
// prints its name alone; a bat prints "name: bat(value)"; a whitebox or query without a query
// record prints "name : ".
TEST_F(Listing, TextByKind) {
    symbol *d = new_sym_list(DETECTOR, S("d"), of({sym(PARAM, "p"), sym(PARAM, "q")}));
    symbol *path = new_sym_list(PATH, S("path"), of({sym(ATOM, "doc"), sym(ATOM, "year")}));
    symbol *eq = new_operation(S("="), path, sym(TYPE_INT, "int", "1999"));
    // A missing right operand still leaves the comma, giving "!(x,)".
    symbol *neg = new_operation(S("!"), sym(NONTERM, "x"), nullptr);
    struct Case { symbol *s; const char *want; } cases[] = {
        {sym(UNKNOWN, "x"), "x(token:0)"},
        {sym(77, "x"), "x(token:77)"},
        {d, "d : detector(p,q)"},
        {sym(DETECTOR, "e", "def"), "e : detector"},
        {sym(ATOM, "year", "int"), "year : int"},
        {sym(ATOM, "year"), "year"},
        {sym(TYPE_STR, "str", "\"x\""), "str : \"x\""},
        {sym(TYPE_BIT, "bit", "1"), "bit : 1"},
        {eq, "=(path(doc,year),int : 1999)"},
        {neg, "!(x,)"},
        {sym(PARAM, "var", "grammar"), "var"},
        {new_sym_list(NONTERM, S("()"), new_list()), "()()"},
        {sym(TYPE_BAT, "bat3", "doc_year"), "bat3: bat(doc_year)"},
        {sym(WHITEBOX, "w", "def"), "w : "},
        {sym(QUERY, "q", "def"), "q : "},
    };
    for (auto c : cases) EXPECT_EQ(printed(c.s), c.want);
}

// Pivots come after the kind text, each in its bat form and separated by commas; a symbol with no
// pivots set still gets " pivots()" from pivot_print.
TEST_F(Listing, PivotsFollowTheKindText) {
    symbol *s = sym(ATOM, "doc", "str");
    s->_pivots = of({sym(TYPE_BAT, "doc", "bat4"), sym(TYPE_BAT, "body", "bat5")});
    EXPECT_EQ(printed(s), "doc : str pivots(doc: bat(bat4),body: bat(bat5))");
    EXPECT_EQ(capture_stream([&](FILE *o) { pivot_print(o, s); }), " pivots(doc: bat(bat4),body: bat(bat5))");
    EXPECT_EQ(capture_stream([&](FILE *o) { pivot_print(o, sym(ATOM, "x")); }), " pivots()");
}

// The second check also confirms that a null stream sends nothing to standard output instead.
TEST_F(Listing, NothingForAMissingSymbolOrStream) {
    EXPECT_EQ(printed(nullptr), "");
    EXPECT_EQ(capture_stdout([] { sym_print(nullptr, sym(ATOM, "x")); }), "");
}

// Under bit 16 each symbol is prefixed by "(id,p=parent id)", and a root shows p=0.
TEST_F(Listing, IdentitiesUnderTraceBit16) {
    debug = 16;
    symbol *c = sym(ATOM, "c");
    symbol *a = new_sym_list(NONTERM, S("a"), of({c}));
    c->_parent = a;
    // The pointer is cut through intptr_t down to int, which is the form the expected text
    // compares against.
    auto id = [](const void *p) { return std::to_string(static_cast<int>(reinterpret_cast<intptr_t>(p))); };
    EXPECT_EQ(printed(a), "(" + id(a) + ",p=0)a((" + id(c) + ",p=" + id(a) + ")c[a])");
}

// Each level wraps the previous one, so depth 2 would give "()(()(x))"; a depth of 100000 checks
// that the whole nesting comes out.
TEST_F(Listing, DeepNestingIsPrintedWhole) {
    const int depth = 100000;
    symbol *inner = sym(ATOM, "x");
    for (int i = 0; i < depth; i++) inner = new_sym_list(NONTERM, S("()"), of({inner}));
    std::string want;
    for (int i = 0; i < depth; i++) want += "()(";
    want += "x";
    want += std::string(depth, ')');
    EXPECT_EQ(printed(inner), want);
}

// The same one-line text as sym_print, written to standard output with no newline.
TEST_F(Listing, DumpWritesOnStandardOutput) {
    EXPECT_EQ(capture_stdout([] { sym_dump(sym(ATOM, "year", "int")); }), "year : int");
}

// The select list is a path and an int constant and the source is one PARAM; the where part is
// added only on request, so both forms of the where clause can be checked.
struct QUERY *sample_query(bool with_where) {
    struct QUERY *q = new_query(S("sql1"));
    symbol *path = new_sym_list(PATH, S("path"), of({sym(ATOM, "doc"), sym(ATOM, "body")}));
    q->selectpart = new_sym_list(NONTERM, S("expr_list"), of({path, sym(TYPE_INT, "int", "7")}));
    q->frompart = new_sym_list(NONTERM, S("from"), of({sym(PARAM, "var", "grammar")}));
    if (with_where)
        q->wherepart = new_operation(S(">"), new_sym_list(PATH, S("path"), of({sym(ATOM, "year")})),
                                     sym(TYPE_INT, "int", "1999"));
    return q;
}

// new_query copies the name: changing the caller's buffer afterwards leaves "dummy", and the
// select, from, where and alternative parts all start null.
TEST_F(Listing, QueryRecordStartsEmpty) {
    char name[] = "dummy";
    struct QUERY *q = new_query(name);
    name[0] = 'D';
    EXPECT_STREQ(q->name, "dummy");
    EXPECT_EQ(q->selectpart, nullptr);
    EXPECT_EQ(q->frompart, nullptr);
    EXPECT_EQ(q->wherepart, nullptr);
    EXPECT_EQ(q->alternative, nullptr);
}

// Each part's children are printed comma-separated without the list's own name; a missing where
// part prints " true" after "where ", so two blanks appear, and a bare query prints empty parts.
TEST_F(Listing, QueryInSourceForm) {
    EXPECT_EQ(capture_stream([](FILE *o) { query_print(o, sample_query(true)); }),
              "select path(doc,body),int : 7 from var where >(path(year),int : 1999);\n");
    EXPECT_EQ(capture_stream([](FILE *o) { query_print(o, sample_query(false)); }),
              "select path(doc,body),int : 7 from var where  true;\n");
    EXPECT_EQ(capture_stream([](FILE *o) { query_print(o, new_query(S("q"))); }),
              "select  from  where  true;\n");
}

// A QUERY symbol made by new_sym_query and a WHITEBOX with _query set both print "name : "
// followed by the query's source form, including its newline.
TEST_F(Listing, QuerySymbolsPrintTheirQuery) {
    struct QUERY *q = new_query(S("q"));
    q->selectpart = new_sym_list(NONTERM, S("expr_list"), of({sym(ATOM, "a")}));
    EXPECT_EQ(printed(new_sym_query(QUERY, S("q"), q)), "q : select a from  where  true;\n");
    symbol *w = sym(WHITEBOX, "w");
    w->_query = q;
    EXPECT_EQ(printed(w), "w : select a from  where  true;\n");
}

// The token comment is name:"value" plus a trailing blank; a null symbol gives the name unknown
// and an empty value.
TEST_F(Listing, TokenComment) {
    EXPECT_EQ(capture_stream([](FILE *o) { gen_comment(o, sym(TYPE_STR, "year", "1999")); }), "year:\"1999\" ");
    EXPECT_EQ(capture_stream([](FILE *o) { gen_comment(o, nullptr); }), "unknown:\"\" ");
}

// An atom's row holds its kind cell and an anchor named after the symbol with "Def" appended; the
// detector's row is left open after the anchor; a NONTERM row carries no name or anchor; a null
// symbol writes nothing.
TEST_F(Listing, HtmlRows) {
    EXPECT_EQ(capture_stream([](FILE *o) { sym_html_row(o, sym(ATOM, "year", "int")); }),
              "<tr><td>%atom</td><td><a name=\"yearDef\"> year</a></td></tr>");
    EXPECT_EQ(capture_stream([](FILE *o) { sym_html_row(o, sym(DETECTOR, "d")); }),
              "<tr><td>%detector </td><td><a name=\"dDef\"> d</a>");
    EXPECT_EQ(capture_stream([](FILE *o) { sym_html_row(o, sym(NONTERM, "a")); }), "<tr><td>(2)</td></tr>");
    EXPECT_EQ(capture_stream([](FILE *o) { sym_html_row(o, nullptr); }), "");
}

// An int steps by one numerically ("0" gives "1" and "-1"), a char gets "+ 1" or "- 1" appended as
// text, and a quoted string has its last character before the closing quote stepped ("abc" gives
// "abd" and "abb"). An unquoted or empty string and a void constant come back unchanged.
TEST_F(Listing, NextAndPreviousValueOfConstants) {
    struct Case { int kind; const char *value, *next, *prev; } cases[] = {
        {TYPE_INT, "41", "42", "40"},
        {TYPE_INT, "0", "1", "-1"},
        {TYPE_INT, "-5", "-4", "-6"},
        {TYPE_CHR, "'a'", "'a'+ 1", "'a'- 1"},
        {TYPE_STR, "\"abc\"", "\"abd\"", "\"abb\""},
        {TYPE_STR, "x", "x", "x"},
        {TYPE_STR, "", "", ""},
        {TYPE_VOID, "nil", "nil", "nil"},
    };
    for (auto c : cases) {
        symbol *s = sym(c.kind, "k", c.value);
        std::string next, prev;
        // Both results are newly allocated, so they are copied and then freed; the capture checks
        // that no message was printed for these kinds.
        std::string out = capture_stdout([&] {
            str n = nxtValue(s), p = prvValue(s);
            next = n;
            prev = p;
            free(n);
            free(p);
        });
        EXPECT_EQ(next, c.next) << c.value;
        EXPECT_EQ(prev, c.prev) << c.value;
        EXPECT_EQ(out, "") << c.value;
        // Stepping works on a copy, so the constant's own value must still read as given.
        EXPECT_STREQ(s->_value, c.value) << "the constant itself is unchanged";
    }
}

// For any other kind, a message and the symbol's text go to standard output and an empty string is
// returned.
TEST_F(Listing, NoValueStepForOtherKinds) {
    symbol *s = sym(ATOM, "year", "int");
    str n = nullptr, p = nullptr;
    EXPECT_EQ(capture_stdout([&] { n = nxtValue(s); }), "Can not establish bound \nyear : int");
    EXPECT_EQ(capture_stdout([&] { p = prvValue(s); }), "Can not establish bound on\nyear : int");
    EXPECT_STREQ(n, "");
    EXPECT_STREQ(p, "");
}

}  // namespace
