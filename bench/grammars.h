// Synthetic grammars for the benchmark: the same language of n rules, three
// alternatives each, written for fgc and for the two peer tools.
#pragma once

#include <cstdio>

namespace bench {

enum class Dialect { fgc, leg, bison };

// Writes the grammar of n rules (n >= 1) in the dialect; returns its size in
// bytes.  Rule i refers to rules 2i+1 and 2i+2 where they exist, so every
// rule is reachable and the grammar is log2(n) rules deep.
long write_grammar(std::FILE *o, Dialect d, long n);

}  // namespace bench
