#!/usr/bin/env bash
# Runs the real executable on one script and checks what the script's own comments expect:
#   # expect exit: N          the exit code (default 0)
#   # expect stdout: REGEX    a line of standard output matches (grep -E)
#   # expect stderr: REGEX    a line of standard error matches
#   # expect events: REGEX    a line of the events file matches
#   # refuse stdout: REGEX    no line of standard output matches (likewise stderr, events)
# Usage: script_case_test.sh EXE SCRIPT [vehicle-sim options...]
set -euo pipefail
exe="$1"
script="$2"
shift 2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

code=0
"$exe" --headless --data-dir "$work/data" --events "$work/events" --script "$script" "$@" \
    >"$work/stdout" 2>"$work/stderr" || code=$?

fail() {
    echo "$(basename "$script"): $1" >&2
    for f in stdout stderr events; do echo "--- $f" >&2; cat "$work/$f" >&2 2>/dev/null || true; done
    exit 1
}

want_exit=0
while IFS= read -r line; do
    if [[ "$line" =~ ^#\ (expect|refuse)\ (exit|stdout|stderr|events):\ (.*)$ ]]; then
        verb="${BASH_REMATCH[1]}" what="${BASH_REMATCH[2]}" pattern="${BASH_REMATCH[3]}"
        if [ "$what" = exit ]; then
            want_exit="$pattern"
        elif [ "$verb" = expect ]; then
            grep -E -q -- "$pattern" "$work/$what" || fail "no $what line matches: $pattern"
        else
            ! grep -E -q -- "$pattern" "$work/$what" || fail "a $what line matches: $pattern"
        fi
    fi
done <"$script"
[ "$code" -eq "$want_exit" ] || fail "exit code $code, expected $want_exit"
echo "$(basename "$script") ok"
