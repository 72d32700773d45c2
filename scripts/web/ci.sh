#!/usr/bin/env bash
# The web step of CI: installs what the page test needs (Chromium, npm; build-deps.sh adds
# emscripten and node), builds the libraries (cached in ~/.cache, about 4-5 minutes the
# first time on 2 cores) and the game's page, and runs the page test against it.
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
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
[ -d tests/web/node_modules/playwright-core ] || (cd tests/web && npm ci --no-audit --no-fund)

scripts/web/build.sh fruitbear
echo "web: built in $((SECONDS - start)) s"
for f in build-web/site/fruitbear.{wasm,js,data,html}; do
  printf 'web: %-32s %8d bytes, %8d gzipped\n' "$f" "$(stat -c %s "$f")" "$(gzip -9c "$f" | wc -c)"
done

node tests/web/e2e.mjs --dir build-web/site --out build-web/e2e
echo "web: step took $((SECONDS - start)) s"
