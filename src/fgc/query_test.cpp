// The query compiler in a program that embeds it: the grammar is read with
// fgparser first, so paths resolve through its rules, pivots propagate and
// join chains start at pivots; and without a rule list, as while parsing.
#include <fgc.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "query_fixture.h"

namespace {

// Casts away const so string literals can be passed to the C functions, which take char pointers.
char *S(const char *s) { return const_cast<char *>(s); }

// A PATH expression from its steps, as the parser makes them ("." and ".."
// included).
symbol *Steps(std::initializer_list<const char *> steps) {
    // Unlike a path made from text, the steps are kept exactly as given, so a test can hand
    // pathKELcode "." steps, which it drops, and ".." steps, which it looks up like any other
    // name.
    path *p = hold(path_new());
    for (const char *s : steps) path_append(p, S(s), 1, 1);
    return hold(new_sym_list(PATH, S("path"), p));
}

symbol *Int(const char *v) { return hold(new_sym(TYPE_INT, S("int"), S(v))); }

symbol *Op(const char *op, symbol *l, symbol *r) { return hold(new_operation(S(op), l, r)); }

// Only the select list and the where clause are filled in; tests that need a from item set
// q->frompart themselves, and without one pathKELcode anchors every path at the item standing for
// the whole grammar.
query *Q(std::vector<symbol *> select, symbol *where) {
    query *q = hold(new_query(S("dummy")));
    list *l = hold(new_list());
    for (symbol *s : select) list_append_sym(l, s);
    q->selectpart = hold(new_sym_list(NONTERM, S("expr_list"), l));
    q->wherepart = where;
    return q;
}

// Takes a string that bat_find or pivot_head returned as a fresh copy, frees it and gives back its
// text, with "(null)" standing for a null result.
std::string str_of(char *s) {
    std::string r = s ? s : "(null)";
    free(s);
    return r;
}

// Joins the _name of each step with commas, so a resolved path reads like "Movie,title".
std::string names(list *p) {
    std::string r;
    for (int i = 0; i < list_count(p); i++) {
        if (i) r += ",";
        r += static_cast<symbol *>(static_cast<void *>(list_at(p, i)))->_name;
    }
    return r;
}

class Query : public EmbeddedQueryTest {
protected:
    // interactive_query is reset here because a test that sets it would otherwise make every later
    // compile print a report line.
    void TearDown() override {
        EmbeddedQueryTest::TearDown();
        interactive_query = 0;
    }

    // The query record of the whitebox w of a grammar that declares
    // "%detector w <query>;".
    static query *whitebox(const char *w) {
        // A whitebox symbol keeps its query record in _childs rather than a list of children,
        // hence the cast; test 1303 builds one the same way.
        symbol *s = symtable_match(table, WHITEBOX, S(w));
        return s ? reinterpret_cast<query *>(s->_childs) : nullptr;
    }

    // Returns everything query_compile prints: error lines, traces, and the program itself when
    // the query is interactive or trace bit 32 is set.
    static std::string compile(query *q) {
        return capture_stdout([q] { query_compile(q); });
    }
};

const char kExample[] =
    "%atom int year;\n"
    "%atom str para;\n"
    "doc : year body;\n"
    "body : para;\n";

// select doc.body.para where doc.year = 1999, over kExample.
query *example_query() {
    return Q({P("doc.body.para")}, Op("=", P("doc.year"), Int("1999")));
}

// Traced for example_query once var("sql") has used counter 1: the constant is cst2, selecting on
// doc_year gives bat3, its mirror bat4 becomes doc's pivot, and the select path joins from bat4
// through doc_body and body_para. All prefixes share one counter.
const char kExampleProgram[] =
    "cst2 := int(1999);\n"
    "bat3 := select(doc_year, cst2, cst2);\n"
    "bat4 := mirror(bat3);\n"
    "bat5 := join(bat4, doc_body);\n"
    "bat6 := join(bat5, body_para);\n";

TEST_F(Query, WorkedExampleCompilesThroughTheRules) {
    grammar(kExample);
    query *q = example_query();
    // Taking sql1 here is what makes the compiled program start at cst2.
    EXPECT_EQ(var("sql"), "sql1");  // the parser's query symbol
    EXPECT_EQ(compile(q), "");
    EXPECT_EQ(statements(), kExampleProgram);
    symbol *doc = base_find(S("doc"));
    ASSERT_NE(doc, nullptr);
    // pivot_reduce records the mirror under head_of("doc_year"), which is "doc".
    EXPECT_STREQ(doc->_value, "bat4");
    EXPECT_EQ(list_count(pivots), 1);
    ASSERT_NE(q->wherepart, nullptr);
    // The where clause is replaced by its compiled result, the selection bat3; qry and
    // kelReduction are set back afterwards.
    EXPECT_STREQ(q->wherepart->_name, "bat3");
    EXPECT_EQ(qry, nullptr);
    EXPECT_EQ(kelReduction, 0);
}

TEST_F(Query, WorkedExampleInteractivePrintsTheReportAndEmptiesTheTable) {
    grammar(kExample);
    query *q = example_query();
    var("sql");
    interactive_query = 1;
    // The report names the value of the last select item, bat6, and then the statement table is
    // emptied.
    EXPECT_EQ(compile(q), std::string(kExampleProgram) + "sqlReport(bat6);\n");
    EXPECT_EQ(keltop, 0);
    EXPECT_EQ(statements(), "");
    EXPECT_EQ(var("x"), "x8");  // void7 was used up by the report
}

TEST_F(Query, TraceBit32ShowsResolvedPathsPivotsAndTheProgram) {
    grammar(kExample);
    query *q = example_query();
    var("sql");
    debug = 32;
    // The where path is resolved first, pivot_propagate then dumps the table, the select path
    // follows, and the whole program is printed last even though the query is not interactive.
    EXPECT_EQ(compile(q),
              "fullpath doc.year\n"
              "#---PIVOT TABLE\n"
              "doc: bat(bat4)\n"
              "#---END OF PIVOT TABLE\n"
              "fullpath doc.body.para\n" +
                  std::string(kExampleProgram));
}

TEST_F(Query, WithoutRulesNoPathResolves) {
    // As while fgc parses: root is not set yet.
    query *q = example_query();
    var("sql");
    debug = 32;
    // With no rules every path ends at a step that is no rule head, so it fails once, and each
    // failed path falls back to an int(0) constant. The comparison of two plain values is written
    // as an ordinary operation and records no pivot.
    EXPECT_EQ(compile(q),
              "ERROR:path term 'doc' not resolved\n"
              "ERROR:path 'doc.year' not resolved\n"
              "ERROR:path term 'body' not resolved\n"
              "ERROR:path 'doc.body.para' not resolved\n"
              "cst2 := int(0);\n"
              "cst3 := int(1999);\n"
              "cst4 := =(cst2, cst3);\n"
              "cst5 := int(0);\n");
    EXPECT_EQ(pivots, nullptr);
}

TEST_F(Query, MoreThanOneFromItemIsRefused) {
    grammar(kExample);
    query *q = example_query();
    list *items = hold(new_list());
    list_append_sym(items, hold(new_sym(PARAM, S("a"), S("doc"))));
    list_append_sym(items, hold(new_sym(PARAM, S("b"), S("body"))));
    q->frompart = hold(new_sym_list(NONTERM, S("from"), items));
    query *before = Q({}, nullptr);
    qry = before;
    debug = 32;
    // The query is refused before anything is compiled: no statements are kept, qry is left as it
    // was and no variable number is spent.
    EXPECT_EQ(compile(q), "ERROR:too many variables\n");
    EXPECT_EQ(keltop, 0);
    EXPECT_EQ(qry, before);
    EXPECT_EQ(var("x"), "x1");
    qry = nullptr;
}

TEST_F(Query, ANamedFromItemAnchorsPathsWrittenFromItsVariableOrItsSource) {
    symbol *item = hold(new_sym(PARAM, S("m"), S("Movie")));
    struct {
        const char *written, *anchored;
    } cases[] = {
        {"m.title", "Movie,title"},
        {"Movie.title", "Movie,title"},
        {"title", "Movie,title"},
        {"other.title", "Movie,other,title"},
    };
    // m.title loses m and Movie.title loses Movie before Movie is put in front; other.title keeps
    // its first step, because other is neither the variable nor the source.
    for (auto &c : cases) EXPECT_EQ(names(fromPath(item, P(c.written)->_childs)), c.anchored) << c.written;
    symbol *whole = hold(new_sym(PARAM, S("var"), S("grammar")));
    // For the grammar item a path already starting with grammar is returned unchanged; any other
    // gets grammar put in front.
    EXPECT_EQ(names(fromPath(whole, P("grammar.doc")->_childs)), "grammar,doc");
    EXPECT_EQ(names(fromPath(whole, P("doc.year")->_childs)), "grammar,doc,year");
    path *p = P("doc")->_childs;
    // Without an item the very list passed in comes back, not a copy.
    EXPECT_EQ(fromPath(nullptr, p), p);
}

TEST_F(Query, APathNamedFromItsItemResolvesThroughTheSource) {
    grammar("%atom str title;\nMovie : title;\n");
    query *q = Q({P("m.title")}, nullptr);
    list *items = hold(new_list());
    list_append_sym(items, hold(new_sym(PARAM, S("m"), S("Movie"))));
    q->frompart = hold(new_sym_list(NONTERM, S("from"), items));
    interactive_query = 1;
    // Anchored as Movie.title, the path resolves to one edge; Movie has no pivot, so the chain is
    // just an assignment of the table Movie_title.
    EXPECT_EQ(compile(q), "bat1 := Movie_title;\nsqlReport(bat1);\n");
}

TEST_F(Query, AFailedPrefixIsReportedOncePerAlternativeThatContainsTheStep) {
    grammar("%atom str x;\nb : x | x;\n");
    symbol *r = nullptr;
    // Anchored as grammar.a.b.x: x occurs in both alternatives of b (ways = 2), and a above them
    // is no rule head, so the term line is written twice.
    EXPECT_EQ(code(P("a.b.x"), &r),
              "ERROR:path term 'a' not resolved\n"
              "ERROR:path term 'a' not resolved\n"
              "ERROR:path 'a.b.x' not resolved\n");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->_token, TYPE_INT);
    EXPECT_STREQ(r->_name, "cst1");
    // The fallback result carries the text int(0) as its value.
    EXPECT_STREQ(r->_value, "int(0)");
    EXPECT_EQ(statements(), "cst1 := int(0);\n");
}

TEST_F(Query, ResolutionOfHeadsAndTopLevelSteps) {
    grammar(kExample);
    path *p = P("Movie")->_childs;
    path *res = nullptr;
    // A lone head is returned as resolved even when it is unknown; only the error line marks it.
    EXPECT_EQ(capture_stdout([&] { res = resolvePath(p, 0); }), "ERROR:path head 'Movie' not resolved\n");
    EXPECT_EQ(names(res), "Movie");
    EXPECT_EQ(names(resolvePath(P("doc.body.para")->_childs, 2)), "doc,body,para");
    // Behind grammar the walk stops, and only the steps from there on are kept.
    EXPECT_EQ(names(resolvePath(P("grammar.para")->_childs, 1)), "para");
    EXPECT_EQ(resolvePath(P("grammar.nothing")->_childs, 1), nullptr);
    // A missing element ends resolution silently; only pathKELcode reports the whole path.
    EXPECT_EQ(resolvePath(P("doc.para")->_childs, 1), nullptr);  // para is no element of doc
    EXPECT_EQ(statements(), "");
}

// With kelReduction at 0 a path only names the table of its last two steps and writes no
// statement; a single step names a table from itself twice, as para_para shows.
TEST_F(Query, InTheWhereClauseAPathNamesTheTableOfItsLastEdge) {
    grammar(kExample);
    struct {
        symbol *path;
        const char *table;
    } cases[] = {
        {P("doc.year"), "doc_year"},
        {P("doc.body.para"), "body_para"},
        {P("para"), "para_para"},
        {Steps({".", "doc", "year", "."}), "doc_year"},  // "." steps name no edge
    };
    for (auto &c : cases) {
        symbol *r = nullptr;
        EXPECT_EQ(code(c.path, &r), "") << c.table;
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->_token, TYPE_BAT);
        EXPECT_STREQ(r->_name, c.table);
        EXPECT_STREQ(r->_value, c.table);
    }
    // Naming tables cost no statements.
    EXPECT_EQ(keltop, 0);
    // ".." is no step of the grammar.
    EXPECT_EQ(code(Steps({"doc", "..", "year"})),
              "ERROR:path term '..' not resolved\n"
              "ERROR:path 'doc...year' not resolved\n");
}

TEST_F(Query, JoinChainsStartAtTheHeadsPivotOrAtTheFirstTable) {
    grammar(kExample);
    kelReduction = 1;
    symbol *r = nullptr;
    // doc has no pivot, so the chain starts with the first edge table itself and then joins along
    // the rest.
    EXPECT_EQ(code(P("doc.body.para"), &r), "");
    EXPECT_STREQ(r->_name, "bat2");
    EXPECT_EQ(statements(), "bat1 := doc_body;\nbat2 := join(bat1, body_para);\n");

    // An edge table with a pivot of its own is replaced by it.
    kel_reset();
    // The entry is named after the edge, so bat_find returns bat9 in place of doc_body.
    new_pivot(S("doc_body"), S("bat9"));
    EXPECT_EQ(code(P("doc.body.para"), &r), "");
    EXPECT_EQ(statements(), "bat1 := bat9;\nbat2 := join(bat1, body_para);\n");
    kelReduction = 0;
}

TEST_F(Query, BatFindPrefersAPivotNamedAfterTheEdge) {
    EXPECT_EQ(str_of(bat_find(S("doc"), S("body"))), "doc_body");
    new_pivot(S("doc_body"), S("bat9"));
    new_pivot(S("doc"), S("bat10"));
    EXPECT_EQ(str_of(bat_find(S("doc"), S("body"))), "bat9");
    EXPECT_EQ(str_of(bat_find(S("doc"), S("year"))), "doc_year");
    // glue of a_b and c_d yields a_d.
    EXPECT_EQ(str_of(bat_find(S("a_b"), S("c_d"))), "a_d");
    // Lookup by name takes the newest of the entries with that name.
    new_pivot(S("doc_body"), S("bat11"));  // the newest entry wins
    EXPECT_EQ(str_of(bat_find(S("doc"), S("body"))), "bat11");
}

TEST_F(Query, ObjectSetsOfAtomsRulesAndBareNames) {
    struct {
        const char *grammar, *name, *program, *result;
        int kind;
    } cases[] = {
        {"%atom str para;\nbody : para;\n", "para", "", "body_para", TYPE_BAT},
        {"%atom str para;\nbody : para;\nnote : para;\n", "para",
         "bat1 := union(body_para, note_para);\n", "bat1", TYPE_BAT},
        // doc's first alternative spends bat1 on its first edge, the second
        // adds doc_body with bat2.
        {"%atom int year;\n%atom str para;\ndoc : year body | body;\nbody : para;\n", "doc",
         "bat2 := kunion(doc_year, doc_body);\n", "bat2", TYPE_BAT},
        // An element whose rule is empty has no objects to reach.
        {"%atom str title;\ndoc : blank title;\nblank : ;\n", "doc", "", "doc_title", TYPE_BAT},
        // No edges of its own: the mirrored edges to it (bat2 and bat4 are
        // spent on the union accumulators).
        {"doc : section;\nchapter : section;\n", "section",
         "bat1 := mirror(doc_section);\nbat3 := mirror(chapter_section);\nbat4 := kunion(bat1, bat3);\n",
         "bat4", TYPE_BAT},
        {"doc : ;\n", "ghost", "cst1 := int(0);\n", "cst1", TYPE_INT},
    };
    // Each case starts fresh, reads its grammar and empties the statement table, so variable
    // numbers start at 1.
    for (auto &c : cases) {
        fresh();
        read(c.grammar);
        kel_reset();
        symbol *r = nullptr;
        capture_stdout([&] { r = collectObject(S(c.name)); });
        ASSERT_NE(r, nullptr) << c.grammar;
        EXPECT_EQ(statements(), c.program) << c.grammar;
        EXPECT_STREQ(r->_name, c.result) << c.grammar;
        EXPECT_EQ(r->_token, c.kind) << c.grammar;
    }
}

TEST_F(Query, RuleOrderIsReadAfreshAfterTheRulesAreSorted) {
    grammar("%atom str e1, e2, e3, z;\ndoc : e1;\nb : z;\ndoc : e2;\nc : z;\ndoc : e3;\n");
    collectObject(S("doc"));
    sort_rules();  // doc's alternatives now stand in the order e1, e3, e2
    // collectObject asks the rule list again on each call, so the second call follows the sorted
    // order; its own numbering continues at bat4, which is spent without a statement.
    collectObject(S("doc"));
    EXPECT_EQ(statements(),
              "bat2 := kunion(doc_e1, doc_e2);\n"
              "bat3 := kunion(bat2, doc_e3);\n"
              "bat5 := kunion(doc_e1, doc_e3);\n"
              "bat6 := kunion(bat5, doc_e2);\n");
}

TEST_F(Query, CollectObjectTracesUnderBit32) {
    read("doc : section;\n");
    kel_reset();
    debug = 32;
    // "we are left with" is printed only when the name has no edges of its own and falls back to
    // mirrored edges into it.
    EXPECT_EQ(capture_stdout([] { collectObject(S("section")); }),
              "collectObject section\nwe are left with section\n");
    EXPECT_EQ(capture_stdout([] { collectObject(S("doc")); }), "collectObject doc\n");
}

TEST_F(Query, ASingleAtomInTheSelectListReportsItsObjectSet) {
    grammar("%atom str para;\nbody : para;\nnote : para;\n");
    interactive_query = 1;
    // A one-step select path goes to collectObject, so an atom contained in two rules reports the
    // union of both edges.
    EXPECT_EQ(compile(Q({P("para")}, nullptr)),
              "bat1 := union(body_para, note_para);\nsqlReport(bat1);\n");
}

TEST_F(Query, PivotsPropagateUpTheGrammarWithReduceStatements) {
    grammar("%atom str para;\ntop : doc;\ndoc : body;\nbody : para;\n");
    debug = 32;
    std::string out = compile(Q({P("top.doc.body")}, Op("=", P("body.para"), Int("5"))));
    // The first walk, from body, reduces doc and then top, recording pivots for both.
    // pivot_propagate then walks again from doc's new entry, which writes top6; top already has a
    // pivot, so nothing new is recorded. The select chain starts at top's pivot top5 and still
    // joins through top_doc.
    EXPECT_EQ(out,
              "fullpath body.para\n"
              "#---PIVOT TABLE\n"
              "body: bat(bat3)\n"
              "doc: bat(doc4)\n"
              "top: bat(top5)\n"
              "#---END OF PIVOT TABLE\n"
              "fullpath top.doc.body\n"
              "cst1 := int(5);\n"
              "bat2 := select(body_para, cst1, cst1);\n"
              "bat3 := mirror(bat2);\n"
              "doc4 := reduce(doc_body, bat3);\n"
              "top5 := reduce(top_doc, doc4);\n"
              "top6 := reduce(top_doc, doc4);\n"
              "bat7 := join(top5, top_doc);\n"
              "bat8 := join(bat7, doc_body);\n");
}

TEST_F(Query, PropagationEntersEachAlternativeOnceOnRecursiveGrammars) {
    grammar("a : b;\nb : a;\n");
    new_pivot(S("b"), S("v"));
    pivot_up(base_find(S("b")), S("grammar"));
    // The walk goes from b up to a and back to b, then stops because a : b was entered already; b
    // keeps its pivot v, since it had one before.
    EXPECT_EQ(statements(), "a1 := reduce(a_b, v);\nb2 := reduce(b_a, a1);\n");
    ASSERT_NE(base_find(S("a")), nullptr);
    EXPECT_STREQ(base_find(S("a"))->_value, "a1");
    EXPECT_STREQ(base_find(S("b"))->_value, "v");
}

TEST_F(Query, PropagationStopsAfterTheStopSymbol) {
    struct {
        const char *stop, *program;
    } cases[] = {
        {"doc", "doc1 := reduce(doc_body, v);\n"},
        {"grammar", "doc1 := reduce(doc_body, v);\nnote2 := reduce(note_body, v);\n"},
    };
    for (auto &c : cases) {
        fresh();
        grammar("doc : body;\nnote : body;\nbody : ;\n");
        new_pivot(S("body"), S("v"));
        // Stopping at doc ends the loop over body's parents at doc's alternative, so note is
        // reduced only when the stop symbol heads none of them.
        pivot_up(base_find(S("body")), S(c.stop));
        EXPECT_EQ(statements(), c.program) << c.stop;
    }
}

TEST_F(Query, AParentNamedVoidLosesItsLeftHandSide) {
    grammar("%atom str para;\nvoidable : para;\n");
    new_pivot(S("para"), S("v"));
    pivot_up(base_find(S("para")), S("grammar"));
    // As the test shows, the statement for a variable whose name begins with void is printed
    // without an assignment, yet the pivot still records voidable1.
    EXPECT_EQ(statements(), "reduce(voidable_para, v);\n");
    EXPECT_STREQ(base_find(S("voidable"))->_value, "voidable1");
}

TEST_F(Query, AParentNameOverNinetyCharactersEndsTheProcess) {
    std::string head(91, 'p');
    grammar("%atom str para;\n" + head + " : para;\n");
    new_pivot(S("para"), S("v"));
    // The walk runs in a child process, which is expected to end with exit code 255; its output is
    // not checked.
    EXPECT_EXIT(pivot_up(base_find(S("para")), S("grammar")), ::testing::ExitedWithCode(255), "");
}

TEST_F(Query, PivotTableOperations) {
    EXPECT_EQ(capture_stdout([] { pivotdump(); }), "#---PIVOT TABLE\n\n#---END OF PIVOT TABLE\n");
    EXPECT_EQ(str_of(pivot_head(S("doc_year"))), "doc");
    EXPECT_EQ(str_of(pivot_head(S("bat12"))), "bat12");
    // pivot_head cuts at the first underscore, so a_b_c gives a and a name without one comes back
    // whole.
    EXPECT_EQ(str_of(pivot_head(S("a_b_c"))), "a");

    // A first selection on a table records a pivot for its first symbol.
    pivot_reduce(S("doc_year"), S("bat3"));
    EXPECT_EQ(statements(), "bat1 := mirror(bat3);\n");
    EXPECT_STREQ(base_find(S("doc"))->_value, "bat1");
    // A selection on a pivot's variable moves that pivot to the selection.
    pivot_reduce(S("bat1"), S("bat7"));
    // The entry valued bat1 gets bat7 as its value before the statement is written, so the mirror
    // reads bat7 twice, and no new entry is added.
    EXPECT_EQ(statements(), "bat1 := mirror(bat3);\nbat2 := mirror(bat7, bat7);\n");
    EXPECT_STREQ(base_find(S("doc"))->_value, "bat7");
    EXPECT_EQ(pivot_find(S("bat1")), nullptr);
    EXPECT_EQ(pivot_find(S("bat7")), base_find(S("doc")));

    // Recording under the name of an existing entry's... name redefines it.
    std::string out = capture_stdout([] { new_pivot(S("x"), S("doc")); });
    EXPECT_EQ(out,
              "#pivot re-defined:doc x\n"
              "#---PIVOT TABLE\n"
              "doc: bat(bat7)\n"
              "#---END OF PIVOT TABLE\n");
    EXPECT_STREQ(base_find(S("doc"))->_value, "x");
    EXPECT_EQ(list_count(pivots), 1);
}

TEST_F(Query, ComparisonsAndSumsChooseTheirOperationByOperandKinds) {
    struct {
        const char *where, *program, *result;
        int kind;
    } cases[] = {
        {"doc.year = 1999", "cst1 := int(1999);\nbat2 := select(doc_year, cst1, cst1);\nbat3 := mirror(bat2);\n",
         "bat2", TYPE_BAT},
        {"1999 == doc.year", "cst1 := int(1999);\nbat2 := select(doc_year, cst1, cst1);\nbat3 := mirror(bat2);\n",
         "bat2", TYPE_BAT},
        {"doc.year = doc.year", "bat1 := [=](doc_year, doc_year);\nbat2 := mirror(bat1);\n", "bat1", TYPE_BAT},
        {"\"a\" = \"b\"", "cst1 := str(\"a\");\ncst2 := str(\"b\");\ncst3 := =(cst1, cst2);\n", "cst3", TYPE_STR},
        {"1 + 2", "cst1 := int(1);\ncst2 := int(2);\ncst3 := +(cst2, cst1);\n", "cst3", TYPE_INT},
        {"{doc.year} + 1", "cst1 := int(1);\n", "cst2", TYPE_BAT},
        {"{doc.year} + doc.year", "bat1 := [+](doc_year, doc_year);\nbat2 := mirror(bat1);\n", "bat1", TYPE_BAT},
        {"f(doc.year, 7)", "cst1 := int(7);\ncst2 := f(doc_year, cst1);\n", "cst2", TYPE_INT},
        // Other operators have no code: they stand for their left operand.
        {"doc.year < 3", "cst1 := int(3);\n", "doc_year", TYPE_BAT},
        {"!1 = 2", "cst1 := int(1);\ncst2 := int(2);\ncst3 := =(cst1, cst2);\n", "cst3", TYPE_INT},
    };
    for (auto &c : cases) {
        fresh();
        // Each where clause is parsed from a detector declaration, so the compiler sees exactly
        // the tree the parser builds.
        grammar(std::string(kExample) + "%detector w select x where " + c.where + ";\n");
        query *q = whitebox("w");
        ASSERT_NE(q, nullptr) << c.where;
        symbol *r = nullptr;
        EXPECT_EQ(code(q->wherepart, &r), "") << c.where;
        EXPECT_EQ(statements(), c.program) << c.where;
        ASSERT_NE(r, nullptr) << c.where;
        EXPECT_STREQ(r->_name, c.result) << c.where;
        EXPECT_EQ(r->_token, c.kind) << c.where;
    }
}

TEST_F(Query, ConstantsKeepTheirTextAndUnknownKindsGetAVariable) {
    symbol *r = nullptr;
    EXPECT_EQ(code(hold(new_sym(TYPE_FLT, S("flt"), S("nil"))), &r), "");
    EXPECT_EQ(r->_token, TYPE_FLT);
    EXPECT_STREQ(r->_value, "nil");
    EXPECT_EQ(code(hold(new_sym(TYPE_INT, S("int"), S("007")))), "");
    // An unhandled node kind prints its token and gets a fresh NONTERM variable, V3, since cst1
    // and cst2 used the counter before it.
    EXPECT_EQ(code(hold(new_sym(GRAMMAR, S("g"), nullptr)), &r), "(token:1)");
    EXPECT_EQ(r->_token, NONTERM);
    EXPECT_STREQ(r->_name, "V3");
    EXPECT_EQ(code(hold(new_sym(ATOM, S("a"), nullptr)), &r), "");
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(statements(), "cst1 := flt(nil);\ncst2 := int(007);\n");

    // A detector's parameters compile in turn, with "," between them; the
    // detector itself has no value.  A whitebox's children are its query
    // record: nothing is compiled.
    list *params = hold(new_list());
    list_append_sym(params, Int("4"));
    list_append_sym(params, Int("5"));
    list_append_sym(params, Int("6"));
    // Three parameters give two "," separators between their compiles.
    EXPECT_EQ(code(hold(new_sym_list(DETECTOR, S("d"), params)), &r), ",,");
    EXPECT_EQ(r, nullptr);
    symbol *w = hold(new_sym(WHITEBOX, S("w"), nullptr));
    w->_childs = reinterpret_cast<list *>(Q({Int("9")}, nullptr));
    EXPECT_EQ(code(w, &r), "");
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(statements(), "cst1 := flt(nil);\ncst2 := int(007);\ncst4 := int(4);\ncst5 := int(5);\ncst6 := int(6);\n");
}

TEST_F(Query, TraceBit8NamesEachCompiledNode) {
    grammar(kExample);
    debug = 8;
    EXPECT_EQ(code(Op("=", P("doc.year"), Int("1999"))),
              "tqlcode 1999 returns cst1\n"
              "tqlcode  returns bat2\n");
}

TEST_F(Query, ValueKindsWithoutATypeClassAreReportedAndTakenAsInt) {
    grammar(std::string(kExample) + "%detector w select x where null = 1;\n");
    symbol *r = nullptr;
    EXPECT_EQ(code(whitebox("w")->wherepart, &r), "getType: unknown type:cst1 : nil");
    // A null constant is written as void(nil), reported as having no type class, and the
    // comparison is then taken as int.
    EXPECT_EQ(statements(), "cst1 := void(nil);\ncst2 := int(1);\ncst3 := =(cst1, cst2);\n");
    EXPECT_EQ(r->_token, TYPE_INT);
    int t = 0;
    EXPECT_EQ(capture_stdout([&] { t = getType(nullptr); }), "getType: unknown type:");
    EXPECT_EQ(t, TYPE_INT);
    for (int kind : {TYPE_INT, TYPE_CHR, TYPE_FLT, TYPE_STR, TYPE_BAT})
        EXPECT_EQ(getType(hold(new_sym(kind, S("x"), nullptr))), kind);
}

TEST_F(Query, CoercionRewritesAnOperandIntoAConversion) {
    std::string longName(300, 'n');
    struct {
        int kind;
        // The rename depends on the name as well as the kind: an int named int goes to flt(int)
        // for float, one named cst4 stays as it is for float but becomes str(cst4) for str. A
        // renamed operand takes the target's name as its value.
        const char *name, *rt, *renamed, *value;
    } cases[] = {
        {TYPE_INT, "int", "float", "flt(int)", "float"},
        {TYPE_BAT, "int", "float", "[flt](int)", "float"},
        {TYPE_CHR, "chr", "str", "str(chr)", "str"},
        {TYPE_INT, "cst4", "str", "str(cst4)", "str"},
        {TYPE_BAT, "bat4", "str", "[str](bat4)", "str"},
        {TYPE_INT, "int", "int", "int", "v"},
        {TYPE_INT, "cst4", "float", "cst4", "v"},
        {TYPE_INT, longName.c_str(), "str", nullptr, "str"},
    };
    for (auto &c : cases) {
        symbol *l = hold(new_sym(c.kind, S(c.name), S("v")));
        coerce2Type(l, S(c.rt));
        // A 300-character name is wrapped whole, not cut.
        EXPECT_EQ(std::string(l->_name), c.renamed ? c.renamed : "str(" + longName + ")") << c.name;
        EXPECT_STREQ(l->_value, c.value) << c.name;
    }
    // coercion converts only between different kinds, to the other's name.
    symbol *a = hold(new_sym(TYPE_INT, S("int"), S("")));
    // coercion renames only when the kinds differ; same kinds leave the name alone even when the
    // names differ.
    coercion(a, hold(new_sym(TYPE_STR, S("str"), S(""))));
    EXPECT_STREQ(a->_name, "str(int)");
    symbol *b = hold(new_sym(TYPE_INT, S("int"), S("")));
    coercion(b, hold(new_sym(TYPE_INT, S("float"), S(""))));
    EXPECT_STREQ(b->_name, "int");
}

TEST_F(Query, ASelectListOfAnyLengthIsReportedWhole) {
    std::string select;
    std::string program, report = "sqlReport(";
    for (int i = 1; i <= 30; i++) {
        select += (i > 1 ? ", " : "") + std::to_string(i);
        program += "cst" + std::to_string(i) + " := int(" + std::to_string(i) + ");\n";
        report += (i > 1 ? ", cst" : "cst") + std::to_string(i);
    }
    grammar(std::string(kExample) + "%detector w select " + select + ";\n");
    interactive_query = 1;
    // All thirty constants go into one report call, which spends void31, so x32 is next.
    EXPECT_EQ(compile(whitebox("w")), program + report + ");\n");
    EXPECT_EQ(var("x"), "x32");
}

TEST_F(Query, ExpressionsNestedAHundredThousandDeepCompile) {
    const int depth = 100000;
    symbol *chain = Int("1");
    // "-" has no code, so the whole chain stands for its leftmost operand cst1; each of the depth
    // constants still takes a variable, so the next one is depth + 2.
    for (int i = 0; i < depth; i++) chain = Op("-", chain, Int("2"));
    symbol *r = nullptr;
    code(chain, &r);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->_name, "cst1");
    EXPECT_EQ(var("x"), "x" + std::to_string(depth + 2));

    kel_reset();
    symbol *call = Int("1");
    for (int i = 0; i < depth; i++) {
        list *args = hold(new_list());
        list_append_sym(args, call);
        call = hold(new_sym_list(NONTERM, S("f"), args));
    }
    code(call, &r);
    EXPECT_STREQ(r->_name, ("cst" + std::to_string(depth + 1)).c_str());
    // Each call is compiled after its argument: cst1 := int(1), then cst2 := f(cst1), and so on up
    // to cst(depth + 1).
    EXPECT_STREQ(kelprg[1], "cst2 := f(cst1);\n");
    EXPECT_EQ(keltop, 1998);
}

// A chain of rules s0 : s1; s1 : s2; ... built by hand.
void chain_grammar(int n) {
    // Each rule has one ATOM element naming the next rule's head, so the grammar holds n
    // alternatives.
    grammar = hold(new_list());
    for (int i = 0; i < n; i++) {
        list *rhs = hold(new_list());
        std::string e = "s" + std::to_string(i + 1);
        list_append_sym(rhs, hold(new_sym(ATOM, e.data(), nullptr)));
        std::string h = "s" + std::to_string(i);
        list_append_sym(grammar, hold(new_sym_list(NONTERM, h.data(), rhs)));
    }
    root = hold(new_sym_list(GRAMMAR, S("grammar"), grammar));
}

TEST_F(Query, PathsAndPropagationAHundredThousandStepsLong) {
    const int n = 100000;
    chain_grammar(n);
    std::string text = "s0";
    for (int i = 1; i <= n; i++) text += ".s" + std::to_string(i);
    symbol *r = nullptr;
    EXPECT_EQ(code(P(text), &r), "");
    // The where clause names the last edge, s99999_s100000, after every step has resolved.
    EXPECT_STREQ(r->_name, ("s" + std::to_string(n - 1) + "_s" + std::to_string(n)).c_str());

    std::string last = "s" + std::to_string(n);
    new_pivot(last.data(), S("v"));
    pivot_up(base_find(last.data()), S("grammar"));
    // Each head in the chain gets a pivot of its own on the way up, so the table holds n + 1
    // entries.
    EXPECT_EQ(list_count(pivots), n + 1);
    EXPECT_STREQ(kelprg[0], ("s" + std::to_string(n - 1) + "1 := reduce(s" + std::to_string(n - 1) + "_" +
                                     last + ", v);\n").c_str());
    // s0 is the n-th variable taken, so its pivot is s0 followed by 100000.
    EXPECT_STREQ(base_find(S("s0"))->_value, ("s0" + std::to_string(n)).c_str());
}

}  // namespace
