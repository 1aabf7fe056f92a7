#!/bin/bash
# Runs one golden case of vokrun from an installed prefix:
#   args    the arguments (one line, split as the shell splits words)
#   stdin   fed to standard input (default: nothing)
#   out     the expected standard output (default: empty)
#   err     the expected standard error (default: empty)
#   status  the expected exit status (default 0)
# The command runs as plain "vokrun" from the case's folder, so that the
# files it names are the case's own.
set -u
prefix=$1 case=$(cd "$2" && pwd)
tmp=$(mktemp -d) && trap 'rm -rf "$tmp"' EXIT
input=/dev/null
[ -f "$case/stdin" ] && input=$case/stdin
# shellcheck disable=SC2046
(cd "$case" && PATH="$prefix/bin:$PATH" vokrun $(cat args) <"$input" >"$tmp/out" 2>"$tmp/err")
status=$?
fail=0
for stream in out err; do
  want=/dev/null
  [ -f "$case/$stream" ] && want=$case/$stream
  if ! cmp -s "$want" "$tmp/$stream"; then
    echo "standard $stream differs:"; diff "$want" "$tmp/$stream" | head -40; fail=1
  fi
done
want=0
[ -f "$case/status" ] && want=$(cat "$case/status")
if [ "$status" != "$want" ]; then
  echo "exit status $status, expected $want"; fail=1
fi
exit $fail
