#!/usr/bin/env bash
# Builds the WebAssembly libraries the game links (SDL2, SDL2_mixer, SDL2_ttf,
# SDL2_image, FreeType, Box2D) from Debian's source packages into a prefix in
# a cache folder outside the source tree, and installs the tools the page's
# build runs (emscripten, oggenc for the sound clips). Emscripten's own ports download their
# sources at build time, which fails offline, so they are never used.
#
# Idempotent: each library has a stamp file holding its source version and
# flags; a library is rebuilt only when that stamp is missing or differs.
#
#   FB_WEB_CACHE  cache folder (default: $HOME/.cache/fruitbear-web)
#   FB_WEB_JOBS   parallel build jobs (default: number of cores, at most 8)
set -euo pipefail

CACHE="${FB_WEB_CACHE:-$HOME/.cache/fruitbear-web}"
SRC="$CACHE/src"
BUILD="$CACHE/build"
PREFIX="$CACHE/prefix"
STAMPS="$PREFIX/.stamps"
JOBS="${FB_WEB_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}"

export NODE_PATH=/usr/share/nodejs

log() { printf '[build-deps] %s\n' "$*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_tools() {
  local missing=()
  command -v emcmake >/dev/null || missing+=(emscripten)
  command -v dpkg-source >/dev/null || missing+=(dpkg-dev)
  command -v node >/dev/null || missing+=(nodejs)
  command -v oggenc >/dev/null || missing+=(vorbis-tools)  # the page's clips are Ogg Vorbis
  command -v cmake >/dev/null || missing+=(cmake)
  command -v ninja >/dev/null || missing+=(ninja-build)
  [ -d /usr/include/nlohmann ] || missing+=(nlohmann-json3-dev)
  [ -d /usr/include/rapidjson ] || missing+=(rapidjson-dev)
  [ -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ] || missing+=(fonts-dejavu-core)
  [ -f /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf ] || missing+=(fonts-quicksand)
  [ ${#missing[@]} -eq 0 ] && return
  log "installing ${missing[*]}"
  as_root apt-get update -q >&2
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

has_deb_src() {
  grep -Eqs '^Types:.*\bdeb-src\b' /etc/apt/sources.list.d/*.sources ||
    grep -Eqs '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list
}

# Mirrors the machine's own binary entries (same mirrors, suites and keys) as
# source entries, in whichever format the machine uses.
add_deb_src() {
  local deb822=/etc/apt/sources.list.d/debian.sources
  if [ -f "$deb822" ]; then
    log "adding deb-src entries next to $deb822"
    sed -E 's/^Types:.*/Types: deb-src/' "$deb822" |
      as_root tee /etc/apt/sources.list.d/fruitbear-web-src.sources >/dev/null
  else
    log "adding deb-src entries from /etc/apt/sources.list"
    grep -Eh '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list |
      sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' |
      as_root tee /etc/apt/sources.list.d/fruitbear-web-src.list >/dev/null
  fi
}

ensure_source_index() {
  has_deb_src || add_deb_src
  if [ -z "$(apt-cache showsrc libsdl2 2>/dev/null)" ]; then
    as_root apt-get update -q >&2
  fi
}

# Prints the downloaded .dsc of a source package, or nothing.
dsc_of() {
  local f
  for f in "$SRC/$1"_*.dsc; do
    [ -e "$f" ] && printf '%s\n' "$f"
    return 0
  done
}

# Downloads and unpacks a source package once; prints its unpacked folder.
fetch_source() {
  local pkg="$1" dsc
  dsc="$(dsc_of "$pkg")"
  if [ -z "$dsc" ]; then
    ensure_source_index
    log "downloading source of $pkg"
    (cd "$SRC" && apt-get source --download-only -q "$pkg" >&2)
    dsc="$(dsc_of "$pkg")"
  fi
  if [ ! -d "$SRC/$pkg" ]; then
    rm -rf "$SRC/$pkg.tmp"
    dpkg-source --no-check -x "$dsc" "$SRC/$pkg.tmp" >&2
    mv "$SRC/$pkg.tmp" "$SRC/$pkg"
  fi
  printf '%s\n' "$SRC/$pkg"
}

# build_lib NAME SOURCE_PACKAGE [CMAKE FLAGS...]
build_lib() {
  local name="$1" pkg="$2"
  shift 2
  local dir stamp_text
  dir="$(fetch_source "$pkg")"
  stamp_text="$(basename "$(dsc_of "$pkg")") $*"
  if [ "$(cat "$STAMPS/$name" 2>/dev/null)" = "$stamp_text" ]; then
    log "$name: up to date"
    return
  fi
  log "$name: building"
  local start=$SECONDS
  rm -rf "${BUILD:?}/$name"
  emcmake cmake -S "$dir" -B "$BUILD/$name" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=BOTH \
    -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=BOTH \
    "$@" >"$BUILD/$name.configure.log" 2>&1 ||
    { tail -n 30 "$BUILD/$name.configure.log"; exit 1; }
  cmake --build "$BUILD/$name" -j "$JOBS" >"$BUILD/$name.build.log" 2>&1 ||
    { tail -n 30 "$BUILD/$name.build.log"; exit 1; }
  cmake --install "$BUILD/$name" >"$BUILD/$name.install.log" 2>&1 ||
    { tail -n 30 "$BUILD/$name.install.log"; exit 1; }
  printf '%s' "$stamp_text" >"$STAMPS/$name"
  log "$name: done in $((SECONDS - start)) s"
}

main() {
  install_tools
  mkdir -p "$SRC" "$BUILD" "$STAMPS"
  local start=$SECONDS

  build_lib SDL2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  build_lib freetype freetype \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build_lib box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
  build_lib SDL2_mixer libsdl2-mixer \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=STB
  build_lib SDL2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
  # stb_image covers PNG and JPEG without libpng/zlib builds of our own. With
  # VENDORED=OFF the installed config would still look for libjpeg and libpng;
  # with the stb backend VENDORED=ON builds nothing vendored.
  build_lib SDL2_image libsdl2-image \
    -DSDL2IMAGE_VENDORED=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF

  log "prefix ready: $PREFIX ($((SECONDS - start)) s)"
}

main "$@"
