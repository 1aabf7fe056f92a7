#!/bin/bash
# Builds a CMake project against an installed prefix that must fail to
# build: the build's output must hold the lines of SOURCE/build.err (@DIR@
# stands for SOURCE), each once.
#   failing_project.sh PREFIX SOURCE WORK
set -eu
prefix=$1 src=$2 work=$3
rm -rf "$work"
cmake -S "$src" -B "$work" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
if cmake --build "$work" >"$work/build.log" 2>&1; then
    echo "the build did not fail:"; cat "$work/build.log"; exit 1
fi
fail=0
while IFS= read -r line; do
    line=${line//@DIR@/$src}
    n=$(grep -cxF -- "$line" "$work/build.log" || true)
    if [ "$n" != 1 ]; then echo "found $n times: $line"; fail=1; fi
done <"$src/build.err"
[ $fail = 0 ] || cat "$work/build.log"
exit $fail
