// The C code generator: for a checked grammar it writes the text of a
// recursive-descent parser that runs on the Vok runtime.  Every grammar
// symbol becomes a procedure named after the symbol with a suffix
// ("Atom", "Whitebox" or "Parse"); all procedures take the node they build
// under, the token pool and the repetition bounds.
//
// The generator only writes text: it reads the symbol table, the rule list
// and the start rule, and changes none of them.
#include <fgc.h>

#include "codegen.h"
#include "symtable_index.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

str cntxt = 0;

extern "C" {
int argCnt = 0;
}

namespace {

str text(const char *s) { return const_cast<str>(s); }

// The name written for a symbol; "unknown" stands in for a missing one.
str nameOf(symbol *s) { return s && s->_name ? s->_name : text("unknown"); }

// The banner and the macros that the rule procedures use.
str prelude[] = {
    text("/* Feature grammar parser, written by fgc.\n"),
    text("   Code generated for the Vok\n"),
    text("*/\n\n"),
    text("#include <vok.h>\n"),
    text("/* predefined macros to simplify code */\n"),
    text("#define tokenPoolTst() "),
    text("{if( syncPool(&_old,&_c) ) cleanup(_c);} \n"),
    text("#define succeeded() (fnd>=lbnd || lbnd ==0)\n"),
    text("#define cleanup(C) {*tks = *_c;traceEnd(C,0);\\\n"),
    text("\tdel_childs(pt);return (tree *)0;}\n"),
    nullptr,
};

// Opens the entry procedure; the last rule procedure before it is closed
// like every other.
str postlude[] = {
    text("grammarParse(list *tokenPool, char *start){\n"),
    nullptr,
};

// The detector that guards a rule: a detector of the rule's name, else a
// query, else a whitebox.
symbol *ruleDetector(const char *name) {
    static const int kinds[] = {DETECTOR, QUERY, WHITEBOX};
    return table ? symtable_match_first(table, kinds, 3, name, nullptr) : nullptr;
}

// The begin or end detector of a rule: whatever the table holds under
// rule_begin or rule_end.
symbol *trigger(const char *rule, const char *which) {
    if (!table || !symtable_has_aliases(table)) return nullptr;
    str alias = nameAlias(text(rule), text(which));
    symbol *s = symtable_find(table, alias);
    free(alias);
    return s;
}

// The parameter list of a detector.  A whitebox keeps its query record
// where a detector keeps its parameters, so a whitebox counts as having
// none.
list *parameters(symbol *d) {
    if (!d || d->_token == WHITEBOX) return nullptr;
    return d->_childs;
}

// The cursor variable of the k-th parameter p: C, p, an underscore, k.
std::string cursorVar(symbol *p, int k) {
    return std::string("C") + nameOf(p) + "_" + std::to_string(k);
}

// Declares the cursor variables that the begin and end detectors of a
// rule name and that the rule's own detector does not declare, each once,
// the begin detector's first.  Without them a trigger with parameters of
// its own would name undeclared variables.
void declareTriggerCursors(FILE *o, symbol *def, symbol *begin, symbol *end) {
    std::set<std::string> declared;
    list *own = parameters(def);
    for (int k = 0; own && k < list_count(own); k++)
        declared.insert(cursorVar(reinterpret_cast<symbol *>(list_at(own, k)), k));
    for (symbol *t : {begin, end}) {
        list *ps = parameters(t);
        for (int k = 0; ps && k < list_count(ps); k++) {
            symbol *p = reinterpret_cast<symbol *>(list_at(ps, k));
            if (declared.insert(cursorVar(p, k)).second)
                fprintf(o, "\tcursor *C%s_%d;\n", nameOf(p), k);
        }
    }
}

// Whether trigger t names a cursor variable that the rule's own detector
// def declares.
bool sharesCursor(symbol *t, symbol *def) {
    list *own = parameters(def);
    list *ps = parameters(t);
    for (int k = 0; ps && own && k < list_count(ps) && k < list_count(own); k++)
        if (cursorVar(reinterpret_cast<symbol *>(list_at(ps, k)), k) ==
            cursorVar(reinterpret_cast<symbol *>(list_at(own, k)), k))
            return true;
    return false;
}

// Opens the procedure of a rule or whitebox:
//   tree *docParse(symbol *pt, list *tks,int lbnd,int hbnd){
//   	int i, fnd =0, alt = 0;
// then the pool locals.  A rule sets `_r` (a rule with upper bound 0 runs
// no round, and its close reads `_r`) and keeps the pool `_s` as it was
// before the current round; a whitebox keeps its own two lines.
void openProcedure(FILE *o, symbol *s, bool rule) {
    fprintf(o, "tree *%s%s(", nameOf(s), extension(s));
    fputs("symbol *pt, list *tks,", o);
    fputs("int lbnd,int hbnd){\n", o);
    fputs("\tint i, fnd =0, alt = 0;\n", o);
    if (rule) {
        fputs("\ttree *_r=0;\n", o);
        fputs("\tlist *_c =0,*_old=0,*_s=0;\n", o);
    } else {
        fputs("\ttree *_r;\n", o);
        fputs("\tlist *_c =0,*_old=0;\n", o);
    }
}

// Ends the procedure of an atom or whitebox: the trace of what was found,
// then the node or no tree.
void closeTerminal(FILE *o) {
    fputs("\ttraceEnd(tks,fnd);\n", o);
    fputs("\treturn fnd?pt:(tree*)0;\n", o);
    fputs("}\n", o);
}

// The begin detector's veto.
void beginTest(FILE *o, symbol *begin) {
    fputs("\tif( ", o);
    detectorCall(o, begin);
    fputs(" ) return FAILED;\n", o);
}

// Closes the open procedure of the rule named by cntxt, the last rule's
// too: the end detector's veto, then the commit of the pool:
//   \tif( (succeeded() || alt) && doc_endDetector(pt,tks) == FAILED ) cleanup(tks);
//   \tif(succeeded() || alt)
//   \t\t{*tks = _old?*_old:*_c; return pt;}
//   \tcleanup(tks);
//   }
void closeProcedure(FILE *o) {
    symbol *end = trigger(cntxt, "end");
    if (end) {
        if (parameters(end)) {
            // Parenthesised: the cursor tests are joined by ||.
            fputs("\tif( (succeeded() || alt) && (", o);
            detectorCall(o, end);
            fputs(") ) cleanup(tks);\n", o);
        } else {
            fputs("\tif( (succeeded() || alt) && ", o);
            detectorCall(o, end);
            fputs(" ) cleanup(tks);\n", o);
        }
    }
    fputs("\tif(succeeded() || alt)\n", o);
    fputs("\t\t{*tks = _old?*_old:*_c; return pt;}\n", o);
    fputs("\tcleanup(tks);\n}\n", o);
}

}  // namespace

extern "C" {

void codegen_reset(void) {
    cntxt = nullptr;
    argCnt = 0;
}

void copy_code(FILE *o, str *l) {
    for (int i = 0; l && l[i]; i++) fprintf(o, "%s", l[i]);
}

str extension(symbol *nt) {
    // The suffix of the first kind under which the name is found.
    static const int kinds[] = {DETECTOR, WHITEBOX, ATOM};
    static const char *const suffix[] = {"Parse", "Whitebox", "Atom"};
    int which = -1;
    if (table) symtable_match_first(table, kinds, 3, nameOf(nt), &which);
    return text(which < 0 ? "Parse" : suffix[which]);
}

void gen_extern(FILE *o, symbol *s) {
    fprintf(o, "extern tree *%s%s(", nameOf(s), extension(s));
    fputs("tree *pt, list *tks, ", o);
    fputs("int lbnd, int hbnd);\n", o);
}

void gen_sym_proc(FILE *o, symbol *s) {
    str name = nameOf(s);
    fprintf(o, "tree *%s%s(", name, extension(s));
    fputs("tree *pt, list *tks,", o);
    fputs("int lbnd,int hbnd){\n", o);
    fputs("\tint fnd=0;\n", o);
    fprintf(o, "\ttraceBegin(\"%s\",pt,tks);\n", name);
    fprintf(o, "\tfnd=consumeAtom(tks,\"%s\",lbnd, hbnd, pt);\n", name);
    closeTerminal(o);
}

void gen_whitebox_cursor(FILE *o, symbol *nt) {
    str name = nameOf(nt);
    fprintf(o, "\tcursor *C_%s= newCursor(pt,leftMove,\"%s\");\n", name, name);
}

void gen_whitebox(FILE *o, symbol *nt) {
    str name = nameOf(nt);
    openProcedure(o, nt, false);
    // A whitebox holds its query record where other symbols hold children.
    query *q = nt ? reinterpret_cast<query *>(nt->_childs) : nullptr;
    if (q && q->frompart) gen_list(q->frompart->_childs, o, gen_whitebox_cursor, text(";\n"));
    fprintf(o, "\ttraceBegin(\"%s\",pt,tks);\n", name);
    fprintf(o, "\tfnd=%sWhiteboxDetector(pt,tks);\n", name);
    closeTerminal(o);
}

void detectorCarg(FILE *o, symbol *nt) {
    str p = nameOf(nt);
    fprintf(o, "\t(C%s_%d=newCursor(pt,leftMove,\"%s\"))==FAILED ", p, argCnt, p);
    argCnt++;
}

void detectorArg(FILE *o, symbol *nt) {
    fprintf(o, "C%s_%d", nameOf(nt), argCnt);
    argCnt++;
}

void detectorArgVar(FILE *o, symbol *nt) {
    fprintf(o, "\tcursor *C%s_%d;\n", nameOf(nt), argCnt);
    argCnt++;
}

void detectorCall(FILE *o, symbol *nt) {
    list *ps = parameters(nt);
    argCnt = 0;
    gen_list(ps, o, detectorCarg, text("||\n"));
    if (ps) fputs(" ||\n", o);
    fprintf(o, "%sDetector(", nameOf(nt));
    argCnt = 0;
    gen_list(ps, o, detectorArg, text(","));
    if (ps) fputs(",", o);
    fputs("pt,tks) == FAILED", o);
}

void gen_node(FILE *o, symbol *c) {
    fprintf(o, "\t%s%s(_r,_c,%d,%d)", nameOf(c), extension(c), c ? c->_lbnd : 0,
            c ? c->_hbnd : 0);
}

// One alternative of a rule.  The first one opens the procedure (closing
// the one before), the rule's detector guarding it; each body reads:
//   \t_c= list_copy(tks);
//   \tfor(i=1;i<=hbnd||hbnd==25;i++){
//   \t\t_s= list_copy(_c);
//   \t\t_r= expandTree(pt,"doc");
//   \t\tif (\twordAtom(_r,_c,1,1))
//   \t\t\tfnd++; else { *_c = *_s; contractTree(pt,_r); break; }
//   \t\tif(hbnd==25 && ... ){ ... break; }
//   \t}
//   \tif( fnd==0) contractTree(pt,_r);
//   \tif(fnd && succeeded()){ alt++; ... }
// and an empty one "\t_c= list_copy(tks);\n\tfnd++;\n".
void gen_lhs(FILE *o, symbol *nt) {
    str name = nameOf(nt);
    symbol *def = ruleDetector(name);
    if (cntxt == nullptr || strcmp(cntxt, name) != 0) {
        if (cntxt) closeProcedure(o);
        openProcedure(o, nt, true);
        symbol *begin = trigger(name, "begin");
        declareTriggerCursors(o, def, begin, trigger(name, "end"));
        // The begin test names its cursor variables; when one of them is
        // also the rule detector's, the test waits for that declaration.
        bool late = begin && sharesCursor(begin, def);
        if (begin && !late) beginTest(o, begin);
        if (def) {
            argCnt = 0;
            gen_list(parameters(def), o, detectorArgVar, text(""));
        }
        if (late) beginTest(o, begin);
        fprintf(o, "\ttraceBegin(\"%s\",pt,tks);\n", name);
        if (def) {
            fputs("\t_c =list_copy(tks);\n", o);
            fputs("\tif( ", o);
            detectorCall(o, def);
            fputs(") \n", o);
            fputs("\t{*tks = *_c;traceEnd(tks,0);\n", o);
            fputs("\tdel_childs(pt);\n", o);
            fputs("\treturn (tree *)0;\n\t}\n", o);
            fputs("\t/* tks contains modified pool */\n", o);
        }
    } else {
        fputs("\t_c= list_copy(tks);\n", o);
        fputs("\tfnd=0;\n", o);
        fprintf(o, "\ttraceBegin(\"Alternative %s\",pt,_c);\n", name);
    }
    cntxt = name;

    // Every body works on its own copy of the pool; an empty one counts one
    // round, so what a detector put into the pool survives the close.
    list *elems = nt ? nt->_childs : nullptr;
    fputs("\t_c= list_copy(tks);\n", o);
    if (elems == nullptr || list_count(elems) == 0) {
        fputs("\tfnd++;\n", o);
        return;
    }
    // Rounds up to the upper bound (25: no limit).  A failed round gives
    // back the pool and the node it took; an unbounded loop ends at a round
    // that left the pool as long as it found it, and drops that round
    // unless the count needs it.
    fputs("\tfor(i=1;i<=hbnd||hbnd==25;i++){\n", o);
    fputs("\t\t_s= list_copy(_c);\n", o);
    fprintf(o, "\t\t_r= expandTree(pt,\"%s\");\n", name);
    fputs("\t\tif (", o);
    gen_list(elems, o, gen_node, text("  &&\n\t"));
    fputs(")\n\t\t\tfnd++; else { *_c = *_s; contractTree(pt,_r); break; }\n", o);
    fputs("\t\tif(hbnd==25 && fnd>=lbnd && _c->_next==_s->_next){ if(fnd>1 && fnd>lbnd){ "
          "fnd--; *_c = *_s; contractTree(pt,_r);} break; }\n",
          o);
    fputs("\t}\n", o);
    fputs("\tif( fnd==0) ", o);
    fputs("contractTree(pt,_r);\n", o);
    // An alternative that matched no round stays out of the pool test.
    fputs("\tif(fnd && succeeded()){ alt++;\n", o);
    fputs("\t\tif(_old ) tokenPoolTst()\n", o);
    fputs("\t\telse _old = list_copy(_c);\n\t}\n", o);
    fputs("\t*_c = _old?*_old : *_c;\n", o);
    fputs("\ttraceEnd(_c,alt);\n", o);
}

void gen_rule(FILE *o, symbol *r) { gen_lhs(o, r); }

void gen_grammar(FILE *o, symbol *g) {
    list *rules = g ? g->_childs : nullptr;
    // A grammar without rules has no default start: symbolAt ends the run.
    symbol *s = symbolAt(rules, 0);
    gen_list(rules, o, gen_rule, text(""));
    if (cntxt) closeProcedure(o);
    copy_code(o, postlude);
    fputs("\ttree *pt= newTree(\"root\");\n", o);
    fputs("\ttree *fnd = 0;\n", o);
    fputs("\tif(start==0) start =engineStartRule;\n", o);
    fprintf(o, "\tif(start==0) fnd =%s%s(", nameOf(s), extension(s));
    fputs("pt, tokenPool,1,1);else\n", o);
    for (int i = 0; table && i < list_count(table); i++) {
        symbol *t = reinterpret_cast<symbol *>(list_at(table, i));
        if (isAlias(nameOf(t))) continue;
        fprintf(o, "\tif( strcmp(start,\"%s\")==0)\n", nameOf(t));
        fprintf(o, "\t\tfnd =%s%s(pt,tokenPool,1,1);else\n", nameOf(t), extension(t));
    }
    fprintf(o, "\tfnd =%s%s(", nameOf(s), extension(s));
    fputs("pt, tokenPool,1,1);\n", o);
    fputs("\tif(fnd) generateKel(stdout,pt);\n", o);
    fputs("}\n", o);
}

int generate_code(FILE *o, symbol *root) {
    copy_code(o, prelude);
    if (startRule)
        fprintf(o, "\nchar *engineStartRule=\"%s\";\n", startRule);
    else
        fputs("\nchar *engineStartRule;\n", o);
    for (int i = 0; table && i < list_count(table); i++)
        gen_extern(o, reinterpret_cast<symbol *>(list_at(table, i)));
    for (int i = 0; table && i < list_count(table); i++) {
        symbol *s = reinterpret_cast<symbol *>(list_at(table, i));
        if (s && s->_token == ATOM) gen_sym_proc(o, s);
        if (s && s->_token == WHITEBOX) gen_whitebox(o, s);
    }
    if (root && root->_token == GRAMMAR) gen_grammar(o, root);
    return 0;
}

}  // extern "C"
