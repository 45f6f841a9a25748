#!/usr/bin/env bash
# The events file is evidence: every line is in the file as soon as it happens (a killed
# run leaves what it did), and a file that cannot be written stops the run.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# A run that waits on its script: its first lines are in the file while it runs, and stay
# there when it is killed.
mkfifo "$work/script"
"$exe" --headless --data-dir "$work/data" --events "$work/events" --script "$work/script" 2>/dev/null &
pid=$!
exec 3>"$work/script"
echo "wait 1" >&3
for _ in $(seq 600); do
    grep -q '"event":"screen_shown","screen":"InitView"' "$work/events" 2>/dev/null && break
    sleep 0.1
done
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=""
exec 3>&-
grep -q '"event":"screen_shown","screen":"InitView"' "$work/events" || {
    echo "the killed run left no lines in its events file" >&2
    exit 1
}

# A file that cannot be written stops the run with a message.
code=0
printf 'wait 1\n' >"$work/wait.script"
"$exe" --headless --data-dir "$work/data" --events /dev/full --script "$work/wait.script" 2>"$work/stderr" || code=$?
if [ "$code" -ne 1 ] || ! grep -q 'cannot write the events file /dev/full' "$work/stderr"; then
    echo "writing to a full device: exit $code" >&2
    grep -v '^\[' "$work/stderr" >&2 || true
    exit 1
fi
echo "events file ok"
