#!/usr/bin/env bash
# The browser build.
#   tools/web.sh build   builds the page into build-web/site (the libraries
#                        once, into a cache outside the tree)
#   tools/web.sh serve   serves that page on http://127.0.0.1:8080/ (PORT=...)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${MILFOS_WEB_BUILD_DIR:-build-web}
jobs=${MILFOS_JOBS:-$(nproc 2>/dev/null || echo 2)}
# Debian's emcc runs on node; the node on the PATH may not be Debian's and
# then does not find Debian's JavaScript modules by itself.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

build_site() {
  if [ -z "${MILFOS_SKIP_DEPS:-}" ]; then
    bash tools/install-deps.sh
    bash tools/install-web-deps.sh
  fi
  local prefix
  prefix=$(bash tools/web-libs.sh)
  export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
  emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMILFOS_TESTS=OFF \
    -DMILFOS_BENCH=OFF -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -Dnlohmann_json_DIR="$prefix/share/cmake/nlohmann_json"
  cmake --build "$build" -j "$jobs"
  echo "web: the page is in $build/site; tools/web.sh serve serves it"
}

serve_site() {
  local port=${PORT:-8080}
  if [ ! -e "$build/site/milfos.wasm" ]; then
    echo "web: nothing built yet in $build/site; run tools/web.sh build first" >&2
    exit 1
  fi
  echo "web: Milfos at http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build/site"
}

case "${1:-}" in
  build) build_site ;;
  serve) serve_site ;;
  *)
    echo "usage: tools/web.sh build|serve" >&2
    exit 2
    ;;
esac
