// Cost of reading a grammar (reader, scanner, parser, actions and the
// checks the parse runs) as the grammar grows, in-process through
// fgparser on a file.  Should grow linearly.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"

namespace {

using bench::numbered;

// The chain grammar of n rules (2n - 1 alternatives, 3n elements).
void BM_ParseChain(benchmark::State &state) {
    const long n = state.range(0);
    bench::TempFile file(bench::chain_grammar(n));
    bench::QuietStdout quiet;
    for (auto _ : state) {
        bench::parse_file(file.path());
        benchmark::DoNotOptimize(root);
    }
    state.SetComplexityN(n);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n * 24);
}
BENCHMARK(BM_ParseChain)->RangeMultiplier(4)->Range(1 << 8, 1 << 16)->Complexity();

// n detectors, each declared with two parameters (its text captured) and
// used by one rule of its own: s : d0 d1 ... ; di : w ;
void BM_ParseDetectors(benchmark::State &state) {
    const long n = state.range(0);
    std::string g = "%atom str w;\n";
    for (long i = 0; i < n; i++) bench::add(g, {"%detector ", numbered("d", i), "(w a, s.w);\n"});
    g += "s :";
    for (long i = 0; i < n; i++) bench::add(g, {" ", numbered("d", i)});
    g += " ;\n";
    for (long i = 0; i < n; i++) bench::add(g, {numbered("d", i), " : w ;\n"});
    bench::TempFile file(g);
    bench::QuietStdout quiet;
    for (auto _ : state) {
        bench::parse_file(file.path());
        benchmark::DoNotOptimize(root);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ParseDetectors)->RangeMultiplier(4)->Range(1 << 8, 1 << 16)->Complexity();

// One rule of n elements on a single line: the reader cuts the line into
// pieces, the scanner joins names across them.
void BM_ParseLongLine(benchmark::State &state) {
    const long n = state.range(0);
    std::string g = "%atom str w;\ns :";
    for (long i = 0; i < n; i++) g += " w";
    g += " ;\n";
    bench::TempFile file(g);
    bench::QuietStdout quiet;
    for (auto _ : state) {
        bench::parse_file(file.path());
        benchmark::DoNotOptimize(root);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ParseLongLine)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();

}  // namespace
