#!/bin/bash
# The text the installed fgc writes for a grammar must compile as gnu89
# against the installed headers.
set -eu
prefix=$1 grammar=$2 cc=$3
tmp=$(mktemp -d) && trap 'rm -rf "$tmp"' EXIT
"$prefix/bin/fgc" -g "$grammar" >"$tmp/parser.c"
$cc -std=gnu89 -w -fsyntax-only -I"$prefix/include" "$tmp/parser.c"
