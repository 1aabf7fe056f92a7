#!/bin/bash
# Checks one example of a Markdown document.  The blocks of an example are
# fenced code blocks whose info string is a role, the example's name and,
# for the blocks of a run, the run's name:
#   ```fg NAME            the grammar (required)
#   ```c NAME             its detectors, in C
#   ```tokens NAME [RUN]  a token file to parse: one token a line, the atom
#                         name, a tab, the value (the form vokrun reads)
#   ```tree NAME [RUN]    the parse tree the parser gives for them, as
#                         print_tree writes it, or "no parse"
#   ```kel NAME [RUN]     the KEL rows the reference library writes for it
#   ```left NAME [RUN]    the tokens left in the pool, as examples/main.c
#                         prints them: the atom name, a blank, the value
#   ```output NAME [RUN]  what the parser prints while it parses (default:
#                         nothing)
#   ```trace NAME [RUN]   what it prints when it parses with trace level 1
#   ```messages NAME      what fgc prints ahead of the generated text
#                         (default: nothing)
# fgc compiles the grammar and its messages are compared.  Unless the
# example shows messages and has no tokens, the generated text and the
# example's C are compiled; with tokens they are linked with the examples'
# driver examples/main.c into a parser, each run parses its tokens, and
# everything the example shows for it is compared.
#   doc_example.sh PREFIX DOC#NAME CC
#   doc_example.sh --check DOC     every grammar block is named, every named
#                                  block belongs to an example with a grammar
set -eu
here=$(cd "$(dirname "$0")" && pwd)

if [ "$1" = --check ]; then
    awk '
        /^```/ {
            if (inblock) { inblock = 0; next }
            inblock = 1
            n = split(substr($0, 4), w, /[ \t]+/)
            if (w[1] == "fg" && n < 2) { print FILENAME ":" NR ": grammar block without a name"; bad = 1 }
            if (w[1] == "fg" && n >= 2) fg[w[2]] = 1
            if (n >= 2) used[w[2]] = used[w[2]] " " NR
            next
        }
        END {
            for (e in used) if (!(e in fg)) { print FILENAME ": blocks of " e " (lines" used[e] ") but no grammar"; bad = 1 }
            exit bad
        }
    ' "$2"
    exit
fi

prefix=$1 doc=${2%#*} name=${2##*#} cc=$3
tmp=$(mktemp -d) && trap 'rm -rf "$tmp"' EXIT
ex=$tmp/ex got=$tmp/got
mkdir "$ex" "$got"
# Each block of the example into $ex/ROLE, or $ex/ROLE.RUN for a run's.
awk -v name="$name" -v dir="$ex" '
    /^```/ {
        if (inblock) { inblock = 0; if (out) close(out); out = ""; next }
        inblock = 1; out = ""
        n = split(substr($0, 4), w, /[ \t]+/)
        if (n >= 2 && w[2] == name) {
            out = dir "/" w[1] (n >= 3 ? "." w[3] : "")
            if (!(out in seen)) { seen[out] = 1; printf "" > out; close(out) }
        }
        next
    }
    inblock && out { print >> out }
' "$doc"
[ -f "$ex/fg" ] || { echo "no grammar block for example $name"; exit 1; }
fail=0
compare() { # WHAT EXPECTED ACTUAL
    if ! cmp -s "$2" "$3"; then
        echo "$name: $1 differs (expected, then got):"; diff "$2" "$3" | head -60; fail=1
    fi
}

"$prefix/bin/fgc" -g "$ex/fg" >"$got/fgc"
sed '/^ *\/\* Feature grammar parser/,$d' "$got/fgc" >"$got/messages"
[ -f "$ex/messages" ] || : >"$ex/messages"
compare "fgc's messages" "$ex/messages" "$got/messages"
runs=$(cd "$ex" && ls -d tokens tokens.* 2>/dev/null || true)
[ -s "$ex/messages" ] && [ -z "$runs" ] && exit $fail

# shellcheck source=build.sh
. "$here/build.sh"
sources=()
[ -f "$ex/c" ] && cp "$ex/c" "$tmp/detectors.c" && sources+=("$tmp/detectors.c")
[ -n "$runs" ] && sources+=("$here/../../../examples/main.c")
compile_parser "$ex/fg" "${sources[@]}"
[ -n "$runs" ] || exit $fail
link_parser "$tmp/parser"

# The driver's output in parts: what the parser printed, the tree ("no
# parse" when it failed), the KEL and the tokens left.
split_output() { # OUTPUT DIR
    awk -v dir="$2" '
        BEGIN { part = "output"; printf "" > (dir "/output") }
        /^parse tree:$/ && part == "output" { part = "tree"; printf "" > (dir "/tree"); next }
        /^no parse$/ && part == "output" { print > (dir "/tree"); next }
        /^KEL:$/ && part == "tree" { part = "kel"; printf "" > (dir "/kel"); next }
        /^tokens left:$/ && part != "left" { part = "left"; printf "" > (dir "/left"); next }
        { print > (dir "/" part) }
    ' "$1"
}

for run in $runs; do
    sfx=${run#tokens}
    out=$got/run$sfx
    mkdir -p "$out"
    "$tmp/parser" "$ex/$run" >"$out/all" || true
    split_output "$out/all" "$out"
    [ -f "$ex/output$sfx" ] || : >"$ex/output$sfx"
    [ -f "$ex/tree$sfx" ] || { echo "$name: tokens $sfx without a tree"; fail=1; }
    for role in output tree kel left; do
        [ ! -f "$ex/$role$sfx" ] || compare "$role$sfx" "$ex/$role$sfx" "$out/$role"
    done
    if [ -f "$ex/trace$sfx" ]; then
        "$tmp/parser" "$ex/$run" 1 >"$out/all1" || true
        mkdir -p "$out/traced"
        split_output "$out/all1" "$out/traced"
        compare "trace$sfx" "$ex/trace$sfx" "$out/traced/output"
    fi
done
exit $fail
