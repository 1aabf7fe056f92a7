// The C text written for a grammar: frame, prototypes, atom and whitebox
// procedures, rule procedures with detectors and triggers, and the entry
// procedure.  The symbol table and the rule list are built by hand here, so
// that every generator path is reached without the grammar front end.
#include <fgc.h>

#include "codegen.h"
#include "symtable_index.h"
#include "fgc_reset.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace {

class Codegen : public ::testing::Test {
  protected:
    void SetUp() override { fgc_reset(); }
    void TearDown() override { fgc_reset(); }
};

str s(const char *t) { return const_cast<str>(t); }

list *listOf(std::initializer_list<symbol *> items) {
    list *l = new_list();
    for (symbol *i : items) list_append_sym(l, i);
    return l;
}

symbol *param(const char *name) { return new_sym(PARAM, s(name), nullptr); }

// A right-hand-side element with its bounds.
symbol *elem(const char *name, int lb = 1, int hb = 1) {
    symbol *e = new_sym(ATOM, s(name), nullptr);
    e->_lbnd = lb;
    e->_hbnd = hb;
    return e;
}

symbol *rule(const char *head, std::initializer_list<symbol *> elems) {
    return new_sym_list(NONTERM, s(head), listOf(elems));
}

void atom(const char *name) { decl_atom(table, s(name), s("str")); }

void detector(const char *name, std::initializer_list<symbol *> params) {
    decl_detector(table, s(name), params.size() ? listOf(params) : nullptr, s(""));
}

void nonterm(const char *name) { sym_define(table, NONTERM, s(name)); }

// A whitebox symbol whose query ranges over the given from items.
symbol *whiteboxSym(const char *name, std::initializer_list<const char *> items) {
    query *q = static_cast<query *>(calloc(1, sizeof(query)));
    q->name = s(name);
    list *from = new_list();
    for (const char *i : items) list_append_sym(from, param(i));
    q->frompart = new_sym_list(NONTERM, s("from"), from);
    symbol *w = new_sym(WHITEBOX, s(name), s(""));
    w->_childs = reinterpret_cast<list *>(q);
    return w;
}

void whitebox(const char *name, std::initializer_list<const char *> items) {
    symtable_insert(table, whiteboxSym(name, items));
}

symbol *grammarOf(std::initializer_list<symbol *> rules) {
    return new_sym_list(GRAMMAR, s("grammar"), listOf(rules));
}

// The rule procedures of a rule list, the last one left open.
std::string rules(std::initializer_list<symbol *> rs) {
    list *l = listOf(rs);
    return capture_stdout([&] { gen_list(l, stdout, gen_rule, s("")); });
}

// Text pieces of a rule procedure, as the generator writes them.
std::string head(const std::string &proc) {
    return "tree *" + proc + "(symbol *pt, list *tks,int lbnd,int hbnd){\n"
           "\tint i, fnd =0, alt = 0;\n"
           "\ttree *_r=0;\n"
           "\tlist *_c =0,*_old=0,*_s=0;\n";
}
// A whitebox procedure keeps the older locals.
std::string whiteboxHead(const std::string &proc) {
    return "tree *" + proc + "(symbol *pt, list *tks,int lbnd,int hbnd){\n"
           "\tint i, fnd =0, alt = 0;\n"
           "\ttree *_r;\n"
           "\tlist *_c =0,*_old=0;\n";
}
std::string trace(const std::string &rule) { return "\ttraceBegin(\"" + rule + "\",pt,tks);\n"; }
// The opening of a further alternative of the open procedure.
std::string alternative(const std::string &rule) {
    return "\t_c= list_copy(tks);\n"
           "\tfnd=0;\n"
           "\ttraceBegin(\"Alternative " + rule + "\",pt,_c);\n";
}
// The body of an empty alternative.
const std::string kEmptyBody =
    "\t_c= list_copy(tks);\n"
    "\tfnd++;\n";
// The body of an alternative whose elements give the condition text.
std::string body(const std::string &rule, const std::string &cond) {
    return "\t_c= list_copy(tks);\n"
           "\tfor(i=1;i<=hbnd||hbnd==25;i++){\n"
           "\t\t_s= list_copy(_c);\n"
           "\t\t_r= expandTree(pt,\"" + rule + "\");\n"
           "\t\tif (" + cond + ")\n"
           "\t\t\tfnd++; else { *_c = *_s; contractTree(pt,_r); break; }\n"
           "\t\tif(hbnd==25 && fnd>=lbnd && _c->_next==_s->_next){ if(fnd>1 && fnd>lbnd){ fnd--; "
           "*_c = *_s; contractTree(pt,_r);} break; }\n"
           "\t}\n"
           "\tif( fnd==0) contractTree(pt,_r);\n"
           "\tif(fnd && succeeded()){ alt++;\n"
           "\t\tif(_old ) tokenPoolTst()\n"
           "\t\telse _old = list_copy(_c);\n"
           "\t}\n"
           "\t*_c = _old?*_old : *_c;\n"
           "\ttraceEnd(_c,alt);\n";
}
const std::string kClose =
    "\tif(succeeded() || alt)\n"
    "\t\t{*tks = _old?*_old:*_c; return pt;}\n"
    "\tcleanup(tks);\n"
    "}\n";
// The guard of a rule's own detector, around the failure test text.
std::string guard(const std::string &test) {
    return "\t_c =list_copy(tks);\n"
           "\tif( " + test + ") \n"
           "\t{*tks = *_c;traceEnd(tks,0);\n"
           "\tdel_childs(pt);\n"
           "\treturn (tree *)0;\n"
           "\t}\n"
           "\t/* tks contains modified pool */\n";
}
std::string proto(const std::string &proc) {
    return "extern tree *" + proc + "(tree *pt, list *tks, int lbnd, int hbnd);\n";
}
std::string atomProc(const std::string &a) {
    return "tree *" + a + "Atom(tree *pt, list *tks,int lbnd,int hbnd){\n"
           "\tint fnd=0;\n"
           "\ttraceBegin(\"" + a + "\",pt,tks);\n"
           "\tfnd=consumeAtom(tks,\"" + a + "\",lbnd, hbnd, pt);\n"
           "\ttraceEnd(tks,fnd);\n"
           "\treturn fnd?pt:(tree*)0;\n"
           "}\n";
}
// A whitebox procedure, with the cursors it declares for its from items.
std::string whiteboxProc(const std::string &w, const std::string &cursors = "") {
    return whiteboxHead(w + "Whitebox") + cursors + trace(w) + "\tfnd=" + w + "WhiteboxDetector(pt,tks);\n"
           "\ttraceEnd(tks,fnd);\n"
           "\treturn fnd?pt:(tree*)0;\n"
           "}\n";
}
std::string dispatch(const std::string &name, const std::string &proc) {
    return "\tif( strcmp(start,\"" + name + "\")==0)\n"
           "\t\tfnd =" + proc + "(pt,tokenPool,1,1);else\n";
}

const char *kPredefined[] = {"int", "flt", "oid", "lng", "bit", "str"};

// The entry procedure: the start procedure by default, else the dispatches
// of the predefined atoms followed by `dispatches`; a failed parse puts the
// pool back as it was given.
std::string entry(const std::string &startProc, const std::string &dispatches) {
    std::string e = "grammarParse(list *tokenPool, char *start){\n"
                    "\ttree *pt= newTree(\"root\");\n"
                    "\ttree *fnd = 0;\n"
                    "\tlist _given = *list_copy(tokenPool);\n"
                    "\tif(start==0) start =engineStartRule;\n"
                    "\tif(start==0) fnd =" + startProc + "(pt, tokenPool,1,1);else\n";
    for (const char *a : kPredefined) e += dispatch(a, std::string(a) + "Atom");
    return e + dispatches + "\tfnd =" + startProc + "(pt, tokenPool,1,1);\n"
           "\tif(fnd) generateKel(stdout,pt);\n"
           "\telse *tokenPool = _given;\n"
           "}\n";
}

std::string banner() {
    return "/* Feature grammar parser, written by fgc.\n"
           "   Code generated for the Vok\n"
           "*/\n\n"
           "#include <vok.h>\n"
           "/* predefined macros to simplify code */\n"
           "#define tokenPoolTst() {if( syncPool(&_old,&_c) ) cleanup(_c);} \n"
           "#define succeeded() (fnd>=lbnd || lbnd ==0)\n"
           "#define cleanup(C) {*tks = *_c;traceEnd(C,0);\\\n"
           "\tdel_childs(pt);return (tree *)0;}\n";
}

// The grammar: %atom str word; %detector speech(word x); %start doc;
// doc : speech word | word ;  with the empty rule the checks add for speech.
TEST_F(Codegen, WorkedExampleWritesTheWholeFile) {
    atom("word");
    detector("speech", {param("x")});
    nonterm("doc");
    startRule = s("doc");
    symbol *g = grammarOf({rule("doc", {elem("speech"), elem("word")}),
                           rule("doc", {elem("word")}), rule("speech", {})});

    std::string want = banner();
    want += "\nchar *engineStartRule=\"doc\";\n";
    for (const char *a : kPredefined) want += proto(std::string(a) + "Atom");
    want += proto("wordAtom") + proto("speechParse") + proto("docParse");
    for (const char *a : kPredefined) want += atomProc(a);
    want += atomProc("word");
    // doc, its two alternatives
    want += head("docParse") + trace("doc") +
            body("doc", "\tspeechParse(_r,_c,1,1)  &&\n\t\twordAtom(_r,_c,1,1)") + alternative("doc") +
            body("doc", "\twordAtom(_r,_c,1,1)") + kClose;
    // speech, the last rule, closed like the others
    want += head("speechParse") + "\tcursor *Cx_0;\n" + trace("speech") +
            guard("\t(Cx_0=newCursor(pt,leftMove,\"x\"))==FAILED  ||\nspeechDetector(Cx_0,pt,tks) == FAILED") +
            kEmptyBody + kClose;
    want += entry("docParse", dispatch("word", "wordAtom") + dispatch("speech", "speechParse") +
                                  dispatch("doc", "docParse"));

    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(generate_code(stdout, g), 0); }), want);
}

TEST_F(Codegen, SuffixDependsOnTheKindsANameIsDeclaredUnder) {
    atom("word");
    detector("speech", {});
    whitebox("box", {});
    nonterm("doc");
    sym_define(table, UNKNOWN, s("later"));
    atom("later");  // an UNKNOWN entry beside an ATOM entry
    struct Case {
        const char *name, *suffix;
    } cases[] = {
        {"int", "Atom"}, {"word", "Atom"},     {"speech", "Parse"}, {"box", "Whitebox"},
        {"doc", "Parse"}, {"nowhere", "Parse"}, {"later", "Atom"},
    };
    for (const Case &c : cases) {
        symbol *probe = new_sym(NONTERM, s(c.name), nullptr);
        EXPECT_STREQ(extension(probe), c.suffix) << c.name;
    }
    // A whitebox and an atom of one name: the whitebox wins.
    decl_atom(table, s("dual"), s("str"));
    symtable_insert(table, new_sym(WHITEBOX, s("dual"), nullptr));
    EXPECT_STREQ(extension(new_sym(ATOM, s("dual"), nullptr)), "Whitebox");
    // A detector and an atom of one name: the detector wins.
    symtable_insert(table, new_sym(DETECTOR, s("word"), nullptr));
    EXPECT_STREQ(extension(new_sym(ATOM, s("word"), nullptr)), "Parse");
}

TEST_F(Codegen, FrameWithoutStartRuleOrRulesStopsAfterTheTerminalProcedures) {
    atom("a");
    whitebox("box", {});
    atom("b");
    nonterm("r");
    std::string want = banner() + "\nchar *engineStartRule;\n";
    for (const char *a : kPredefined) want += proto(std::string(a) + "Atom");
    want += proto("aAtom") + proto("boxWhitebox") + proto("bAtom") + proto("rParse");
    for (const char *a : kPredefined) want += atomProc(a);
    want += atomProc("a");
    want += whiteboxProc("box");
    want += atomProc("b");
    EXPECT_EQ(capture_stdout([] { generate_code(stdout, nullptr); }), want);
    // A root of another kind than GRAMMAR is ignored the same way.
    symbol *notGrammar = new_sym_list(NONTERM, s("grammar"), listOf({rule("r", {})}));
    EXPECT_EQ(capture_stdout([&] { generate_code(stdout, notGrammar); }), want);
}

TEST_F(Codegen, WhiteboxDeclaresACursorPerFromItem) {
    struct Case {
        std::initializer_list<const char *> items;
        const char *cursors;
    } cases[] = {
        {{}, ""},
        {{"a"}, "\tcursor *C_a= newCursor(pt,leftMove,\"a\");\n"},
        {{"a", "b"},
         "\tcursor *C_a= newCursor(pt,leftMove,\"a\");\n"
         ";\n"
         "\tcursor *C_b= newCursor(pt,leftMove,\"b\");\n"},
        {{"var", "var"},
         "\tcursor *C_var= newCursor(pt,leftMove,\"var\");\n"
         ";\n"
         "\tcursor *C_var= newCursor(pt,leftMove,\"var\");\n"},
    };
    whitebox("box", {});
    for (const Case &c : cases) {
        symbol *box = whiteboxSym("box", c.items);
        EXPECT_EQ(capture_stdout([&] { gen_whitebox(stdout, box); }), whiteboxProc("box", c.cursors))
            << c.cursors;
    }
}

TEST_F(Codegen, DetectorParametersBecomeNumberedCursors) {
    struct Case {
        const char *det;
        std::initializer_list<const char *> params;
        const char *decls, *test;
    } cases[] = {
        {"d0", {}, "", "d0Detector(pt,tks) == FAILED"},
        {"d1",
         {"x"},
         "\tcursor *Cx_0;\n",
         "\t(Cx_0=newCursor(pt,leftMove,\"x\"))==FAILED  ||\nd1Detector(Cx_0,pt,tks) == FAILED"},
        {"d2",
         {"p", "q"},
         "\tcursor *Cp_0;\n\tcursor *Cq_1;\n",
         "\t(Cp_0=newCursor(pt,leftMove,\"p\"))==FAILED ||\n"
         "\t(Cq_1=newCursor(pt,leftMove,\"q\"))==FAILED  ||\n"
         "d2Detector(Cp_0,Cq_1,pt,tks) == FAILED"},
        {"dv",
         {"var", "var"},
         "\tcursor *Cvar_0;\n\tcursor *Cvar_1;\n",
         "\t(Cvar_0=newCursor(pt,leftMove,\"var\"))==FAILED ||\n"
         "\t(Cvar_1=newCursor(pt,leftMove,\"var\"))==FAILED  ||\n"
         "dvDetector(Cvar_0,Cvar_1,pt,tks) == FAILED"},
    };
    for (const Case &c : cases) {
        list *ps = new_list();
        for (const char *p : c.params) list_append_sym(ps, param(p));
        decl_detector(table, s(c.det), c.params.size() ? ps : nullptr, s(""));
        codegen_reset();
        std::string want = head(std::string(c.det) + "Parse") + c.decls + trace(c.det) +
                           guard(c.test) + kEmptyBody;
        EXPECT_EQ(rules({rule(c.det, {})}), want) << c.det;
    }
}

TEST_F(Codegen, ElementsAreCalledWithTheirOwnBounds) {
    atom("word");
    nonterm("para");
    std::string want = head("docParse") + trace("doc") +
                       body("doc", "\twordAtom(_r,_c,0,25)  &&\n"
                                   "\t\tparaParse(_r,_c,1,25)  &&\n"
                                   "\t\twordAtom(_r,_c,0,1)  &&\n"
                                   "\t\tmissingParse(_r,_c,3,3)");
    EXPECT_EQ(rules({rule("doc", {elem("word", 0, 25), elem("para", 1, 25), elem("word", 0, 1),
                                  elem("missing", 3, 3)})}),
              want);
}

TEST_F(Codegen, ParameterlessBeginAndEndDetectorsGuardTheRule) {
    atom("word");
    detector("doc_begin", {});
    detector("doc_end", {});
    std::string want = head("docParse") +
                       "\tif( doc_beginDetector(pt,tks) == FAILED ) return FAILED;\n" +
                       trace("doc") + body("doc", "\twordAtom(_r,_c,1,1)") +
                       "\tif( (succeeded() || alt) && doc_endDetector(pt,tks) == FAILED ) "
                       "cleanup(tks);\n" +
                       kClose + head("nextParse") + trace("next") + kEmptyBody;
    EXPECT_EQ(rules({rule("doc", {elem("word")}), rule("next", {})}), want);
}

// The last rule closes like every other: its end detector is called and its
// pool handed back; only then does the entry procedure begin.
TEST_F(Codegen, LastRuleClosesWithItsEndDetector) {
    atom("word");
    detector("doc_end", {});
    symbol *g = grammarOf({rule("doc", {elem("word")})});
    std::string out = capture_stdout([&] { gen_grammar(stdout, g); });
    std::string want = head("docParse") + trace("doc") + body("doc", "\twordAtom(_r,_c,1,1)") +
                       "\tif( (succeeded() || alt) && doc_endDetector(pt,tks) == FAILED ) "
                       "cleanup(tks);\n" +
                       kClose + "grammarParse(list *tokenPool, char *start){\n";
    EXPECT_EQ(out.substr(0, want.size()), want);
}

// Begin and end detectors with parameters of their own: their cursor
// variables are declared right after the locals (those the rule's own
// detector does not declare, each once, the begin detector's first), and
// the end detector's test is parenthesised.
TEST_F(Codegen, TriggerCursorsAreDeclaredAndTheEndTestParenthesised) {
    atom("word");
    detector("doc", {param("x")});
    detector("doc_begin", {param("x"), param("y")});
    detector("doc_end", {param("z"), param("y")});
    std::string want =
        head("docParse") +
        "\tcursor *Cy_1;\n"
        "\tcursor *Cz_0;\n"
        // Cx_0 is the rule detector's: the begin test follows its declaration.
        "\tcursor *Cx_0;\n"
        "\tif( \t(Cx_0=newCursor(pt,leftMove,\"x\"))==FAILED ||\n"
        "\t(Cy_1=newCursor(pt,leftMove,\"y\"))==FAILED  ||\n"
        "doc_beginDetector(Cx_0,Cy_1,pt,tks) == FAILED ) return FAILED;\n" +
        trace("doc") +
        guard("\t(Cx_0=newCursor(pt,leftMove,\"x\"))==FAILED  ||\ndocDetector(Cx_0,pt,tks) == FAILED") +
        body("doc", "\twordAtom(_r,_c,1,1)") +
        "\tif( (succeeded() || alt) && (\t(Cz_0=newCursor(pt,leftMove,\"z\"))==FAILED ||\n"
        "\t(Cy_1=newCursor(pt,leftMove,\"y\"))==FAILED  ||\n"
        "doc_endDetector(Cz_0,Cy_1,pt,tks) == FAILED) ) cleanup(tks);\n" +
        kClose + head("nextParse") + trace("next") + kEmptyBody;
    EXPECT_EQ(rules({rule("doc", {elem("word")}), rule("next", {})}), want);
}

// An empty body takes its working copy like any other, wherever its
// procedure stands, so what a detector put into the pool survives the close.
TEST_F(Codegen, EmptyBodiesTakeTheirWorkingCopy) {
    atom("word");
    detector("d", {});
    detector("e_end", {});
    // Without a detector, closed by the next head.
    std::string want = head("eParse") + trace("e") + kEmptyBody +
                       "\tif( (succeeded() || alt) && e_endDetector(pt,tks) == FAILED ) "
                       "cleanup(tks);\n" +
                       kClose + head("fParse") + trace("f") + body("f", "\twordAtom(_r,_c,1,1)");
    EXPECT_EQ(rules({rule("e", {}), rule("f", {elem("word")})}), want);
    // Two empty alternatives: each copies the pool once more.
    codegen_reset();
    std::string twoEmpty = head("gParse") + trace("g") + kEmptyBody + alternative("g") + kEmptyBody +
                           kClose + head("fParse") + trace("f") + kEmptyBody;
    EXPECT_EQ(rules({rule("g", {}), rule("g", {}), rule("f", {})}), twoEmpty);
    // With a detector: the copy follows the detector's guard.
    codegen_reset();
    std::string guarded = head("dParse") + trace("d") + guard("dDetector(pt,tks) == FAILED") +
                          kEmptyBody + kClose + head("fParse") + trace("f") + kEmptyBody;
    EXPECT_EQ(rules({rule("d", {}), rule("f", {})}), guarded);
    // In last place, with a detector: the same text, then the entry procedure.
    codegen_reset();
    symbol *g = grammarOf({rule("f", {elem("word")}), rule("d", {})});
    std::string out = capture_stdout([&] { gen_grammar(stdout, g); });
    std::string tail = head("dParse") + trace("d") + guard("dDetector(pt,tks) == FAILED") +
                       kEmptyBody + kClose + "grammarParse(list *tokenPool, char *start){\n";
    EXPECT_NE(out.find(tail), std::string::npos) << out;
}

TEST_F(Codegen, HeadThatReturnsLaterOpensASecondProcedure) {
    std::string want = head("aParse") + trace("a") + kEmptyBody + kClose +
                       head("bParse") + trace("b") + kEmptyBody + kClose +
                       head("aParse") + trace("a") + kEmptyBody;
    EXPECT_EQ(rules({rule("a", {}), rule("b", {}), rule("a", {})}), want);
}

TEST_F(Codegen, EntryDispatchSkipsUnderscoredNames) {
    decl_atom(table, s("my_word"), s("str"));
    detector("doc_end", {});
    nonterm("doc");
    symtable_insert(table, new_sym(QUERY, s("q"), s("")));
    sym_define(table, UNKNOWN, s("w"));
    atom("w");
    symbol *g = grammarOf({rule("doc", {elem("my_word")})});
    std::string out = capture_stdout([&] { gen_grammar(stdout, g); });
    std::string want = entry("docParse", dispatch("doc", "docParse") + dispatch("q", "qParse") +
                                              dispatch("w", "wAtom") + dispatch("w", "wAtom"));
    size_t at = out.find("grammarParse(");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(out.substr(at), want);
}

// The checks report a whitebox rule head; its query record is not read as
// a parameter list: the whitebox guards the rule as a detector without
// parameters.
TEST_F(Codegen, WhiteboxRuleHeadGuardsWithoutCursors) {
    whitebox("box", {"a", "b"});
    std::string want = head("boxWhitebox") + trace("box") + guard("boxDetector(pt,tks) == FAILED") +
                       kEmptyBody;
    EXPECT_EQ(rules({rule("box", {})}), want);
}

TEST_F(Codegen, GrammarWithoutRulesEndsAfterTheTerminalProcedures) {
    struct Case {
        list *rules;
        const char *fatal;
    } cases[] = {{nullptr, "FATAL:access of non-list\n"}, {new_list(), "FATAL:bound error on list \n"}};
    for (const Case &c : cases) {
        symbol *g = new_sym_list(GRAMMAR, s("grammar"), c.rules);
        ChildResult r = run_in_child([&] { generate_code(stdout, g); });
        EXPECT_EQ(r.status, 255) << c.fatal;
        std::string want = atomProc("str") + c.fatal;
        ASSERT_GE(r.out.size(), want.size());
        EXPECT_EQ(r.out.substr(r.out.size() - want.size()), want);
    }
}

}  // namespace
