#!/usr/bin/env bash
# Sets up, builds and starts the game from its game folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build/game
exec ./Boomvale
