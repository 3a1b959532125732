#!/usr/bin/env bash
# The manual page documents every option and script command that
# `milfos --help` lists, and man finds nothing to warn about in it.
set -euo pipefail
milfos=$1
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
echo "documented: $(wc -w <<< "$options") options, $(wc -w <<< "$commands") script commands"
