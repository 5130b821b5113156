#!/usr/bin/env bash
# Builds the browser platform's test pages with Emscripten (each links only the platform files it
# tests, so no SDL is needed) and runs them in headless Chromium through puppeteer-core (the
# browser stage's, tests/web).
# Needs a Linux build for the generated icon and the piece (BOOMVALE_BUILD_DIR, default build/).
# Usage: bash scripts/test-web-platform.sh [output folder]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
native="$root/${BOOMVALE_BUILD_DIR:-build}"
out="${1:-$root/build-web/platform-pages}"
here="$root/tests/web/platform"
export NODE_PATH=/usr/share/nodejs  # emcc's acorn under a newer node

for needed in "$native/generated/platform/program_icon_data.cpp" "$native/generated/file_names.h" \
              "$native/generated/file_names.js" \
              "$native/game/SONAT_A1.MID"; do
  [ -e "$needed" ] || { echo "missing $needed: build the Linux game first" >&2; exit 1; }
done
mkdir -p "$out/dialog" "$out/music" "$out/saved"

# Each page names the platform files it takes, from the folders the browser's build is made of
# (platform/CMakeLists.txt): the shared ones, web/, and posix/ where it reads a file. The file names
# the build gives the code (file_names.h) are the Linux build's.
flags=(-std=c++17 -O1 -Wall -Wextra -Werror -I"$root" -I"$native/generated" -sASYNCIFY
       -sMINIFY_HTML=0)
em++ "${flags[@]}" -o "$out/dialog/index.html" "$here/dialog_page.cpp" "$here/page_stubs.cpp" \
  "$root/platform/dialogs.cpp" "$root/platform/web/dialog_window.cpp" \
  "$root/platform/message_loop.cpp" "$root/platform/held_keys.cpp" "$root/platform/cp1252.cpp" \
  "$root/scores/name_dlg.cpp" "$root/app/about_dlg.cpp" \
  "$native/generated/platform/program_icon_data.cpp"
# The piece is read as the game reads it: regular_read.h over posix/'s open_regular.h.
em++ "${flags[@]}" -I"$here/stub" -I"$root/platform/posix" -DTD_API= -o "$out/music/index.html" \
  "$here/music_page.cpp" "$root/platform/web/midi_out.cpp" "$root/platform/synth/synth_out.cpp" \
  "$root/platform/sequencer_slot.cpp" \
  "$root/tunedeck/player.cpp" "$root/tunedeck/smf_reader.cpp" "$root/tunedeck/tunedeck.cpp" \
  --embed-file "$native/game/SONAT_A1.MID@SONAT_A1.MID"
bash "$root/scripts/web-music.sh" "$out" "$out/music"
em++ "${flags[@]}" -o "$out/saved/index.html" "$here/saved_files_page.cpp" \
  "$root/platform/web/replace_file.cpp" "$root/platform/web/page_save.cpp" \
  "$root/platform/exit_hook.cpp" --pre-js "$native/generated/file_names.js" \
  --pre-js "$root/platform/web/saved_files.js" \
  -sEXPORTED_RUNTIME_METHODS=ccall

[ -d "$root/tests/web/node_modules/puppeteer-core" ] ||
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --silent)
node "$here/pages_test.mjs" "$out"
