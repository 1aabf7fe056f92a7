// Builds the parser in memory: the generated text, the glue and the detector
// sources go into one libtcc state, which resolves the runtime through the
// table of runtime symbols and the C library through the process.
#include "jit.h"

#include "symbols.h"

#include <libtcc.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <set>

#ifndef VOKRUN_INCLUDE_DIR
#define VOKRUN_INCLUDE_DIR "/usr/local/include"
#endif

namespace {

const CompiledGrammar *current;  // the grammar whose parser runs
std::set<std::string> reported;   // missing names already said

void report_once(const std::string &key, const std::string &text) {
    parse_report().missing_called++;
    if (!reported.insert(key).second) return;
    fflush(stdout);
    fprintf(stderr, "vokrun: %s\n", text.c_str());
}

bool readable(const std::string &path) { return access(path.c_str(), R_OK) == 0; }

// tcc says "tcc: error: ..." for what is not in a source; vokrun says it.
void tcc_message(void *, const char *msg) {
    const char *p = strncmp(msg, "tcc: ", 5) == 0 ? msg + 5 : msg;
    if (p != msg)
        fprintf(stderr, "vokrun: %s\n", p);
    else
        fprintf(stderr, "%s\n", p);
}

}  // namespace

extern "C" {

// Called by the generated grammarParse after a successful parse, in place
// of generateKel.
void vokrun_parsed(FILE *, tree *t) { parse_report().root = t; }

void vokrun_no_routine(int i) {
    const DetectorRoutine &d = current->detectors[(size_t) i];
    report_once(d.routine, std::string(d.whitebox ? "whitebox " : "detector ") + d.symbol +
                               " has no routine: no source given with -d defines " + d.routine);
}

void vokrun_unwritten(int i) {
    const std::string &name = current->unwritten[(size_t) i];
    report_once(name, "the parse called " + name + ", which the grammar never writes");
}

}  // extern "C"

ParseReport &parse_report() {
    static ParseReport r;
    return r;
}

// The glue includes no header: the compiler takes a weak definition for a
// strong one only while no system header has been read in that unit.  Its
// routines pass the library's arguments on unchanged, as pointers.
//
// void *vokrun_newCursor();
// __attribute__((weak)) void *newCursor(void *a, void *b, void *c) { return vokrun_newCursor(a, b, c); }
// ... leftMove, cursorStep, writeTreeKel, generateKel alike
// void vokrun_no_routine(int i);
// __attribute__((weak)) int langDetector() { vokrun_no_routine(0); return 0; }
// void vokrun_unwritten(int i);
// void *spamParse(void *pt, void *tks, int lbnd, int hbnd) { vokrun_unwritten(0); return 0; }
std::string glue_text(const CompiledGrammar &g) {
    struct Forward {
        const char *result, *name, *params, *args;
    };
    static const Forward library[] = {
        {"void *", "newCursor", "void *pt, void *move, void *name", "pt, move, name"},
        {"int ", "leftMove", "void", ""},
        {"void *", "cursorStep", "void *c", "c"},
        {"void ", "writeTreeKel", "void *o, void *t", "o, t"},
        {"void ", "generateKel", "void *o, void *t", "o, t"},
    };
    std::string t;
    for (const Forward &f : library) {
        t += std::string(f.result) + "vokrun_" + f.name + "();\n";
        t += std::string("__attribute__((weak)) ") + f.result + f.name + "(" + f.params + ") { " +
             (strcmp(f.result, "void ") == 0 ? "" : "return ") + "vokrun_" + f.name + "(" + f.args + "); }\n";
    }
    t += "void vokrun_no_routine(int i);\n";
    for (size_t i = 0; i < g.detectors.size(); i++)
        t += "__attribute__((weak)) int " + g.detectors[i].routine + "() { vokrun_no_routine(" + std::to_string(i) +
             "); return 0; }\n";
    t += "void vokrun_unwritten(int i);\n";
    for (size_t i = 0; i < g.unwritten.size(); i++)
        t += "void *" + g.unwritten[i] + "(void *pt, void *tks, int lbnd, int hbnd) { vokrun_unwritten(" +
             std::to_string(i) + "); return 0; }\n";
    return t;
}

std::string find_header_dir(std::string &looked) {
    std::vector<std::string> dirs;
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        exe[n] = 0;
        std::string bin(exe);
        bin.erase(bin.find_last_of('/') == std::string::npos ? 0 : bin.find_last_of('/'));
        dirs.push_back(bin + "/../include");
    }
    dirs.push_back(VOKRUN_INCLUDE_DIR);
    looked.clear();
    for (const std::string &d : dirs) {
        if (readable(d + "/vok.h") && readable(d + "/vokdetect.h")) return d;
        looked += (looked.empty() ? "" : ", ") + d;
    }
    return "";
}

bool build_parser(const ParserSources &in, ParserProgram &out) {
    current = in.grammar;
    TCCState *s = tcc_new();
    if (!s) {
        fprintf(stderr, "vokrun: cannot start the C compiler\n");
        return false;
    }
#ifdef VOKRUN_TCC_DIR
    tcc_set_lib_path(s, VOKRUN_TCC_DIR);
#endif
    tcc_set_error_func(s, nullptr, tcc_message);
    tcc_set_output_type(s, TCC_OUTPUT_MEMORY);
    tcc_add_include_path(s, in.header_dir.c_str());
    for (const std::string &d : in.includes) tcc_add_include_path(s, d.c_str());

    // The detector sources first, with the compiler's warnings; then, with
    // warnings off, the generated text (which calls detectors it never
    // declares) and the glue.
    bool ok = true;
    for (const std::string &d : in.detectors) {
        if (!readable(d)) {
            fprintf(stderr, "vokrun: cannot read %s: %s\n", d.c_str(), strerror(errno));
            ok = false;
            break;
        }
        if (tcc_add_file(s, d.c_str()) != 0) {
            ok = false;
            break;
        }
    }
    tcc_set_options(s, "-w");
    // The generated grammarParse hands its tree to vokrun, not to
    // generateKel: vokrun chooses what to write.
    std::string parser = "#define generateKel vokrun_parsed\n#line 1 \"" + in.grammar_path + " (generated C)\"\n" +
                         in.grammar->c_text;
    ok = ok && tcc_compile_string(s, parser.c_str()) == 0;
    ok = ok && tcc_compile_string(s, glue_text(*in.grammar).c_str()) == 0;
    if (ok) {
        for (const RuntimeSymbol *r = runtime_symbols(); r->name; r++) tcc_add_symbol(s, r->name, r->address);
        for (const RuntimeSymbol *r = detector_library_symbols(); r->name; r++)
            tcc_add_symbol(s, (std::string("vokrun_") + r->name).c_str(), r->address);
        tcc_add_symbol(s, "vokrun_parsed", reinterpret_cast<void *>(&vokrun_parsed));
        tcc_add_symbol(s, "vokrun_no_routine", reinterpret_cast<void *>(&vokrun_no_routine));
        tcc_add_symbol(s, "vokrun_unwritten", reinterpret_cast<void *>(&vokrun_unwritten));
        ok = tcc_relocate(s, TCC_RELOCATE_AUTO) >= 0;
    }
    if (ok) {
        out.parse = reinterpret_cast<int (*)(list *, char *)>(tcc_get_symbol(s, "grammarParse"));
        out.generate_kel = reinterpret_cast<void (*)(FILE *, tree *)>(tcc_get_symbol(s, "generateKel"));
        ok = out.parse && out.generate_kel;
        if (!ok) fprintf(stderr, "vokrun: the compiled parser has no grammarParse\n");
    }
    // The state holds the compiled code: it lives as long as the process.
    return ok;
}
