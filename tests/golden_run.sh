#!/bin/bash
# Runs one golden case: fgc with the case's arguments, compared byte for byte.
#   args    the arguments (one line; the word IN stands for the case's in.fg);
#           without it: -g IN
#   stdin   fed to standard input (default: nothing)
#   out     the expected standard output (required)
#   err     the expected standard error (default: not compared)
#   status  the expected exit status (default 0)
# The program runs as plain "fgc" from the case's folder.
set -u
fgc=$1 case=$2
tmp=$(mktemp -d) && trap 'rm -rf "$tmp"' EXIT
args="-g IN"
[ -f "$case/args" ] && args=$(cat "$case/args")
args=${args//IN/$case/in.fg}
input=/dev/null
[ -f "$case/stdin" ] && input=$case/stdin
# shellcheck disable=SC2086
# Run through PATH so that the program name is plainly "fgc".
bindir=$(cd "$(dirname "$fgc")" && pwd)
(cd "$case" && PATH="$bindir:$PATH" fgc $args <"$input" >"$tmp/out" 2>"$tmp/err")
status=$?
want=0
[ -f "$case/status" ] && want=$(cat "$case/status")
fail=0
if ! cmp -s "$case/out" "$tmp/out"; then
  echo "standard output differs:"; diff "$case/out" "$tmp/out" | head -40; fail=1
fi
if [ -f "$case/err" ] && ! cmp -s "$case/err" "$tmp/err"; then
  echo "standard error differs:"; diff "$case/err" "$tmp/err" | head -20; fail=1
fi
if [ "$status" != "$want" ]; then
  echo "exit status $status, expected $want"; fail=1
fi
exit $fail
