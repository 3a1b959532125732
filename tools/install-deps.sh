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

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
# Wait for another package manager (a system update, a second build) rather
# than fail at once on its lock. Install waits on the lock by itself; the
# package lists' lock has no such wait, so update tries again.
wait_for_lock=(-o DPkg::Lock::Timeout=600)
for attempt in $(seq 30); do
  if "${as_root[@]}" apt-get "${wait_for_lock[@]}" update -q; then
    break
  fi
  if [ "$attempt" -eq 30 ]; then
    echo "install-deps: apt-get update kept failing; giving up" >&2
    exit 1
  fi
  echo "install-deps: apt-get update failed (try $attempt of 30); again in 10 s" >&2
  sleep 10
done
"${as_root[@]}" apt-get "${wait_for_lock[@]}" install -y -q --no-install-recommends "${packages[@]}"
