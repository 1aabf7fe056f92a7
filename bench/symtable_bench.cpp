// Cost of the symbol table as a grammar grows: declaring and looking up n
// distinct names, and declaring one name n times (each declaration asks
// for older entries of that name by kind).  All should grow linearly.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>
#include <vector>

#include "bench_support.h"

namespace {

using bench::numbered;

// An empty table (with the predefined atoms), from the start of a run.
// Dropping the index of the last one and giving its memory back is not
// part of the work measured.
void fresh_table() {
    fgc_reset();
    malloc_trim(0);
}

std::vector<std::string> names(long n, const char *prefix) {
    std::vector<std::string> v;
    v.reserve(static_cast<size_t>(n));
    for (long i = 0; i < n; i++) v.push_back(numbered(prefix, i));
    return v;
}

// n atoms declared, then every one found by name and by kind.
void BM_DeclareAndLookup(benchmark::State &state) {
    const long n = state.range(0);
    std::vector<std::string> v = names(n, "atom_");
    for (auto _ : state) {
        state.PauseTiming();
        fresh_table();
        state.ResumeTiming();
        for (auto &s : v) decl_atom(table, s.data(), const_cast<str>("str"));
        for (auto &s : v) {
            benchmark::DoNotOptimize(symtable_find(table, s.data()));
            benchmark::DoNotOptimize(symtable_match(table, ATOM, s.data()));
        }
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_DeclareAndLookup)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();

// A name used before its declaration (an UNKNOWN entry) may be declared as
// an atom again and again, silently: each declaration looks for the old
// UNKNOWN entry beneath all the ATOM entries added since.
void BM_RedeclareAtom(benchmark::State &state) {
    const long n = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        fresh_table();
        state.ResumeTiming();
        sym_define(table, UNKNOWN, const_cast<str>("x"));
        for (long i = 0; i < n; i++) decl_atom(table, const_cast<str>("x"), const_cast<str>("int"));
        benchmark::DoNotOptimize(symtable_match(table, UNKNOWN, const_cast<str>("x")));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_RedeclareAtom)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();

// A detector may take the name of a rule head, again and again: each
// declaration looks for the NONTERM entry beneath all the DETECTOR entries.
void BM_RedeclareDetector(benchmark::State &state) {
    const long n = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        fresh_table();
        state.ResumeTiming();
        sym_define(table, NONTERM, const_cast<str>("d"));
        for (long i = 0; i < n; i++)
            decl_detector(table, const_cast<str>("d"), nullptr, const_cast<str>(";"));
        benchmark::DoNotOptimize(symtable_match(table, NONTERM, const_cast<str>("d")));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_RedeclareDetector)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();

}  // namespace
