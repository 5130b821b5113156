#!/usr/bin/env bash
# Writes the performance page to standard output from the benchmarks' outputs in FOLDER
# (tick.txt, startup.txt, frame.txt, audio.txt, effects.txt, web.txt) and the line saying where
# they were measured (machine.txt): each figure beside its goal, marked met or missed (or not measured, where no
# bench measures it), then the outputs themselves with the machine's paths taken out. Ends with 1
# when a figure misses its goal.
# Usage: scripts/perf-page.sh FOLDER
set -euo pipefail
dir="$1"

# The first number after PATTERN (an extended regular expression) in FILE.
figure() {
  sed -En "s/.*$2[^0-9-]*(-?[0-9]+(\.[0-9]+)?).*/\1/p" "$dir/$1" | head -n 1
}
# The largest number after PATTERN anywhere in FILE.
largest() {
  grep -Eo "$2 *-?[0-9]+(\.[0-9]+)?" "$dir/$1" | grep -Eo -- '-?[0-9.]+$' | sort -g | tail -n 1
}

missed=0
rows=()
# row FIGURE GOAL MEASURED CONDITION: CONDITION is an awk expression of x, the measured number.
row() {
  local verdict="missed"
  if [ -z "$3" ]; then
    verdict="not measured"
  elif awk -v x="$3" "BEGIN { exit !($4) }"; then
    verdict="met"
  fi
  [ "$verdict" != missed ] || missed=1
  rows+=("| $1 | $2 | ${3:-–} | $verdict |")
}
# What no bench measures yet is said so; it fails nothing.
unmeasured() { rows+=("| $1 | $2 | – | not measured |"); }

tick=40
row "tick period: mean" "40.0 ms ± 0.4 ms" "$(figure tick.txt 'mean period:')" \
  "x >= 39.6 && x <= 40.4"
row "tick period: drift over 5 s" "none (within ± 0.4 ms)" \
  "$(figure tick.txt 'drift over the first half:')" "x >= -0.4 && x <= 0.4"
row "ticks made up after a 250 ms stall" "none" "$(figure tick.txt 'ticks made up:')" "x == 0"
row "start-up to the first presented frame (ms, median)" "under 250 ms" \
  "$(figure startup.txt 'start-up to first frame: median')" "x < 250"
row "title frame at 1920 × 1080 (× the empty frame)" "at most 1.5" \
  "$(sed -En 's/^title +[0-9.]+ +([0-9.]+).*/\1/p' "$dir/frame.txt")" "x <= 1.5"
row "a minute of busy play at 1920 × 1080: ticks lost" "none" \
  "$(figure frame.txt 'ticks lost:')" "x == 0"
row "a minute of busy play: 99th-percentile frame (× the tick)" "at most 0.8" \
  "$(sed -En 's/.*99th percentile [0-9.]+ ms \(([0-9.]+) of the tick\).*/\1/p' "$dir/frame.txt")" \
  "x <= 0.8"
row "first play frame after Space (ms, the slowest)" "at most one tick ($tick ms)" \
  "$(largest frame.txt 'first')" "x <= $tick"
row "music and effects (% of one core)" "under 5 %" \
  "$(sed -En 's/^BM_MusicAndEffects.*cpu_share_%=([0-9.]+).*/\1/p' "$dir/audio.txt")" "x < 5"
unmeasured "music and effects: underruns" "none"
row "peak memory of the running game (MB)" "under 150 MB" \
  "$(figure tick.txt 'peak memory of the running game:')" "x < 150"
# Figure N of the hostile set's line: "... (over the cap) LONGEST ms CPU ms BEFORE MB PEAK MB",
# 1 the longest play, 2 the peak.
hostile() {
  sed -En "s/.*over the cap\) +([0-9.]+) ms +[0-9.]+ ms +[0-9.]+ MB +([0-9.]+) MB.*/\\$1/p" \
    "$dir/effects.txt"
}
row "first play of three hostile 64 MiB effects: longest (ms)" "at most 100 ms" "$(hostile 1)" \
  "x <= 100"
row "first play of three hostile 64 MiB effects: peak memory (MB)" "under 300 MB" "$(hostile 2)" \
  "x < 300"
if grep -q "the renderer's libraries" "$dir/tick.txt"; then
  rows+=("| peak memory: the renderer's and ours | split | split | met |")
else
  rows+=("| peak memory: the renderer's and ours | split | – | missed |")
  missed=1
fi

row "browser: page opened to the title picture (s, first visit, local server)" "under 2 s" \
  "$(figure web.txt 'page opened to the title picture:')" "x < 2"
row "browser: the site (MB)" "under 16 MB" "$(figure web.txt 'site:')" "x < 16"
# The first number after PATTERN in the browser's busy play at SIZE ("1024 x 768").
busy() {
  sed -n "/^busy play at $1 /,/audio underruns/p" "$dir/web.txt" |
    sed -En "s/.*$2[^0-9-]*(-?[0-9]+(\.[0-9]+)?).*/\1/p" | head -n 1
}
row "browser: busy play at 1024 × 768: frame (median, × the full-screen quad)" "at most 2" \
  "$(busy "1024 x 768" 'ms \(')" "x <= 2"
for size in "1024 x 768" "1920 x 1080"; do
  shown="${size/x/×}"
  row "browser: busy play at $shown: ticks lost" "none" "$(busy "$size" 'lost:')" "x == 0"
  row "browser: busy play at $shown: 99th-percentile frame (ms)" \
    "at most 0.8 of the tick (32 ms)" "$(busy "$size" '99th percentile')" "x <= 32"
  row "browser: busy play at $shown: tasks over 50 ms" "none" \
    "$(busy "$size" 'tasks over 50 ms:')" "x == 0"
  row "browser: busy play at $shown: audio underruns" "none" \
    "$(busy "$size" 'audio underruns:')" "x == 0"
done

# A bench output, with every absolute path cut to its last part.
output() {
  echo "## $1"
  echo
  echo '```'
  sed -E 's#(^|[[:space:]("=])/[^[:space:]]*/#\1#g' "$dir/$2"
  echo '```'
  echo
}

echo "# Performance figures"
echo
cat "$dir/machine.txt"
echo
echo "| figure | goal | measured | verdict |"
echo "|---|---|---|---|"
printf '%s\n' "${rows[@]}"
echo
output "Tick and memory (10 s of play frames at 1920 × 1080, with one 250 ms stall half-way)" \
  tick.txt
output "Start-up (exec to the first presented frame)" startup.txt
output "Frames at 1920 × 1080 against the floors, the first play frame, a minute of busy play" \
  frame.txt
output "Audio" audio.txt
output "Effect files at their first play" effects.txt
output "The browser build in headless Chromium (SwiftShader): the site, the page opened, the \
floors and busy play at 1024 × 768 and 1920 × 1080" web.txt
exit "$missed"
