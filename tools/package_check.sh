#!/usr/bin/env bash
# Builds the Debian packages milfos and milfos-data from a clean copy of the
# tree with dpkg-buildpackage (whose dh_auto_test runs every test, without
# sanitizers), checks them with lintian --pedantic (no error, no warning, no
# override), desktop-file-validate, appstreamcli and man, then installs them
# with apt, plays the manual page's example as a player would, removes them
# and checks that the player's save is still there.
#
# Needs root (apt-get) and no display. MILFOS_JOBS sets the build's jobs;
# MILFOS_PACKAGE_DIR keeps the build and its logs there instead of a
# temporary folder. The install part waits for any other run of this check.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${MILFOS_JOBS:-$(nproc 2> /dev/null || echo 2)}
say() { echo "package check: $*"; }
fail() {
    echo "package check: FAIL: $*" >&2
    exit 1
}

if [ -n "${MILFOS_PACKAGE_DIR:-}" ]; then
    work=$MILFOS_PACKAGE_DIR
    rm -rf "$work"
    mkdir -p "$work"
else
    work=$(mktemp -d)
    cleanup_work() { rm -rf "$work"; }
    trap cleanup_work EXIT
fi

# A clean tree: the files git knows (and new ones not ignored), as they are
# now, without any build directory.
git rev-parse --is-inside-work-tree > /dev/null 2>&1 || fail "not a git checkout: cannot tell the tree's files from build output"
source=$work/src/milfos
mkdir -p "$source"
git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf - | tar -xf - -C "$source"

say "dpkg-buildpackage -us -uc -b (log: $work/build.log)"
(cd "$source" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc -b) \
    > "$work/build.log" 2>&1 || {
    tail -n 60 "$work/build.log" >&2
    fail "dpkg-buildpackage failed"
}
version=$(cd "$source" && dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
program_deb=$work/src/milfos_${version}_${arch}.deb
data_deb=$work/src/milfos-data_${version}_all.deb
for deb in "$program_deb" "$data_deb"; do
    [ -s "$deb" ] || fail "dpkg-buildpackage made no $(basename "$deb")"
done
grep -q "tests passed" "$work/build.log" || fail "dh_auto_test ran no tests"

# No override may hide an error or a warning: each tag an override names
# must be of a lesser severity, and lintian must use no other.
say "lintian --pedantic"
lintian_tag_severity() {
    local file
    file=$(find /usr/share/lintian/tags -name "$1.tag" | head -n 1)
    [ -n "$file" ] && sed -n 's/^Severity: *//p' "$file"
}
for overrides in "$source"/debian/*lintian-overrides; do
    [ -e "$overrides" ] || continue
    for tag in $(sed -n 's/^\([a-z0-9-]*: \)\{0,1\}\([a-z0-9][a-z0-9-]*\).*/\2/p' "$overrides"); do
        case $(lintian_tag_severity "$tag") in
            info | pedantic | classification) ;;
            *) fail "$(basename "$overrides") overrides $tag, which is not an informational tag" ;;
        esac
    done
done
lintian --pedantic --display-info --show-overrides --fail-on error,warning \
    "$work/src/milfos_${version}_${arch}.changes" > "$work/lintian.log" 2>&1 || {
    cat "$work/lintian.log" >&2
    fail "lintian found errors or warnings"
}
while read -r kind _ tag _; do
    [ "$kind" = O: ] || continue
    case $(lintian_tag_severity "$tag") in
        info | pedantic | classification) ;;
        *) fail "lintian's $tag is overridden" ;;
    esac
done < "$work/lintian.log"
grep -vE '^(O|I|N): ' "$work/lintian.log" || true

# The validators on the files as the packages hold them.
tree=$work/tree
dpkg-deb -x "$program_deb" "$tree"
dpkg-deb -x "$data_deb" "$tree"
id=io.github.milfos.Milfos
desktop-file-validate "$tree/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
# The build machine has no network: the addresses the metadata names are
# checked where it has one (appstreamcli validate --pedantic without --no-net).
appstreamcli validate --pedantic --no-net "$tree/usr/share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli validate"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$tree/usr/share/man/man6/milfos.6.gz" 2>&1 > /dev/null)
[ -z "$warnings" ] || fail "man warns: $warnings"

# Installing, playing and removing, one check at a time on this machine.
exec 9> /run/lock/milfos-package-check.lock
flock 9
if dpkg-query -W -f '${Status}' milfos 2> /dev/null | grep -q 'install ok installed'; then
    fail "milfos is already installed here; remove it first (its saves stay)"
fi
export DEBIAN_FRONTEND=noninteractive
apt_get=(apt-get -o DPkg::Lock::Timeout=600 -y -q)
remove_packages() { "${apt_get[@]}" purge milfos milfos-data > /dev/null 2>&1 || true; }
trap 'remove_packages; [ -n "${MILFOS_PACKAGE_DIR:-}" ] || rm -rf "$work"' EXIT
say "apt-get install ./$(basename "$program_deb") ./$(basename "$data_deb")"
"${apt_get[@]}" install --no-install-recommends "$program_deb" "$data_deb" > "$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    fail "apt-get install"
}
[ -x /usr/games/milfos ] || fail "no /usr/games/milfos"
[ -d /usr/share/games/milfos/assets ] || fail "no /usr/share/games/milfos/assets"

# A player with a home of their own: the manual page's example as it is
# printed (its save folder moved into the player's folder), then a minute
# from the default save folder.
player=$work/player
mkdir -p "$player/home"
man_page=$work/milfos.6
gzip -dc /usr/share/man/man6/milfos.6.gz | sed 's/\\-/-/g' > "$man_page"
script_name=$(sed -n '/^A script for a new save/{n;s/^\.IR \([^ ]*\) :$/\1/p}' "$man_page")
[ -n "$script_name" ] || fail "the manual page names no file for its example script"
awk '/^\.EX$/{block=""; inside=1; next} /^\.EE$/{if (block ~ /\nat [0-9]/) {printf "%s", block; exit} inside=0; next}
     inside{block = block "\n" $0}' "$man_page" | sed '1{/^$/d}' > "$player/$script_name"
play_line=$(grep -E "^milfos .*--script $script_name\$" "$man_page") || fail "the manual page does not say how to play its example"
example_save=$(grep -oE -- '--save-dir [^ ]+' <<< "$play_line" | cut -d' ' -f2)
play() {
    (cd "$player" && env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME="$player/home" \
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$@" > run.log 2>&1) ||
        fail "the installed milfos failed: $*: $(cat "$player/run.log")"
}
# shellcheck disable=SC2086 # the printed line, split into words as a shell would
play ${play_line//$example_save/$player/example}
[ "$(sqlite3 "$player/example/save.db" "SELECT value FROM store WHERE key = 'openningDoneFlg'")" = 1 ] ||
    fail "the manual's example did not leave the title"
play milfos --headless --seconds 60 --screenshot minute.png
save=$player/home/.local/share/milfos/save.db
[ -s "$save" ] || fail "the installed game kept no save in ~/.local/share/milfos"
before=$(sha256sum < "$save")

say "apt-get remove, then purge"
"${apt_get[@]}" remove milfos milfos-data > "$work/remove.log" 2>&1 || fail "apt-get remove: $(cat "$work/remove.log")"
[ ! -e /usr/games/milfos ] || fail "/usr/games/milfos is still there after remove"
remove_packages
[ ! -e /usr/share/games/milfos ] || fail "/usr/share/games/milfos is still there after purge"
[ "$(sha256sum < "$save")" = "$before" ] || fail "removing the packages changed the player's save"
say "milfos and milfos-data $version: built, tested, clean for lintian and the validators, installed, played, removed; the save stays"
