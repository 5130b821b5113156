# scripts/test.sh closes with the plain count CI reads and, above it, says what ran: the plain
# run, the package checks (skipped here, as on a developer's machine), the sanitizer run, the
# fuzzing, the Windows unit tests, each Wine script by the checks it reports, and the browser's
# tests; a Wine script that reports no count fails the Windows stage. Every stage is a stand-in printing what the
# real one prints; test.sh and test-windows.sh are the real ones.
# Usage: test_summary_test.sh SOURCE_DIR
source "$(dirname "$0")/script_test.sh"
source_dir="$1"
repo="$scratch/repo"
mkdir -p "$repo/scripts" "$repo/tests/package" "$repo/tests/windows" "$repo/tests/web" \
  "$scratch/bin"
cp "$source_dir/scripts/test.sh" "$source_dir/scripts/test-windows.sh" "$repo/scripts/"
stub() { printf '#!/usr/bin/env bash\n%s\n' "$2" >"$1"; chmod +x "$1"; }
stub "$repo/scripts/build.sh" 'mkdir -p "${BOOMVALE_BUILD_DIR:-build}"'
stub "$repo/scripts/build-windows.sh" 'mkdir -p build-windows'
stub "$repo/scripts/build-web.sh" 'mkdir -p build-web'
# The package test as it reports itself when not asked to run.
stub "$repo/tests/package/package_test.sh" \
  'echo "package tests: not run"; echo "package tests: 12 skipped"'
stub "$repo/scripts/fuzz.sh" 'echo "fuzz: 6 targets ran ${1}s each without a finding"'
stub "$repo/tests/windows/game_under_wine.sh" 'echo "windows checks: game_under_wine 7"'
stub "$repo/tests/windows/install_under_wine.sh" \
  'echo "installer and uninstallers under Wine"; echo "windows checks: install_under_wine 60"'
stub "$repo/tests/windows/any_folder_under_wine.sh" \
  'echo "game under Wine in any folder"; echo "windows checks: any_folder_under_wine 9"'
# ctest: 423 tests with 2 skipped in build/, 392 with 1 skipped in build-asan/, 10 under Wine.
stub "$scratch/bin/ctest" "echo \"\$(basename \"\$PWD\") \$*\" >>'$scratch/ctest-calls'
case \"\$(basename \"\$PWD\")\" in
  build) printf '%s\n' '***Skipped' '***Skipped' '0 tests failed out of 423' ;;
  build-asan) printf '%s\n' '***Skipped' '0 tests failed out of 392' ;;
  *) echo '100% tests passed, 0 tests failed out of 10' ;;
esac"
stub "$repo/tests/web/run.sh" 'echo "PASS page"; echo "web tests passed: 7"'
stub "$repo/tests/windows/wine_prefix.sh" 'boot_wine_prefix() { :; }; make_wine_prefix() { :; }'
for tool in wineboot wineserver; do stub "$scratch/bin/$tool" 'exit 0'; done

(cd "$repo" && PATH="$scratch/bin:$PATH" bash scripts/test.sh) \
  >"$scratch/out" 2>&1 || fail "test.sh ended with $?: $(tail "$scratch/out")"
# Each stage and the whole run with its wall time, (T) here.
ran="ran: 423 tests (T) + 12 package checks skipped (T) + 392 under the sanitizers (T)"
ran+=" + 6 fuzz targets of 60s (T) + 1 build check + 10 Windows unit tests under Wine"
ran+=" + game_under_wine 7 + install_under_wine 60 + any_folder_under_wine 9 (T)"
ran+=" + 7 in the browser (T); all (T)"
expected="$ran
tests: 906 passed, 0 failed, 15 skipped"
closing="$(tail -n 2 "$scratch/out" | sed -E 's/\([0-9]+m [0-5][0-9]s\)/(T)/g')"
[ "$closing" = "$expected" ] || fail "closing lines: $(tail -n 2 "$scratch/out")"
# The asset-damage cases run once, in the sanitizer run.
grep -qx 'build --output-on-failure -j [0-9]* -LE asset-damage' "$scratch/ctest-calls" &&
  grep -qx 'build-asan --output-on-failure -j [0-9]* -LE no-sanitize' "$scratch/ctest-calls" ||
  fail "ctest runs: $(cat "$scratch/ctest-calls")"

# A Wine script that ends without its count stopped short: the stage fails, naming it.
stub "$repo/tests/windows/any_folder_under_wine.sh" 'echo "game under Wine in any folder"'
(cd "$repo" && PATH="$scratch/bin:$PATH" bash scripts/test-windows.sh) >"$scratch/short" 2>&1 &&
  fail "test-windows.sh passed a Wine script that counted no checks: $(tail "$scratch/short")"
grep -q 'FAIL: any_folder_under_wine.sh ended without counting its checks' "$scratch/short" ||
  fail "test-windows.sh failed otherwise: $(tail "$scratch/short")"

finish "test.sh: says what ran above the plain count"
