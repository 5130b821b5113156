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

# Source packages come from the archives the machine already installs from: its deb entries,
# repeated as deb-src in a private apt configuration under build-windows/apt, with its own lists
# and cache. Fetching needs no root and leaves the machine's own apt configuration as it is.
aptdir="$out/apt"
apt_private() {
  apt-get -q -o Dir::Etc::sourcelist=/dev/null \
    -o Dir::Etc::sourceparts="$aptdir/sources.list.d" -o Dir::State::Lists="$aptdir/lists" \
    -o Dir::Cache="$aptdir/cache" -o APT::Sandbox::User="$(id -un)" "$@"
}
private_sources() {
  local list parts f
  eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
  rm -rf "$aptdir"
  mkdir -p "$aptdir/sources.list.d" "$aptdir/lists/partial" "$aptdir/cache/archives/partial"
  touch "$aptdir/updated-$$"
  # One-line entries ("deb [options] uri suite components") from sources.list and *.list; deb822
  # stanzas from *.sources, those that list "deb" among their Types, as deb-src only.
  for f in "$list" "${parts%/}"/*.list "${parts%/}"/*.sources; do
    [ -f "$f" ] || continue
    case "$f" in
      *.sources) awk 'BEGIN { RS = ""; ORS = "\n\n" }
                      /(^|\n)Types:([^\n]*[ \t])?deb([ \t][^\n]*)?(\n|$)/ {
                        sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f" ;;
      *) sed -n -e 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" ;;
    esac >"$aptdir/sources.list.d/$(basename "$f")"
  done
  apt_private update
}

# "name=version" of the source package that built an installed binary package.
source_of() { dpkg-query -W -f='${source:Package}=${source:Version}' "$1"; }
# The same for the package that installed a file: libjpeg-dev itself is an empty package built
# from another source on some systems (Ubuntu's libjpeg8-empty), its header is not.
source_of_file() { source_of "$(dpkg-query -S "$1" | head -n 1 | cut -d: -f1)"; }

# Unpacks a source package into $deps/src once; prints its folder.
fetch() {
  local pinned="$1" name="${1%%=*}" version="${1#*=}"
  local upstream="${version#*:}"; upstream="${upstream%-*}"
  local dir="$deps/src/$name-$upstream"
  if [ ! -d "$dir" ]; then
    mkdir -p "$deps/src"
    # Once per run, so that a version the archives served yesterday is still found.
    [ -e "$aptdir/updated-$$" ] || private_sources >&2
    if ! (cd "$deps/src" && apt_private source "$pinned" >&2); then
      echo "build-windows: cannot fetch the source package $name at version $version, the one the" \
        "installed Linux package was built from: the machine's archives no longer serve it." \
        "Upgrade the Linux packages (apt-get update && apt-get upgrade) and build again." >&2
      exit 1
    fi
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
sdl="$(source_of libsdl2-dev)"
mixer="$(source_of libsdl2-mixer-dev)"
freetype="$(source_of libfreetype-dev)"
jpeg="$(source_of_file /usr/include/jpeglib.h)"
build_dep "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build_dep "$mixer" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF
build_dep "$freetype" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_dep "$jpeg" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF

# The game, its uninstaller and tunedeck.dll, with the assets, in build-windows/game/.
cmake -S . -B "$out" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DBOOMVALE_DEPS_PREFIX="$prefix" \
  -DBOOMVALE_NATIVE_BUILD="$native" -DBOOMVALE_TESTS=$tests -DBOOMVALE_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CROSSCOMPILING_EMULATOR=wine
cmake --build "$out" -j "$jobs"
game="$out/game"
# Liberation Sans answers for Arial where the PC's font folder has none.
cp /usr/share/fonts/truetype/liberation2/LiberationSans-{Regular,Bold}.ttf "$game"/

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
