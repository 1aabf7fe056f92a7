// Cost of the runtime routines a generated parser calls, as pools, trees and
// paths grow: consuming a run of atoms, copying and comparing pools,
// matching a path up a deep tree, and the path's text form.  Each should
// grow linearly.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <vok.h>

namespace {

// Frees the symbols of l (sym_destroy frees their private name and value)
// and l itself, so that the iterations do not pile up memory.
void drop(list *l) {
    if (!l) return;
    for (int i = 0; i < l->_next; i++) {
        symbol *s = reinterpret_cast<symbol *>(l->_l[i]);
        if (!s) continue;
        sym_destroy(s);
    }
    list_destroy(l);
}

// A pool of n tokens of type "w".
list *pool_of(long n) {
    list *l = new_list();
    for (long i = 0; i < n; i++) putAtomImpl(l, const_cast<str>("w"), const_cast<str>("v"), 0);
    return l;
}

// One consumeAtom takes a whole run of n tokens off the front of a copy.
void BM_ConsumeRun(benchmark::State &state) {
    const long n = state.range(0);
    list *pool = pool_of(n);
    for (auto _ : state) {
        list *copy = list_copy(pool);
        tree *t = newTree(const_cast<str>("root"));
        benchmark::DoNotOptimize(consumeAtom(copy, const_cast<str>("w"), 1, static_cast<int>(n), t));
        state.PauseTiming();
        drop(t->_childs);
        sym_destroy(t);
        list_destroy(copy);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ConsumeRun)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity();

void BM_ListCopy(benchmark::State &state) {
    const long n = state.range(0);
    list *pool = pool_of(n);
    for (auto _ : state) {
        list *copy = list_copy(pool);
        benchmark::DoNotOptimize(copy->_l);
        list_destroy(copy);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ListCopy)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity();

// Two pools holding the same tokens: compared position by position.
void BM_SyncPool(benchmark::State &state) {
    const long n = state.range(0);
    list *a = pool_of(n);
    list *b = list_copy(a);
    for (auto _ : state) {
        list *old = a, *cur = b;
        benchmark::DoNotOptimize(syncPool(&old, &cur));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_SyncPool)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity();

// "n.n. ... .n" with n steps.
std::string dotted(long n) {
    std::string s;
    for (long i = 0; i < n; i++) s += i ? ".n" : "n";
    return s;
}

// A leaf n levels deep matched against a path of n exact steps.
void BM_PathMatch(benchmark::State &state) {
    const long n = state.range(0);
    tree *node = newTree(const_cast<str>("n"));
    for (long i = 1; i < n; i++) node = expandTree(node, const_cast<str>("n"));
    path *p = str2path(const_cast<str>(dotted(n).c_str()));
    for (auto _ : state) benchmark::DoNotOptimize(path_match(node, p));
    state.SetComplexityN(n);
}
BENCHMARK(BM_PathMatch)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity();

// The text form of an n-step path, read and written again.
void BM_PathText(benchmark::State &state) {
    const long n = state.range(0);
    std::string text = dotted(n);
    for (auto _ : state) {
        path *p = str2path(const_cast<str>(text.c_str()));
        str back = path2str(p);
        benchmark::DoNotOptimize(back);
        std::free(back);
        drop(p);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_PathText)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();

}  // namespace
