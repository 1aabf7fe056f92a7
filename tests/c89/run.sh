#!/bin/bash
# Installs the project into a scratch prefix, then builds and runs a C89
# program against the installed headers and libraries.
set -eu
src=$1 build=$2
tmp=$(mktemp -d) && trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
cc -std=gnu89 -Wall -pedantic -c "$src/tests/c89/prog.c" -I"$tmp/prefix/include" -o "$tmp/prog.o"
c++ "$tmp/prog.o" -L"$tmp/prefix/lib" -lfgc -lvok $(echo "${LDFLAGS_EXTRA:-}") -o "$tmp/prog"
"$tmp/prog" >"$tmp/out"
diff "$src/tests/c89/prog.expected" "$tmp/out"
