#!/usr/bin/env bash
# The Windows stage of the tests: cross-builds the game, its installer and the platform-free unit
# tests (checking that the build leaves /etc/apt as it was), then runs them under Wine: the unit
# tests, the game on a bare Xvfb, install and uninstall in a scratch Wine prefix, and the game in a
# folder and a user profile whose names are outside the ANSI code page. Its last lines count the
# tests that ran and passed: "windows tests ran: WHAT", "windows tests skipped: M" and "windows
# tests passed: N". A Wine script counts by the checks it made when its output has a line
# "windows checks: NAME N" (NAME: the script's name without .sh), as one test otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

apt_listing() { find /etc/apt -type f -exec md5sum {} + | sort -k 2; }
apt_before="$(apt_listing)"
bash scripts/build-windows.sh --test
if [ "$(apt_listing)" != "$apt_before" ]; then
  echo "FAIL: the Windows build changed /etc/apt:" >&2
  diff <(echo "$apt_before") <(apt_listing) >&2 || true
  exit 1
fi
echo "the Windows build left /etc/apt as it was"
passed=1

# The unit tests need no display: a scratch Wine prefix of their own, made once before they start.
summary="$(mktemp)"
prefix="$(mktemp -d)"
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; rm -rf "$prefix" "$summary"' EXIT
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
timeout 300 env -u DISPLAY wineboot -i >/dev/null 2>&1
(cd build-windows && env -u DISPLAY ctest --output-on-failure -j "$(nproc)") | tee "$summary"
skipped="$(grep -c '\*\*\*Skipped' "$summary" || true)"
unit="$(grep -o 'tests failed out of [0-9]*' "$summary" | grep -o '[0-9]*$')"
passed=$((passed + unit - skipped))
ran="1 build check + $unit Windows unit tests under Wine"
WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
unset WINEPREFIX

for test in game_under_wine install_under_wine any_folder_under_wine; do
  bash "tests/windows/$test.sh" build-windows/game build-windows/Boomvale-Setup.exe | tee "$summary"
  checks="$(sed -n "s/^windows checks: $test \([0-9]*\)$/\1/p" "$summary")"
  passed=$((passed + ${checks:-1}))
  ran+=" + $test ${checks:-1}"
done
echo "windows tests ran: $ran"
echo "windows tests skipped: $skipped"
echo "windows tests passed: $passed"
