#!/bin/sh
# make run: compile the bundled example grammar.
set -e
BUILD=${1:-build}
"$BUILD/fgc" -g examples/doc.fg
