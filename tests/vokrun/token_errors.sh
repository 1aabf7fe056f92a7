#!/bin/bash
# Every error of the token file: the message names the file and the line,
# nothing is parsed, the exit status is 2.
set -u
prefix=$1 src=$2
tmp=$(mktemp -d) && trap 'rm -rf "$tmp"' EXIT
grammar=$src/tests/vokrun/fixtures/one.fg
fail=0
# check NAME PRINTF-TEXT EXPECTED-STDERR
check() {
  printf "$2" >"$tmp/$1"
  (cd "$tmp" && "$prefix/bin/vokrun" "$grammar" "$1" >out 2>err)
  status=$?
  if [ "$status" != 2 ] || [ "$(cat "$tmp/err")" != "$3" ] || [ -s "$tmp/out" ]; then
    echo "$1: status $status, stderr: $(cat "$tmp/err"), stdout: $(head -c 200 "$tmp/out")"
    echo "   expected status 2, stderr: $3, no stdout"
    fail=1
  fi
}
check no_tab 'word\ta\nword a\n' "no_tab:2: error: no tab between the token's type and its value"
check empty_type '# type missing\n\tvalue\n' 'empty_type:2: error: empty token type'
check unknown_escape 'word\ta\\rb\n' 'unknown_escape:1: error: unknown escape \r in the value (\t, \n and \\ are known)'
check final_backslash 'word\ta\nword\tb\\\n' 'final_backslash:2: error: backslash at the end of the value'
check nul_byte 'word\ta\nword\tb\0c\n' 'nul_byte:2: error: NUL byte in the line'
check binary '\177ELF\2\1\1\0\0\0\0\0' 'binary:1: error: NUL byte in the line'
# A folder in place of a file cannot be read.
mkdir "$tmp/folder"
(cd "$tmp" && "$prefix/bin/vokrun" "$grammar" folder >out 2>err)
status=$?
if [ "$status" != 2 ] || [ "$(cat "$tmp/err")" != "vokrun: cannot read folder: Is a directory" ]; then
  echo "folder: status $status, stderr: $(cat "$tmp/err")"; fail=1
fi
exit $fail
