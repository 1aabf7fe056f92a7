#!/bin/bash
# Renders an installed man page with man -l: it must render without a
# message and show the lines given (blanks squeezed, as justified text
# spreads them).
#   man.sh PAGE LINE...
set -eu
page=$1
shift
err=$(mktemp) && trap 'rm -f "$err"' EXIT
out=$(MANWIDTH=80 man -l "$page" 2>"$err" | tr -s " ")
if [ -s "$err" ]; then cat "$err"; exit 1; fi
for line in "$@"; do
    grep -qF -- "$line" <<<"$out" || { echo "missing: $line"; exit 1; }
done
