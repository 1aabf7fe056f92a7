// Cost of compiling queries into KEL as their number grows: free-standing
// queries compiled while the parser reads them (no rule list yet), and
// queries compiled by an embedding program after a grammar of n rules has
// been read (paths resolve through the rules).  Both should grow linearly.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_support.h"

namespace {

using bench::numbered;

char *S(const char *s) { return const_cast<char *>(s); }

// n queries "select doc.title where doc.year = 1;" after a small grammar,
// read through the parser, which compiles each one as it ends.
void BM_CompileWhileParsing(benchmark::State &state) {
    const long n = state.range(0);
    std::string g = "%atom str title;\n%atom int year;\ndoc : title year ;\n";
    for (long i = 0; i < n; i++) g += "select doc.title where doc.year = 1;\n";
    bench::TempFile file(g);
    bench::QuietStdout quiet;
    for (auto _ : state) {
        bench::parse_file(file.path());
        benchmark::DoNotOptimize(keltop);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_CompileWhileParsing)->RangeMultiplier(4)->Range(1 << 6, 1 << 14)->Complexity();

// A PATH expression over the steps, each 1 to 1.
symbol *path_expr(const std::vector<std::string> &steps) {
    path *p = path_new();
    for (const std::string &s : steps) path_append(p, S(s.c_str()), 1, 1);
    return new_sym_list(PATH, S("path"), p);
}

// The record the parser builds for
//   select a.b.w where a.w = "x";
query *query_over(const std::string &a, const std::string &b) {
    query *q = new_query(S("dummy"));
    list *sel = new_list();
    list_append_sym(sel, path_expr({a, b, "w"}));
    q->selectpart = new_sym_list(NONTERM, S("expr_list"), sel);
    q->wherepart = new_operation(S("="), path_expr({a, "w"}), new_sym(TYPE_STR, S("str"), S("\"x\"")));
    return q;
}

// Reads the grammar, then compiles the queries in interactive mode (each
// query's statements printed, then dropped), as an embedding program does.
void compile_after(benchmark::State &state, const std::string &grammar_text,
                   const std::vector<std::pair<std::string, std::string>> &paths) {
    bench::TempFile file(grammar_text);
    bench::QuietStdout quiet;
    for (auto _ : state) {
        state.PauseTiming();
        bench::parse_file(file.path());
        interactive_query = 1;
        std::vector<query *> queries;
        for (auto &p : paths) queries.push_back(query_over(p.first, p.second));
        state.ResumeTiming();
        for (query *q : queries) query_compile(q);
    }
    state.SetComplexityN(static_cast<long>(paths.size()));
}

// n queries over one small grammar: select doc.sec.w where doc.w = "x";
void BM_CompileEmbedded(benchmark::State &state) {
    const long n = state.range(0);
    std::vector<std::pair<std::string, std::string>> paths(static_cast<size_t>(n), {"doc", "sec"});
    compile_after(state, "%atom str w;\ndoc : sec* w ;\nsec : para* w ;\npara : w* ;\n", paths);
}
BENCHMARK(BM_CompileEmbedded)->RangeMultiplier(4)->Range(1 << 6, 1 << 14)->Complexity();

// A grammar of n rules shaped as a tree of fan-out 4 (r0 : r1 r2 r3 r4 w ;
// r1 : r5 r6 r7 r8 w ; ...; the last ones r : w ;) and one query per rule
// below the top, from its parent: select r{p}.r{i}.w where r{p}.w = "x";
// A query's statements follow the way up to the top, about log4 n steps,
// so the whole grows as n log n.
void BM_CompileEmbeddedWide(benchmark::State &state) {
    const long n = state.range(0);
    std::string g = "%atom str w;\n";
    for (long i = 0; i < n; i++) {
        bench::add(g, {numbered("r", i), " :"});
        for (long c = 4 * i + 1; c <= 4 * i + 4 && c < n; c++) bench::add(g, {" ", numbered("r", c)});
        g += " w ;\n";
    }
    std::vector<std::pair<std::string, std::string>> paths;
    for (long i = 1; i < n; i++) paths.push_back({numbered("r", (i - 1) / 4), numbered("r", i)});
    compile_after(state, g, paths);
}
BENCHMARK(BM_CompileEmbeddedWide)->RangeMultiplier(4)->Range(1 << 6, 1 << 14)->Complexity(benchmark::oNLogN);

}  // namespace
