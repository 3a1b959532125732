#!/usr/bin/env bash
# The manual page documents every option and script command that
# `milfos --help` lists, man finds nothing to warn about in it, and its
# example script, run as the page says, leaves the title.
set -euo pipefail
milfos=$(realpath "$1")
page=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

help=$("$milfos" --help)
options=$(grep -oE '(^|[ ,])--?[a-z][a-z-]*' <<< "$help" | tr -d ' ,' | sort -u)
[ -n "$options" ] || fail "found no options in --help"
for option in $options; do
    # In roff every minus is written \-, at the start of a .B, .BI or .BR line.
    roff=${option//-/\\-}
    grep -qE "^\.B[IR]? \"?$(sed 's/\\/\\\\/g' <<< "$roff")([ \"]|$)" "$page" ||
        fail "the manual page does not document $option"
done

commands=$(grep -oE 'at T [a-z]+' <<< "$help" | awk '{print $3}' | sort -u)
[ -n "$commands" ] || fail "found no script commands in --help"
for command in $commands; do
    grep -qE "^\.BI \"at \" \"T \" \"?$command" "$page" || fail "the manual page does not document the script command $command"
done

if command -v man > /dev/null; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 > /dev/null)
    [ -z "$warnings" ] || fail "man warns: $warnings"
fi
# The example: the script in its file and the command that plays it, as printed.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unroff() { sed 's/\\-/-/g'; }
script_name=$(sed -n '/^A script for a new save/{n;s/^\.IR \([^ ]*\) :$/\1/p}' "$page")
[ -n "$script_name" ] || fail "the manual page names no file for its example script"
awk '/^\.EX$/{block=""; inside=1; next} /^\.EE$/{if (block ~ /\nat [0-9]/) {printf "%s", block; exit} inside=0; next}
     inside{block = block "\n" $0}' "$page" | unroff | sed '1{/^$/d}' > "$work/$script_name"
grep -q '^at ' "$work/$script_name" || fail "found no example script in the manual page"
command_line=$(grep -E "^milfos .*--script $script_name\$" <(unroff < "$page")) ||
    fail "the manual page does not say how to play $script_name"
save_dir=$(grep -oE -- '--save-dir [^ ]+' <<< "$command_line" | cut -d' ' -f2)
command_line=${command_line/#milfos /}
(cd "$work" && "$milfos" ${command_line//$save_dir/$work/save} > run.log 2>&1) ||
    fail "the example exited with $?: $(cat "$work/run.log")"
opening_done=$(sqlite3 "$work/save/save.db" "SELECT value FROM store WHERE key = 'openningDoneFlg'")
[ "$opening_done" = 1 ] || fail "the example did not get past the title and the opening: $(cat "$work/run.log")"
shot=$(grep -oE 'screenshot [^ ]+' "$work/$script_name" | cut -d' ' -f2)
[ -s "$work/$shot" ] || fail "the example took no screenshot $shot"

echo "documented: $(wc -w <<< "$options") options, $(wc -w <<< "$commands") script commands"
