# shellcheck shell=bash
# The frame of a script test, sourced first: strict mode, a scratch folder removed at exit, fail()
# to mark the test failed and go on, finish() to end it with a line saying what it showed.
set -euo pipefail
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
finish() {
  [ "$failed" -eq 0 ] && echo "$1"
  exit "$failed"
}
