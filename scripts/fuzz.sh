#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of seconds (default
# 60) on top of its stored corpus in fuzz/corpus/<name>/. New inputs go to a scratch corpus, so the
# stored one stays as committed. On the first finding it prints the target's whole report, names
# the input that caused it (kept under <build>/findings/<name>/) and exits non-zero.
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
# Absolute paths: a target may change its working folder (the score file is read from there).
out="$(realpath "$build_dir")"
for target in "${targets[@]}"; do
  name="${target%_fuzz}"
  scratch="$out/corpus/$name"
  findings="$out/findings/$name/"
  log="$out/$name.log"
  mkdir -p "$scratch" "$findings"
  echo "== $target: ${seconds}s"
  status=0
  "$build_dir/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 \
    -artifact_prefix="$findings" "$scratch" "$PWD/fuzz/corpus/$name" > "$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    # The whole report: the stack trace comes before the statistics.
    cat "$log"
    input="$(sed -n 's/.*Test unit written to //p' "$log" | tail -n 1)"
    echo "$target found a problem (exit $status); the input: ${input:-none was written}"
    exit "$status"
  fi
  tail -n 5 "$log"
done
echo "fuzz: ${#targets[@]} targets ran ${seconds}s each without a finding"
