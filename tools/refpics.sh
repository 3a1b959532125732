#!/usr/bin/env bash
# The reference pictures of the screens (tests/refpics/), drawn headless at a
# fixed seed and clock; the test suite compares every screen with them.
#   tools/refpics.sh diff     compare; each screen that differs is written to
#                             <build>/refpics-diff/ as NAME.now.png, NAME.was.png
#                             and NAME.diff.png (bright where the two differ)
#   tools/refpics.sh update   remake them all after a deliberate change; git
#                             then shows which ones changed
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-diff}
build=${MILFOS_REFPICS_BUILD_DIR:-build-refpics}
jobs=${MILFOS_JOBS:-$(nproc 2>/dev/null || echo 2)}
case $mode in
    diff | update) ;;
    *)
        echo "usage: tools/refpics.sh diff|update" >&2
        exit 2
        ;;
esac

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" -j "$jobs" --target milfos_tests
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
filter='Screens/ReferencePictures.*'
if [ "$mode" = update ]; then
    MILFOS_REFPICS=update "$build/tests/milfos_tests" --gtest_filter="$filter" --gtest_brief=1
    git status --short tests/refpics
    exit 0
fi
out="$build/refpics-diff"
rm -rf "$out"
if MILFOS_REFPICS_DIFF="$out" "$build/tests/milfos_tests" --gtest_filter="$filter" --gtest_brief=1; then
    echo "every screen looks as approved"
else
    echo "screens that differ, with their difference pictures: $out" >&2
    ls "$out" >&2
    exit 1
fi
