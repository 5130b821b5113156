#!/usr/bin/env bash
# Puts the browser build's music into the site folder: FluidSynth's browser build and its
# JavaScript front from the npm package js-synthesizer (installed as platform/web/package-lock.json
# pins it, into the web build's folder, never into the source tree), Debian's TimGM6mb SoundFont,
# and their licences. Usage: bash scripts/web-music.sh <web build folder> <site folder>
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
site="$2"
soundfont=/usr/share/sounds/sf2/TimGM6mb.sf2

modules="$build/npm-site"
mkdir -p "$modules" "$site/licences"
if ! cmp -s "$root/platform/web/package-lock.json" "$modules/package-lock.json" ||
   [ ! -d "$modules/node_modules/js-synthesizer" ]; then
  cp "$root/platform/web/package.json" "$root/platform/web/package-lock.json" "$modules/"
  (cd "$modules" && npm ci --no-audit --no-fund --loglevel=error)
fi

package="$modules/node_modules/js-synthesizer"
# FluidSynth's build: the newest plain one (libfluidsynth-<version>.js, no SoundFont 3 reader) that
# the pinned js-synthesizer release carries, the one its own documentation names; so the lock file
# alone says which.
fluidsynth="$(find "$package/externals" -maxdepth 1 -regextype posix-extended \
                -regex '.*/libfluidsynth-[0-9.]+\.js' | sort -V | tail -n 1)"
[ -n "$fluidsynth" ] || { echo "js-synthesizer carries no FluidSynth build" >&2; exit 1; }
cp "$fluidsynth" "$site/libfluidsynth.js"
cp "$package/dist/js-synthesizer.min.js" "$site/js-synthesizer.js"
cp "$soundfont" "$site/TimGM6mb.sf2"
cp "$package/LICENSE" "$site/licences/js-synthesizer.txt"
cp "$package/externals/LICENSE.fluidsynth.txt" "$site/licences/fluidsynth.txt"
cp /usr/share/doc/timgm6mb-soundfont/copyright "$site/licences/TimGM6mb.txt"
