#!/usr/bin/env bash
# The browser stage: builds the site and the test programs' pages (scripts/build-web.sh --test),
# then plays them in Debian's chromium, headless, through puppeteer-core, serving build-web/site
# (and build-web/test-site) on 127.0.0.1. Each *_test.mjs here is one test; the last line counts
# them: "web tests passed: N".
set -euo pipefail
cd "$(dirname "$0")/../.."
sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

bash scripts/build-web.sh --test
packages=(chromium imagemagick)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update -q
  $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
fi
# puppeteer-core brings no browser of its own: it drives the chromium installed above.
(cd tests/web && npm ci --no-audit --no-fund --silent)

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
passed=0
for test in tests/web/*_test.mjs; do
  node "$test" "$PWD/build-web/site" "$scratch" "$PWD/${BOOMVALE_BUILD_DIR:-build}/game"
  passed=$((passed + 1))
done
# The platform's own pieces (dialogs, music, saved files) on pages of their own.
bash scripts/test-web-platform.sh "$scratch/platform-pages"
passed=$((passed + 1))
echo "web tests passed: $passed"
