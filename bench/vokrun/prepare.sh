#!/bin/bash
# Prepares the inputs for timing vokrun against the same parser built with
# gcc -O2 (see docs/performance.md):
#   prepare.sh PREFIX OUT
# PREFIX is an installed fgc; OUT receives
#   doc.fg, doc.tokens          the bundled example (tokens with tabs)
#   big.fg, big.tokens          1,001 rules, 10,000 tokens
#   doc-gcc, big-gcc            their parsers built with gcc -O2
set -eu
prefix=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)
ex=$here/../../examples
mkdir -p "$out"
cp "$ex/doc.fg" "$ex/detectors.c" "$out/"
sed -e '/ /!s/$/\t/' -e 's/ /\t/' "$ex/doc.tokens" >"$out/doc.tokens"
# doc holds 100 groups, each group 9 of the 900 leaf rules, 1,001 rules in
# all; a leaf takes 12 words (the first 100) or 11, 10,000 words in all,
# after an alternative that needs a token the input lacks.
awk 'BEGIN {
  print "%atom str w, v;"
  print "%start doc;"
  line = "doc :"
  for (i = 0; i < 100; i++) line = line " g" i
  print line ";"
  for (i = 0; i < 100; i++) {
    line = "g" i " :"
    for (j = 9 * i; j < 9 * i + 9; j++) line = line " r" j
    print line ";"
  }
  for (j = 0; j < 900; j++) {
    line = "r" j " : v | w w w w w w w w w w w"
    if (j < 100) line = line " w"
    print line ";"
  }
}' >"$out/big.fg"
awk 'BEGIN { for (i = 0; i < 10000; i++) printf "w\t%d\n", i }' >"$out/big.tokens"
for g in doc big; do
  "$prefix/bin/fgc" -g "$out/$g.fg" >"$out/$g.c"
  extra=
  [ $g = doc ] && extra=$out/detectors.c
  gcc -std=gnu89 -O2 -w -I"$prefix/include" "$out/$g.c" "$here/driver.c" $extra \
      -L"$prefix/lib" -lvokdetect -lvok -lstdc++ -o "$out/$g-gcc"
done
