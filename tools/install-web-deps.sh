#!/usr/bin/env bash
# Installs what the browser build and its tests need on top of
# tools/install-deps.sh: Debian's emscripten and Chromium, and a deb-src line
# so that the libraries can be built from Debian's own sources.
# Safe to run again; needs root (or sudo) and no terminal.
set -euo pipefail

# shellcheck source=tools/apt.sh
source "$(dirname "$0")/apt.sh"

# The source line lives in a file of its own, so removing it undoes it.
sources=/etc/apt/sources.list.d/milfos-deb-src.sources
if [ ! -e "$sources" ]; then
  echo "install-web-deps: adding Debian's source packages in $sources (for apt-get source)" >&2
  "${as_root[@]}" tee "$sources" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
fi

packages=(emscripten binaryen chromium dpkg-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then
  apt_update install-web-deps
  apt_install "${packages[@]}"
fi
