#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing Milfos needs.
# Safe to run again; needs root (or sudo) and no terminal.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin sox libsox-fmt-all vorbis-tools python3
  dpkg-dev file desktop-file-utils appstream lintian man-db
  fonts-mplus fonts-noto-cjk fonts-dejavu-core base-files
  xvfb xauth
  libnotify-dev
  clang libclang-rt-14-dev
)

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${packages[@]}"
