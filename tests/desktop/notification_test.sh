#!/usr/bin/env bash
# A notice that falls due while the game runs in a window reaches the desktop's
# notification daemon with the game's icon and desktop entry, so the desktop
# can show whose notice it is. The daemon is a fake one on a private session bus.
set -euo pipefail
milfos=$1
here=$(cd "$(dirname "$0")" && pwd)
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v dbus-run-session > /dev/null || fail "dbus-run-session (package dbus) is missing: run tools/install-deps.sh"
/usr/bin/python3 -c 'import dbus, gi' 2> /dev/null || fail "python3-dbus or python3-gi is missing: run tools/install-deps.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/away.txt" << 'SCRIPT'
at 0.5 background
at 1 clock +21600
at 2 foreground
at 2.5 quit
SCRIPT

# Inside the private bus: the fake daemon first, then the game in a window
# (SDL's dummy video driver stands in for a display).
dbus-run-session -- bash -c '
    set -euo pipefail
    work=$1 here=$2 milfos=$3
    /usr/bin/python3 "$here/fake_notification_daemon.py" "$work/notices.jsonl" > "$work/daemon.out" 2> "$work/daemon.err" &
    daemon=$!
    for _ in $(seq 100); do
        grep -q ready "$work/daemon.out" 2> /dev/null && break
        sleep 0.1
    done
    grep -q ready "$work/daemon.out" || { cat "$work/daemon.err" >&2; exit 3; }
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LC_ALL= LC_MESSAGES= LANG=ja_JP.UTF-8 \
        "$milfos" --save-dir "$work/save" --seed 1 --now 1766448000 --script "$work/away.txt" \
        > "$work/game.out" 2>&1 || status=$?
    kill "$daemon"
    exit "$status"
' bash "$work" "$here" "$milfos" || {
    cat "$work/game.out" >&2 2> /dev/null || true
    fail "the run on the private bus failed with $?"
}

[ -s "$work/notices.jsonl" ] || fail "the daemon saw no notice: $(cat "$work/game.out")"
/usr/bin/python3 - "$work/notices.jsonl" << 'CHECK' || fail "the notice does not say whose it is"
import json, sys
notices = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
invasion = [n for n in notices if "うこん出現" in n["body"]]
assert invasion, notices
for n in notices:
    assert n["app_name"] == "Milfos", n
    assert n["app_icon"] == "io.github.milfos.Milfos", n
    assert n["hints"].get("desktop-entry") == "io.github.milfos.Milfos", n
    assert n["summary"] == "ミルフォス", n
print(f"{len(notices)} notice(s), each with the icon and the desktop entry")
CHECK
