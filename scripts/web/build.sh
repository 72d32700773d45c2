#!/usr/bin/env bash
# Builds the web pages into build-web/: site/ holds the game
# (fruitbear.html/.js/.wasm/.data and index.html), probe/ the stand-in program.
#   scripts/web/build.sh [TARGET...]   (default: every web target)
# FB_WEB_CACHE is passed on to build-deps.sh.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
"$ROOT/scripts/web/build-deps.sh"

PREFIX="${FB_WEB_CACHE:-$HOME/.cache/fruitbear-web}/prefix"
BUILD="$ROOT/build-web"
JOBS="${FB_WEB_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}"
export NODE_PATH=/usr/share/nodejs

if [ ! -f "$BUILD/build.ninja" ]; then
  emcmake cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=BOTH \
    -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=BOTH
fi
cmake --build "$BUILD" -j "$JOBS" ${1:+--target "$@"}
