#!/bin/bash
# Each example of examples/ through vokrun gives the same tree and KEL as
# the parser that the installed fgc writes, built with the C compiler (-O2)
# and driven by examples/main.c; --emit writes exactly the text fgc writes.
set -u
prefix=$1 src=$2
tmp=$(mktemp -d) && trap 'rm -rf "$tmp"' EXIT
ex=$src/examples
cflags="-std=gnu89 -O2 -w ${VOKRUN_CFLAGS:-} -I$prefix/include"
fail=0
# example NAME DIR: DIR holds NAME.fg, NAME.tokens and detectors.c.
example() {
  local name=$1 dir=$2 t=$tmp/$1
  mkdir "$t"
  "$prefix/bin/fgc" -g "$dir/$name.fg" >"$t/fgc.c"
  # Procedures the text names but never writes fail, as a build must say.
  awk -f "$src/tests/e2e/examples/stubs.awk" "$t/fgc.c" >"$t/stubs.c"
  for c in "$t/fgc.c" "$ex/main.c" "$dir/detectors.c" "$t/stubs.c"; do
    # shellcheck disable=SC2086
    cc $cflags -c "$c" -o "$t/$(basename "$c" .c).o" || return 1
  done
  # shellcheck disable=SC2086
  c++ ${VOKRUN_CFLAGS:-} "$t"/*.o -L"$prefix/lib" -lvokdetect -lvok -o "$t/built" || return 1
  "$t/built" "$dir/$name.tokens" >"$t/built.out"

  # main.c's generateKel (the tree and the KEL) replaces the library's; the
  # exit status (tokens left are said on stderr) is not compared.
  "$prefix/bin/vokrun" -k --emit "$t/emitted.c" -d "$ex/main.c" -d "$dir/detectors.c" \
      "$dir/$name.fg" "$dir/$name.tokens" >"$t/kel.out" 2>"$t/kel.err"
  "$prefix/bin/vokrun" -d "$dir/detectors.c" "$dir/$name.fg" "$dir/$name.tokens" >"$t/tree.out" 2>"$t/tree.err"

  cmp -s "$t/fgc.c" "$t/emitted.c" || { echo "$name: --emit differs from fgc's text"; return 1; }
  # built.out: "parse tree:", the tree, "KEL:", the KEL, "tokens left:".
  sed -n '/^parse tree:$/,/^KEL:$/p' "$t/built.out" | sed '1d;$d' >"$t/built.tree"
  [ -s "$t/built.tree" ] || { echo "$name: the built parser printed no tree"; return 1; }
  sed '$d' "$t/tree.out" >"$t/vokrun.tree"
  diff "$t/built.tree" "$t/vokrun.tree" || { echo "$name: the tree differs from the built parser's"; return 1; }
  sed '/^tokens left:$/,$d' "$t/built.out" >"$t/built.kel"
  diff "$t/built.kel" "$t/kel.out" || { echo "$name: -k differs from the built parser"; return 1; }
}
example doc "$ex" || fail=1
for dir in "$ex"/*/; do
  name=$(basename "$dir")
  [ -f "$dir/$name.fg" ] && { example "$name" "${dir%/}" || fail=1; }
done
exit $fail
