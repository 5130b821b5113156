# The Wine tests count each check as it is made (one made inside $(...) too, and every turn of a
# loop) and end with the line scripts/test-windows.sh reads, "windows checks: NAME N"; a check that
# fails ends the test with its message. Each Wine script test-windows.sh runs ends with that line.
# A stand-in Wine test makes the checks, with no display and no Wine.
# Usage: wine_checks_test.sh SOURCE_DIR
source "$(dirname "$0")/script_test.sh"
source_dir="$1"
windows="$source_dir/tests/windows"

# Its ending stops the Wine server of a prefix of its own, none.
cat >"$scratch/stand_in.sh" <<EOF
set -euo pipefail
export WINEPREFIX="$scratch/no-prefix"
source "$windows/wine_desktop.sh"
check true || fail "true failed"
found="\$(check echo made)" || fail "echo failed"
echo "\$found"
for n in 1 2 3; do check [ "\$n" -gt 0 ] || fail "\$n is not above 0"; done
if [ "\${FAILING:-}" = 1 ]; then check false || fail "the failing check"; fi
report_checks
EOF
out="$(bash "$scratch/stand_in.sh" 2>&1)" || fail "the stand-in ended with $?: $out"
[ "$out" = $'made\nwindows checks: stand_in 5' ] || fail "a passing run printed: $out"

code=0
out="$(FAILING=1 bash "$scratch/stand_in.sh" 2>&1)" || code=$?
[ "$code" = 1 ] && [ "$out" = $'made\nFAIL: the failing check' ] ||
  fail "a failing check ended with $code and printed: $out"

# The scripts scripts/test-windows.sh runs under Wine end with the count.
scripts="$(sed -n 's/^for test in \(.*\); do$/\1/p' "$source_dir/scripts/test-windows.sh")"
[ -n "$scripts" ] || fail "no list of Wine scripts in scripts/test-windows.sh"
for test in $scripts; do
  [ "$(tail -n 1 "$windows/$test.sh")" = report_checks ] ||
    fail "$test.sh does not end with its count"
done

finish "Wine tests: each check counted as it is made, in a line test-windows.sh reads"
