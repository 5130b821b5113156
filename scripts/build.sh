#!/usr/bin/env bash
# Installs what is missing, then configures and builds Boomvale into build/ (game folder: build/game).
# Usage: scripts/build.sh [--test] [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
deps_flag=""
if [ "${1:-}" = "--test" ]; then deps_flag="--test"; shift; fi
bash scripts/deps.sh $deps_flag
build_dir="${BOOMVALE_BUILD_DIR:-build}"
tests=OFF; [ -n "$deps_flag" ] && tests=ON
cmake -S . -B "$build_dir" -G Ninja -DBOOMVALE_TESTS=$tests -DBOOMVALE_BENCH=$tests "$@"
cmake --build "$build_dir" -j "$(nproc)"
