#!/bin/bash
# Builds and runs one example of examples/: the grammar NAME.fg, the
# detectors.c beside it and the examples' driver examples/main.c become a
# parser (see build.sh), which reads NAME.tokens; what it prints must equal
# NAME.out.
#   example_dir.sh PREFIX FOLDER/NAME.fg CC
set -eu
prefix=$1 folder=$(dirname "$2") name=$(basename "$2" .fg) cc=$3
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d) && trap 'rm -rf "$tmp"' EXIT
# shellcheck source=build.sh
. "$here/build.sh"
compile_parser "$folder/$name.fg" "$here/../../../examples/main.c" "$folder/detectors.c"
link_parser "$tmp/parser"
status=0
"$tmp/parser" "$folder/$name.tokens" >"$tmp/out" || status=$?
diff "$folder/$name.out" "$tmp/out"
# The driver's exit status says whether the parse succeeded.
if grep -q '^no parse$' "$tmp/out"; then [ $status = 1 ]; else [ $status = 0 ]; fi
