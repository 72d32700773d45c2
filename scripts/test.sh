#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. With CI=true it also builds the
# fuzz targets with clang and runs each for a while, and smoke-runs the executable.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
./scripts/build.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

if [ "${CI:-}" = "true" ]; then
  echo "== smoke run"
  smoke=$(mktemp -d)
  ./build/fruitbear --headless --seconds 2 --prefs "$smoke" --trace "$smoke/trace.jsonl"
  grep -q '"ev":"quit"' "$smoke/trace.jsonl"
  rm -rf "$smoke"

  if compgen -G "tests/fuzz/*.cpp" >/dev/null; then
    echo "== fuzz targets"
    if [ ! -f build-fuzz/build.ninja ]; then
      CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DFB_TESTS=OFF -DCMAKE_BUILD_TYPE=Debug
    fi
    for src in tests/fuzz/*.cpp; do
      name=$(basename "$src" .cpp)
      ninja -C build-fuzz -j"${JOBS:-8}" "$name"
      corpus="build-fuzz/corpus/$name"
      mkdir -p "$corpus"
      seeds=()
      [ -d "tests/fuzz/corpus/$name" ] && seeds=("tests/fuzz/corpus/$name")
      ./build-fuzz/"$name" -max_total_time="${FUZZ_SECONDS:-20}" -print_final_stats=1 \
        "$corpus" "${seeds[@]}"
    done
  fi
fi

# The test run comes last, so that its summary closes the output.
ctest --test-dir build --output-on-failure -j"${JOBS:-2}"
