#!/usr/bin/env bash
# The Windows stage of the tests: cross-builds the game, its installer and the platform-free unit
# tests, then runs them under Wine: the unit tests, the game on a bare Xvfb, and install and
# uninstall in a scratch Wine prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-windows.sh --test

# The unit tests need no display: a scratch Wine prefix of their own, made once before they start.
prefix="$(mktemp -d)"
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; rm -rf "$prefix"' EXIT
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
timeout 300 env -u DISPLAY wineboot -i >/dev/null 2>&1
(cd build-windows && env -u DISPLAY ctest --output-on-failure -j "$(nproc)")
WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
unset WINEPREFIX
bash tests/windows/game_under_wine.sh build-windows/game
bash tests/windows/install_under_wine.sh build-windows/game build-windows/Boomvale-Setup.exe
