#!/bin/bash
# Runs one table case (a .case file): turns it into a case folder (the
# grammar, a driver whose detectors act out their scripts and which parses
# each run's pool, and the expected output) and hands that to run.sh.
#
# A .case file is read line by line; a line that starts with @ is a key:
#   @@ ...                 a comment
#   @grammar               the grammar text follows, up to the next key
#   @detector NAME N EFFECTS
#                          detector NAME with N parameters and what its calls
#                          do in every run (e2e.h, script()); no effects: pass
#   @run TITLE             a run; the keys below belong to it
#   @start NAME            the symbol to start with (default: the start rule)
#   @set NAME EFFECTS      the detector's effects in this run
#   @pool TOKENS           the pool, "type:value" words in order
#   @kel                   a successful parse prints its KEL after the tree
#   @expect                the run's expected output follows, after the
#                          "== TITLE" line that run() prints: detector calls,
#                          the tree or "no parse", then "pool left: [...]"
# In @pool and expected lines "{TEXT}*N" stands for TEXT N times; an
# expected line "*N TEXT" stands for N lines of TEXT, and the lines between
# "*N {" and "}" for N copies of them.
set -eu
prefix=$1 table=$2 cc=$3
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d) && trap 'rm -rf "$tmp"' EXIT
awk -v dir="$tmp" '
function expand(s,   out, m, body, n, i, star) {
    out = ""
    while (match(s, /\{[^}]*\}\*[0-9]+/)) {
        out = out substr(s, 1, RSTART - 1)
        m = substr(s, RSTART, RLENGTH)
        s = substr(s, RSTART + RLENGTH)
        star = index(m, "}*")
        body = substr(m, 2, star - 2)
        n = substr(m, star + 2) + 0
        for (i = 0; i < n; i++) out = out body
    }
    return out s
}
function cstr(s) {
    gsub(/\\/, "\\\\", s)
    gsub(/"/, "\\\"", s)
    return "\"" s "\""
}
function rest(k) {  # the text after the key word and one blank
    return substr($0, length(k) + 3)
}
function flush_run() {
    if (title == "") return
    for (d = 1; d <= ndet; d++) body = body "\tscript(" cstr(dname[d]) ", " cstr(deff[d]) ");\n"
    body = body sets
    if (kel) body = body "\tshowKel = 1;\n"
    body = body "\trun(" cstr(title) ", pool(" cstr(toks) "), " start ", 0);\n"
    if (kel) body = body "\tshowKel = 0;\n"
    title = ""; sets = ""; toks = ""; start = "0"; kel = 0
}
BEGIN { mode = ""; title = ""; start = "0"; ndet = 0; kel = 0 }
/^@@/ { next }
/^@/ {
    key = $1; sub(/^@/, "", key)
    if (key == "grammar") { mode = "grammar"; next }
    if (key == "detector") {
        ndet++; dname[ndet] = $2; darity[ndet] = $3 + 0
        e = ""; for (i = 4; i <= NF; i++) e = e (e == "" ? "" : " ") $i
        deff[ndet] = e == "" ? "pass" : e
        mode = ""; next
    }
    if (key == "run") { flush_run(); title = rest("run"); print "== " title > (dir "/out"); mode = ""; next }
    if (key == "start") { start = cstr($2); next }
    if (key == "set") {
        e = ""; for (i = 3; i <= NF; i++) e = e (e == "" ? "" : " ") $i
        sets = sets "\tscript(" cstr($2) ", " cstr(e) ");\n"; next
    }
    if (key == "pool") { toks = expand(rest("pool")); next }
    if (key == "kel") { kel = 1; next }
    if (key == "expect") { mode = "expect"; next }
    print "unknown key @" key > "/dev/stderr"; exit 1
}
/^[ \t]*$/ { next }
mode == "grammar" { print > (dir "/grammar.fg"); next }
mode == "block" && $0 == "}" {
    for (i = 0; i < blockn; i++) printf "%s", block > (dir "/out")
    mode = "expect"; next
}
mode == "block" { block = block expand($0) "\n"; next }
mode == "expect" {
    line = $0; n = 1
    if (match(line, /^\*[0-9]+ \{$/)) { blockn = substr(line, 2) + 0; block = ""; mode = "block"; next }
    if (match(line, /^\*[0-9]+ /)) { n = substr(line, 2, RLENGTH - 2) + 0; line = substr(line, RLENGTH + 1) }
    line = expand(line)
    for (i = 0; i < n; i++) print line > (dir "/out")
    next
}
{ print "text outside a section: " $0 > "/dev/stderr"; exit 1 }
END {
    flush_run()
    c = dir "/driver.c"
    print "/* Written by table.sh. */" > c
    print "#include \"e2e.h\"" > c
    for (d = 1; d <= ndet; d++) {
        params = ""
        for (i = 0; i < darity[d]; i++) params = params "cursor *c" i ", "
        print "int " dname[d] "Detector(" params "tree *pt, list *tks) {" > c
        print "\treturn scripted(" cstr(dname[d]) ", pt, tks);" > c
        print "}" > c
    }
    print "int main(void) {" > c
    print "\tshowKel = 0;" > c
    printf "%s", body > c
    print "\treturn 0;" > c
    print "}" > c
}
' "$table"
bash "$here/run.sh" "$prefix" "$tmp" "$cc"
