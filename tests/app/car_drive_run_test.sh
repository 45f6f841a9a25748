#!/usr/bin/env bash
# Runs a car drive in the real executable and checks its dump lines and events file.
set -euo pipefail
exe="$1"
script="$2"
shift 2  # the rest go to vehicle-sim (a frame time)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$exe" --headless --data-dir "$work/data" --events "$work/events.jsonl" --script "$script" "$@" >"$work/out.txt"

fail() {
    echo "$1" >&2
    cat "$work/out.txt" >&2
    exit 1
}
# The value of a field of the car section in dump line N.
car() { sed -n "${1}p" "$work/out.txt" | grep -o "\"car\":{.*" | grep -o "\"$2\":[^,}]*" | head -n 1 | cut -d: -f2-; }
is() { [ "$(car "$1" "$2")" = "$3" ] || fail "dump $1: $2 is $(car "$1" "$2"), expected $3"; }
# A number within [low, high].
within() { awk -v v="$(car "$1" "$2")" -v lo="$3" -v hi="$4" 'BEGIN { exit !(v != "" && v >= lo && v <= hi) }' ||
    fail "dump $1: $2 is $(car "$1" "$2"), expected $3 to $4"; }
expect() { grep -q -- "$1" "$work/events.jsonl" || fail "missing event: $1"; }

[ "$(wc -l <"$work/out.txt")" -eq 7 ] || fail "expected seven dump lines"
is 1 state '"Stop"'
is 1 tutorial_step 1
is 1 tutorial_done false
within 1 fuel 100 100
# 22 units a second for two seconds, 2 units of fuel a second (assets/config/CarStatsConfig.json),
# from a frame's roll below zero with the engine off (a quarter-second frame rolls further).
is 2 state '"Idle"'
within 2 speed 37 45
within 2 fuel 95 96.5
within 2 speed_needle -36 -29
within 2 fuel_fill 0.95 0.965
within 3 wheel 89 91
is 4 indicator '"Right"'
is 4 left_light false  # the right one blinks: on or off depends on the moment
is 4 tutorial_step 6
sed -n 5p "$work/out.txt" | grep -q '"screen":"PoliceHornSoundScreen"' || fail "dump 5: no police overlay"
is 5 indicator '"Warning"'
is 6 tutorial_done true
is 6 tutorial_step 0
is 6 headlight true
is 7 tutorial_done true
is 7 tutorial_step 0
is 7 state '"Stop"'
is 7 headlight false
within 7 wheel -0.01 0.01
sed -n 7p "$work/out.txt" | grep -q 'CarSimGameplayScreen/BackButton' || fail "dump 7: no back button"

expect '"event":"sound_started","clip":"start_button"'
expect '"event":"sound_started","clip":"car_speed_up"'
expect '"event":"sound_started","clip":"indicator_tick"'
expect '"event":"sound_started","clip":"police_siren"'
expect '"event":"sound_stopped","clip":"police_siren"'
expect '"event":"sound_started","clip":"glass_break"'
expect '"event":"torch_on"'
expect '"event":"screen_shown","screen":"AirBagScreen"'
echo "car drive ok"
