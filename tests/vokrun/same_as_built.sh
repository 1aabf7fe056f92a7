#!/bin/bash
# The bundled example through vokrun gives the same tree and KEL as the
# parser that the installed fgc writes, built with the C compiler (-O2),
# and --emit writes exactly the text fgc writes.
set -eu
prefix=$1 src=$2
tmp=$(mktemp -d) && trap 'rm -rf "$tmp"' EXIT
ex=$src/examples
inc="-I$prefix/include"
"$prefix/bin/fgc" -g "$ex/doc.fg" >"$tmp/fgc.c"
cc -std=gnu89 -O2 -w ${VOKRUN_CFLAGS:-} $inc -c "$tmp/fgc.c" -o "$tmp/parser.o"
cc -std=gnu89 -O2 -w ${VOKRUN_CFLAGS:-} $inc -c "$ex/main.c" -o "$tmp/main.o"
c++ ${VOKRUN_CFLAGS:-} "$tmp/parser.o" "$tmp/main.o" -L"$prefix/lib" -lvokdetect -lvok -o "$tmp/built"
"$tmp/built" "$ex/doc.tokens" >"$tmp/built.out"

# The example's token file has a blank between type and value; vokrun's a tab.
sed 's/ /\t/' "$ex/doc.tokens" >"$tmp/doc.tokens"
# main.c is the detector source: its langDetector, and its generateKel
# (which prints the tree and the KEL) in place of the library's.
"$prefix/bin/vokrun" -k --emit "$tmp/emitted.c" -d "$ex/main.c" "$ex/doc.fg" "$tmp/doc.tokens" >"$tmp/kel.out"
"$prefix/bin/vokrun" -d "$ex/main.c" "$ex/doc.fg" "$tmp/doc.tokens" >"$tmp/tree.out"

fail=0
cmp -s "$tmp/fgc.c" "$tmp/emitted.c" || { echo "--emit differs from fgc's text"; fail=1; }
# built.out: "parse tree:", the tree, "KEL:", the KEL, "tokens left: []".
head -n -1 "$tmp/built.out" >"$tmp/built.kel"
diff "$tmp/built.kel" "$tmp/kel.out" || { echo "-k differs from the built parser"; fail=1; }
sed -n '/^parse tree:$/,/^KEL:$/p' "$tmp/built.out" | sed '1d;$d' >"$tmp/built.tree"
[ -s "$tmp/built.tree" ] || { echo "the built parser printed no tree"; fail=1; }
head -n -1 "$tmp/tree.out" >"$tmp/vokrun.tree"
diff "$tmp/built.tree" "$tmp/vokrun.tree" || { echo "the tree differs from the built parser's"; fail=1; }
exit $fail
