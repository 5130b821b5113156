#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of seconds (default
# 60) on top of its stored corpus in fuzz/corpus/<name>/. New inputs go to a scratch corpus, so the
# stored one stays as committed. Exits non-zero on the first finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build_dir="${BOOMVALE_FUZZ_BUILD_DIR:-build-fuzz}"
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DBOOMVALE_FUZZ=ON -DBOOMVALE_TESTS=OFF \
  -DBOOMVALE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
targets=()
for src in fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
# The asset tools run during the build, instrumented too; their exit-time leaks are no finding.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build_dir" -j "$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1"
for target in "${targets[@]}"; do
  name="${target%_fuzz}"
  # Absolute paths: a target may change its working folder (the score file is read from there).
  scratch="$(realpath "$build_dir")/corpus/$name"
  mkdir -p "$scratch"
  echo "== $target: ${seconds}s"
  "$build_dir/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 \
    "$scratch" "$PWD/fuzz/corpus/$name" 2>&1 | tail -n 5
  status=${PIPESTATUS[0]}
  if [ "$status" -ne 0 ]; then
    echo "$target found a problem (exit $status)"
    exit "$status"
  fi
done
echo "fuzz: ${#targets[@]} targets ran ${seconds}s each without a finding"
