#!/bin/sh
# make run: compiles the example grammar with fgc, builds the parser with
# the runtime and the reference detector library of the build, and parses
# the example token file.
set -e
BUILD=${1:-build}
here=$(dirname "$0")
top=$here/..
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
flags=
if grep -q '^FGC_SANITIZE:BOOL=ON' "$BUILD/CMakeCache.txt" 2>/dev/null; then
    flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
    ASAN_OPTIONS=detect_leaks=0
    export ASAN_OPTIONS
fi
"$BUILD/fgc" -g "$here/doc.fg" >"$tmp/doc.c"
cc -std=gnu89 -w $flags -I"$top/include" -I"$top/src/detect" -c "$tmp/doc.c" -o "$tmp/doc.o"
for c in main detectors; do
    cc -std=gnu89 -Wall $flags -I"$top/include" -I"$top/src/detect" -c "$here/$c.c" -o "$tmp/$c.o"
done
c++ $flags "$tmp/doc.o" "$tmp/main.o" "$tmp/detectors.o" "$BUILD/src/detect/libvokdetect.a" "$BUILD/libvok.a" -o "$tmp/doc"
echo "tokens: $here/doc.tokens"
"$tmp/doc" "$here/doc.tokens"
