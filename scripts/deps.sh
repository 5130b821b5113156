#!/usr/bin/env bash
# Installs the Debian packages Boomvale needs to build, play and test.
# Usage: scripts/deps.sh [--test] [MORE_PACKAGES...]
# Idempotent: only missing packages are installed (scripts/apt.sh).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libx11-dev
  libgl-dev libglu1-mesa-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libjpeg-dev
  libfontconfig-dev libfreetype-dev fonts-liberation2
  libfluidsynth-dev timgm6mb-soundfont
  libdecor-0-plugin-1-cairo
)
tests=""
if [ "${1:-}" = "--test" ]; then
  tests=1
  shift
  packages+=(
    libgtest-dev libbenchmark-dev
    xvfb xdotool x11-utils imagemagick
    openbox weston
    clang
    dpkg-dev lintian desktop-file-utils appstream librsvg2-bin
  )
fi
packages+=("$@")

source "$(dirname "$0")/apt.sh"
install_missing "${packages[@]}"
if [ -n "$tests" ]; then
  # The sanitizer and fuzzer runtimes must be those of the clang just installed, whatever its
  # version on this release.
  install_missing "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
fi
