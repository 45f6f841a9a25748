#!/usr/bin/env bash
# Bad command lines, tried on purpose (bad script lines are in script_errors_test.sh): each is
# refused with a message, and a refused start leaves the saved preferences as they were.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"

fail() { echo "$*" >&2; exit 1; }

# A saved record to protect.
mkdir -p "$data"
printf '{\n  "GAME_DATA": "{\\"Money\\":1234.0}"\n}\n' >"$data/prefs.json"
cp "$data/prefs.json" "$work/prefs.before"
printf 'quit\n' >"$work/quit.script"
mkdir "$work/a-folder"

# Options: exit code 2 and the message (arguments separated by |).
options=(
    "--data-dir||--data-dir needs a value, not an empty one"
    "--script||--script needs a value, not an empty one"
    "--settings||--settings needs a value, not an empty one"
    "--events||--events needs a value, not an empty one"
    "--frame-time|1e-30|--frame-time takes seconds from 0.001 to 1"
    "--frame-time|2|--frame-time takes seconds from 0.001 to 1"
    "--script|$work/a-folder|is a folder, not a file"
    "--events|$data/prefs.json|names the saved preferences"
)
for entry in "${options[@]}"; do
    IFS='|' read -r option value want <<<"$entry"
    code=0
    "$exe" --headless --data-dir "$data" "$option" "$value" >/dev/null 2>"$work/stderr" || code=$?
    if [ "$code" -ne 2 ] || ! grep -F -q -- "$want" "$work/stderr"; then
        fail "$option '$value': exit $code, expected 2 and: $want ($(head -n 1 "$work/stderr"))"
    fi
done
cmp -s "$data/prefs.json" "$work/prefs.before" || fail "a refused start changed the saved preferences"

# A second copy on the same data folder is refused while the first runs. The first blocks on
# its script (a pipe) only after it holds the folder.
mkfifo "$work/pipe"
"$exe" --headless --data-dir "$data" --script "$work/pipe" >/dev/null 2>&1 &
first=$!
exec 3>"$work/pipe"   # returns once the first copy has opened its script
code=0
"$exe" --headless --data-dir "$data" --script "$work/quit.script" >/dev/null 2>"$work/stderr" || code=$?
echo quit >&3
exec 3>&-
wait "$first" || fail "the first copy failed"
[ "$code" -eq 1 ] && grep -F -q "another copy of the game is running on the data folder" "$work/stderr" ||
    fail "second copy: exit $code: $(cat "$work/stderr")"

echo "bad input refused"
