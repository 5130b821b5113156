#!/usr/bin/env bash
# Runs one libFuzzer program for the given number of seconds on top of its stored corpus; new
# inputs go to a scratch corpus, so the stored one stays as committed. An input that makes the
# program fail, or that runs for more than BOOMVALE_FUZZ_INPUT_SECONDS (default 10) on its own,
# is a finding: the program's whole report is printed, the input that caused it named (kept under
# OUT/findings/NAME/) and the exit status is non-zero.
# Usage: scripts/fuzz-run.sh PROGRAM NAME SECONDS STORED_CORPUS OUT
set -euo pipefail
program="$1" name="$2" seconds="$3" stored="$4" out="$5"
input_seconds="${BOOMVALE_FUZZ_INPUT_SECONDS:-10}"
scratch="$out/corpus/$name"
findings="$out/findings/$name/"
log="$out/$name.log"
mkdir -p "$scratch" "$findings"
echo "== $name: ${seconds}s, at most ${input_seconds}s an input"
status=0
"$program" -max_total_time="$seconds" -timeout="$input_seconds" -print_final_stats=1 \
  -rss_limit_mb=2048 -artifact_prefix="$findings" "$scratch" "$stored" >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  # The whole report: the stack trace comes before the statistics.
  cat "$log"
  input="$(sed -n 's/.*Test unit written to //p' "$log" | tail -n 1)"
  what="a problem"
  grep -q 'ERROR: libFuzzer: timeout' "$log" && what="a slow input (over ${input_seconds}s)"
  echo "$name found $what (exit $status); the input: ${input:-none was written}"
  exit "$status"
fi
tail -n 5 "$log"
