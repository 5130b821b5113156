# A fuzz target's slow input is a finding, reported as a crash is: scripts/fuzz-run.sh ends
# non-zero, says it found a slow input and names the input, kept among the findings.
# Usage: fuzz_slow_input_test.sh SOURCE_DIR
source "$(dirname "$0")/script_test.sh"
source_dir="$1"
runtime="$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a 2>/dev/null || true)"
if [ ! -e "$runtime" ]; then
  [ "${CI:-}" = true ] && { echo "missing under CI=true: clang with libFuzzer"; exit 1; }
  echo "missing: clang with libFuzzer"
  exit 77
fi
clang++ -fsanitize=fuzzer -O1 "$source_dir/tests/scripts/slow_fuzz.cpp" -o "$scratch/slow_fuzz"
mkdir -p "$scratch/stored"
printf 'fast' >"$scratch/stored/fast"
printf 'slow' >"$scratch/stored/slow"

code=0
BOOMVALE_FUZZ_INPUT_SECONDS=2 bash "$source_dir/scripts/fuzz-run.sh" "$scratch/slow_fuzz" slow 30 \
  "$scratch/stored" "$scratch/out" >"$scratch/report" 2>&1 || code=$?
[ "$code" -ne 0 ] || fail "the slow input passed"
last="$(tail -n 1 "$scratch/report")"
reported="slow found a slow input (over 2s) (exit $code); the input: $scratch/out/findings/slow/"
[[ "$last" == "$reported"* ]] || fail "not reported as a slow input: $last"
input="${last##*the input: }"
[ -f "$input" ] && [ "$(cat "$input")" = slow ] ||
  fail "the named input is not the slow one: $input"
[ "$failed" -eq 0 ] || cat "$scratch/report"
finish "fuzz: a slow input is found, reported and kept"
