#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2 and its image, ttf and
# mixer libraries, FreeType, SQLite) from Debian's own source packages with
# emcc, once, into a cache outside the tree keyed by their versions and the
# compiler's. Prints the cache's install prefix on stdout.
set -euo pipefail
cd "$(dirname "$0")/.."

sources=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype sqlite3)
# Bumped whenever the recipe below changes what it builds.
recipe=1
jobs=${MILFOS_JOBS:-$(nproc 2>/dev/null || echo 2)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

key="recipe=$recipe emcc=$(emcc -dumpversion)"
for source in "${sources[@]}"; do
  version=$(apt-cache showsrc "$source" | sed -n 's/^Version: //p' | sort -V | tail -1)
  if [ -z "$version" ]; then
    echo "web-libs: no source package $source; run tools/install-web-deps.sh" >&2
    exit 1
  fi
  key+=" $source=$version"
done
cache_root=${MILFOS_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/milfos-web}
hash=$(printf '%s' "$key" | sha256sum | cut -c1-16)
prefix=$cache_root/libs-$hash
# The static SDL2_image, SDL2_ttf and SDL2_mixer install no pkg-config file
# of their own; the game's build finds every library through one.
describe_static_libs() {
  local lib version requires
  for lib in SDL2_image SDL2_ttf SDL2_mixer; do
    version=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' \
      "$prefix/lib/cmake/$lib/${lib}ConfigVersion.cmake" 2>/dev/null | head -1)
    requires=sdl2
    [ "$lib" = SDL2_ttf ] && requires="sdl2 freetype2"
    cat >"$prefix/lib/pkgconfig/$lib.pc" <<PC
prefix=$prefix
Name: $lib
Description: $lib, static, built for the browser
Version: ${version:-0}
Requires: $requires
Libs: -L\${prefix}/lib -l$lib
Cflags: -I\${prefix}/include/SDL2
PC
  done
}

if [ -e "$prefix/.complete" ]; then
  describe_static_libs
  echo "$prefix"
  exit 0
fi

echo "web-libs: building the browser's libraries into $prefix ($key)" >&2
started=$SECONDS
work=$cache_root/work-$hash
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
(cd "$work" && apt-get source -q "${sources[@]}" >&2)

source_dir() {
  find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1
}

cmake_lib() {
  local name=$1
  shift
  local dir
  dir=$(source_dir "$name")
  emcmake cmake -S "$dir" -B "$dir/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$dir/build-web" -j "$jobs" >&2
  cmake --install "$dir/build-web" >&2
}

cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# Pictures through stb_image and sounds through stb_vorbis, both inside the
# libraries' own sources: no further library to build.
cmake_lib libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF
cmake_lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
cmake_lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON

# SQLite's single-file form is made from its tree by its own makefile.
sqlite=$(source_dir sqlite3)
(cd "$sqlite" && ./configure -q >&2 && make -j "$jobs" sqlite3.c >&2)
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_FOREIGN_KEYS=0 \
  -c "$sqlite/sqlite3.c" -o "$work/sqlite3.o"
mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$sqlite/sqlite3.h" "$sqlite/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
  cp "$sqlite/sqlite3.h" "$prefix/include/"
sqlite_version=$(cat "$sqlite/VERSION")
cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<PC
prefix=$prefix
Name: SQLite
Description: SQL database engine, built for the browser
Version: $sqlite_version
Libs: -L\${prefix}/lib -lsqlite3
Cflags: -I\${prefix}/include
PC

# nlohmann-json is headers only: Debian's, under the prefix, so the build
# finds it without looking into the build machine's own include folder.
cp -r /usr/include/nlohmann "$prefix/include/"
mkdir -p "$prefix/share/cmake"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

describe_static_libs
printf '%s\n' "$key" >"$prefix/versions.txt"
rm -rf "$work"
touch "$prefix/.complete"
echo "web-libs: built in $((SECONDS - started)) s" >&2
echo "$prefix"
