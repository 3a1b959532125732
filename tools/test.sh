#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Milfos with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every test, and checks the Debian packages.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
build=${MILFOS_TEST_BUILD_DIR:-build-test}
jobs=${MILFOS_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMILFOS_SANITIZE=ON -DMILFOS_BENCH=ON
cmake --build "$build" -j "$jobs"
# No display and no sound device here, and none is needed.
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
ctest --test-dir "$build" --output-on-failure -j "$jobs"
# The same tests built with clang and its libc++, the compiler and library
# the browser build has, so that the code keeps to what both take.
clang_build=${MILFOS_CLANG_BUILD_DIR:-$build-clang}
CC=clang CXX=clang++ cmake -S . -B "$clang_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++ \
  -DMILFOS_BENCH=OFF -DMILFOS_GTEST_SOURCE=/usr/src/googletest
cmake --build "$clang_build" -j "$jobs"
ctest --test-dir "$clang_build" --output-on-failure -j "$jobs"
# The browser build, its page in Debian's headless Chromium beside the
# desktop's headless run built above. The libraries it links are built once
# into a cache outside the tree (tools/web-libs.sh).
bash tools/install-web-deps.sh
MILFOS_SKIP_DEPS=1 MILFOS_WEB_BUILD_DIR="$build-web" bash tools/web.sh build
(cd web/test && npm ci --no-audit --no-fund --loglevel=error)
MILFOS_SITE="$PWD/$build-web/site" MILFOS_DESKTOP="$PWD/$build/app/milfos" \
  node --test web/test/browser.test.mjs web/test/host.test.mjs
# Every fuzz target for a short smoke, all at once, so they keep compiling
# and running; tools/fuzz.sh alone runs them for longer.
MILFOS_FUZZ_BUILD_DIR="$build-fuzz" bash tools/fuzz.sh "${MILFOS_FUZZ_SMOKE_SECONDS:-15}"
# The Debian packages from a clean copy of the tree: built (their build runs
# every test once more, in Release), checked by lintian and the validators,
# installed, played and removed.
MILFOS_JOBS=$jobs bash tools/package_check.sh
