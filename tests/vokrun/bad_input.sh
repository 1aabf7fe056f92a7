#!/bin/bash
# Bad input never crashes vokrun: each case gets its message and status.
set -u
prefix=$1 src=$2
tmp=$(mktemp -d) && trap 'rm -rf "$tmp"' EXIT
fx=$src/tests/vokrun/fixtures
vokrun=$prefix/bin/vokrun
fail=0
# expect STATUS FIRST-STDERR-LINE COMMAND...: runs COMMAND in $tmp.
expect() {
  local want=$1 line=$2
  shift 2
  (cd "$tmp" && "$@" >out 2>err)
  local status=$?
  local first
  first=$(head -n 1 "$tmp/err")
  if [ "$status" != "$want" ] || [ "$first" != "$line" ]; then
    echo "$*: status $status, stderr: $first"
    echo "   expected status $want, stderr: $line"
    fail=1
  fi
}
printf 'word\tb\n' >"$tmp/toks"
: >"$tmp/empty"
expect 1 'vokrun: empty: no parse' "$vokrun" "$fx/one.fg" empty
expect 2 'vokrun: cannot open nosuch: No such file or directory' "$vokrun" "$fx/one.fg" nosuch
expect 2 'vokrun: cannot open nosuch.fg: No such file or directory' "$vokrun" nosuch.fg toks
expect 2 'vokrun: cannot read nosuch.c: No such file or directory' "$vokrun" -d nosuch.c "$fx/one.fg" toks

# A grammar without rules, and one that is not a grammar at all.
printf '%%atom str word;\n' >"$tmp/norules.fg"
expect 2 'norules.fg: error: the grammar has no rules' "$vokrun" norules.fg toks
head -c 3000 "$prefix/bin/vokrun" >"$tmp/binary.fg"
(cd "$tmp" && "$vokrun" binary.fg toks >out 2>err)
status=$?
if [ $status != 2 ] || ! grep -q '^binary.fg' "$tmp/err"; then
  echo "binary grammar: status $status, stderr: $(head -c 300 "$tmp/err")"; fail=1
fi

# A name longer than the compiler takes stops the compile, not vokrun's
# statuses.
awk 'BEGIN { printf "%%atom str word;\ndoc : "; for (i = 0; i < 100010; i++) printf "a"; print ";" }' >"$tmp/long.fg"
expect 2 'long.fg:2: error: Input string too long, limit 100000' "$vokrun" long.fg toks
expect 1 'long.fg:2: error: Input string too long, limit 100000' "$vokrun" --check long.fg

# A detector source that does not compile: the C compiler's message.
printf '#include <vok.h>\nint langDetector( {\n' >"$tmp/broken.c"
(cd "$tmp" && "$vokrun" -d broken.c "$fx/doc.fg" toks >out 2>err)
status=$?
if [ $status != 2 ] || ! grep -q '^broken.c:2: error: ' "$tmp/err"; then
  echo "broken detector: status $status, stderr: $(cat "$tmp/err")"; fail=1
fi

# Usage errors.
expect 2 'vokrun: no grammar given' "$vokrun"
expect 2 'vokrun: -k and --dot exclude each other' "$vokrun" -k --dot "$fx/one.fg" toks
expect 2 'vokrun: more than a grammar and a token file given' "$vokrun" "$fx/one.fg" toks toks
expect 2 'vokrun: --check takes a grammar only' "$vokrun" --check "$fx/one.fg" toks
expect 2 'vokrun: unknown option: --nosuch' "$vokrun" --nosuch "$fx/one.fg" toks
expect 2 "vokrun: unknown option: -x" "$vokrun" -kx "$fx/one.fg" toks
expect 2 "vokrun: option needs a value: -s" "$vokrun" "$fx/one.fg" -s

# Output that cannot be written.
expect 2 'vokrun: write error: /dev/full: No space left on device' "$vokrun" --emit /dev/full "$fx/one.fg" toks
expect 2 'vokrun: write error: No space left on device' sh -c "exec '$vokrun' '$fx/one.fg' toks >/dev/full"

# A million tokens: one is parsed, the rest are left and listed.
awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "word\t%d\n", i }' >"$tmp/million"
expect 1 'vokrun: million: the parse left 999999 tokens' "$vokrun" "$fx/one.fg" million
[ "$(grep -o 'word:' "$tmp/out" | wc -l)" = 999999 ] || { echo "million: not every token left shown"; fail=1; }

# A deep parse runs on a stack of its own, far larger than the 256 KB that
# the main thread is given here.
printf '%%atom str word, end;\nlist : word list | end;\n' >"$tmp/deep.fg"
awk 'BEGIN { for (i = 0; i < 3000; i++) printf "word\t%d\n", i; print "end\t." }' >"$tmp/deep"
expect 0 '' sh -c "ulimit -s 256 && exec '$vokrun' deep.fg deep"
exit $fail
