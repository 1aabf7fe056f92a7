#!/bin/bash
# Builds one end-to-end case and runs it:
#   the installed fgc compiles the case's grammar.fg into a parser; the C
#   compiler given builds that text, the shared e2e.c and the case's
#   driver.c with -std=gnu89 against the installed headers; c++ links them
#   with the installed libvokdetect and libvok; the program's standard
#   output must equal the case's out file.
# E2E_CFLAGS and E2E_LDFLAGS add compile and link flags (the sanitizer
# build passes its own).
set -eu
prefix=$1 case=$2 cc=$3
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d) && trap 'rm -rf "$tmp"' EXIT
cflags="-std=gnu89 -I$prefix/include -I$here ${E2E_CFLAGS:-}"
"$prefix/bin/fgc" -g "$case/grammar.fg" >"$tmp/parser.c"
# shellcheck disable=SC2086
$cc $cflags -w -c "$tmp/parser.c" -o "$tmp/parser.o"
# shellcheck disable=SC2086
$cc $cflags -Wall -c "$here/e2e.c" -o "$tmp/e2e.o"
# shellcheck disable=SC2086
$cc $cflags -Wall -c "$case/driver.c" -o "$tmp/driver.o"
# shellcheck disable=SC2086
c++ "$tmp/parser.o" "$tmp/driver.o" "$tmp/e2e.o" -L"$prefix/lib" -lvokdetect -lvok \
    ${E2E_LDFLAGS:-} -o "$tmp/parser"
"$tmp/parser" >"$tmp/out"
diff "$case/out" "$tmp/out"
