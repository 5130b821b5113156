#!/usr/bin/env bash
# Measures the game's performance figures, the desktop's and the browser's, and writes them to
# docs/performance.md, each beside its goal and marked met or missed (scripts/perf-page.sh). Ends
# with 1 when a figure misses its goal.
# Run it on a quiet machine: other load shows up in every figure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh --test
build_dir="$(realpath "${BOOMVALE_BUILD_DIR:-build}")"
out=docs/performance.md
bench="$build_dir/bench"
# The game runs in a copy of its folder, so the score file it writes at exit stays out of build/.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
work="$scratch/game"
outputs="$scratch/outputs"
mkdir -p "$work" "$outputs"
cp -R "$build_dir/game/." "$work/"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy BOOMVALE_GAME_DIR="$work"

run() {  # output file, then the command
  local file="$1"; shift
  echo "== $file" >&2
  (cd "$work" && "$@") >"$outputs/$file" 2>&1
}

{
  echo "Made by \`bash scripts/perf.sh\` on $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs),"
  echo "Mesa's software renderer (llvmpipe) through SDL's offscreen driver, on $(date -u +%Y-%m-%d)."
} >"$outputs/machine.txt"
run tick.txt "$bench/tick_bench" 10
run startup.txt "$bench/startup_bench" 7
run frame.txt "$bench/frame_bench" 60 30
run audio.txt "$bench/audio_bench"
run effects.txt "$bench/effect_load_bench"

# The browser build: what the site weighs, part by part, and the page in headless Chromium.
bash scripts/build-web.sh
site="$PWD/build-web/site"
megabytes() { du -cb "$@" | tail -n 1 | awk '{ printf "%.1f MB", $1 / 1e6 }'; }
{
  echo "site: $(megabytes "$site") in all"
  echo "  program (Boomvale.js, Boomvale.wasm): $(megabytes "$site"/Boomvale.{js,wasm})"
  echo "  music (FluidSynth, js-synthesizer, the SoundFont): $(megabytes "$site"/libfluidsynth.js \
    "$site"/js-synthesizer.js "$site"/TimGM6mb.sf2)"
  echo "  page, assets, fonts and licences: $(megabytes "$site"/index.html "$site"/*.{bmp,jpg,wav} \
    "$site"/*.MID "$site"/*.ttf "$site"/Boomvale.png "$site"/licences)"
  echo "  phones and installing (touch controls, manifest, app icons, service worker):" \
    "$(megabytes "$site"/touch.{js,css} "$site"/offline.js "$site"/manifest.webmanifest \
       "$site"/icon-*.png "$site"/service_worker.js)"
} >"$outputs/web.txt"
[ -d tests/web/node_modules/puppeteer-core ] ||
  (cd tests/web && npm ci --no-audit --no-fund --silent)
node bench/web_bench.mjs "$site" "$scratch" >>"$outputs/web.txt" 2>&1
status=0
bash scripts/perf-page.sh "$outputs" >"$out.new" || status=$?
mv "$out.new" "$out"
echo "wrote $out"
[ "$status" -eq 0 ] || echo "perf: a figure misses its goal; see $out" >&2
exit "$status"
