#!/bin/bash
# Sourced by the example runners: build_parser GRAMMAR OUT SOURCES... runs
# the installed fgc ($prefix/bin/fgc) on GRAMMAR into $tmp/parser.c, builds
# it with the C compiler $cc in gnu89 mode against the installed headers,
# adds failing definitions of the procedures it names but never defines,
# compiles the C SOURCES with -Wall and links everything with the installed
# libvokdetect and libvok into OUT.  E2E_CFLAGS and E2E_LDFLAGS add flags
# (the sanitizer build passes its own).
build_parser() {
    local grammar=$1 out=$2 src objs=()
    shift 2
    local cflags="-std=gnu89 -I$prefix/include ${E2E_CFLAGS:-}"
    "$prefix/bin/fgc" -g "$grammar" >"$tmp/parser.c"
    # shellcheck disable=SC2086
    $cc $cflags -w -c "$tmp/parser.c" -o "$tmp/parser.o"
    awk -f "$(dirname "${BASH_SOURCE[0]}")/stubs.awk" "$tmp/parser.c" >"$tmp/stubs.c"
    # shellcheck disable=SC2086
    $cc $cflags -w -c "$tmp/stubs.c" -o "$tmp/stubs.o"
    for src in "$@"; do
        objs+=("$tmp/$(basename "$src" .c).o")
        # shellcheck disable=SC2086
        $cc $cflags -Wall -Werror -c "$src" -o "${objs[-1]}"
    done
    # shellcheck disable=SC2086
    c++ "$tmp/parser.o" "$tmp/stubs.o" "${objs[@]}" -L"$prefix/lib" -lvokdetect -lvok \
        ${E2E_LDFLAGS:-} -o "$out"
}
