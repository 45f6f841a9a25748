#!/usr/bin/env bash
# Script lines that cannot run stop the run with exit code 1 and a message naming the line.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# script lines (\n between) | the message expected on standard error
cases=(
    'inspect Nowhere/AtAll|line 1: no object at Nowhere/AtAll'
    'frames 1\nfly away|line 2: unknown command '"'"'fly'"'"''
    'until screen|line 1: until takes screen NAME, hidden NAME, scene NAME, ad, noad, consent or noconsent'
    'until noad 4000|line 1: until waits at most 0 to 3600 seconds'
    'lift 3|line 1: finger 3 is not down'
    'touch InitView 0 0 12|line 1: a finger is a number from 0 to 9'
    'frames 5\ntouch InitView 0 0|line 2: the camera permission dialog covers the screen'
    'permission camera grant\nframes 5\ntouch InitView/Title 0 0|line 3: that point of InitView/Title is covered by InitView/Background'
    'permission camera grant\nframes 5\ntouch InitView 0 0\ntouch InitView 0 0|line 4: finger 0 is already down'
    'permission camera grant\nframes 5\nmove InitView 0 0|line 3: finger 0 is not down'
    'clock set 2021-02-29T10:00|line 1: usage: clock set YYYY-MM-DDTHH:MM[:SS]'
    'frames 1\nnotification open|line 2: no notification is displayed'
    'notification open 0|line 1: a notification is named by its number'
    'wait 1e30|line 1: wait takes 0 to 86400 seconds'
    'wait 1e8|line 1: wait takes 0 to 86400 seconds'
    'frames 2147483647|line 1: frames takes a whole number from 0 to 5000000'
    'dump now|line 1: usage: dump'
    'quit now|line 1: usage: quit'
    'remote error now|line 1: usage: remote'
    'frames 1\nfly\x01\x1b[2J|line 2: unknown command '"'"'fly\x01\x1b[2J'"'"''
)
for entry in "${cases[@]}"; do
    lines="${entry%%|*}"
    want="${entry#*|}"
    printf '%b\n' "$lines" >"$work/script"
    code=0
    "$exe" --headless --data-dir "$work/data" --script "$work/script" >/dev/null 2>"$work/stderr" || code=$?
    if [ "$code" -ne 1 ] || ! grep -F -q -- "$want" "$work/stderr"; then
        echo "script '$lines': exit $code, expected 1 and: $want" >&2
        grep -v '^\[' "$work/stderr" >&2 || true
        exit 1
    fi
done
# A script that cannot be read to its end is not taken as finished.
for source in "--script /proc/self/mem" "--script -"; do
    code=0
    # shellcheck disable=SC2086
    "$exe" --headless --data-dir "$work/data" $source <"$work" >/dev/null 2>"$work/stderr" || code=$?
    if [ "$code" -ne 1 ] || ! grep -q 'line 1: the script could not be read' "$work/stderr"; then
        echo "$source that cannot be read: exit $code" >&2
        grep -v '^\[' "$work/stderr" >&2 || true
        exit 1
    fi
done
echo "script errors ok"
