#!/usr/bin/env bash
# The Windows stage of the tests: cross-builds the game, its installer and the platform-free unit
# tests (checking that the build leaves /etc/apt as it was), then runs them under Wine, each in a
# copy of one scratch Wine prefix: the unit tests, the game on a bare Xvfb, install and uninstall,
# and the game in a folder and a user profile whose names are outside the ANSI code page. Its last
# lines count the tests that ran and passed: "windows tests ran: WHAT", "windows tests skipped: M"
# and "windows tests passed: N". A Wine script counts by the checks it made, from its output's line
# "windows checks: NAME N" (NAME: the script's name without .sh); a script that ends without that
# line stopped short of its last check, and fails the stage.
set -euo pipefail
cd "$(dirname "$0")/.."

# What /etc/apt holds: each file's size, times and inode, which any user may read (a file only
# root may read is listed all the same). A folder that cannot be read fails the stage loudly.
apt_listing() {
  find /etc/apt -printf '%p %y %s %T@ %C@ %i\n' | sort ||
    { echo "FAIL: cannot list /etc/apt, whose state the Windows build must leave as it was" >&2;
      return 1; }
}
apt_before="$(apt_listing)"
bash scripts/build-windows.sh --test
apt_after="$(apt_listing)"
if [ "$apt_after" != "$apt_before" ]; then
  echo "FAIL: the Windows build changed /etc/apt:" >&2
  diff <(echo "$apt_before") <(echo "$apt_after") >&2 || true
  exit 1
fi
echo "the Windows build left /etc/apt as it was"
passed=1

# One Wine prefix is booted, once: each test runs in a copy of it. The unit tests need no display.
source tests/windows/wine_prefix.sh
summary="$(mktemp)"
wine_scratch="$(mktemp -d)"
trap 'WINEPREFIX="$wine_scratch/units" wineserver -k 2>/dev/null || true
      rm -rf "$wine_scratch" "$summary"' EXIT
boot_wine_prefix "$wine_scratch/booted" "$wine_scratch/home" "$wine_scratch/wineboot.log" ||
  { echo "FAIL: wineboot: $(tail -5 "$wine_scratch/wineboot.log")" >&2; exit 1; }
export BOOMVALE_WINE_PREFIX="$wine_scratch/booted"
make_wine_prefix "$wine_scratch/units" "$wine_scratch/home" "$wine_scratch/copy.log" ||
  { echo "FAIL: copying the Wine prefix: $(cat "$wine_scratch/copy.log")" >&2; exit 1; }
export WINEPREFIX="$wine_scratch/units"
(cd build-windows && env -u DISPLAY ctest --output-on-failure -j "$(nproc)") | tee "$summary"
skipped="$(grep -c '\*\*\*Skipped' "$summary" || true)"
unit="$(grep -o 'tests failed out of [0-9]*' "$summary" | grep -o '[0-9]*$')"
passed=$((passed + unit - skipped))
ran="1 build check + $unit Windows unit tests under Wine"
wineserver -k 2>/dev/null || true
unset WINEPREFIX

for test in game_under_wine install_under_wine any_folder_under_wine; do
  bash "tests/windows/$test.sh" build-windows/game build-windows/Boomvale-Setup.exe | tee "$summary"
  checks="$(sed -n "s/^windows checks: $test \([0-9]*\)$/\1/p" "$summary")"
  [ -n "$checks" ] || { echo "FAIL: $test.sh ended without counting its checks" >&2; exit 1; }
  passed=$((passed + checks))
  ran+=" + $test $checks"
done
echo "windows tests ran: $ran"
echo "windows tests skipped: $skipped"
echo "windows tests passed: $passed"
