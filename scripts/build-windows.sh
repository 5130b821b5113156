#!/usr/bin/env bash
# Cross-builds the Windows game with mingw-w64 on Debian and lays it out in build-windows/game/:
# Boomvale.exe, BoomvaleUninst.exe, tunedeck.dll, the assets (made by the native tools of the Linux
# build), the fallback font and Licences.txt; then the installer, build-windows/Boomvale-Setup.exe.
# SDL2, SDL2_mixer, FreeType and libjpeg-turbo come from Debian's own source packages, at the
# versions the Linux build uses, fetched without root through build-windows/apt and built once into
# build-windows/deps.
# Usage: scripts/build-windows.sh [--test]   (--test also builds the unit tests for Windows)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
out="$root/build-windows"
deps="$out/deps"
prefix="$deps/prefix"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
tests=OFF; [ "${1:-}" = "--test" ] && tests=ON
jobs="$(nproc)"

# The Linux build's native tools make the assets both systems share; a configured Linux build is
# kept as it is (the test suite's has its tests on), only its assets are brought up to date.
native="$root/${BOOMVALE_BUILD_DIR:-build}"
if [ -f "$native/CMakeCache.txt" ]; then
  cmake --build "$native" -j "$jobs" --target boomvale_assets
else
  BOOMVALE_BUILD_DIR="$native" bash scripts/build.sh
fi

packages=(mingw-w64 nsis dpkg-dev cmake ninja-build fonts-liberation2)
[ "$tests" = ON ] && packages+=(libgtest-dev wine64 wine xvfb xdotool imagemagick x11-utils)
source scripts/apt.sh
install_missing "${packages[@]}"

# All four are linked into the programs: the game folder holds no DLL but our own.
dep_cmake=(cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DBOOMVALE_DEPS_PREFIX="$prefix")
source scripts/lib/source-deps.sh
build_deps

# The game, its uninstaller and tunedeck.dll, with the assets, in build-windows/game/.
cmake -S . -B "$out" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DBOOMVALE_DEPS_PREFIX="$prefix" \
  -DBOOMVALE_NATIVE_BUILD="$native" -DBOOMVALE_TESTS=$tests -DBOOMVALE_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CROSSCOMPILING_EMULATOR=wine
cmake --build "$out" -j "$jobs"
game="$out/game"

# The licences of everything linked into the programs and of the fonts beside them, in one text
# file with Windows line ends.
{
  echo "Boomvale for Windows links in the libraries below and ships the Liberation Sans fonts."
  echo "Their licences follow, each as its authors wrote it."
  while IFS='|' read -r part file; do
    printf '\n==== %s ====\n\n' "$part"
    cat "$file"
  done <<EOF2
SDL2|$(fetch "$sdl")/LICENSE.txt
SDL2_mixer|$(fetch "$mixer")/LICENSE.txt
FreeType (under the FreeType License)|$(fetch "$freetype")/docs/FTL.TXT
libjpeg-turbo|$(fetch "$jpeg")/LICENSE.md
mingw-w64 runtime and winpthreads|/usr/share/doc/mingw-w64-x86-64-dev/copyright
GCC runtime libraries (libgcc, libstdc++)|/usr/share/doc/gcc-mingw-w64-base/copyright
Liberation Sans fonts|/usr/share/doc/fonts-liberation2/copyright
EOF2
} | sed -e 's/\r*$/\r/' >"$game/Licences.txt"

# The installer, with the game's icon.
makensis -V2 -DGAME_DIR="$game" -DBUILD_NSH="$out/boomvale.nsh" \
  -DICON_FILE="$native/generated/boomvale.ico" \
  -DOUT_FILE="$out/Boomvale-Setup.exe" installer/Boomvale.nsi
echo "Windows game folder: $game; installer: $out/Boomvale-Setup.exe"
