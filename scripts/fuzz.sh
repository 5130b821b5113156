#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of seconds (default
# 60) on top of its stored corpus in fuzz/corpus/<name>/, through scripts/fuzz-run.sh: on the
# first finding (a failure, or an input slower than BOOMVALE_FUZZ_INPUT_SECONDS) it prints the
# target's whole report, names the input that caused it and exits non-zero.
# BOOMVALE_NATIVE_BUILD may name a built Linux build whose generated files the fuzz build takes
# instead of running its instrumented generators (scripts/test.sh gives its plain build).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build_dir="${BOOMVALE_FUZZ_BUILD_DIR:-build-fuzz}"
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DBOOMVALE_FUZZ=ON -DBOOMVALE_TESTS=OFF \
  -DBOOMVALE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBOOMVALE_NATIVE_BUILD="${BOOMVALE_NATIVE_BUILD:-}"
targets=()
for src in fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
# The asset tools, when they run during the build, are instrumented too; their exit-time leaks are
# no finding.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build_dir" -j "$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1"
# Absolute paths: a target may change its working folder (the score file is read from there).
out="$(realpath "$build_dir")"
for target in "${targets[@]}"; do
  name="${target%_fuzz}"
  bash scripts/fuzz-run.sh "$out/fuzz/$target" "$name" "$seconds" "$PWD/fuzz/corpus/$name" "$out"
done
echo "fuzz: ${#targets[@]} targets ran ${seconds}s each without a finding"
