#!/usr/bin/env bash
# Sets up, builds and runs every test headless: the unit, GL and end-to-end tests, the Debian
# package (built, checked, installed, played by users made for it and purged: this needs root, as
# on CI), the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, each fuzz target
# for a minute, and then the Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"

# The number of tests a ctest run counted, from its closing line.
counted() { grep -o 'tests failed out of [0-9]*' "$1" | tail -n 1 | grep -o '[0-9]*$'; }
# Adds a ctest run to the counts: a skipped test (a tool or the game missing) is no pass.
passed=0
skipped=0
tally() {
  local skips
  skips="$(grep -c '\*\*\*Skipped' "$1" || true)"
  passed=$((passed + $(counted "$1") - skips))
  skipped=$((skipped + skips))
}
summary="$(mktemp)"
trap 'rm -f "$summary"' EXIT

bash scripts/build.sh --test
(cd build && ctest --output-on-failure -j "$jobs") | tee "$summary"
tally "$summary"

if [ "${BOOMVALE_SKIP_PACKAGE:-0}" != 1 ]; then
  bash tests/package/package_test.sh | tee "$summary"
  passed=$((passed + $(counted "$summary")))
fi

if [ "${BOOMVALE_SKIP_SANITIZE:-0}" != 1 ]; then
  ASAN_OPTIONS=detect_leaks=0 BOOMVALE_BUILD_DIR=build-asan \
    bash scripts/build.sh --test -DBOOMVALE_SANITIZE=ON -DBOOMVALE_BENCH=OFF
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  (cd build-asan && ctest --output-on-failure -j "$jobs" -LE no-sanitize) | tee "$summary"
  tally "$summary"
fi

if [ "${BOOMVALE_SKIP_FUZZ:-0}" != 1 ]; then
  bash scripts/fuzz.sh "${BOOMVALE_FUZZ_SECONDS:-60}"
fi

# The Windows build, cross-built and run under Wine; its last line counts what ran.
if [ "${BOOMVALE_SKIP_WINDOWS:-0}" != 1 ]; then
  bash scripts/test-windows.sh | tee "$summary"
  passed=$((passed + $(sed -n 's/^windows tests passed: //p' "$summary")))
  skipped=$((skipped + $(sed -n 's/^windows tests skipped: //p' "$summary")))
fi

# Every run above stopped the script on its first failure, so reaching here means none failed.
echo "tests: $passed passed, 0 failed, $skipped skipped"
