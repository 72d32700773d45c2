#!/usr/bin/env bash
# The web step of CI: installs what the page test needs (Chromium, Firefox ESR, npm, the
# icon renderer; build-deps.sh adds emscripten and node), builds the libraries (cached in
# ~/.cache, about 4-5 minutes the first time on 2 cores) and the game's page, runs the
# page test against it (Chromium as a phone, then Firefox) and the Lighthouse audit.
# Prints the page sizes, each check and the test's result line; exits non-zero on failure.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$ROOT"
start=$SECONDS

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
missing=()
[ -x /usr/bin/chromium ] || missing+=(chromium)
[ -x /usr/bin/firefox-esr ] || missing+=(firefox-esr)
command -v rsvg-convert >/dev/null || missing+=(librsvg2-bin)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
for module in playwright-core puppeteer-core lighthouse; do
  if [ ! -d "tests/web/node_modules/$module" ]; then
    (cd tests/web && npm ci --no-audit --no-fund)
    break
  fi
done

scripts/web/build.sh fruitbear
echo "web: built in $((SECONDS - start)) s"
for f in build-web/site/fruitbear.{wasm,js,data,html} build-web/site/sw.js; do
  printf 'web: %-32s %8d bytes, %8d gzipped\n' "$f" "$(stat -c %s "$f")" "$(gzip -9c "$f" | wc -c)"
done

node tests/web/e2e.mjs --dir build-web/site --out build-web/e2e
echo "web: page test done at $((SECONDS - start)) s"
node tests/web/audit.mjs --dir build-web/site --out build-web/e2e
echo "web: step took $((SECONDS - start)) s"
