// The grammar parser: what its actions put into the symbol table, the rule
// list and the query records, the texts captured for declarations, its
// messages, its error recovery and its stack limit.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fgc_fixture.h"

namespace {

// Casts away const so that a literal name can be passed to the table lookups, which take a str
// rather than a const char pointer.
str S(const char *s) { return const_cast<str>(s); }

// Compact text of a query expression:
//   operators   op(left,right), a missing operand as -
//   paths       path(a,b[1:3]), bounds shown unless they are 1 to 1
//   lists       name[e1,e2] (calls, "()" groups, select and from parts)
//   constants   {KIND name value}
//   parameters  PARAM name=value, with (path) when the parameter has one
std::string render(symbol *s);

// Renders entries 0 to _next - 1 of the list's _l array, with sep between them. A null or empty
// list gives the empty string. For example, two constants joined with "," give "{INT int 1},{INT
// int 2}".
std::string render_list(list *l, const char *sep) {
    std::string r;
    for (int i = 0; l && i < l->_next; i++) {
        if (i) r += sep;
        r += render((symbol *) l->_l[i]);
    }
    return r;
}

// Joins the names of the path's elements with commas and adds "[lbnd:hbnd]" only when the bounds
// differ from 1 to 1. An element c read as c* therefore shows as "c[0:25]", while a plain b shows
// as "b".
std::string render_path(list *p) {
    std::string r;
    for (int i = 0; p && i < p->_next; i++) {
        symbol *e = (symbol *) p->_l[i];
        if (i) r += ",";
        r += e->_name;
        if (e->_lbnd != 1 || e->_hbnd != 1)
            r += "[" + std::to_string(e->_lbnd) + ":" + std::to_string(e->_hbnd) + "]";
    }
    return r;
}

// A null operand renders as "-", which is how a unary operator's empty right side appears, as in
// "!(path(a),-)". A token with no case here renders as "?" followed by its number, so an
// unexpected kind shows up in a failing comparison rather than being hidden.
std::string render(symbol *s) {
    if (!s) return "-";
    switch (s->_token) {
    case OPERATOR:
        // Operator children are its operands in order, left then right.
        return std::string(s->_name) + "(" + render_list(s->_childs, ",") + ")";
    case PATH:
        return "path(" + render_path(s->_childs) + ")";
    // NONTERM nodes carry lists: calls by their function name, parenthesised groups as "()", and
    // the select and from parts as "expr_list" and "from".
    case NONTERM:
        return std::string(s->_name) + "[" + render_list(s->_childs, ",") + "]";
    // The path appears only when the parameter has child elements. Detector parameters come out as
    // "PARAM var=(title)", while from items like "Movie m" keep the type as the value and show
    // "PARAM m=Movie".
    case PARAM:
        return std::string("PARAM ") + s->_name + "=" + s->_value +
               (s->_childs ? "(" + render_path(s->_childs) + ")" : "");
    // Constants show their type name and their value text as read, so "007" stays "007" and a
    // string keeps its quotes.
    case TYPE_INT: return std::string("{INT ") + s->_name + " " + s->_value + "}";
    case TYPE_STR: return std::string("{STR ") + s->_name + " " + s->_value + "}";
    case TYPE_CHR: return std::string("{CHR ") + s->_name + " " + s->_value + "}";
    case TYPE_FLT: return std::string("{FLT ") + s->_name + " " + s->_value + "}";
    case TYPE_VOID: return std::string("{VOID ") + s->_name + " " + s->_value + "}";
    }
    // Every token kind that the cases above do not handle falls through to here.
    return "?" + std::to_string(s->_token);
}

// Each test starts from, and leaves behind, a reset compiler. src holds the file fed to the
// scanner so that TearDown can close it.
class ParserTest : public ::testing::Test {
protected:
    FILE *src = nullptr;

    void SetUp() override { fgc_reset(); }

    // The compiler is reset before the input file is closed.
    void TearDown() override {
        fgc_reset();
        if (src) fclose(src);
        src = nullptr;
    }

    // Parses `text` as a grammar file; returns what the parse printed.
    std::string parse(const std::string &text) {
        // feed_grammar makes the text the scanner's input. The returned file is kept so that it
        // can be closed when the test ends.
        src = feed_grammar(text);
        // Everything the parser prints to standard output during the parse is returned as the
        // result, so tests compare messages by exact text.
        return capture_stdout([] { fgparser(); });
    }

    // Looks a name up by text alone, whatever its kind. Where a name has several entries, tests
    // use symtable_match to ask for one kind.
    static symbol *entry(const char *name) { return symtable_find(table, S(name)); }

    // The i-th alternative in the order the rules were read; each rule alternative is its own
    // entry, headed by the rule name.
    static symbol *alt(int i) { return symbolAt(grammar, i); }

    // The query record held by the whitebox `name`.
    static query *whitebox_query(const char *name) {
        // A whitebox keeps its query record in its _childs field, so the field is cast back to a
        // query here.
        symbol *w = symtable_match(table, WHITEBOX, S(name));
        return w ? (query *) w->_childs : nullptr;
    }

    // The record of the newest query symbol that holds one.
    static query *newest_query_record() {
        // Walks the table from its newest entry back and returns the first QUERY symbol that has a
        // record. Whitebox queries make no such symbol, so this is null after a whitebox alone.
        for (int i = table->_next - 1; i >= 0; i--) {
            symbol *s = (symbol *) table->_l[i];
            if (s->_token == QUERY && s->_query) return s->_query;
        }
        return nullptr;
    }

    // The where expression of `%detector w select x where <cond>;`.
    std::string where_of(const std::string &cond) {
        // Wraps the condition in a whitebox declaration so the parsed where tree can be read back
        // from its query record. "no whitebox" means the statement did not produce one.
        parse("%detector w select x where " + cond + ";");
        query *q = whitebox_query("w");
        return q ? render(q->wherepart) : "no whitebox";
    }

    // The select list of `%detector w select <exprs>;`.
    std::string select_of(const std::string &exprs) {
        parse("%detector w select " + exprs + ";");
        query *q = whitebox_query("w");
        return q ? render(q->selectpart) : "no whitebox";
    }
};

// ---- declarations and rules ---------------------------------------------

TEST_F(ParserTest, FiveStatementExampleFillsTableAndRules) {
    // Two atoms, a detector with one parameter, a start declaration and two rules, the second of
    // which has an empty alternative.
    std::string out = parse("%atom str title, year;\n"
                            "%detector speech(title);\n"
                            "%start doc;\n"
                            "doc : title year[0:1] speech chapter*;\n"
                            "chapter : title | ;\n");
    EXPECT_EQ(out, "");

    ASSERT_NE(entry("title"), nullptr);
    EXPECT_EQ(entry("title")->_token, ATOM);
    EXPECT_STREQ(entry("title")->_value, "str");
    EXPECT_EQ(entry("year")->_token, ATOM);
    EXPECT_STREQ(entry("year")->_value, "str");

    symbol *speech = entry("speech");
    EXPECT_EQ(speech->_token, DETECTOR);
    // The captured text starts after the '(' that ended the name, so it begins with "title".
    EXPECT_STREQ(speech->_value, "title);");
    ASSERT_NE(speech->_childs, nullptr);
    ASSERT_EQ(speech->_childs->_next, 1);
    // A parameter given without a name of its own is named var, and its path is what was written.
    EXPECT_EQ(render(symbolAt(speech->_childs, 0)), "PARAM var=(title)");

    EXPECT_EQ(entry("doc")->_token, NONTERM);
    EXPECT_EQ(entry("chapter")->_token, NONTERM);
    // chapter was used before its rule was read; the rule head leaves no UNKNOWN entry behind.
    EXPECT_EQ(symtable_match(table, UNKNOWN, S("chapter")), nullptr);
    EXPECT_STREQ(startRule, "doc");

    // Three alternatives from the rules; the checks add an empty rule for
    // the detector, which is used without one.
    ASSERT_NE(grammar, nullptr);
    // Four alternatives: doc, chapter with title, chapter empty, and the empty rule that the
    // checks add for speech.
    ASSERT_EQ(grammar->_next, 4);
    symbol *doc = alt(0);
    EXPECT_STREQ(doc->_name, "doc");
    EXPECT_EQ(doc->_token, NONTERM);
    ASSERT_EQ(doc->_childs->_next, 4);
    // The element kinds follow the token each name was scanned as, not its table entry. The bounds
    // follow the suffixes: [0:1] as written, and * as 0 to 25.
    struct { const char *name; int kind, lb, hb; } want[] = {
        {"title", NONTERM, 1, 1},  // declared atoms scan as atom names
        {"year", NONTERM, 0, 1},
        {"speech", ATOM, 1, 1},    // identifiers
        {"chapter", ATOM, 0, 25},
    };
    for (int i = 0; i < 4; i++) {
        symbol *e = symbolAt(doc->_childs, i);
        EXPECT_STREQ(e->_name, want[i].name);
        EXPECT_EQ(e->_token, want[i].kind) << want[i].name;
        EXPECT_EQ(e->_lbnd, want[i].lb) << want[i].name;
        EXPECT_EQ(e->_hbnd, want[i].hb) << want[i].name;
    }
    EXPECT_STREQ(alt(1)->_name, "chapter");
    ASSERT_EQ(alt(1)->_childs->_next, 1);
    EXPECT_STREQ(symbolAt(alt(1)->_childs, 0)->_name, "title");
    EXPECT_STREQ(alt(2)->_name, "chapter");
    // An empty alternative still gets a children list, but one with no entries rather than a null
    // one.
    ASSERT_NE(alt(2)->_childs, nullptr);
    EXPECT_EQ(alt(2)->_childs->_next, 0);
    EXPECT_STREQ(alt(3)->_name, "speech");
    EXPECT_EQ(alt(3)->_childs->_next, 0);

    // The root is a single GRAMMAR node named "grammar" whose children are the same list object as
    // grammar.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->_token, GRAMMAR);
    EXPECT_STREQ(root->_name, "grammar");
    EXPECT_EQ(root->_childs, grammar);
}

TEST_F(ParserTest, CaptureRunsFromAfterTheNameToTheSemicolon) {
    // Each case gives the source, the table name the declaration makes, and the text expected in
    // its _value. The text begins wherever the scanner's read-ahead after the name stopped.
    struct { const char *src, *name, *text; } cases[] = {
        // the blank after the name was read to end the name
        {"%detector speech (x) ;", "speech", "(x) ;"},
        // so was the '(' here
        {"%detector speech(x, y);", "speech", "x, y);"},
        // lines are joined without their line ends
        {"%detector d (a,\n b);", "d", "(a, b);"},
        // a two-part name: the '.' is read ahead, and so is the 'b' after
        // it (to tell '.' from '..')
        {"%detector a.b(x);", "a_b", "b(x);"},
        {"%detector a.b;", "a_b", "b;"},
        {"%detector w select y;", "w", "select y;"},
        {"%query q(Movie m) select m.title;", "q", "Movie m) select m.title;"},
        {"%query q select 1 ;", "q", "select 1 ;"},
    };
    // SetUp and TearDown are called by hand so that each case starts from a fresh table.
    for (auto &c : cases) {
        SetUp();
        parse(c.src);
        symbol *s = entry(c.name);
        ASSERT_NE(s, nullptr) << c.src;
        EXPECT_STREQ(s->_value, c.text) << c.src;
        // After each declaration, def_copy is expected to be 0 again, whichever name form was
        // used.
        EXPECT_EQ(def_copy, 0) << c.src;
        TearDown();
        src = nullptr;
    }
}

TEST_F(ParserTest, WhiteboxKeepsItsQueryAndCapture) {
    // A two-part name a.b makes the table entry a_b. The query record takes the first part, a, as
    // its name, and the capture starts at the read-ahead b.
    parse("%detector a.b select x;");
    symbol *w = entry("a_b");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->_token, WHITEBOX);
    EXPECT_STREQ(w->_value, "b select x;");
    query *q = (query *) w->_childs;
    ASSERT_NE(q, nullptr);
    EXPECT_STREQ(q->name, "a");
    EXPECT_EQ(render(q->selectpart), "expr_list[path(x)]");
    // Once the whitebox statement is reduced, no query is left under construction.
    EXPECT_EQ(qry, nullptr);
    // A whitebox query is not compiled and makes no sqlN symbol.
    EXPECT_EQ(newest_query_record(), nullptr);
}

TEST_F(ParserTest, DetectorParametersArePaths) {
    // Covers a named parameter ("a b"), then paths with '..' and a trailing '.', a '.' after doc
    // before a blank, and a leading '.' with a star bound.
    parse("%detector d(a b, c.e..f., doc. x, doc.. y, .g*);");
    symbol *d = entry("d");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->_token, DETECTOR);
    // "a b" gives the parameter the name b with the path (a). The others are unnamed and so get
    // var, and .g* keeps its leading '.' as an element.
    EXPECT_EQ(render_list(d->_childs, " | "),
              "PARAM b=(a) | PARAM var=(c,e,..,f,.) | PARAM var=(doc,x) | "
              "PARAM var=(doc,..,y) | PARAM var=(.,g[0:25])");
}

TEST_F(ParserTest, TypedAtomListsTakeTheirType) {
    // A type given once applies to every name in its list up to the semicolon, and the next %atom
    // sets its own type.
    EXPECT_EQ(parse("%atom str a, b; %atom int c; %atom flt d, e, f;"), "");
    struct { const char *name, *type; } want[] = {
        {"a", "str"}, {"b", "str"}, {"c", "int"}, {"d", "flt"}, {"e", "flt"}, {"f", "flt"}};
    for (auto &w : want) {
        symbol *s = entry(w.name);
        ASSERT_NE(s, nullptr) << w.name;
        EXPECT_EQ(s->_token, ATOM) << w.name;
        EXPECT_STREQ(s->_value, w.type) << w.name;
    }
}

TEST_F(ParserTest, NewTypeAtomIsItsOwnType) {
    // An %atom with no type makes the name its own type, so word has the value "word".
    EXPECT_EQ(parse("%atom word; S : word;"), "");
    EXPECT_EQ(entry("word")->_token, ATOM);
    EXPECT_STREQ(entry("word")->_value, "word");
    // declared before the rule, so it scans as an atom name there
    EXPECT_EQ(symbolAt(alt(0)->_childs, 0)->_token, NONTERM);
}

TEST_F(ParserTest, RuleHeadTurnsForwardReferenceIntoNonterminal) {
    // All three names are used before their rules. Each rule head turns the name's entry into
    // NONTERM, and the alternatives keep the order they were read in.
    EXPECT_EQ(parse("S : A B ; A : ; B : S ;"), "");
    for (const char *n : {"S", "A", "B"}) {
        EXPECT_EQ(entry(n)->_token, NONTERM) << n;
        EXPECT_EQ(symtable_match(table, UNKNOWN, S(n)), nullptr) << n;
    }
    ASSERT_EQ(grammar->_next, 3);
    EXPECT_STREQ(alt(0)->_name, "S");
    EXPECT_STREQ(alt(1)->_name, "A");
    EXPECT_STREQ(alt(2)->_name, "B");
}

TEST_F(ParserTest, EmptyAlternativesHaveNoElements) {
    // "chapter : ;" gives one empty alternative, and "chapter : | title" gives an empty one
    // followed by one with title.
    EXPECT_EQ(parse("%atom str title; chapter : ; chapter : | title ;"), "");
    ASSERT_EQ(grammar->_next, 3);
    for (int i = 0; i < 3; i++) EXPECT_STREQ(alt(i)->_name, "chapter");
    EXPECT_EQ(alt(0)->_childs->_next, 0);
    EXPECT_EQ(alt(1)->_childs->_next, 0);
    EXPECT_EQ(alt(2)->_childs->_next, 1);
}

TEST_F(ParserTest, AtomHeadMakesElementsSubtypes) {
    // The order is: undefined names as they are read, then the atom-head error (whose line ends
    // with a blank that starts the next one), then the empty-rule warnings.
    std::string out = parse("%atom str title; title : a b;");
    EXPECT_EQ(out,
              "ERROR: 'a' undefined symbol\n"
              "ERROR: 'b' undefined symbol\n"
              "/* ERROR: atom 'title' may not appear as rule head */\n"
              " /* Warning: a has no rule, empty rule assumed */\n"
              "/* Warning: b has no rule, empty rule assumed */\n");
    // Names used under an atom head get that atom as their _parent, even though they are
    // undefined.
    EXPECT_EQ(entry("a")->_parent, entry("title"));
    EXPECT_EQ(entry("b")->_parent, entry("title"));
}

TEST_F(ParserTest, BoundsAsWritten) {
    // Each row gives the suffix, the expected bounds, and what the parse prints. [] and [:] read
    // as 0 to 25, and a single number is the upper bound. In [5:2] the upper bound is raised to 5
    // after the message. Digits beyond an int wrap to a negative value, which gives two messages
    // and 0 to 0.
    struct { const char *bounds; int lb, hb; const char *msg; } cases[] = {
        {"", 1, 1, ""},
        {"[2:7]", 2, 7, ""},
        {"[:4]", 0, 4, ""},
        {"[3:]", 3, 25, ""},
        {"[:]", 0, 25, ""},
        {"[]", 0, 25, ""},
        {"[7]", 0, 7, ""},
        {"*", 0, 25, ""},
        {"+", 1, 25, ""},
        {"[0:0]", 0, 0, ""},
        {"[25:30]", 0, 30, ""},  // a lower bound of 25 counts as omitted
        {"[5:2]", 5, 5, "ERROR: bound i1 should be <= i2\n"},
        // digits beyond an int wrap; a negative result is reported
        {"[4294967295]", 0, 0,
         "ERROR:index should >=0\nERROR: bound i1 should be <= i2\n"},
    };
    for (auto &c : cases) {
        SetUp();
        // A second x follows the bounded one, to show that the bounds do not carry over to the
        // next element.
        std::string out = parse(std::string("%atom str x; S : x") + c.bounds + " x;");
        EXPECT_EQ(out, c.msg) << c.bounds;
        ASSERT_NE(grammar, nullptr) << c.bounds;
        symbol *e = symbolAt(alt(0)->_childs, 0);
        EXPECT_EQ(e->_lbnd, c.lb) << c.bounds;
        EXPECT_EQ(e->_hbnd, c.hb) << c.bounds;
        // the next element starts again from one to one
        symbol *next = symbolAt(alt(0)->_childs, 1);
        EXPECT_EQ(next->_lbnd, 1) << c.bounds;
        EXPECT_EQ(next->_hbnd, 1) << c.bounds;
        TearDown();
        src = nullptr;
    }
}

// Each row gives a source and its exact messages. Redeclaring a name already declared as an atom
// fails as a syntax error at the token after it, since the name now scans as an atom.
TEST_F(ParserTest, DeclarationMessages) {
    struct { const char *src, *out; } cases[] = {
        {"%start doc; %start other;", "ERROR: rule 'doc' redefined\n"},
        // the name is an atom from the token after its declaration on
        {"%atom title; %atom title;", "ERROR: syntax error in ;\n"},
        {"%atom str title; %atom str title;", "ERROR: syntax error in title\n"},
        {"%atom str a, a;", "ERROR: syntax error in a\n"},
        {"doc : ; %atom doc;",
         "/* Warning: 'doc' redefined*/\n"
         "/* ERROR: atom 'doc' may not appear as rule head */\n "},
        {"%atom str x; x y;",
         "ERROR: syntax error in y\nERROR:lhs 'x' should be non-terminal\n"},
        {"%detector q; %query q select 1;", "ERROR: 'q' defined twice\n"},
        // a rule head or a forward reference may be declared a query
        {"S : ; %query S select 1;", ""},
        {"S : u ; %query u select 1;",
         "ERROR: 'u' undefined symbol\n"
         "/* Warning: u has no rule, empty rule assumed */\n"},
        // n is used, then gets its rule, then an atom entry hides it: the
        // rule head still lets a detector take the name
        {"S : n ; n : ; %atom n; %detector n;", "/* Warning: 'n' redefined*/\n"},
    };
    for (auto &c : cases) {
        SetUp();
        EXPECT_EQ(parse(c.src), c.out) << c.src;
        TearDown();
        src = nullptr;
    }
}

TEST_F(ParserTest, UsedNameTurnedRuleHeadIsFoundAsRuleHead) {
    // n is used, gets a rule, is then hidden by an atom and finally declared a detector.
    parse("S : n ; n : ; %atom n; %detector n;");
    // The rule head can still be found by asking for NONTERM, even though a plain lookup now
    // returns a separate detector entry.
    symbol *head = symtable_match(table, NONTERM, S("n"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(symtable_match(table, UNKNOWN, S("n")), nullptr);
    EXPECT_EQ(entry("n")->_token, DETECTOR);
    EXPECT_NE(entry("n"), head);
}

TEST_F(ParserTest, LastStartDeclarationWins) {
    // The second %start reports that doc is redefined but still replaces startRule.
    parse("%start doc; %start other;");
    EXPECT_STREQ(startRule, "other");
}

TEST_F(ParserTest, RedeclaredAtomHidesRule) {
    // The atom entry hides the rule for plain lookups, while the NONTERM entry for doc stays in
    // the table.
    parse("doc : ; %atom doc;");
    EXPECT_EQ(entry("doc")->_token, ATOM);
    EXPECT_STREQ(entry("doc")->_value, "doc");
    EXPECT_NE(symtable_match(table, NONTERM, S("doc")), nullptr);
}

// ---- error recovery ------------------------------------------------------

TEST_F(ParserTest, RecoverySkipsToTheNextSemicolon) {
    // Each row gives a source, its messages, and whether the parse was accepted. After an error,
    // tokens are skipped up to the next semicolon. Empty input reports a syntax error with empty
    // token text and is not accepted.
    struct { const char *src, *out; bool accepted; } cases[] = {
        {"", "ERROR: syntax error in \n", false},
        {"; S : ;", "", true},
        {"S : ; ;", "ERROR: syntax error in ;\n", true},
        {"S : ; T x y ; U : ;", "ERROR: syntax error in x\n", true},
        // an error within three tokens of the last one is not reported
        {"S x ; a ) ;", "ERROR: syntax error in x\n", true},
        {"S x ; a : ; ) ;", "ERROR: syntax error in x\nERROR: syntax error in )\n", true},
        // input that ends while skipping abandons the parse
        {"S : ; T x", "ERROR: syntax error in x\n", false},
        {"%atom str x; x y", "ERROR: syntax error in y\n", false},
        {"x:=1;", "ERROR: syntax error in :=\n", true},
        {"%atom str a; S : a $ ;", "ERROR: syntax error in $\n", true},
    };
    for (auto &c : cases) {
        SetUp();
        EXPECT_EQ(parse(c.src), c.out) << c.src;
        // A non-null root shows that the top-level rule was reduced; an abandoned parse leaves it
        // null.
        EXPECT_EQ(root != nullptr, c.accepted) << c.src;
        TearDown();
        src = nullptr;
    }
}

TEST_F(ParserTest, ParseResultTellsAcceptedFromAbandoned) {
    // yyparse returns 0 when the parse was accepted, even after recovery, and 1 when it was
    // abandoned. The parentheses 100,000 deep in the last row go past the parser stack.
    struct { std::string src; int result; } cases[] = {
        {"S : ;", 0},
        {"S : ; ; U : ;", 0},  // recovered: still accepted
        {"S : ; T x", 1},      // the input ended while skipping
        {"", 1},
        {"select " + std::string(100000, '(') + "1" + std::string(100000, ')') + ";", 1},
    };
    for (auto &c : cases) {
        SetUp();
        src = feed_grammar(c.src);
        int result = -1;
        // The result is assigned inside the capture, so that the printed messages do not go to the
        // test's own output.
        capture_stdout([&] { result = yyparse(); });
        // Only the first 20 characters of the source go into a failure message, which keeps the
        // deep-nesting row readable.
        EXPECT_EQ(result, c.result) << c.src.substr(0, 20);
        TearDown();
        src = nullptr;
    }
}

TEST_F(ParserTest, RecoveryKeepsEarlierAndLaterStatements) {
    // The whole statement T x y is dropped, so T never reaches the table; the statements before
    // and after it are kept.
    EXPECT_EQ(parse("S : ; T x y ; U : ;"), "ERROR: syntax error in x\n");
    ASSERT_EQ(grammar->_next, 2);
    EXPECT_STREQ(alt(0)->_name, "S");
    EXPECT_STREQ(alt(1)->_name, "U");
    EXPECT_EQ(entry("T"), nullptr);
}

TEST_F(ParserTest, StraySemicolonDoesNotEndTheGrammar) {
    // the checks run once, at the end: A is defined by then
    EXPECT_EQ(parse("S : A ; ; A : ;"), "ERROR: syntax error in ;\n");
    ASSERT_EQ(grammar->_next, 2);
    EXPECT_EQ(root->_childs, grammar);
}

TEST_F(ParserTest, StatementCutShortAddsNoAlternative) {
    // The alternative is dropped when the error comes before its semicolon. The grammar stays
    // null, and the root is still made, with no children.
    EXPECT_EQ(parse("%atom str a; S : a $ ;"), "ERROR: syntax error in $\n");
    EXPECT_EQ(grammar, nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->_childs, nullptr);
}

TEST_F(ParserTest, MalformedQueriesAreSyntaxErrors) {
    // Each row gives a query and the token where the syntax error is reported. The rows cover,
    // among others: a '+' or '*' after a name is taken as its bound, so the next operand is the
    // error; == does not chain; there is no unary minus and no decimal point; and an atom name
    // cannot be called.
    struct { const char *src, *token; } cases[] = {
        {"select a + b;", "b"},   // '+' after a name is its bound
        {"select a * 2;", "2"},
        {"select ;", ";"},
        {"select x where ;", ";"},
        {"select f();", ")"},
        {"select a == b == c;", "=="},
        {"select a == !b;", "!"},
        {"select 1.5;", "."},
        {"select -1;", "-"},        // no unary minus
        {"select str(1);", "("},    // an atom name is no function
        {"select x from a b c;", "c"},
        // a string's text runs from its opening quote, without the closing one
        {"select x \"abc\";", "\"abc"},
        {"select x from;", ";"},
        {"%query q;", ";"},
    };
    for (auto &c : cases) {
        SetUp();
        EXPECT_EQ(parse(c.src), std::string("ERROR: syntax error in ") + c.token + "\n")
            << c.src;
        // not compiled, so no statements were made
        EXPECT_EQ(keltop, 0) << c.src;
        TearDown();
        src = nullptr;
    }
}

// ---- queries ---------------------------------------------------------------

TEST_F(ParserTest, QueryRecordOfTheMovieExample) {
    // The where part combines two comparisons, one on a number and one on a string. It expects and
    // to become &&, != to become <>, and each constant to carry its type name.
    const char *q = "select m.title from Movie m where m.year >= 100 and m.title != \"x\";";
    parse(std::string("%detector d ") + q);
    query *r = whitebox_query("d");
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->name, "d");
    EXPECT_EQ(render(r->selectpart), "expr_list[path(m,title)]");
    EXPECT_EQ(render(r->frompart), "from[PARAM m=Movie]");
    EXPECT_EQ(render(r->wherepart),
              "&&(>=(path(m,year),{INT int 100}),<>(path(m,title),{STR str \"x\"}))");
    EXPECT_EQ(r->alternative, nullptr);
}

// A query statement outside any declaration gets the table entry sql1 with a record named "dummy",
// and it is compiled at once.
TEST_F(ParserTest, FreeStandingQueryGetsSqlSymbolAndIsCompiled) {
    parse("select m.title from Movie m;");
    symbol *s = entry("sql1");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->_token, QUERY);
    ASSERT_NE(s->_query, nullptr);
    EXPECT_STREQ(s->_query->name, "dummy");
    EXPECT_EQ(render(s->_query->selectpart), "expr_list[path(m,title)]");
    EXPECT_EQ(render(s->_query->frompart), "from[PARAM m=Movie]");
    // the unresolved path still leaves a placeholder statement
    EXPECT_GT(keltop, 0);
    EXPECT_EQ(qry, nullptr);
}

TEST_F(ParserTest, EachFreeStandingQueryGetsItsOwnName) {
    // sql1, then cst2 for the constant while it compiles, then sql3
    parse("select 1; select 2;");
    ASSERT_NE(entry("sql1"), nullptr);
    ASSERT_NE(entry("sql3"), nullptr);
    EXPECT_NE(entry("sql1")->_query, entry("sql3")->_query);
    EXPECT_EQ(render(entry("sql3")->_query->selectpart), "expr_list[{INT int 2}]");
}

TEST_F(ParserTest, DeclaredQueryTakesANumberButIsNotCompiled) {
    // The declared query takes the number 1 but is not compiled, so the free-standing query after
    // it is sql2, not sql3.
    parse("%query q select 1; select x;");
    symbol *declared = entry("sql1");
    ASSERT_NE(declared, nullptr);
    ASSERT_NE(declared->_query, nullptr);
    EXPECT_STREQ(declared->_query->name, "q");
    symbol *standalone = entry("sql2");
    ASSERT_NE(standalone, nullptr);
    ASSERT_NE(standalone->_query, nullptr);
    EXPECT_STREQ(standalone->_query->name, "dummy");
    EXPECT_EQ(render(standalone->_query->selectpart), "expr_list[path(x)]");
}

TEST_F(ParserTest, QueryPrintedBeforeCompilationUnderDebug) {
    // With debug set to 1, the query is printed in render-like form before compilation. With debug
    // set to 2 (which lacks that bit), nothing is printed.
    debug = 1;
    EXPECT_EQ(parse("select 1 where 1 = 2;"),
              "select int : 1 from  where =(int : 1,int : 2);\n");
    // TearDown and SetUp are called by hand so that the second parse starts from a reset compiler.
    TearDown();
    src = nullptr;
    SetUp();
    debug = 2;  // bit 1 not set
    EXPECT_EQ(parse("select 1 where 1 = 2;"), "");
}

TEST_F(ParserTest, QueryDeclarationTakesParametersAsFromPart) {
    // The parameter list takes the place of the written from part: Other o is dropped, and m keeps
    // its type as a path, (Movie).
    EXPECT_EQ(parse("%query q(Movie m) select m.title from Other o;"), "");
    symbol *q = entry("q");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->_token, QUERY);
    query *r = newest_query_record();
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->name, "q");
    EXPECT_EQ(render(r->frompart), "from[PARAM m=(Movie)]");
    EXPECT_EQ(render(r->selectpart), "expr_list[path(m,title)]");
    // the record is kept by the sqlN symbol and is not compiled
    EXPECT_EQ(keltop, 0);
    EXPECT_EQ(qry, nullptr);
}

TEST_F(ParserTest, QueryDeclarationWithoutParameters) {
    // Without parameters, the from part is a "from" node with no children, and the written from
    // item Other o is not kept.
    parse("%query q select x from Other o;");
    query *r = newest_query_record();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->frompart, nullptr);
    EXPECT_STREQ(r->frompart->_name, "from");
    EXPECT_EQ(r->frompart->_childs, nullptr);
}

TEST_F(ParserTest, FromAndWhereAreOptional) {
    // A query with only a select part leaves both the from and the where part null.
    parse("%detector w select x;");
    query *r = whitebox_query("w");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->frompart, nullptr);
    EXPECT_EQ(r->wherepart, nullptr);
}

TEST_F(ParserTest, FromItems) {
    // A from item without a variable is named var, and an atom's type name such as str is accepted
    // as a from item.
    parse("%detector w select x from Movie m, Other, str;");
    query *r = whitebox_query("w");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(render(r->frompart), "from[PARAM m=Movie,PARAM var=Other,PARAM var=str]");
}

TEST_F(ParserTest, ConditionShapes) {
    // Each row gives a condition and its expected tree. The rows pin the grouping the grammar
    // gives. or groups before and, and arithmetic goes left to right with no precedence, so 2 - 3
    // * 4 multiplies the difference. A unary ! takes the whole comparison after it. Braces group
    // without leaving a node, while parentheses make a "()" list. = and == both render as =.
    struct { const char *cond, *tree; } cases[] = {
        {"a == b or c == d and e", "&&(||(=(path(a),path(b)),=(path(c),path(d))),path(e))"},
        {"a = b", "=(path(a),path(b))"},
        {"a != b", "<>(path(a),path(b))"},
        {"a <= 3", "<=(path(a),{INT int 3})"},
        {"a >= 3", ">=(path(a),{INT int 3})"},
        {"a < 3", "<(path(a),{INT int 3})"},
        {"a > 3", ">(path(a),{INT int 3})"},
        {"a in (1, 2)", "in(path(a),()[{INT int 1},{INT int 2}])"},
        {"!a == b", "!(=(path(a),path(b)),-)"},
        {"!!a", "!(!(path(a),-),-)"},
        {"a / b - c", "-(/(path(a),path(b)),path(c))"},
        {"2 - 3 * 4", "*(-({INT int 2},{INT int 3}),{INT int 4})"},
        {"{a} + b", "+(path(a),path(b))"},
        {"a + + b", "+(path(a[1:25]),path(b))"},
        {"{a or b} and c", "&&(||(path(a),path(b)),path(c))"},
        {"(a)", "()[path(a)]"},
        {"f(a, 1) = g(b)", "=(f[path(a),{INT int 1}],g[path(b)])"},
    };
    for (auto &c : cases) {
        SetUp();
        EXPECT_EQ(where_of(c.cond), c.tree) << c.cond;
        TearDown();
        src = nullptr;
    }
}

TEST_F(ParserTest, SelectListShapes) {
    // Each row gives a select list and its expected tree. true and false become INT constants of
    // type bool. null becomes a VOID constant whose value is nil. A lower bound of 25 reads as
    // omitted, so a[25:] is a[0:25]. A trailing '..' adds no element.
    struct { const char *exprs, *tree; } cases[] = {
        {"\"abc\"", "expr_list[{STR str \"abc\"}]"},
        {"\"\"", "expr_list[{STR str \"\"}]"},
        {"007", "expr_list[{INT int 007}]"},
        {"true, false, null",
         "expr_list[{INT bool 1},{INT bool 0},{VOID void nil}]"},
        {".a.b.", "expr_list[path(.,a,b,.)]"},
        {"a..b", "expr_list[path(a,..,b)]"},
        {".a..b.", "expr_list[path(.,a,..,b,.)]"},
        {"a..", "expr_list[path(a)]"},  // a trailing '..' adds nothing
        {"a.b[1:3].c*", "expr_list[path(a,b[1:3],c[0:25])]"},
        {"a[25:]..b+", "expr_list[path(a[0:25],..,b[1:25])]"},
        {"str.int", "expr_list[path(str,int)]"},
        {"a, b", "expr_list[path(a),path(b)]"},
    };
    for (auto &c : cases) {
        SetUp();
        EXPECT_EQ(select_of(c.exprs), c.tree) << c.exprs;
        TearDown();
        src = nullptr;
    }
}

// ---- limits ------------------------------------------------------------------

TEST_F(ParserTest, DeepNestingWithinTheStackIsParsed) {
    // 2,000 nested parentheses stay within the parser stack, which the 100,000 of the next test go
    // past.
    const int depth = 2000;
    std::string text = "%detector w select " + std::string(depth, '(') + "1" +
                       std::string(depth, ')') + ";";
    EXPECT_EQ(parse(text), "");
    query *r = whitebox_query("w");
    ASSERT_NE(r, nullptr);
    // Descends through the chain of "()" nodes, taking the single child each time, until it
    // reaches the constant. The number of levels must equal the number of parenthesis pairs.
    symbol *s = symbolAt(r->selectpart->_childs, 0);
    int levels = 0;
    while (s && s->_token == NONTERM && std::string(s->_name) == "()") {
        levels++;
        s = symbolAt(s->_childs, 0);
    }
    EXPECT_EQ(levels, depth);
    EXPECT_EQ(render(s), "{INT int 1}");
}

TEST_F(ParserTest, NestingBeyondTheStackAbandonsTheParse) {
    // Each row gives an opening and closing bracket, so both parentheses and braces are tried at a
    // depth of 100,000.
    struct { char open, close; } cases[] = {{'(', ')'}, {'{', '}'}};
    for (auto &c : cases) {
        SetUp();
        const int depth = 100000;
        std::string text = "S : a; select " + std::string(depth, c.open) + "1" +
                           std::string(depth, c.close) + ";";
        // The overflow message names the token that was being read when the stack ran out, here
        // the first bracket that no longer fits.
        EXPECT_EQ(parse(text), std::string("ERROR: yacc stack overflow in ") + c.open + "\n");
        // Overflow abandons the parse. No root is made and nothing is compiled, but the rule S
        // read earlier stays in the grammar.
        EXPECT_EQ(root, nullptr);
        EXPECT_EQ(keltop, 0);
        // what came before stays
        ASSERT_NE(grammar, nullptr);
        EXPECT_STREQ(alt(0)->_name, "S");
        TearDown();
        src = nullptr;
    }
}

}  // namespace

namespace {

TEST_F(ParserTest, LargeGrammarIsReadWhole) {
    // about 8 MB of rules, and one rule of 200,000 elements on one line
    const int rules = 250000;
    // Each rule r(i) has the alternatives "w r(i+1) w*" and "w". The final rule on a single line
    // has 200,000 elements.
    std::string text = "%atom str w;\n";
    for (int i = 0; i < rules; i++)
        text += "r" + std::to_string(i) + " : w r" + std::to_string(i + 1) + " w* | w ;\n";
    text += "r" + std::to_string(rules) + " :";
    for (int i = 0; i < 200000; i++) text += " w";
    text += ";\n";
    EXPECT_EQ(parse(text), "");
    ASSERT_NE(root, nullptr);
    // Two alternatives per generated rule, plus one for the final long rule, give 2 * 250,000 + 1
    // entries.
    ASSERT_EQ(grammar->_next, 2 * rules + 1);
    symbol *last = alt(2 * rules);
    EXPECT_EQ(std::string(last->_name), "r" + std::to_string(rules));
    EXPECT_EQ(last->_childs->_next, 200000);
    // The first alternative of r0 keeps its three elements in order, with the star bound on the
    // last one.
    EXPECT_EQ(render_path(alt(0)->_childs), "w,r1,w[0:25]");
}

// ---- through the command ---------------------------------------------------

class ParserRunTest : public ::testing::Test {
protected:
    // The path of the temporary grammar file, which TearDown removes.
    std::string file;

    void TearDown() override {
        if (!file.empty()) unlink(file.c_str());
    }

    // Writes the text to a fresh file made by mkstemp and runs the compiler binary on it with -g.
    // flags is put in front as it is, so it must end with a blank, as "-D " does.
    RunResult run(const std::string &text, const std::string &flags = "") {
        char name[] = "/tmp/fgc_parserXXXXXX";
        int fd = mkstemp(name);
        file = name;
        FILE *f = fdopen(fd, "w");
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
        return run_program(FGC_BINARY, flags + "-g " + file);
    }
};

TEST_F(ParserRunTest, RecoveredGrammarIsCheckedAndGenerated) {
    // T x y is dropped by recovery; S and U are kept, and each uses an undefined name.
    RunResult r = run("S : A ; T x y ; U : E ;");
    EXPECT_EQ(r.status, 0);
    // parse, then the checks of the top action, then the driver's second
    // symbol check, then the generated file
    const std::string before =
        "ERROR: syntax error in x\n"
        "ERROR: 'A' undefined symbol\n"
        "ERROR: 'E' undefined symbol\n"
        "/* Warning: A has no rule, empty rule assumed */\n"
        "/* Warning: E has no rule, empty rule assumed */\n"
        "ERROR: 'A' undefined symbol\n"
        "ERROR: 'E' undefined symbol\n";
    // Each undefined name is reported twice: once by the checks in the parser's top action and
    // once more by the driver's second symbol check.
    ASSERT_EQ(r.out.substr(0, before.size()), before);
    EXPECT_EQ(r.out.substr(before.size(), 3), "/* ");
    EXPECT_NE(r.out.find("extern tree *SParse(tree *pt, list *tks, int lbnd, int hbnd);\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("extern tree *UParse(tree *pt, list *tks, int lbnd, int hbnd);\n"),
              std::string::npos);
    // The dropped statement leaves no procedure behind in the generated text.
    EXPECT_EQ(r.out.find("TParse"), std::string::npos);
}

TEST_F(ParserRunTest, FiveStatementExampleThroughTheCommand) {
    RunResult r = run("%atom str title, year;\n"
                      "%detector speech(title);\n"
                      "%start doc;\n"
                      "doc : title year[0:1] speech chapter*;\n"
                      "chapter : title | ;\n");
    EXPECT_EQ(r.status, 0);
    // nothing is reported before the generated file, whose prototypes
    // follow the table: the predefined atoms, then the entries in the order
    // the statements made them
    EXPECT_EQ(r.out.substr(0, 3), "/* ");
    std::string protos;
    // The predefined atoms come first, in table order, followed by the entries in the order the
    // statements created them.
    for (const char *p : {"intAtom", "fltAtom", "oidAtom", "lngAtom", "bitAtom", "strAtom",
                          "titleAtom", "yearAtom", "speechParse", "docParse", "chapterParse"})
        protos += std::string("extern tree *") + p + "(tree *pt, list *tks, int lbnd, int hbnd);\n";
    EXPECT_NE(r.out.find("\nchar *engineStartRule=\"doc\";\n" + protos), std::string::npos);
}

TEST_F(ParserRunTest, QueryPrintedUnderDebugBeforeItCompiles) {
    // The debug flag -D makes the compiler print the query before it compiles it, so that line is
    // the first line of the output.
    RunResult r = run("select m.title from Movie m where m.year >= 100 and m.title != \"x\";\n"
                      "S : ;\n",
                      "-D ");
    EXPECT_EQ(r.status, 0);
    const std::string line =
        "select path(m,title) from m where "
        "&&(>=(path(m,year),int : 100),<>(path(m,title),str : \"x\"));\n";
    EXPECT_EQ(r.out.substr(0, line.size()), line);
}

// The run still exits with status 0, but the output is the overflow message alone, with no
// generated text.
TEST_F(ParserRunTest, StackOverflowEndsTheRunWithoutCode) {
    const int depth = 100000;
    RunResult r = run("select " + std::string(depth, '(') + "1" + std::string(depth, ')') + ";");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "ERROR: yacc stack overflow in (\n");
}

TEST_F(ParserRunTest, BinaryInputNeverCrashes) {
    std::string bytes;
    // A linear congruential sequence from a fixed seed, so every run feeds the same pseudo-random
    // bytes. Each byte takes bits from the upper half of the state.
    unsigned x = 12345;
    for (int i = 0; i < 200000; i++) {
        x = x * 1103515245u + 12345u;
        bytes += (char) (x >> 16);
    }
    // Every byte value is also appended three times in a row, so that no character is left out.
    for (int c = 0; c < 256; c++) bytes += std::string(3, (char) c);
    RunResult r = run(bytes);
    // No rule survives, so the run either stops in the parser (nothing to
    // generate) or at the generator's documented stop for a grammar without
    // rules; never by a signal.
    if (r.status != 0) {
        // A run that does not end with status 0 must end with status 255 and the FATAL line as the
        // last output, never through a signal.
        EXPECT_EQ(r.status, 255);
        const std::string stop = "FATAL:access of non-list\n";
        ASSERT_GE(r.out.size(), stop.size());
        EXPECT_EQ(r.out.substr(r.out.size() - stop.size()), stop);
    }
    // the same bytes after a complete grammar
    r = run("%atom str w; S : w;\n" + bytes);
    EXPECT_EQ(r.status, 0);
}

}  // namespace
