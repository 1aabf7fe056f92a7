#!/bin/sh
# Installs the tools that a make target needs, when one is missing:
#   install-deps.sh [build] [clang]   the command, the libraries, the example
#                                     (make, make run, make install): make,
#                                     cmake, ninja, gcc and g++, bison; clang
#                                     too for COMPILER=clang
#   install-deps.sh test              also what the suite needs
#   install-deps.sh bench             also what the benchmarks need
#   install-deps.sh fuzz              also what the fuzz targets need
# On a Debian machine as root it installs them with apt-get; elsewhere it
# says what to install and fails.
set -e
target=${1:-build}
missing=""
# need PACKAGE COMMAND...: PACKAGE is missing when COMMAND fails.
need() {
  pkg=$1
  shift
  "$@" >/dev/null 2>&1 || missing="$missing $pkg"
}
need make command -v make
need cmake command -v cmake
need ninja-build command -v ninja
need g++ command -v g++
need gcc command -v cc
need bison command -v bison
if [ "$2" = clang ]; then need clang command -v clang; fi
# vokrun compiles in memory with libtcc; tcc brings its own headers and
# support library.
need libtcc-dev test -f /usr/include/libtcc.h
need tcc sh -c 'ls /usr/lib/*/tcc/libtcc1.a'
case $target in
test)
  need libgtest-dev test -f /usr/include/gtest/gtest.h
  # generated parsers are built with both compilers
  need clang command -v clang
  # the installation as other builds use it: pkg-config, man -l
  need pkg-config command -v pkg-config
  need man-db command -v man
  # vokrun's pictures of parses are rendered in a test
  need graphviz command -v dot
  ;;
fuzz)
  # make fuzz links clang's libFuzzer and sanitizer runtimes.
  need clang command -v clang
  need libclang-rt-14-dev test -f "$(clang -print-resource-dir 2>/dev/null)/lib/linux/libclang_rt.fuzzer-x86_64.a"
  ;;
bench)
  need libbenchmark-dev test -f /usr/include/benchmark/benchmark.h
  # make bench also runs the peer parser generators it compares fgc with.
  need peg command -v leg
  ;;
esac
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq $missing
else
  echo "missing build tools:$missing" >&2
  echo "install them (Debian: apt-get install -y$missing)" >&2
  exit 1
fi
