// Runs the compiler's stages on one grammar, as the fgc command does, with
// the messages handed to vokrun instead of the standard output.
#include "grammar.h"

#include <fgc.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

#include <unistd.h>

namespace {

bool compiling;  // the compiler runs: an exit now is a grammar's fault
int fatal_status;

void exit_while_compiling() {
    if (!compiling) return;
    fflush(stdout);
    fflush(stderr);
    _exit(fatal_status);
}

void add_message(CompiledGrammar &g, const GrammarMessage &m) {
    g.messages.push_back(m);
    if (m.error) g.errors++;
    fprintf(stderr, "%s\n", format_message(g.path, m).c_str());
}

int keep_message(void *ctx, int line, int kind, const char *text) {
    add_message(*static_cast<CompiledGrammar *>(ctx), {line, kind == FGC_MSG_ERROR, text ? text : ""});
    return 1;  // off the standard output
}

symbol *table_entry(int i) { return reinterpret_cast<symbol *>(table->_l[i]); }

}  // namespace

void compile_grammar(FILE *in, CompiledGrammar &out) {
    static bool guarded = atexit(exit_while_compiling) == 0;
    (void) guarded;
    fatal_status = out.fatal_status;
    compiling = true;
    new_symtable();
    fgc_set_message_hook(keep_message, &out);
    ll_fdin = in;
    // The parse runs sym_check and grammar_check itself; fgc's driver runs
    // sym_check once more, which would only say every undefined name twice.
    fgparser();
    sort_rules();
    cntxt = nullptr;
    fgc_set_message_hook(nullptr, nullptr);
    compiling = false;
    bool rules = root && root->_token == GRAMMAR && root->_childs && root->_childs->_next > 0;
    if (!rules && out.errors == 0) add_message(out, {0, true, "the grammar has no rules"});
    if (out.errors > 0) return;

    char *text = nullptr;
    size_t size = 0;
    FILE *mem = open_memstream(&text, &size);
    if (!mem) {
        add_message(out, {0, true, std::string("cannot hold the generated text: ") + strerror(errno)});
        return;
    }
    compiling = true;
    generate_code(mem, root);
    compiling = false;
    bool failed = ferror(mem) != 0;
    if (fclose(mem) != 0) failed = true;
    if (failed) {
        add_message(out, {0, true, "cannot hold the generated text: out of memory"});
        free(text);
        return;
    }
    out.c_text.assign(text, size);
    free(text);

    list *unwritten = fgc_missing_procedures();
    for (int i = 0; unwritten && i < unwritten->_next; i++) out.unwritten.push_back(unwritten->_l[i]);
    std::set<std::string> seen;
    for (int i = 0; i < table->_next; i++) {
        symbol *s = table_entry(i);
        if (!s || !s->_name) continue;
        if (!isAlias(s->_name)) out.symbols.push_back(s->_name);
        if (s->_token != DETECTOR && s->_token != WHITEBOX) continue;
        bool whitebox = s->_token == WHITEBOX;
        std::string routine = std::string(s->_name) + (whitebox ? "WhiteboxDetector" : "Detector");
        if (seen.insert(routine).second) out.detectors.push_back({s->_name, routine, whitebox});
    }
}

std::string format_message(const std::string &path, const GrammarMessage &m) {
    std::string r = path;
    if (m.line > 0) r += ":" + std::to_string(m.line);
    r += m.error ? ": error: " : ": warning: ";
    r += m.text;
    return r;
}
