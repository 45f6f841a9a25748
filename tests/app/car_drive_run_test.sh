#!/usr/bin/env bash
# Runs a car drive in the real executable and checks its dump lines and events file.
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
# The value of a field of the car section in dump line N.
car() { sed -n "${1}p" "$work/out.txt" | grep -o "\"car\":{.*" | grep -o "\"$2\":[^,}]*" | head -n 1 | cut -d: -f2-; }
is() { [ "$(car "$1" "$2")" = "$3" ] || fail "dump $1: $2 is $(car "$1" "$2"), expected $3"; }
# A number within [low, high].
within() { awk -v v="$(car "$1" "$2")" -v lo="$3" -v hi="$4" 'BEGIN { exit !(v != "" && v >= lo && v <= hi) }' ||
    fail "dump $1: $2 is $(car "$1" "$2"), expected $3 to $4"; }
expect() { grep -q -- "$1" "$work/events.jsonl" || fail "missing event: $1"; }

[ "$(wc -l <"$work/out.txt")" -eq 6 ] || fail "expected six dump lines"
is 1 state '"Stop"'
is 1 tutorial_step 1
is 1 tutorial_done false
within 1 fuel 100 100
# 22 units a second for two seconds, 2 units of fuel a second (assets/config/CarStatsConfig.json).
is 2 state '"Idle"'
within 2 speed 42 45
within 2 fuel 95.5 96.5
within 2 speed_needle -36 -33
within 2 fuel_fill 0.955 0.965
is 3 indicator '"Right"'
is 3 right_light true
is 3 left_light false
is 3 tutorial_step 6
sed -n 4p "$work/out.txt" | grep -q '"screen":"PoliceHornSoundScreen"' || fail "dump 4: no police overlay"
is 4 indicator '"Warning"'
is 5 tutorial_done true
is 5 tutorial_step 0
is 5 headlight true
is 6 tutorial_done true
is 6 tutorial_step 0
is 6 state '"Stop"'
is 6 headlight false
grep -q 'CarSimGameplayScreen/BackButton' <(sed -n 6p "$work/out.txt") || fail "dump 6: no back button"

expect '"event":"sound_started","clip":"start_button"'
expect '"event":"sound_started","clip":"car_speed_up"'
expect '"event":"sound_started","clip":"indicator_tick"'
expect '"event":"sound_started","clip":"police_siren"'
expect '"event":"sound_stopped","clip":"police_siren"'
expect '"event":"sound_started","clip":"glass_break"'
expect '"event":"torch_on"'
expect '"event":"screen_shown","screen":"AirBagScreen"'
echo "car drive ok"
