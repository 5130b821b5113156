#!/usr/bin/env bash
# The browser stage: builds the site and the test programs' pages (scripts/build-web.sh --test),
# then plays them in Debian's chromium, headless, through puppeteer-core, serving build-web/site
# (and build-web/test-site) on 127.0.0.1. Each *_test.mjs here prints a PASS line a test; the last
# line counts them: "web tests passed: N".
set -euo pipefail
cd "$(dirname "$0")/../.."

bash scripts/build-web.sh --test
source scripts/apt.sh
install_missing chromium imagemagick xvfb
# puppeteer-core brings no browser of its own: it drives the chromium installed above.
(cd tests/web && npm ci --no-audit --no-fund --silent)

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
passed=0
for test in tests/web/*_test.mjs; do
  node "$test" "$PWD/build-web/site" "$scratch" "$PWD/${BOOMVALE_BUILD_DIR:-build}/game" |
    tee "$scratch/test.log"
  passed=$((passed + $(grep -c '^PASS ' "$scratch/test.log")))
done
# The platform's own pieces (dialogs, music, saved files) on pages of their own, each counted.
bash scripts/test-web-platform.sh "$scratch/platform-pages" | tee "$scratch/platform.log"
passed=$((passed + $(sed -n 's/^# pass //p' "$scratch/platform.log")))
echo "web tests passed: $passed"
