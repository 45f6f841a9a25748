#!/usr/bin/env bash
# Runs the real executable on one script and checks what the script's own comments expect:
#   # expect exit: N          the exit code (default 0)
#   # expect stdout: REGEX    a line of standard output matches (grep -E)
#   # expect stderr: REGEX    a line of standard error matches
#   # expect events: REGEX    a line of the events file matches
#   # refuse stdout: REGEX    no line of standard output matches (likewise stderr, events)
#   # every events: REGEX     every line of the events file matches (likewise stdout, stderr)
#   # run with: OPTIONS       more vehicle-sim options (words; no quoting)
# Usage: script_case_test.sh EXE SCRIPT [vehicle-sim options...]
set -euo pipefail
exe="$1"
script="$2"
shift 2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

extra=()
run_with="$(sed -n 's/^# run with: //p' "$script")"
[ -n "$run_with" ] && read -r -a extra <<<"$run_with"

code=0
"$exe" --headless --data-dir "$work/data" --events "$work/events" --script "$script" "${extra[@]}" "$@" \
    >"$work/stdout" 2>"$work/stderr" || code=$?

fail() {
    echo "$(basename "$script"): $1" >&2
    for f in stdout stderr events; do echo "--- $f" >&2; cat "$work/$f" >&2 2>/dev/null || true; done
    exit 1
}

want_exit=0
while IFS= read -r line; do
    if [[ "$line" =~ ^#\ (expect|refuse|every)\ (exit|stdout|stderr|events):\ (.*)$ ]]; then
        verb="${BASH_REMATCH[1]}" what="${BASH_REMATCH[2]}" pattern="${BASH_REMATCH[3]}"
        if [ "$what" = exit ]; then
            want_exit="$pattern"
        elif [ "$verb" = expect ]; then
            grep -E -q -- "$pattern" "$work/$what" || fail "no $what line matches: $pattern"
        elif [ "$verb" = every ]; then
            ! grep -E -v -q -- "$pattern" "$work/$what" || fail "a $what line does not match: $pattern"
        else
            ! grep -E -q -- "$pattern" "$work/$what" || fail "a $what line matches: $pattern"
        fi
    fi
done <"$script"
[ "$code" -eq "$want_exit" ] || fail "exit code $code, expected $want_exit"

# Every kind of line the run wrote is one the README's events table lists.
if [ -n "${VS_README:-}" ]; then
    listed="$(awk '/^\| event \| fields \|$/ { on = 1; getline; next } on && !/^\|/ { exit }
                   on { split($0, cell, "|"); print cell[2] }' "$VS_README" | grep -o '`[a-z_]*`' | tr -d '`')"
    while IFS= read -r kind; do
        grep -qx -- "$kind" <<<"$listed" || fail "the README's events table does not list '$kind'"
    done < <(sed -n 's/^{"frame":[0-9]*,"time":[^,]*,"event":"\([a-z_]*\)".*/\1/p' "$work/events" | sort -u)
fi
echo "$(basename "$script") ok"
