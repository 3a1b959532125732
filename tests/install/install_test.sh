#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that what lands there
# is a whole program: every file a desktop expects, and a milfos that runs
# from elsewhere on its own assets and draws what the build tree's one draws.
# Debian's validators check the desktop entry and the metadata when present.
set -euo pipefail
cmake=$1
build=$2
built_milfos=$3
bindir=$4
assetdir=$5
id=io.github.milfos.Milfos

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

root=$work/root
prefix=$root/usr
"$cmake" --install "$build" --prefix "$prefix" > "$work/install.log"

for f in "$bindir/milfos" share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg share/man/man6/milfos.6.gz \
    share/doc/milfos/README.md share/doc/milfos/copyright share/doc/milfos/changelog.gz \
    "$assetdir/res/submarine.png" "$assetdir/Talk/talk_1.txt"; do
    [ -f "$prefix/$f" ] || fail "the install lacks $f"
done
for size in 48 128 256 512; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$png" ] || fail "no ${size} px icon"
    shape=$(python3 -c 'import struct, sys; print("%d x %d" % struct.unpack(">II", open(sys.argv[1], "rb").read(24)[16:]))' "$png")
    [ "$shape" = "$size x $size" ] || fail "the ${size} px icon is $shape"
done
# The fonts and licence texts are links to the Debian files; none may dangle.
dangling=$(find "$prefix/$assetdir" -xtype l)
[ -z "$dangling" ] || fail "dangling links: $dangling"
[ -L "$prefix/$assetdir/fonts/mplus-1p-bold.ttf" ] || fail "the fonts are not links to fonts-mplus"

# The build takes the screenshots; the metadata names them only when the
# build was told where they are published, and then every one it names is one
# the build took.
metainfo=$prefix/share/metainfo/$id.metainfo.xml
shot_url=$(sed -n 's/^MILFOS_SCREENSHOT_URL:STRING=//p' "$build/CMakeCache.txt")
shots=$( (grep -oE '>[^<]*\.png</image>' "$metainfo" || true) | sed 's|^>||; s|</image>$||')
if [ -z "$shot_url" ]; then
    [ -z "$shots" ] || fail "no address was given, yet the metadata names screenshots: $shots"
else
    [ -n "$shots" ] || fail "the metadata names no screenshots although they are published at $shot_url"
    for shot in $shots; do
        name=${shot#"$shot_url/"}
        [ "$name" != "$shot" ] || fail "$shot is not under $shot_url"
        [ -s "$build/packaging/screenshots/$name" ] || fail "the build took no screenshot $name for the metadata"
    done
fi
for shot in opening main shop collection ja/opening ja/main ja/shop ja/collection; do
    [ -s "$build/packaging/screenshots/$shot.png" ] || fail "the build took no $shot screenshot"
done

changelog_version=$(gzip -dc "$prefix/share/doc/milfos/changelog.gz" | sed -n '1s/^milfos (\([^)]*\)).*/\1/p')
[ "$("$prefix/$bindir/milfos" --version)" = "milfos $changelog_version" ] ||
    fail "the changelog's version $changelog_version is not the program's"

# A fresh home for each run, so the default save directory is exercised and no
# real save is touched.
run() {
    local dir=$1 program=$2
    mkdir -p "$dir"
    (cd "$dir" && env -u XDG_DATA_HOME HOME="$dir" "$program" --headless --seed 1 --now 1766448000 \
        --seconds 5 --screenshot shot.png > out.log 2> err.log) || fail "$program exited with $?: $(cat "$dir/err.log")"
}
run "$work/installed" "$prefix/$bindir/milfos"
run "$work/built" "$built_milfos"
# Nothing on stderr but the launch's log of the screen's sizes.
complaints=$(grep -v -e ' width = .* height = ' -e '^tmp_offset_rate = ' "$work/installed/err.log" || true)
[ -z "$complaints" ] || fail "the installed run complained: $complaints"
[ -f "$work/installed/.local/share/milfos/save.db" ] || fail "the installed run kept no save in ~/.local/share/milfos"
cmp -s "$work/installed/shot.png" "$work/built/shot.png" ||
    fail "the installed program draws a different picture from the build tree's"

# It reads the installed tree, not the build tree it was built with (the
# English title too, for a run in English).
rm "$prefix/$assetdir/title.png" "$prefix/$assetdir/en/title.png"
run "$work/tampered" "$prefix/$bindir/milfos"
grep -q 'missing picture "title.png"' "$work/tampered/err.log" ||
    fail "the installed program did not read its own asset tree"

if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli > /dev/null; then
    appstreamcli validate-tree --pedantic --no-net "$root" > "$work/appstream.log" 2>&1 || {
        cat "$work/appstream.log" >&2
        fail "appstreamcli validate-tree"
    }
    grep -q "$id.metainfo.xml" "$work/appstream.log" || fail "appstreamcli found no metadata in the tree"
fi
echo "installed and checked: $prefix"
