#!/usr/bin/env bash
# Measures the game's performance figures and writes them, with their goals, to
# docs/performance.md. Run it on a quiet machine: other load shows up in every figure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh --test
build_dir="$(realpath "${BOOMVALE_BUILD_DIR:-build}")"
out=docs/performance.md
bench="$build_dir/bench"
# The game runs in a copy of its folder, so the score file it writes at exit stays out of build/.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -R "$build_dir/game/." "$work/"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy BOOMVALE_GAME_DIR="$work"

run() {  # title, then the command; its output goes into the report as a block
  local title="$1"; shift
  echo "== $title" >&2
  { echo "## $title"; echo; echo '```'; (cd "$work" && "$@") 2>&1; echo '```'; echo; } >> "$out.new"
}

{
  echo "# Performance figures"
  echo
  echo "Made by \`bash scripts/perf.sh\` on $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs),"
  echo "Mesa's software renderer (llvmpipe) through SDL's offscreen driver, on $(date -u +%Y-%m-%d)."
  echo
  echo "| figure | goal |"
  echo "|---|---|"
  echo "| tick period | 40.0 ms ± 0.4 ms, no drift, no tick made up after a stall |"
  echo "| start-up to the first presented frame | under 250 ms |"
  echo "| title frame at 1920 × 1080 | at most 1.5 × the empty frame |"
  echo "| a minute of busy play at 1920 × 1080 | no tick lost, 99th-percentile frame ≤ 0.8 of the tick |"
  echo "| first play frame after Space | at most one tick |"
  echo "| music and effects | under 5 % of one core, no underruns |"
  echo "| peak memory of the running game | under 150 MB, split into the renderer's and ours |"
  echo "| first play of three hostile 64 MiB effect files | no play over 100 ms, peak < 300 MB |"
  echo
} > "$out.new"
run "Tick and memory (10 s of play frames at 1920 × 1080, with one 250 ms stall half-way)" "$bench/tick_bench" 10
run "Start-up (exec to the first presented frame)" "$bench/startup_bench" 7
run "Frames at 1920 × 1080 against the floors, the first play frame, a minute of busy play" \
  "$bench/frame_bench" 60 30
[ -x "$bench/audio_bench" ] && run "Audio" "$bench/audio_bench"
run "Effect files at their first play" "$bench/effect_load_bench"
mv "$out.new" "$out"
echo "wrote $out"
