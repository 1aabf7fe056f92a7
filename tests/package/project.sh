#!/bin/bash
# Builds a CMake project against an installed prefix, as a user of the
# package would (find_package(fgc), fg_add_parser), and runs it.
#   project.sh PREFIX SOURCE WORK EXPECTED COMMAND...
# A fresh build folder WORK is configured and built; then COMMAND runs in
# it, and what it prints must equal the file EXPECTED.
set -eu
prefix=$1 src=$2 work=$3 expected=$4
shift 4
rm -rf "$work"
cmake -S "$src" -B "$work" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work"
cd "$work"
"$@" >out 2>&1 || true
diff "$expected" out
