#!/usr/bin/env bash
# Installs the packages the build, the tests and the window checks need; does nothing when
# they are all there already.
set -euo pipefail

PACKAGES=(
  cmake g++ ninja-build ccache pkg-config python3
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libbox2d-dev nlohmann-json3-dev rapidjson-dev fonts-quicksand
  libgtest-dev libbenchmark-dev
  xvfb xdotool imagemagick sox
  clang libclang-rt-14-dev clang-format
  librsvg2-bin desktop-file-utils appstream
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
