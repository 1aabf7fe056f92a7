// Cost of writing the parser text for a grammar of n rules, to /dev/null.
// The grammar is read once; each iteration generates the whole file.
// Should grow linearly.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_support.h"

namespace {

using bench::numbered;

void generate(benchmark::State &state, const std::string &grammar_text, long n) {
    bench::TempFile file(grammar_text);
    FILE *out = std::fopen("/dev/null", "w");
    {
        bench::QuietStdout quiet;
        bench::parse_file(file.path());
    }
    for (auto _ : state) {
        codegen_reset();
        generate_code(out, root);
    }
    std::fclose(out);
    state.SetComplexityN(n);
}

// The chain grammar: n rule procedures, a detector, a start rule.
void BM_GenerateChain(benchmark::State &state) {
    generate(state, bench::chain_grammar(state.range(0)), state.range(0));
}
BENCHMARK(BM_GenerateChain)->RangeMultiplier(4)->Range(1 << 8, 1 << 16)->Complexity();

// n rules each guarded by a detector with a parameter and by begin and end
// detectors: every procedure looks up its detector, its begin and end
// detectors, and the suffix of every element, by kind.
void BM_GenerateGuarded(benchmark::State &state) {
    const long n = state.range(0);
    std::string g = "%atom str w;\n";
    for (long i = 0; i < n; i++) {
        std::string r = numbered("r", i);
        bench::add(g, {"%detector ", r, "(w p);\n%detector ", r, "_begin(w q);\n"});
        bench::add(g, {"%detector ", r, "_end;\n"});
    }
    for (long i = 0; i < n; i++) {
        bench::add(g, {numbered("r", i), " : "});
        if (i + 1 < n) bench::add(g, {numbered("r", i + 1), " "});
        g += "w+ ;\n";
    }
    generate(state, g, n);
}
BENCHMARK(BM_GenerateGuarded)->RangeMultiplier(4)->Range(1 << 8, 1 << 16)->Complexity();

}  // namespace
