#!/bin/bash
# Builds a CMake project against an installed prefix, as a user of the
# package would (find_package(fgc), fg_add_parser), and runs it.
#   project.sh PREFIX SOURCE WORK [COMMAND...]
# A fresh build folder WORK is configured and built; then COMMAND (default:
# sh SOURCE/run.sh) runs in it, and its output must equal SOURCE/run.out.
set -eu
prefix=$1 src=$2 work=$3
shift 3
rm -rf "$work"
cmake -S "$src" -B "$work" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work"
cd "$work"
if [ $# -gt 0 ]; then "$@"; else sh "$src/run.sh"; fi >out 2>&1 || true
diff "$src/run.out" out
