#!/usr/bin/env bash
# Sets up, builds and runs every test headless: the unit, GL and end-to-end tests, the Debian
# package (built, checked, installed, played by users made for it and purged: this needs root and
# runs only on CI or with BOOMVALE_PACKAGE_TEST=1), the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, each fuzz target for a minute, the Windows build under Wine, and the
# browser build in headless Chromium.
# Its last line counts the tests: "tests: N passed, 0 failed, M skipped"; the line before says
# what ran, each stage with its wall time (its build included), and the whole run's. The budget of a
# fresh machine's whole run is in docs/performance.md.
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
ran=()  # what ran, stage by stage, each with its wall time
# The wall time since `start` (seconds of the run), as "(Mm SSs)".
took() { local s=$((SECONDS - $1)); printf '(%dm %02ds)' $((s / 60)) $((s % 60)); }
summary="$(mktemp)"
web_build=""  # the browser build's process while it runs in the background
trap '[ -z "$web_build" ] || kill "$web_build" 2>/dev/null; rm -f "$summary" "$summary.web"' EXIT

sanitize=1
[ "${BOOMVALE_SKIP_SANITIZE:-0}" != 1 ] || sanitize=0
# The asset-damage cases run once: in the sanitizer run when there is one, which checks all the
# plain run does and more.
plain_filter=()
[ "$sanitize" = 0 ] || plain_filter=(-LE asset-damage)

start=$SECONDS
bash scripts/build.sh --test
(cd build && ctest --output-on-failure -j "$jobs" "${plain_filter[@]}") | tee "$summary"
tally "$summary"
ran+=("$(counted "$summary") tests $(took $start)")

if [ "${BOOMVALE_SKIP_PACKAGE:-0}" != 1 ]; then
  start=$SECONDS
  bash tests/package/package_test.sh | tee "$summary"
  not_run="$(sed -n 's/^package tests: \([0-9]*\) skipped$/\1/p' "$summary")"
  if [ -n "$not_run" ]; then
    skipped=$((skipped + not_run))
    ran+=("$not_run package checks skipped $(took $start)")
  else
    passed=$((passed + $(counted "$summary")))
    ran+=("$(counted "$summary") package checks $(took $start)")
  fi
fi

if [ "$sanitize" = 1 ]; then
  start=$SECONDS
  # The assets are the plain build's: the instrumented generators would make the same files.
  ASAN_OPTIONS=detect_leaks=0 BOOMVALE_BUILD_DIR=build-asan bash scripts/build.sh --test \
    -DBOOMVALE_SANITIZE=ON -DBOOMVALE_BENCH=OFF -DBOOMVALE_NATIVE_BUILD="$PWD/build"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  (cd build-asan && ctest --output-on-failure -j "$jobs" -LE no-sanitize) | tee "$summary"
  tally "$summary"
  ran+=("$(counted "$summary") under the sanitizers $(took $start)")
fi

# The browser build (its libraries built from source on a fresh machine) takes long, with little
# to do in parallel: it runs beside the fuzzing and the Wine tests, which leave a core idle.
if [ "${BOOMVALE_SKIP_WEB:-0}" != 1 ]; then
  bash scripts/build-web.sh --packages  # now: two package installs at once would clash
  web_start=$SECONDS
  bash scripts/build-web.sh --test >"$summary.web" 2>&1 &
  web_build=$!
fi

if [ "${BOOMVALE_SKIP_FUZZ:-0}" != 1 ]; then
  start=$SECONDS
  fuzz_seconds="${BOOMVALE_FUZZ_SECONDS:-60}"
  BOOMVALE_NATIVE_BUILD="$PWD/build" bash scripts/fuzz.sh "$fuzz_seconds" | tee "$summary"
  targets="$(sed -n 's/^fuzz: \([0-9]*\) targets ran .*/\1/p' "$summary")"
  ran+=("$targets fuzz targets of ${fuzz_seconds}s $(took $start)")
fi

# The Windows build, cross-built and run under Wine; its last lines count what ran.
if [ "${BOOMVALE_SKIP_WINDOWS:-0}" != 1 ]; then
  start=$SECONDS
  bash scripts/test-windows.sh | tee "$summary"
  passed=$((passed + $(sed -n 's/^windows tests passed: //p' "$summary")))
  skipped=$((skipped + $(sed -n 's/^windows tests skipped: //p' "$summary")))
  ran+=("$(sed -n 's/^windows tests ran: //p' "$summary") $(took $start)")
fi

# The browser build, played through its page in headless Chromium; its last line counts the tests.
if [ -n "$web_build" ]; then
  web_built=0
  wait "$web_build" || web_built=$?
  web_build=""
  cat "$summary.web"
  [ "$web_built" = 0 ] || { echo "the browser build failed ($web_built)" >&2; exit 1; }
  bash tests/web/run.sh | tee "$summary"
  web="$(sed -n 's/^web tests passed: //p' "$summary")"
  passed=$((passed + web))
  # Its build ran beside the stages before: its time is from that build's start.
  ran+=("$web in the browser $(took $web_start)")
fi

# Every run above stopped the script on its first failure, so reaching here means none failed.
line="ran: ${ran[0]}"
for stage in "${ran[@]:1}"; do line+=" + $stage"; done
echo "$line; all $(took 0)"
echo "tests: $passed passed, 0 failed, $skipped skipped"
