#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. With CI=true it also smoke-runs the
# executable, runs the unit tests and a random-input soak under the sanitizers, builds the
# fuzz targets with clang and runs each for a while, and builds the web version and runs
# its page test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
./scripts/build.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

if [ "${CI:-}" = "true" ]; then
  # The desktop install: the files a Linux desktop reads must validate, and the installed
  # game must find its content from its own folder, started from elsewhere.
  echo "== desktop install"
  prefix=$(mktemp -d)
  cmake --install build --prefix "$prefix" >/dev/null
  desktop-file-validate "$prefix"/share/applications/*.desktop
  appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml
  for size in 48x48 128x128 256x256 scalable; do
    compgen -G "$prefix/share/icons/hicolor/$size/apps/*" >/dev/null
  done
  (cd / && "$prefix/bin/fruitbear" --headless --seconds 1 --prefs "$prefix/prefs" \
    --trace "$prefix/trace.jsonl")
  grep -q '"ev":"scene","name":"Logo"' "$prefix/trace.jsonl"
  rm -rf "$prefix"

  echo "== smoke run"
  smoke=$(mktemp -d)
  ./build/fruitbear --headless --seconds 2 --prefs "$smoke" --trace "$smoke/trace.jsonl"
  grep -q '"ev":"quit"' "$smoke/trace.jsonl"
  rm -rf "$smoke"

  # Every scene, prefab, rig and controller loads without an error.
  echo "== content check"
  ./build/fruitbear --check-content

  # The unit tests again under AddressSanitizer and UBSan (leaks included): use after free
  # and leaks of the reference scheme show up here first.
  echo "== sanitizers"
  if [ ! -f build-asan/build.ninja ]; then
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFB_SANITIZE=ON
  fi
  ninja -C build-asan -j"${JOBS:-8}" core_tests engine_tests game_tests app_tests
  for t in core_tests engine_tests game_tests app_tests; do
    ./build-asan/"$t" --gtest_brief=1
  done

  # Seeded random input played through the sanitized game (about a game-hour in all).
  echo "== random-input soak"
  ninja -C build-asan -j"${JOBS:-8}" fruitbear
  ctest --test-dir build-asan -L soak --no-tests=error --verbose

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

# The web build and its page test (FB_SKIP_WEB=1 skips them). A failure here fails the
# run, but only after the desktop tests, whose summary closes the output.
web_status=0
if [ "${CI:-}" = "true" ] && [ "${FB_SKIP_WEB:-}" != "1" ]; then
  echo "== web build and page test"
  ./scripts/web/ci.sh || web_status=$?
fi

# The test run comes last, so that its summary closes the output.
ctest --test-dir build --output-on-failure -j"${JOBS:-2}"
exit "$web_status"
