#!/bin/bash
# Sourced by the example runners, which set prefix, cc and tmp.
#   compile_parser GRAMMAR [SOURCES...]
#     runs the installed fgc ($prefix/bin/fgc) on GRAMMAR into
#     $tmp/parser.c and compiles it with the C compiler $cc in gnu89 mode
#     against the installed headers, together with failing definitions of
#     the procedures it names but never writes (stubs.awk) and the C
#     SOURCES (with -Wall -Werror).
#   link_parser OUT
#     links what compile_parser compiled with the installed libvokdetect and
#     libvok into OUT.
# E2E_CFLAGS and E2E_LDFLAGS add flags (the sanitizer build passes its own).
objects=()
compile_parser() {
    local grammar=$1 src o
    shift
    local cflags="-std=gnu89 -I$prefix/include ${E2E_CFLAGS:-}"
    "$prefix/bin/fgc" -g "$grammar" >"$tmp/parser.c"
    awk -f "$(dirname "${BASH_SOURCE[0]}")/stubs.awk" "$tmp/parser.c" >"$tmp/stubs.c"
    objects=("$tmp/parser.o" "$tmp/stubs.o")
    # shellcheck disable=SC2086
    $cc $cflags -w -c "$tmp/parser.c" -o "$tmp/parser.o"
    # shellcheck disable=SC2086
    $cc $cflags -w -c "$tmp/stubs.c" -o "$tmp/stubs.o"
    for src in "$@"; do
        o=$tmp/$(basename "$src" .c).o
        objects+=("$o")
        # shellcheck disable=SC2086
        $cc $cflags -Wall -Werror -c "$src" -o "$o"
    done
}
link_parser() {
    # shellcheck disable=SC2086
    c++ "${objects[@]}" -L"$prefix/lib" -lvokdetect -lvok ${E2E_LDFLAGS:-} -o "$1"
}
