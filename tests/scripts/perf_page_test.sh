# The performance page marks each figure against its goal and shows no machine path: the committed
# page is the one scripts/perf-page.sh makes from its own outputs, and figures changed one at a
# time turn their verdict, and the script's exit status, as their goals say.
# Usage: perf_page_test.sh SOURCE_DIR
source "$(dirname "$0")/script_test.sh"
source_dir="$1"

# The committed page's outputs, as the benchmarks wrote them.
page="$source_dir/docs/performance.md"
outputs="$scratch/outputs"
mkdir -p "$outputs"
sed -n 3,4p "$page" >"$outputs/machine.txt"
awk -v d="$outputs" '/^## Tick/ { f = "tick.txt" } /^## Start-up/ { f = "startup.txt" }
  /^## Frames/ { f = "frame.txt" } /^## Audio/ { f = "audio.txt" }
  /^## Effect files/ { f = "effects.txt" } /^## The browser/ { f = "web.txt" }
  /^```$/ { inside = !inside; next } inside && f { print > (d "/" f) }' "$page"

code=0
bash "$source_dir/scripts/perf-page.sh" "$outputs" >"$scratch/page.md" || code=$?
diff "$page" "$scratch/page.md" || fail "the committed page is not the one its outputs make"
grep -En '(^|[[:space:](])/(tmp|home|root|work|usr|build)/' "$page" &&
  fail "a machine path in the page"
missed="$(grep -c '| missed |$' "$page" || true)"
[ "$code" -eq $((missed > 0 ? 1 : 0)) ] || fail "exit $code with $missed figures missed"

# verdict FIGURE: the verdict of the row that starts with FIGURE.
verdict() { grep -F "| $1" "$scratch/page.md" | awk -F' \\| ' '{ print $4 }' | tr -d ' |'; }

# file, sed expression, figure, verdict, exit status
cases=(
  "frame.txt|s/lost: [0-9]*/lost: 0/;s/\(1\.15 of/(0.70 of/|a minute of busy play at|met|0"
  "startup.txt|s/median 137.7 ms/median 250.0 ms/|start-up to the first|missed|1"
  "tick.txt|s/mean period: 39.964/mean period: 40.401/|tick period: mean|missed|1"
  "tick.txt|s/ticks made up: 0/ticks made up: 1/|ticks made up|missed|1"
  "frame.txt|s/^title  *0.000  *0.000/title     3.000     1.501/|title frame|missed|1"
  "frame.txt|s/first   32.6 ms/first   40.1 ms/|first play frame|missed|1"
  "audio.txt|s/cpu_share_%=1.14718/cpu_share_%=5.0/|music and effects (%|missed|1"
  "tick.txt|s/148.7 MB/150.0 MB/|peak memory of the running|missed|1"
  "effects.txt|s/cap\) +[0-9.]+ ms/cap)   100.5 ms/|first play of three hostile 64 MiB effects: l|missed|1"
  "audio.txt|s#Running #Running /home/player/build/bench/#|music and effects (%|met|1"
  "web.txt|s/^site: [0-9.]+ MB/site: 16.2 MB/|browser: the site|missed|1"
  "web.txt|s/title picture: [0-9.]+ s/title picture: 2.00 s/|browser: page opened|missed|1"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file expression figure expected expected_code <<<"$c"
  rm -rf "$scratch/case" && cp -r "$outputs" "$scratch/case"
  # The browser's figures all met, unless the case changes them.
  sed -i -E 's/title picture: [0-9.]+ s/title picture: 1.00 s/;s/\(lost: [0-9]+\)/(lost: 0)/
    s/99th percentile ([0-9.]+|NaN) ms$/99th percentile 20.00 ms/
    s/median ([0-9.]+|NaN) ms \(([0-9.]+|NaN) x the quad\)/median 30.00 ms (1.50 x the quad)/
    s/tasks over 50 ms: [0-9]+/tasks over 50 ms: 0/;s/audio underruns: [0-9]+/audio underruns: 0/' \
    "$scratch/case/web.txt"
  sed -i -E "$expression" "$scratch/case/$file"
  code=0
  bash "$source_dir/scripts/perf-page.sh" "$scratch/case" >"$scratch/page.md" || code=$?
  [ "$(verdict "$figure")" = "$expected" ] || fail "$expression: $figure is $(verdict "$figure")"
  if [ "$expected_code" -eq 0 ]; then
    [ "$(grep -c '| missed |$' "$scratch/page.md")" -eq 0 ] && [ "$code" -eq 0 ] ||
      fail "$expression: all met, yet exit $code: $(grep missed "$scratch/page.md")"
  else
    [ "$code" -eq 1 ] || fail "$expression: a figure missed, yet exit $code"
  fi
  grep -q '/home/player' "$scratch/page.md" && fail "$expression: the bench's path is in the page"
done

finish "performance page: each figure met or missed, no machine path"
