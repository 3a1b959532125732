#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing Milfos needs.
# Safe to run again; needs root (or sudo) and no terminal.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin sox libsox-fmt-all vorbis-tools python3 python3-fonttools
  dpkg-dev debhelper file desktop-file-utils appstream lintian man-db
  dbus-daemon python3-dbus python3-gi
  fonts-mplus fonts-noto-cjk fonts-dejavu-core base-files
  xvfb xauth openbox
  libnotify-dev
  clang libclang-rt-14-dev libc++-14-dev libc++abi-14-dev
)

# shellcheck source=tools/apt.sh
source "$(dirname "$0")/apt.sh"
apt_update install-deps
apt_install "${packages[@]}"
