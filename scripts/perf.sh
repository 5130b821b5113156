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
  echo "| start-up to the first presented frame | under 300 ms |"
  echo "| title, play and busy frame at 1920 × 1080 | under 10 ms each |"
  echo "| music and effects | under 5 % of one core, no underruns |"
  echo "| peak memory of the running game | under 150 MB |"
  echo
} > "$out.new"
run "Tick (10 s of play frames, with one 250 ms stall half-way)" "$bench/tick_bench" 10
run "Start-up (exec to the first presented frame)" "$bench/startup_bench" 7
run "Frame cost: title, maze world alone, and play frames of a busy level" "$bench/frame_bench" \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
[ -x "$bench/audio_bench" ] && run "Audio" "$bench/audio_bench"
mv "$out.new" "$out"
echo "wrote $out"
