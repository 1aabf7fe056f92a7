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
#include "fgc_support.h"
#include "symtable_index.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string>
#include <type_traits>

str cntxt = 0;

extern "C" {
int argCnt = 0;
}

namespace {

str text(const char *s) { return const_cast<str>(s); }

// The generated text is gathered in one buffer and handed to its stream
// in large pieces.  Each public writer below holds a Writing while it runs;
// when the outermost one returns, the buffer goes to the stream, so the
// text keeps its order with everything else written to that stream.  A run
// that ends inside a writer (a grammar without rules, no memory) still
// writes what it gathered: the buffer goes out at exit, before stdio
// flushes its streams.
struct Pending {
    FILE *o = nullptr;
    size_t n = 0;
    int depth = 0;
    char buf[1 << 16];
};
Pending out;

void flush_pending() {
    if (out.n > 0 && out.o) fwrite_unlocked(out.buf, 1, out.n, out.o);
    out.n = 0;
}

// Text for another stream: what was gathered goes to its own stream first.
void switch_stream(FILE *o) {
    static const bool at_exit = std::atexit(flush_pending) == 0;
    (void)at_exit;
    flush_pending();
    out.o = o;
}

void put(FILE *o, const char *s, size_t n) {
    if (o != out.o) switch_stream(o);
    if (n > sizeof out.buf - out.n) {
        flush_pending();
        if (n > sizeof out.buf) {
            fwrite_unlocked(s, 1, n, o);
            return;
        }
    }
    std::memcpy(out.buf + out.n, s, n);
    out.n += n;
}

struct Writing {
    Writing() { out.depth++; }
    ~Writing() {
        if (--out.depth == 0) flush_pending();
    }
};

void emit_text(FILE *o, const char *s) {
    if (!s) s = "(null)";
    put(o, s, std::strlen(s));
}

// The pieces of the text that emit writes: a literal (an array: its length
// is known when compiled), a number (its decimal digits), a text of known
// length (Sized) or a text (a null one writes "(null)").
const size_t kNumberBound = 11;  // "-2147483648"

struct Sized {
    const char *s;
    size_t n;
};

// What a piece writes at most.
template <class A>
size_t bound_of(const A &a) {
    if constexpr (std::is_array_v<A>) {
        return sizeof(A) - 1;
    } else if constexpr (std::is_integral_v<A>) {
        return kNumberBound;
    } else if constexpr (std::is_same_v<A, Sized>) {
        return a.n;
    } else {
        return std::strlen(a ? a : "(null)");
    }
}

// Writes the digits of n at `at`; returns the end of what it wrote.
char *put_number(char *at, int n) {
    unsigned v = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    if (n < 0) *at++ = '-';
    if (v < 10) {  // most bounds
        *at = static_cast<char>('0' + v);
        return at + 1;
    }
    int digits = 1;
    for (unsigned rest = v; rest >= 10; rest /= 10) digits++;
    char *end = at + digits;
    do *--end = static_cast<char>('0' + v % 10); while (v /= 10);
    return at + digits;
}

// Copies n bytes to `at` with the library's copy, which moves long texts
// faster than the string instructions a compiler puts in line for them;
// returns the end of the copy.
[[gnu::noinline]] char *copy_long(char *at, const char *s, size_t n) {
    asm("" : "+r"(n));  // the length stays unknown to the compiler here
    std::memcpy(at, s, n);
    return at + n;
}

// Writes a piece at `at` (a text's length is `bound`); returns the end of
// what it wrote.
template <class A>
char *put_piece(char *at, const A &a, size_t bound) {
    if constexpr (std::is_array_v<A> && sizeof(A) - 1 > 64) {
        return copy_long(at, a, sizeof(A) - 1);
    } else if constexpr (std::is_array_v<A>) {
        std::memcpy(at, a, sizeof(A) - 1);
        return at + sizeof(A) - 1;
    } else if constexpr (std::is_integral_v<A>) {
        return put_number(at, static_cast<int>(a));
    } else if constexpr (std::is_same_v<A, Sized>) {
        std::memcpy(at, a.s, a.n);
        return at + a.n;
    } else {
        std::memcpy(at, a ? a : "(null)", bound);
        return at + bound;
    }
}

// A piece too long for the buffer with the others goes out by itself.
template <class A>
void put_alone(FILE *o, const A &a, size_t bound) {
    char digits[kNumberBound];
    if constexpr (std::is_array_v<A>) {
        put(o, a, bound);
    } else if constexpr (std::is_integral_v<A>) {
        put(o, digits, static_cast<size_t>(put_number(digits, static_cast<int>(a)) - digits));
    } else if constexpr (std::is_same_v<A, Sized>) {
        put(o, a.s, a.n);
    } else {
        put(o, a ? a : "(null)", bound);
    }
}

// The pieces one after the other, as fprintf would write them with %s for
// texts and %d for numbers: texts are measured once, and everything is
// written straight into the buffer.
template <class... A>
void emit(FILE *o, const A &...a) {
    size_t bound[sizeof...(A)];
    size_t k = 0, total = 0;
    ((total += (bound[k] = bound_of(a)), k++), ...);
    if (o != out.o) switch_stream(o);
    if (total > sizeof out.buf - out.n) {
        flush_pending();
        if (total > sizeof out.buf) {
            k = 0;
            (put_alone(o, a, bound[k++]), ...);
            return;
        }
    }
    char *at = out.buf + out.n;
    k = 0;
    ((at = put_piece(at, a, bound[k++])), ...);
    out.n = static_cast<size_t>(at - out.buf);
}

// What gen_list writes (f on each element, sep between them), through the
// buffer.
template <size_t N>
void each(list *l, FILE *o, gen_func f, const char (&sep)[N]) {
    int n = list_count(l);
    for (int i = 0; i < n; i++) {
        if (i > 0) emit(o, sep);
        if (f) f(o, symbol_at(l, i));
    }
}

// The name written for a symbol; "unknown" stands in for a missing one.
str nameOf(symbol *s) { return const_cast<str>(name_or_unknown(s)); }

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

// The suffix of a symbol's procedure (extension): that of the first kind
// under which the name is found, "Parse" when none.
const Sized &suffix(symbol *nt) {
    static const int kinds[] = {DETECTOR, WHITEBOX, ATOM};
    static const Sized suffixes[] = {{"Parse", 5}, {"Whitebox", 8}, {"Atom", 4}};
    int which = -1;
    if (table) symtable_match_first(table, kinds, 3, nameOf(nt), &which);
    return suffixes[which < 0 ? 0 : which];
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
// one "\tcursor *Ctitle_0;" line apiece, the begin detector's first.  Without them a trigger with parameters of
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
                emit(o, "\tcursor *C", nameOf(p), "_", k, ";\n");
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
    str name = nameOf(s);
    const Sized &ext = suffix(s);
    if (rule) {
        emit(o, "tree *", name, ext, "(symbol *pt, list *tks,int lbnd,int hbnd){\n"
                "\tint i, fnd =0, alt = 0;\n"
                "\ttree *_r=0;\n"
                "\tlist *_c =0,*_old=0,*_s=0;\n");
    } else {
        emit(o, "tree *", name, ext, "(symbol *pt, list *tks,int lbnd,int hbnd){\n"
                "\tint i, fnd =0, alt = 0;\n"
                "\ttree *_r;\n"
                "\tlist *_c =0,*_old=0;\n");
    }
}

// Ends the procedure of an atom or whitebox: the trace of what was found,
// then the node or no tree:
//   \ttraceEnd(tks,fnd);
//   \treturn fnd?pt:(tree*)0;
//   }
void closeTerminal(FILE *o) {
    emit(o, "\ttraceEnd(tks,fnd);\n");
    emit(o, "\treturn fnd?pt:(tree*)0;\n");
    emit(o, "}\n");
}

// The begin detector's veto:
//   \tif( doc_beginDetector(pt,tks) == FAILED ) return FAILED;
void beginTest(FILE *o, symbol *begin) {
    emit(o, "\tif( ");
    detectorCall(o, begin);
    emit(o, " ) return FAILED;\n");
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
            emit(o, "\tif( (succeeded() || alt) && (");
            detectorCall(o, end);
            emit(o, ") ) cleanup(tks);\n");
        } else {
            emit(o, "\tif( (succeeded() || alt) && ");
            detectorCall(o, end);
            emit(o, " ) cleanup(tks);\n");
        }
    }
    emit(o, "\tif(succeeded() || alt)\n"
            "\t\t{*tks = _old?*_old:*_c; return pt;}\n"
            "\tcleanup(tks);\n}\n");
}

}  // namespace

extern "C" {

void codegen_reset(void) {
    flush_pending();
    out.o = nullptr;
    out.depth = 0;
    cntxt = nullptr;
    argCnt = 0;
}

// Writes the lines of l (prelude or postlude) as they stand.
void copy_code(FILE *o, str *l) {
    Writing w;
    for (int i = 0; l && l[i]; i++) emit_text(o, l[i]);
}

str extension(symbol *nt) { return text(suffix(nt).s); }

// The prototype of a symbol's procedure:
//   extern tree *docParse(tree *pt, list *tks, int lbnd, int hbnd);
void gen_extern(FILE *o, symbol *s) {
    Writing w;
    emit(o, "extern tree *", nameOf(s), suffix(s), "(tree *pt, list *tks, int lbnd, int hbnd);\n");
}

// The procedure of an atom:
//   tree *wordAtom(tree *pt, list *tks,int lbnd,int hbnd){
//   \tint fnd=0;
//   \ttraceBegin("word",pt,tks);
//   \tfnd=consumeAtom(tks,"word",lbnd, hbnd, pt);
// then closeTerminal.
void gen_sym_proc(FILE *o, symbol *s) {
    Writing w;
    str name = nameOf(s);
    emit(o, "tree *", name, suffix(s), "(tree *pt, list *tks,int lbnd,int hbnd){\n"
            "\tint fnd=0;\n"
            "\ttraceBegin(\"", name, "\",pt,tks);\n"
            "\tfnd=consumeAtom(tks,\"", name, "\",lbnd, hbnd, pt);\n");
    closeTerminal(o);
}

// The cursor of a whitebox's from item (without its ";\n", which the list
// writer puts between items):
//   \tcursor *C_doc= newCursor(pt,leftMove,"doc")
void gen_whitebox_cursor(FILE *o, symbol *nt) {
    Writing w;
    str name = nameOf(nt);
    emit(o, "\tcursor *C_", name, "= newCursor(pt,leftMove,\"", name, "\");\n");
}

// The procedure of a whitebox: openProcedure, its cursors, then
//   \ttraceBegin("wb",pt,tks);
//   \tfnd=wbWhiteboxDetector(pt,tks);
// and closeTerminal.
void gen_whitebox(FILE *o, symbol *nt) {
    Writing w;
    str name = nameOf(nt);
    openProcedure(o, nt, false);
    // A whitebox holds its query record where other symbols hold children.
    query *q = nt ? reinterpret_cast<query *>(nt->_childs) : nullptr;
    if (q && q->frompart) each(q->frompart->_childs, o, gen_whitebox_cursor, ";\n");
    emit(o, "\ttraceBegin(\"", name, "\",pt,tks);\n"
            "\tfnd=", name, "WhiteboxDetector(pt,tks);\n");
    closeTerminal(o);
}

// The cursor test of the argCnt-th parameter of a detector call, with a
// blank after it:
//   \t(Ctitle_0=newCursor(pt,leftMove,"title"))==FAILED
void detectorCarg(FILE *o, symbol *nt) {
    Writing w;
    str p = nameOf(nt);
    emit(o, "\t(C", p, "_", argCnt, "=newCursor(pt,leftMove,\"", p, "\"))==FAILED ");
    argCnt++;
}

// The argCnt-th cursor argument of a detector call: Ctitle_0
void detectorArg(FILE *o, symbol *nt) {
    Writing w;
    emit(o, "C", nameOf(nt), "_", argCnt);
    argCnt++;
}

// The declaration of the argCnt-th cursor variable:
//   \tcursor *Ctitle_0;
void detectorArgVar(FILE *o, symbol *nt) {
    Writing w;
    emit(o, "\tcursor *C", nameOf(nt), "_", argCnt, ";\n");
    argCnt++;
}

// The call of a detector, true when it fails; with parameters the cursor
// tests come first, joined by ||:
//   \t(Ctitle_0=newCursor(pt,leftMove,"title"))==FAILED  ||
//   dDetector(Ctitle_0,pt,tks) == FAILED
// without: dDetector(pt,tks) == FAILED
void detectorCall(FILE *o, symbol *nt) {
    Writing w;
    list *ps = parameters(nt);
    argCnt = 0;
    each(ps, o, detectorCarg, "||\n");
    if (ps) emit(o, " ||\n");
    emit(o, nameOf(nt), "Detector(");
    argCnt = 0;
    each(ps, o, detectorArg, ",");
    if (ps) emit(o, ",");
    emit(o, "pt,tks) == FAILED");
}

// The call of an element's procedure in a round, with its bounds:
//   \twordAtom(_r,_c,1,25)
void gen_node(FILE *o, symbol *c) {
    Writing w;
    emit(o, "\t", nameOf(c), suffix(c), "(_r,_c,", c ? c->_lbnd : 0, ",", c ? c->_hbnd : 0, ")");
}

// One alternative of a rule.  The first alternative of a rule closes the
// procedure before (closeProcedure) and opens the rule's (openProcedure,
// the trigger cursors and the begin test, the detector's cursors, then
//   \ttraceBegin("doc",pt,tks);
// and, for a rule with a detector, the detector test that undoes the pool
// and returns (tree *)0 when it fails); a later one starts with
//   \t_c= list_copy(tks);
//   \tfnd=0;
//   \ttraceBegin("Alternative doc",pt,_c);
// Then the body on its copy of the pool: "\tfnd++;" for an empty one, else
//   \tfor(i=1;i<=hbnd||hbnd==25;i++){
//   \t\t_s= list_copy(_c);
//   \t\t_r= expandTree(pt,"doc");
//   \t\tif (\twordAtom(_r,_c,1,1)  &&
//   \t\ttitleParse(_r,_c,1,1))
//   \t\t\tfnd++; else { *_c = *_s; contractTree(pt,_r); break; }
//   ...
//   \t}
// and the pool test of the alternatives that matched, ending in
//   \ttraceEnd(_c,alt);
void gen_lhs(FILE *o, symbol *nt) {
    Writing w;
    str name = nameOf(nt);
    if (cntxt == nullptr || (cntxt != name && strcmp(cntxt, name) != 0)) {
        symbol *def = ruleDetector(name);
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
            each(parameters(def), o, detectorArgVar, "");
        }
        if (late) beginTest(o, begin);
        emit(o, "\ttraceBegin(\"", name, "\",pt,tks);\n");
        if (def) {
            emit(o, "\t_c =list_copy(tks);\n"
                    "\tif( ");
            detectorCall(o, def);
            emit(o, ") \n"
                    "\t{*tks = *_c;traceEnd(tks,0);\n"
                    "\tdel_childs(pt);\n"
                    "\treturn (tree *)0;\n\t}\n"
                    "\t/* tks contains modified pool */\n");
        }
    } else {
        emit(o, "\t_c= list_copy(tks);\n"
                "\tfnd=0;\n"
                "\ttraceBegin(\"Alternative ", name, "\",pt,_c);\n");
    }
    cntxt = name;

    // Every body works on its own copy of the pool; an empty one counts one
    // round, so what a detector put into the pool survives the close.
    list *elems = nt ? nt->_childs : nullptr;
    if (elems == nullptr || list_count(elems) == 0) {
        emit(o, "\t_c= list_copy(tks);\n"
                "\tfnd++;\n");
        return;
    }
    // Rounds up to the upper bound (25: no limit).  A failed round gives
    // back the pool and the node it took; an unbounded loop ends at a round
    // that left the pool as long as it found it, and drops that round
    // unless the count needs it.
    emit(o, "\t_c= list_copy(tks);\n"
            "\tfor(i=1;i<=hbnd||hbnd==25;i++){\n"
            "\t\t_s= list_copy(_c);\n"
            "\t\t_r= expandTree(pt,\"", name, "\");\n"
            "\t\tif (");
    each(elems, o, gen_node, "  &&\n\t");
    // An alternative that matched no round stays out of the pool test.
    emit(o, ")\n\t\t\tfnd++; else { *_c = *_s; contractTree(pt,_r); break; }\n"
            "\t\tif(hbnd==25 && fnd>=lbnd && _c->_next==_s->_next){ if(fnd>1 && fnd>lbnd){ "
            "fnd--; *_c = *_s; contractTree(pt,_r);} break; }\n"
            "\t}\n"
            "\tif( fnd==0) "
            "contractTree(pt,_r);\n"
            "\tif(fnd && succeeded()){ alt++;\n"
            "\t\tif(_old ) tokenPoolTst()\n"
            "\t\telse _old = list_copy(_c);\n\t}\n"
            "\t*_c = _old?*_old : *_c;\n"
            "\ttraceEnd(_c,alt);\n");
}

// A rule alternative: gen_lhs.
void gen_rule(FILE *o, symbol *r) {
    Writing w;
    gen_lhs(o, r);
}

// Every rule's procedure, the close of the last one, then the entry that
// dispatches on the start rule's name; a parse that fails leaves the pool
// as it was given:
//   grammarParse(list *tokenPool, char *start){
//   \ttree *pt= newTree("root");
//   \ttree *fnd = 0;
//   \tlist _given = *list_copy(tokenPool);
//   \tif(start==0) start =engineStartRule;
//   \tif(start==0) fnd =docParse(pt, tokenPool,1,1);else
//   \tif( strcmp(start,"doc")==0)
//   \t\tfnd =docParse(pt,tokenPool,1,1);else
//   ...
//   \tfnd =docParse(pt, tokenPool,1,1);
//   \tif(fnd) generateKel(stdout,pt);
//   \telse *tokenPool = _given;
//   }
void gen_grammar(FILE *o, symbol *g) {
    Writing w;
    list *rules = g ? g->_childs : nullptr;
    // A grammar without rules has no default start: symbolAt ends the run,
    // after its message, which follows what was written so far.
    flush_pending();
    symbol *s = symbolAt(rules, 0);
    each(rules, o, gen_rule, "");
    if (cntxt) closeProcedure(o);
    copy_code(o, postlude);
    // _given: the pool as it was, for a parse that fails.
    emit(o, "\ttree *pt= newTree(\"root\");\n"
            "\ttree *fnd = 0;\n"
            "\tlist _given = *list_copy(tokenPool);\n"
            "\tif(start==0) start =engineStartRule;\n"
            "\tif(start==0) fnd =", nameOf(s), suffix(s), "(pt, tokenPool,1,1);else\n");
    for (int i = 0; table && i < list_count(table); i++) {
        symbol *t = reinterpret_cast<symbol *>(list_at(table, i));
        if (isAlias(nameOf(t))) continue;
        emit(o, "\tif( strcmp(start,\"", nameOf(t), "\")==0)\n"
                "\t\tfnd =", nameOf(t), suffix(t), "(pt,tokenPool,1,1);else\n");
    }
    emit(o, "\tfnd =", nameOf(s), suffix(s), "(pt, tokenPool,1,1);\n"
            "\tif(fnd) generateKel(stdout,pt);\n"
            "\telse *tokenPool = _given;\n"
            "}\n");
}

// The whole parser: the prelude, the start rule
//   char *engineStartRule="doc";     (or: char *engineStartRule;)
// a prototype for every table symbol, the procedures of atoms and
// whiteboxes in table order, then gen_grammar.
int generate_code(FILE *o, symbol *root) {
    Writing w;
    copy_code(o, prelude);
    if (startRule)
        emit(o, "\nchar *engineStartRule=\"", startRule, "\";\n");
    else
        emit(o, "\nchar *engineStartRule;\n");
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
