#!/bin/bash
# Writes the files of one example of a Markdown document into a folder.
# A block belongs to the example when its info string names a path under
# the example's name:   ```c notes/main.c   goes to FOLDER/main.c.
#   extract.sh DOC EXAMPLE FOLDER
set -eu
doc=$1 example=$2 folder=$3
mkdir -p "$folder"
awk -v ex="$example/" -v dir="$folder" '
    /^```/ {
        if (out) { close(out); out = ""; inblock = 0; next }
        if (inblock) { inblock = 0; next }
        inblock = 1
        n = split(substr($0, 4), w, /[ \t]+/)
        if (n >= 2 && index(w[2], ex) == 1) {
            out = dir "/" substr(w[2], length(ex) + 1)
            printf "" > out
            found++
        }
        next
    }
    out { print >> out }
    END { if (!found) { print "no block of " ex > "/dev/stderr"; exit 1 } }
' "$doc"
