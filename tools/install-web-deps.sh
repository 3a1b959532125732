#!/usr/bin/env bash
# Installs what the browser build and its tests need on top of
# tools/install-deps.sh: Debian's emscripten and Chromium, and a deb-src line
# so that the libraries can be built from Debian's own sources.
# Safe to run again; needs root (or sudo) and no terminal.
set -euo pipefail

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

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
  rm -f /tmp/milfos-apt-updated
fi

packages=(emscripten binaryen chromium dpkg-dev)

export DEBIAN_FRONTEND=noninteractive
wait_for_lock=(-o DPkg::Lock::Timeout=600)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then
  for attempt in $(seq 30); do
    if "${as_root[@]}" apt-get "${wait_for_lock[@]}" update -q; then
      break
    fi
    if [ "$attempt" -eq 30 ]; then
      echo "install-web-deps: apt-get update kept failing; giving up" >&2
      exit 1
    fi
    echo "install-web-deps: apt-get update failed (try $attempt of 30); again in 10 s" >&2
    sleep 10
  done
  "${as_root[@]}" apt-get "${wait_for_lock[@]}" install -y -q --no-install-recommends "${packages[@]}"
fi
