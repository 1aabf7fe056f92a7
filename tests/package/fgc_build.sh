#!/bin/bash
# fgc-build on its own: what it reports on standard error, its exit status,
# and that a failed run leaves no output behind.
#   fgc_build.sh FGC_BUILD
set -u
tool=$1
tmp=$(mktemp -d) && trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
printf '%%atom str word;\ndoc : word;\n' >ok.fg
printf '%%atom str word;\n' >norule.fg
# A warning only: the name d, a detector, declared again as an atom.
printf '%%atom str word;\n%%detector d;\n%%atom d;\ndoc : word;\n' >warn.fg
# An undefined name: reported twice by the compiler, shown once.
printf '%%atom str word;\ndoc : word\n  ghost;\n' >ghost.fg
# ok.fg as the reader takes it, with a line end inside a name and a comment
# that ends at its '/': two warnings, the same parser.
printf '%%atom str wo\nrd; /* or x/y\ndoc : word;\n' >surprise.fg
fail=0
# check NAME STATUS STDERR OUTPUTS-LEFT -- ARGS...: runs the tool (after
# removing the outputs of the last case, unless keep is set).
check() {
    local name=$1 want=$2 err=$3 left=$4
    shift 5
    [ -n "${keep:-}" ] || rm -f gen.c unit.c
    "$tool" "$@" 2>err.txt
    local got=$?
    local files
    files=$(ls gen.c unit.c 2>/dev/null | tr '\n' ' ')
    if [ "$got" != "$want" ] || [ "$(cat err.txt)" != "$err" ] || [ "$files" != "$left" ]; then
        echo "$name: status $got (want $want), outputs '$files' (want '$left'), stderr:"
        cat err.txt
        echo "want:"
        echo "$err"
        fail=1
    fi
}
check compiles 0 "" "gen.c unit.c " -- ok.fg gen.c unit.c
check warning 0 "warn.fg:3: warning: 'd' redefined" "gen.c unit.c " -- warn.fg gen.c unit.c
check reader-warnings 0 "surprise.fg:1: warning: 'wo' at the end of this line and 'rd' on line 2 are read as one word 'word': a line end separates nothing; put a blank between them
surprise.fg:2: warning: comment ends early, at the inner '/' on this line: a \"/*\" comment ends at its first '*' or '/' and the character after it, so what follows is read as grammar" \
    "gen.c unit.c " -- surprise.fg gen.c unit.c
mv gen.c surprise.c
check compiles-again 0 "" "gen.c unit.c " -- ok.fg gen.c unit.c
cmp -s gen.c surprise.c || { echo "reader-warnings: another parser than ok.fg's"; fail=1; }
check error 1 "ghost.fg:3: error: 'ghost' undefined symbol
ghost.fg:3: warning: ghost has no rule, empty rule assumed" "" -- ghost.fg gen.c unit.c
check unreadable 1 "missing.fg: error: cannot read the grammar: No such file or directory" "" \
    -- missing.fg gen.c unit.c
check no-rule 1 "norule.fg: error: the grammar has no rule" "" -- norule.fg gen.c unit.c
check full-disk 1 "ok.fg: error: cannot write /dev/full: No space left on device" "" \
    -- ok.fg gen.c /dev/full
check bad-prefix 2 "fgc-build: PREFIX '9x' is not the start of a C name" "" \
    -- -p 9x ok.fg gen.c unit.c
check two-files 2 "usage: fgc-build [-p PREFIX] GRAMMAR GENERATED_C UNIT_C" "" -- ok.fg gen.c
# A failed run removes what an earlier run wrote.
"$tool" ok.fg gen.c unit.c && cp norule.fg ok.fg
keep=1 check stale-output 1 "ok.fg: error: the grammar has no rule" "" -- ok.fg gen.c unit.c
exit $fail
