// Fuzz target for generated parsers: the grammars in fuzz/grammars, compiled
// by fgc when the target is built, parse token pools that the input gives,
// while the input also scripts what every detector and whitebox does (pass
// or veto, tokens it adds, cursor steps).  On every input it checks:
//   - no sanitizer report (the build is instrumented);
//   - a successful parse: the tree's leaves followed by the tokens left in
//     the pool are the pool's tokens and the tokens detectors added, each
//     once (nothing duplicated, nothing lost from the pool), the pool's in
//     their order, an added token before the token it was put in front of.
//     When two alternatives of a rule both matched and left pools of the
//     same token types, the parser keeps both subtrees by design; such a
//     parse (seen as a syncPool call that found the pools alike) may show
//     a token twice;
//   - a failed parse leaves the pool as it was.
// A broken property aborts with a line saying which.
//
// Every token carries a value naming it: "t<i>" for the i-th token of the
// pool, "d<k>" for the k-th one a detector added.
#include <vokdetect.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" {
int doc_grammarParse(list *tokenPool, char *start);
int guards_grammarParse(list *tokenPool, char *start);
int film_grammarParse(list *tokenPool, char *start);
int nest_grammarParse(list *tokenPool, char *start);
}

namespace {

struct Grammar {
    int (*parse)(list *, char *);
    std::vector<const char *> atoms;   // the token types its rules take
    std::vector<const char *> starts;  // names a parse may start from
};

const Grammar grammars[] = {
    {doc_grammarParse, {"heading", "word", "code", "year"}, {"doc", "title", "body", "word"}},
    {guards_grammarParse, {"word", "num"}, {"doc", "title", "body", "note", "tag", "mark"}},
    {film_grammarParse, {"title", "director", "actor", "year", "rating"},
     {"catalogue", "matinee", "evening", "film", "family"}},
    {nest_grammarParse, {"open", "close", "item"}, {"list", "element", "split"}},
};

// The state of one input's run, which the detectors read and write.
struct Run {
    FuzzedDataProvider *in = nullptr;
    const Grammar *g = nullptr;
    std::vector<symbol *> made;               // every token record, to release
    std::map<std::string, std::string> next;  // added token -> token it went before
    std::set<std::string> added;
    int addedCount = 0;
    tree *parsed = nullptr;                   // the root handed to generateKel
    int kelCalls = 0;
    bool ambiguous = false;                   // two alternatives kept
};
Run run;

FILE *sink = nullptr;

[[noreturn]] void broken(const char *what, const std::string &detail) {
    fprintf(stderr, "generated parser: %s: %s\n", what, detail.c_str());
    abort();
}

std::string valueAt(list *l, int i) {
    symbol *s = reinterpret_cast<symbol *>(list_at(l, i));
    return s && s->_value ? s->_value : "<null>";
}

std::vector<std::string> values(list *l) {
    std::vector<std::string> v;
    for (int i = 0; i < list_count(l); i++) v.push_back(valueAt(l, i));
    return v;
}

std::string join(const std::vector<std::string> &v) {
    std::string s;
    for (auto &x : v) s += x + " ";
    return s;
}

// What a detector does, as the input says: steps its cursors, may add
// tokens in front of (or behind) the pool, passes or vetoes.
int script(tree *pt, list *tks, std::initializer_list<cursor *> cursors) {
    if (!pt || !tks) broken("detector called without node or pool", "");
    FuzzedDataProvider &in = *run.in;
    for (cursor *c : cursors) {
        if (!c) broken("detector called without cursor", "");
        for (int n = in.ConsumeIntegralInRange(0, 3); n > 0; n--) cursorStep(c);
    }
    uint8_t what = in.ConsumeIntegral<uint8_t>();
    for (int n = (what >> 2) & 3; n > 0 && run.addedCount < 200; n--) {
        const auto &atoms = run.g->atoms;
        const char *type = atoms[in.ConsumeIntegralInRange<size_t>(0, atoms.size() - 1)];
        std::string id = "d" + std::to_string(run.addedCount++);
        bool front = !(what & 16);
        std::string before = front ? (list_count(tks) ? valueAt(tks, 0) : "") : "";
        putAtomImpl(tks, const_cast<str>(type), const_cast<str>(id.c_str()), front);
        run.made.push_back(reinterpret_cast<symbol *>(list_at(tks, front ? 0 : list_count(tks) - 1)));
        run.added.insert(id);
        if (!before.empty()) run.next[id] = before;
    }
    return (what & 3) == 0 ? FAILED : 1;
}

// The leaves of a tree, left to right (consumed tokens are the ATOM nodes).
std::vector<std::string> leaves(tree *t) {
    std::vector<std::string> out;
    std::vector<tree *> todo{t};
    std::set<tree *> seen;
    while (!todo.empty()) {
        tree *n = todo.back();
        todo.pop_back();
        if (!n) continue;
        if (!seen.insert(n).second) broken("a node twice in the tree", n->_name);
        if (n->_token == ATOM) out.push_back(n->_value ? n->_value : "<null>");
        if (n->_childs)
            for (int i = n->_childs->_next - 1; i >= 0; i--)
                todo.push_back(reinterpret_cast<tree *>(n->_childs->_l[i]));
    }
    return out;
}

void releaseTree(tree *t) {
    std::vector<tree *> todo{t};
    while (!todo.empty()) {
        tree *n = todo.back();
        todo.pop_back();
        if (!n) continue;
        if (n->_childs) {
            for (int i = 0; i < n->_childs->_next; i++) todo.push_back(reinterpret_cast<tree *>(n->_childs->_l[i]));
            list_destroy(n->_childs);
        }
        sym_destroy(n);
    }
}

void check(const std::vector<std::string> &pool, list *left) {
    if (!run.parsed) {
        std::vector<std::string> now = values(left);
        if (now != pool) broken("a failed parse changed the pool", join(pool) + "-> " + join(now));
        return;
    }
    std::vector<std::string> seq = leaves(run.parsed);
    for (auto &v : values(left)) seq.push_back(v);
    std::map<std::string, size_t> at;
    for (size_t i = 0; i < seq.size(); i++) {
        if (!at.emplace(seq[i], i).second && !run.ambiguous)
            broken("a token twice", seq[i] + " in " + join(seq));
        if (seq[i][0] == 'd' && !run.added.count(seq[i])) broken("a token nobody put in", seq[i]);
    }
    size_t last = 0;
    for (size_t k = 0; k < pool.size(); k++) {
        auto it = at.find(pool[k]);
        if (it == at.end()) broken("a token of the pool lost", pool[k] + " in " + join(seq));
        if (k > 0 && it->second < last) broken("tokens of the pool out of order", join(seq));
        last = it->second;
    }
    for (auto &[id, before] : run.next) {
        auto a = at.find(id), b = at.find(before);
        if (a != at.end() && b != at.end() && a->second > b->second)
            broken("an added token after the token it went before", id + " " + before + " in " + join(seq));
    }
}

}  // namespace

// The detectors and whiteboxes of the grammars.
extern "C" {
int langDetector(cursor *h, tree *pt, list *tks) { return script(pt, tks, {h}); }
int tagDetector(cursor *a, cursor *b, tree *pt, list *tks) { return script(pt, tks, {a, b}); }
int markDetector(tree *pt, list *tks) { return script(pt, tks, {}); }
int body_beginDetector(cursor *w, tree *pt, list *tks) { return script(pt, tks, {w}); }
int body_endDetector(tree *pt, list *tks) { return script(pt, tks, {}); }
int title_endDetector(cursor *t, tree *pt, list *tks) { return script(pt, tks, {t}); }
int familyWhiteboxDetector(tree *pt, list *tks) { return script(pt, tks, {}); }
int splitDetector(cursor *i, tree *pt, list *tks) { return script(pt, tks, {i}); }

// The generated text compares the pools of two alternatives that both
// matched; alike, both are kept.  (The program is linked with
// --wrap=syncPool.)
int __real_syncPool(list **old, list **tks);
int __wrap_syncPool(list **old, list **tks) {
    bool second = old && *old;
    int differ = __real_syncPool(old, tks);
    if (second && !differ) run.ambiguous = true;
    return differ;
}

// Called once after a successful parse, with the root of the tree.
void generateKel(FILE *, tree *t) {
    run.parsed = t;
    run.kelCalls++;
    writeTreeKel(sink, t);
}
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // Diagnostics and traces go to the standard output.
    int fd = open("/dev/null", O_WRONLY);
    dup2(fd, 1);
    close(fd);
    sink = fopen("/dev/null", "w");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider in(data, size);
    run = Run();
    run.in = &in;
    run.g = &grammars[in.ConsumeIntegralInRange<size_t>(0, 3)];
    const auto &starts = run.g->starts;
    size_t s = in.ConsumeIntegralInRange<size_t>(0, starts.size());
    char *start = s < starts.size() ? const_cast<char *>(starts[s]) : nullptr;
    debug = in.ConsumeIntegralInRange(0, 15) == 0 ? in.ConsumeIntegralInRange(0, 127) : 0;
    // The pool: up to 300 tokens, mostly of the grammar's types.
    list *pool = new_list();
    std::vector<std::string> before;
    int n = in.ConsumeIntegralInRange(0, 300);
    for (int i = 0; i < n && in.remaining_bytes() > 0; i++) {
        const auto &atoms = run.g->atoms;
        size_t k = in.ConsumeIntegralInRange<size_t>(0, atoms.size());
        const char *type = k < atoms.size() ? atoms[k] : "stray";
        std::string id = "t" + std::to_string(i);
        putAtomImpl(pool, const_cast<str>(type), const_cast<str>(id.c_str()), 0);
        run.made.push_back(reinterpret_cast<symbol *>(list_at(pool, i)));
        before.push_back(id);
    }
    run.g->parse(pool, start);
    if (run.kelCalls > 1) broken("generateKel called more than once", std::to_string(run.kelCalls));
    check(before, pool);
    if (run.parsed) releaseTree(run.parsed);
    for (symbol *t : run.made) sym_destroy(t);
    list_destroy(pool);
    debug = 0;
    return 0;
}
