// Cost of regrouping the rule list and of checking a grammar as the grammar
// grows.  Both should grow about linearly (sort_rules n log n).
#include <benchmark/benchmark.h>
#include <fgc.h>

#include <random>
#include <string>

#include "bench_support.h"

namespace {

using bench::numbered;

// n alternatives of about n / 8 rules in random order.
list *shuffled_rules(int n) {
    std::mt19937 rng(11);
    const int rules = n / 8 + 1;
    list *l = new_list_size(n);
    for (int i = 0; i < n; i++) {
        std::string name = numbered("r", rng() % static_cast<unsigned>(rules));
        list_append_sym(l, new_sym(NONTERM, name.data(), nullptr));
    }
    return l;
}

void BM_SortRules(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    fgc_reset();
    list *source = shuffled_rules(n);
    for (auto _ : state) {
        grammar = list_copy(source);
        sort_rules();
        benchmark::DoNotOptimize(grammar->_l);
        list_destroy(grammar);
        grammar = nullptr;
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_SortRules)->RangeMultiplier(8)->Range(1 << 9, 1 << 18)->Complexity();

// A chain r0 : r1 d0 t ; r1 : r2 d1 t ; ... ; rn : ; with detectors d_i and
// the atom t: every element is looked up in the rule list and the table.
void BM_GrammarCheck(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    fgc_reset();
    decl_atom(table, const_cast<str>("t"), const_cast<str>("str"));
    grammar = new_list();
    for (int i = 0; i <= n; i++) {
        std::string r = numbered("r", i), next = numbered("r", i + 1), d = numbered("d", i);
        sym_define(table, NONTERM, r.data());
        list *elems = new_list();
        if (i < n) {
            decl_detector(table, d.data(), new_list(), const_cast<str>(";"));
            list_append_sym(elems, new_sym(ATOM, next.data(), nullptr));
            list_append_sym(elems, new_sym(ATOM, d.data(), nullptr));
            list_append_sym(elems, new_sym(NONTERM, const_cast<str>("t"), nullptr));
        }
        list_append_sym(grammar, new_sym_list(NONTERM, r.data(), elems));
    }
    root = new_sym_list(GRAMMAR, const_cast<str>("grammar"), grammar);
    // The first run adds the detectors' empty rules; later runs only look up.
    grammar_check(root);
    for (auto _ : state) grammar_check(root);
    state.SetComplexityN(n);
}
BENCHMARK(BM_GrammarCheck)->RangeMultiplier(8)->Range(1 << 9, 1 << 18)->Complexity();

}  // namespace
