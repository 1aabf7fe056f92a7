#!/bin/sh
# Runs every fuzz target of a fuzz build for SECONDS seconds each, on a
# working copy of its committed corpus (fuzz/corpus/<target>) with its
# dictionary.  New inputs go to <build>/fuzz-work/<target>/, findings to
# <build>/fuzz-work/<target>-crash-... ; the script fails when any target
# finds something.
#   fuzz/run.sh BUILD SECONDS
set -u
build=$1 seconds=$2
src=$(cd "$(dirname "$0")" && pwd)
status=0
for target in front runtime parser; do
  bin=$build/fuzz/fuzz_$target
  [ -x "$bin" ] || { echo "fuzz: $bin missing" >&2; status=1; continue; }
  work=$build/fuzz-work/$target
  mkdir -p "$work"
  # The compiler and the generated parsers free nothing by design; the
  # runtime target frees all it builds, so leaks count there.
  # They also run in a child process that is started afresh now and then
  # (-fork=1), so that what they keep does not pile up.
  case $target in
    runtime) leaks=1 fork= ;;
    *) leaks=0 fork=-fork=1 ;;
  esac
  echo "fuzz: $target for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=$leaks UBSAN_OPTIONS=print_stacktrace=1 \
    "$bin" $fork -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -max_len=8192 \
      -print_final_stats=1 -dict="$src/$target.dict" \
      -artifact_prefix="$build/fuzz-work/$target-" "$work" "$src/corpus/$target" \
      >"$build/fuzz-work/$target.log" 2>&1
  rc=$?
  grep -E '^#[0-9]+' "$build/fuzz-work/$target.log" | tail -1
  if [ $rc -ne 0 ]; then
    echo "fuzz: $target found a fault (status $rc); see $build/fuzz-work/$target.log" >&2
    tail -40 "$build/fuzz-work/$target.log" >&2
    status=1
  fi
done
exit $status
