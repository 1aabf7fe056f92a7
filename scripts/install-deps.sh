#!/bin/sh
# Installs the tools the build needs when one is missing.  On a Debian
# machine as root it installs them with apt-get; elsewhere it says what to
# install and fails.
set -e
PKGS="cmake ninja-build g++ gcc clang bison libgtest-dev libbenchmark-dev make"
missing=""
command -v make >/dev/null 2>&1 || missing="$missing make"
command -v cmake >/dev/null 2>&1 || missing="$missing cmake"
command -v ninja >/dev/null 2>&1 || missing="$missing ninja-build"
command -v g++ >/dev/null 2>&1 || missing="$missing g++"
command -v cc >/dev/null 2>&1 || missing="$missing gcc"
command -v clang >/dev/null 2>&1 || missing="$missing clang"
command -v bison >/dev/null 2>&1 || missing="$missing bison"
[ -f /usr/include/gtest/gtest.h ] || missing="$missing libgtest-dev"
[ -f /usr/include/benchmark/benchmark.h ] || missing="$missing libbenchmark-dev"
# make bench also runs the peer parser generators it compares fgc with.
if [ "$1" = bench ]; then command -v leg >/dev/null 2>&1 || missing="$missing peg"; fi
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq $missing
else
  echo "missing build tools:$missing" >&2
  echo "install them (Debian: apt-get install -y $PKGS)" >&2
  exit 1
fi
