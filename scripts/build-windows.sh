#!/usr/bin/env bash
# Cross-builds the Windows game with mingw-w64 on Debian and lays it out in build-windows/game/:
# Boomvale.exe, BoomvaleUninst.exe, tunedeck.dll, the DLLs they need, the assets (made by the native
# tools of the Linux build) and the fallback font; then the installer, build-windows/Boomvale-Setup.exe.
# SDL2, SDL2_mixer, FreeType and libjpeg-turbo come from Debian's own source packages, at the
# versions the Linux build uses, built once into build-windows/deps.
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
sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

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
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Source packages come from the archive the machine already installs from: its deb entries,
# repeated as deb-src.
enable_sources() {
  if grep -qsr '^\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$f" | $sudo tee "/etc/apt/sources.list.d/src-$(basename "$f")" >/dev/null
  done
  if [ -s /etc/apt/sources.list ]; then
    sed -n -e 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list |
      $sudo tee /etc/apt/sources.list.d/src-sources.list >/dev/null
  fi
  $sudo apt-get update -q
}

# "name=version" of the source package that built an installed binary package.
source_of() { dpkg-query -W -f='${source:Package}=${source:Version}' "$1"; }

# Unpacks a source package into $deps/src once; prints its folder.
fetch() {
  local pinned="$1" name="${1%%=*}" version="${1#*=}"
  local upstream="${version#*:}"; upstream="${upstream%-*}"
  local dir="$deps/src/$name-$upstream"
  if [ ! -d "$dir" ]; then
    mkdir -p "$deps/src"
    enable_sources >&2
    (cd "$deps/src" && apt-get source -q "$pinned" >&2)
  fi
  echo "$dir"
}

# Configures, builds and installs one CMake project into the prefix, once per version.
build_dep() {
  local pinned="$1"; shift
  local stamp="$prefix/.built-${pinned//[:=]/_}"
  [ -e "$stamp" ] && return
  local src; src="$(fetch "$pinned")"
  local dir="$deps/build/${pinned%%=*}"
  rm -rf "$dir"
  cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DBOOMVALE_DEPS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER_LAUNCHER= "$@"
  cmake --build "$dir" -j "$jobs"
  cmake --install "$dir"
  touch "$stamp"
}

# All four are linked into the programs: the game folder holds no DLL but our own.
build_dep "$(source_of libsdl2-dev)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build_dep "$(source_of libsdl2-mixer-dev)" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF
build_dep "$(source_of libfreetype-dev)" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_dep "$(source_of libjpeg-dev)" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
  -DWITH_TURBOJPEG=OFF

# The game, its uninstaller and tunedeck.dll, with the assets, in build-windows/game/.
cmake -S . -B "$out" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DBOOMVALE_DEPS_PREFIX="$prefix" \
  -DBOOMVALE_NATIVE_BUILD="$native" -DBOOMVALE_TESTS=$tests -DBOOMVALE_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CROSSCOMPILING_EMULATOR=wine
cmake --build "$out" -j "$jobs"
game="$out/game"
# Liberation Sans answers for Arial where the PC's font folder has none.
cp /usr/share/fonts/truetype/liberation2/LiberationSans-{Regular,Bold}.ttf "$game"/

# The installer.
makensis -V2 -DGAME_DIR="$game" -DOUT_FILE="$out/Boomvale-Setup.exe" installer/Boomvale.nsi
echo "Windows game folder: $game; installer: $out/Boomvale-Setup.exe"
