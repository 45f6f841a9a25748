#!/usr/bin/env bash
# A bike ride in the real executable, checked through its dump lines, its events file and
# the record it saved.
set -euo pipefail
exe="$1"
script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$exe" --headless --data-dir "$work/data" --events "$work/events.jsonl" --script "$script" >"$work/out.txt"

fail() {
    echo "$1" >&2
    cat "$work/out.txt" >&2
    exit 1
}
expect_event() { grep -q -- "$1" "$work/events.jsonl" || fail "missing event: $1"; }
expect_dump() { sed -n "$1p" "$work/out.txt" | grep -q -- "$2" || fail "dump $1 lacks: $2"; }

[ "$(wc -l <"$work/out.txt")" -eq 5 ] || fail "expected five dump lines"
expect_dump 1 '"ride":{"bike":1,"state":"Stop","speed":0.0,"fuel":30.0,"earnings":0.0}'
expect_dump 1 '"BikeSimGameplayScreen/TopPanel/MoneyGet":"+0\$"'
expect_dump 2 '"ride":{"bike":1,"state":"Idle","speed":[0-9.]*,"fuel":0.0,'
expect_dump 2 '"screen":"RefuelScreen"'
expect_dump 3 '"ride":{"bike":1,"state":"Brake",'
expect_dump 3 '"fuel":30.0'
sed -n 4p "$work/out.txt" | grep -q -e '"ride"' -e '"screen":"BikeSimGameplayScreen"' && fail "dump 4 still shows a ride"
expect_dump 4 '"music_volume":1.0'
# 15 s of throttle earn 300, and the last 5 s at top speed 100 more.
money="$(sed -n 5p "$work/out.txt" | grep -o '"money":[0-9.]*' | cut -d: -f2)"
awk -v m="$money" 'BEGIN { exit !(m > 2390 && m < 2410) }' || fail "money after the restart: $money"

expect_event '"event":"screen_shown","screen":"BikeSimGameplayScreen"'
expect_event '"event":"screen_shown","screen":"RefuelScreen"'
for clip in start_button engine_idle engine_up engine_high engine_down exhaust_spark brake; do
    expect_event "\"event\":\"sound_started\",\"clip\":\"$clip\""
done
expect_event '"event":"vibration","ms":400'    # at top speed
expect_event '"event":"vibration","ms":500'    # the refuel popup
grep -q '"IsCompleteTutorial\\*":true' "$work/data/prefs.json" || fail "the tutorial is not saved as done"
echo "bike ride ok"
