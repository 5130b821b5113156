#!/usr/bin/env bash
# Builds the browser game with Debian's Emscripten and lays out the site in build-web/site/:
# index.html, the program (Boomvale.js and Boomvale.wasm) and the assets (made by the native tools
# of the Linux build). Any static web server serving that folder serves the game.
# SDL2, SDL2_mixer, FreeType and libjpeg-turbo come from Debian's own source packages, at the
# versions the Linux build uses, fetched without root through build-web/apt and built once into
# build-web/deps; Emscripten's own ports of them would be downloaded, so none is used.
# Usage: scripts/build-web.sh [--test | --packages]
#   --test also builds the tests that run in the browser; --packages only installs what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
out="$root/build-web"
deps="$out/deps"
prefix="$deps/prefix"
tests=OFF; [ "${1:-}" = "--test" ] && tests=ON
jobs="$(nproc)"

# The Emscripten toolchain, the tools the libraries build with, the font standing in for Arial,
# the synthesizer's installer and SoundFont for the music (scripts/web-music.sh), and GoogleTest's
# source for the tests that run in the browser.
# A newer node than Debian's brings its own npm, which Debian's npm package conflicts with.
source scripts/apt.sh
packages=(emscripten dpkg-dev cmake ninja-build fonts-liberation2 timgm6mb-soundfont googletest)
command -v npm >/dev/null || packages+=(npm)
install_missing "${packages[@]}"
[ "${1:-}" = "--packages" ] && exit 0

# The Linux build's native tools make the assets; a configured Linux build is kept as it is, only
# its assets are brought up to date.
native="$root/${BOOMVALE_BUILD_DIR:-build}"
if [ -f "$native/CMakeCache.txt" ]; then
  cmake --build "$native" -j "$jobs" --target boomvale_assets
else
  BOOMVALE_BUILD_DIR="$native" bash scripts/build.sh
fi

# Debian's emcc finds its JavaScript parser among Debian's node modules only when told where they
# are, whichever node comes first on PATH.
export NODE_PATH=/usr/share/nodejs
# CMake's checks run their test programs under node: the plain program, without the options the
# toolchain file would give it, which newer node refuses.
node="$(command -v node)"
# Emscripten's own SDL 1.2 headers stay off the include path: the libraries build on our SDL2.
# CMake reads a type's size out of the test program, which Emscripten puts in a .wasm file beside
# the one CMake reads: the sizes libjpeg-turbo asks for are given (WebAssembly's 32-bit ones).
dep_cmake=(emcmake cmake -DCMAKE_CROSSCOMPILING_EMULATOR="$node" -DCMAKE_FIND_ROOT_PATH="$prefix"
           -DCMAKE_C_FLAGS=-sUSE_SDL=0 -DCMAKE_CXX_FLAGS=-sUSE_SDL=0
           -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4)
source scripts/lib/source-deps.sh
build_deps
# The browser's tests run on GoogleTest built from the source Debian's googletest package installs.
if [ "$tests" = ON ]; then
  build_tree googletest "$(source_of googletest)" /usr/src/googletest -DBUILD_GMOCK=OFF \
    -Dgtest_disable_pthreads=ON
fi

# The game and the site, in build-web/site/.
emcmake cmake -S . -B "$out" -G Ninja -DBOOMVALE_DEPS_PREFIX="$prefix" \
  -DBOOMVALE_NATIVE_BUILD="$native" -DBOOMVALE_TESTS=$tests -DBOOMVALE_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CROSSCOMPILING_EMULATOR="$node"
cmake --build "$out" -j "$jobs"
echo "Browser game: $out/site (serve it with: python3 -m http.server -d $out/site)"
