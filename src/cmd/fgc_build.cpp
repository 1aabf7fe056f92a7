// fgc-build: compiles one grammar for a build system.  fg_add_parser (the
// CMake package) runs it at build time; any other build can too.
//
//   fgc-build [-p PREFIX] GRAMMAR GENERATED_C UNIT_C
//
// It runs the compiler as fgc does and writes:
//   GENERATED_C  the generated text, byte for byte what fgc writes after
//                its messages;
//   UNIT_C       the file to compile: with PREFIX, one #define per global
//                the generated text defines or names (grammarParse,
//                engineStartRule, every procedure), so that PREFIX stands
//                before each; then #include of GENERATED_C; then a
//                definition that always fails for every procedure the text
//                names but never writes (fgc_missing_procedures).
// Every message of the compiler goes to standard error as
// "GRAMMAR:LINE: error: TEXT" (or "warning:"; "GRAMMAR: error: TEXT" when
// no line applies), each once.  The exit status is 1 when the compiler
// reported an error or an output could not be written (no output is left
// behind then), 2 for a wrong command line, 0 otherwise.
#include <fgc.h>
#include <sys/stat.h>

#include "fgc_support.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

const char *const usageText = "usage: fgc-build [-p PREFIX] GRAMMAR GENERATED_C UNIT_C\n";

struct Build {
    const char *grammar = nullptr;
    const char *generated = nullptr;
    const char *unit = nullptr;
    std::string prefix;
    int errors = 0;
    // The driver reports undefined symbols once more after the parse; a
    // build shows each message once.
    std::set<std::tuple<int, int, std::string>> seen;
};

// Prints a compiler message as a build tool's diagnostic.
int report(void *ctx, int line, int kind, const char *text) {
    Build *b = static_cast<Build *>(ctx);
    if (kind == FGC_MSG_ERROR) b->errors++;
    if (!b->seen.insert({line, kind, text ? text : ""}).second) return 1;
    const char *what = kind == FGC_MSG_ERROR ? "error" : "warning";
    if (line > 0)
        std::fprintf(stderr, "%s:%d: %s: %s\n", b->grammar, line, what, text ? text : "");
    else
        std::fprintf(stderr, "%s: %s: %s\n", b->grammar, what, text ? text : "");
    return 1;
}

// Removes an output of this or an earlier run; only a regular file, never
// a device or a pipe that the command line named.
void discard(const char *path) {
    struct stat st;
    if (stat(path, &st) == 0 && S_ISREG(st.st_mode)) std::remove(path);
}

// A diagnostic of the tool itself.
void fail(const Build &b, const std::string &text) {
    std::fprintf(stderr, "%s: error: %s\n", b.grammar, text.c_str());
}

bool isIdentifier(const std::string &s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// Every global of the generated text: the entry procedure, the start-rule
// variable and every procedure it defines or names (table symbols, rule
// heads and rule elements), each once, in the order first met.
std::vector<std::string> globals() {
    std::vector<std::string> names = {"grammarParse", "engineStartRule"};
    std::set<std::string> have(names.begin(), names.end());
    auto add = [&](symbol *s) {
        std::string p = procedure_of(s);
        if (have.insert(p).second) names.push_back(p);
    };
    for (int i = 0; i < list_count(table); i++) add(reinterpret_cast<symbol *>(list_at(table, i)));
    list *rules = root ? root->_childs : nullptr;
    for (int r = 0; r < list_count(rules); r++) {
        symbol *rule = reinterpret_cast<symbol *>(list_at(rules, r));
        add(rule);
        for (int e = 0; rule && e < list_count(rule->_childs); e++)
            add(reinterpret_cast<symbol *>(list_at(rule->_childs, e)));
    }
    return names;
}

// The base name of a path, for the #include line beside it.
std::string baseName(const char *path) {
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// Writes the unit to compile:
//   #define grammarParse PREFIXgrammarParse     (with a prefix, one per global)
//   #include "GENERATED_C"
//   tree *spamParse(tree *pt, list *tks, int lbnd, int hbnd){ return (tree *)0; }
void writeUnit(FILE *o, const Build &b) {
    std::fprintf(o, "/* Written by fgc-build from %s: the parser to compile. */\n", b.grammar);
    if (!b.prefix.empty())
        for (const std::string &g : globals())
            std::fprintf(o, "#define %s %s%s\n", g.c_str(), b.prefix.c_str(), g.c_str());
    std::fprintf(o, "#include \"%s\"\n", baseName(b.generated).c_str());
    list *missing = fgc_missing_procedures();
    if (list_count(missing) > 0)
        std::fputs("/* Named by the parser, defined by no rule: each always fails. */\n", o);
    for (int i = 0; i < list_count(missing); i++)
        std::fprintf(o,
                     "tree *%s(tree *pt, list *tks, int lbnd, int hbnd){ return (tree *)0; }\n",
                     list_at(missing, i));
}

// Writes one output through `write`; false (and no file left) when it
// cannot be written whole.
template <typename F>
bool writeFile(const Build &b, const char *path, F write) {
    FILE *o = std::fopen(path, "w");
    if (!o) {
        fail(b, std::string("cannot write ") + path + ": " + std::strerror(errno));
        return false;
    }
    write(o);
    bool bad = std::ferror(o) != 0;
    int err = errno;
    if (std::fclose(o) != 0 && !bad) {
        bad = true;
        err = errno;
    }
    if (bad) {
        fail(b, std::string("cannot write ") + path + ": " + std::strerror(err));
        discard(path);
    }
    return !bad;
}

}  // namespace

int main(int argc, char **argv) {
    Build b;
    std::vector<const char *> files;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "-p") == 0 && i + 1 < argc)
            b.prefix = argv[++i];
        else if (argv[i][0] == '-')
            return std::fputs(usageText, stderr), 2;
        else
            files.push_back(argv[i]);
    }
    if (files.size() != 3) return std::fputs(usageText, stderr), 2;
    b.grammar = files[0];
    b.generated = files[1];
    b.unit = files[2];
    if (!b.prefix.empty() && !isIdentifier(b.prefix)) {
        std::fprintf(stderr, "fgc-build: PREFIX '%s' is not the start of a C name\n",
                     b.prefix.c_str());
        return 2;
    }
    // Nothing of an earlier run stays behind when this one fails.
    discard(b.generated);
    discard(b.unit);

    new_symtable();
    fgc_set_message_hook(report, &b);
    ll_fdin = std::fopen(b.grammar, "r");
    if (!ll_fdin) {
        fail(b, std::string("cannot read the grammar: ") + std::strerror(errno));
        return 1;
    }
    // The run of the command: parse, the checks once more, the rule order.
    fgparser();
    sym_check(table);
    sort_rules();
    cntxt = nullptr;
    std::fflush(stdout);
    if (b.errors > 0) return 1;
    // fgc stops with a fatal list error on a grammar without rules.
    if (!root || list_count(root->_childs) == 0) {
        fail(b, "the grammar has no rule");
        return 1;
    }
    if (!writeFile(b, b.generated, [](FILE *o) { generate_code(o, root); })) return 1;
    if (!writeFile(b, b.unit, [&b](FILE *o) { writeUnit(o, b); })) {
        discard(b.generated);
        return 1;
    }
    return 0;
}
