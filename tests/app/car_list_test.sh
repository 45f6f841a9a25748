#!/usr/bin/env bash
# The car list as a player uses it, checked through the dump lines and the events file.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/run_lib.sh"
run_script "$@"  # EXE SCRIPT [vehicle-sim options...]

line() { sed -n "$1p" "$work/out.txt"; }
has() { line "$1" | grep -q -- "$2" || fail "car list run: dump $1 lacks $2"; }

[ "$(wc -l <"$work/out.txt")" -eq 6 ] || fail "car list run: expected six dump lines"
has 1 '"carList":{"selected":"Bolide","locked":\["Laferarri","LamAven","Lykan",'
has 1 '"picture":\[0.0,185.0\],"moving":false'
has 2 '"carList":{"selected":"Laferarri","locked":\["LamAven","Lykan",'
has 2 '"moving":true'
has 3 '"carList":{"selected":"Laferarri","locked":\["LamAven","Lykan",'
has 3 '"picture":\[0.0,185.0\],"moving":false'
has 4 '"screen":"SettingScreen"'
has 4 '"carList":{"selected":"Laferarri"'
has 5 '"screen":"HomeScreen"'
line 5 | grep -q '"carList"' && fail "car list run: the list still reports itself from the home menu"
has 6 '"carList":{"selected":"Bolide","locked":\["LamAven","Lykan",'

# fail and in_order come from run_lib.sh.
in_order '"event":"screen_shown","screen":"CarSelectScreen"'
in_order '"event":"pref_written","key":"GAME_DATA"'      # the unlock, saved at once
# The tap during the drive made no sound and no pulse: the settings button's are the next.
for kind in sound_started vibration; do
    n="$(awk -v from="$last" -v kind="\"event\":\"$kind\"" 'NR > from && /"screen_shown","screen":"SettingScreen"/ { exit }
        NR > from && index($0, kind) { n++ } END { print n + 0 }' "$work/events.jsonl")"
    [ "$n" -eq 1 ] || fail "car list run: expected only the settings button's $kind after the unlock, got $n"
done
in_order '"event":"screen_shown","screen":"SettingScreen"'
in_order '"event":"screen_hidden","screen":"SettingScreen"'
in_order '"event":"screen_hidden","screen":"CarSelectScreen"'
in_order '"event":"screen_shown","screen":"HomeScreen"'
in_order '"event":"scene_activated","scene":"Gameplay"'  # the next launch
in_order '"event":"screen_shown","screen":"CarSelectScreen"'
# Each showing so far counted towards the list's own rate-us offer, which comes at the third.
counts="$(grep -c '"text":"+ 1"' "$work/events.jsonl" || true)"
[ "$counts" -eq 2 ] || fail "car list run: expected two counted showings, got $counts"
echo "car list run ok"
