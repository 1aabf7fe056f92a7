#!/bin/bash
# The DOT of a parse renders with Graphviz, values with quotes, backslashes,
# line ends and bytes that are not UTF-8 included.
set -eu
prefix=$1 src=$2
tmp=$(mktemp -d) && trap 'rm -rf "$tmp"' EXIT
fx=$src/tests/vokrun/fixtures
printf 'heading\tsay "hi" \\\\ then\\nstop\nword\t\303\251t\303\251\nword\t\377\001\nyear\t1999\n' >"$tmp/tokens"
"$prefix/bin/vokrun" --dot -d "$fx/lang.c" "$fx/doc.fg" "$tmp/tokens" >"$tmp/parse.dot"
dot -Tsvg "$tmp/parse.dot" >"$tmp/parse.svg" 2>"$tmp/dot.err"
if [ -s "$tmp/dot.err" ]; then cat "$tmp/dot.err"; exit 1; fi
# Every node of the tree is drawn: root, doc, title, body and the five
# leaves heading, code, word, word, year.
nodes=$(grep -c 'class="node"' "$tmp/parse.svg")
[ "$nodes" = 9 ] || { echo "$nodes nodes drawn, expected 9"; exit 1; }
# The value with quotes, a backslash and a line end: two lines of text.
grep -qF '>&quot;say &quot;hi&quot; \ then</text>' "$tmp/parse.svg" || { echo "quoted value not drawn"; exit 1; }
grep -qF '>stop&quot;</text>' "$tmp/parse.svg" || { echo "second line not drawn"; exit 1; }
grep -qF $'>&quot;\303\251t\303\251&quot;<' "$tmp/parse.svg" || { echo "UTF-8 value not drawn"; exit 1; }
grep -qF '>&quot;\xFF\x01&quot;<' "$tmp/parse.svg" || { echo "bytes not shown"; exit 1; }
