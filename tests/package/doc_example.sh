#!/bin/bash
# Builds and runs the complete example EXAMPLE of a Markdown document, with
# the build commands the document gives.  Its blocks name their files
# (```c notes/main.c); besides the sources they hold cmake-build.sh or
# pkg-config-build.sh (how to build it), run.sh and run.out (what it prints).
#   doc_example.sh PREFIX DOC EXAMPLE WORK cmake|pkg-config
set -eu
prefix=$1 doc=$2 example=$3 work=$4 how=$5
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
bash "$here/extract.sh" "$doc" "$example" "$work"
cd "$work"
# The commands of the document find the installation as a user's would.
export FGC_PREFIX=$prefix
export PATH=$prefix/bin:$PATH
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
sh "./$how-build.sh"
[ "$how" = cmake ] && cd build
sh "$work/run.sh" >"$work/got" 2>&1 || true
diff "$work/run.out" "$work/got"
