#!/usr/bin/env bash
# Runs the real executable through a player's first route by taps alone (intro, home menu,
# shop, purchase, ride, back, home) and a restart, and checks its events and dumps.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/run_lib.sh"
run_script "$1" "$2"

in_order '"event":"scene_activated","scene":"Gameplay"'
in_order '"event":"pref_written","key":"GAME_DATA"'   # the intro's flag, saved as it shows
in_order '"event":"screen_shown","screen":"IntroView"'
in_order '"event":"screen_shown","screen":"HomeScreen"'
in_order '"event":"screen_hidden","screen":"IntroView"'
in_order '"event":"screen_hidden","screen":"HomeScreen"'
in_order '"event":"screen_shown","screen":"BikeSelectScreen"'
in_order '"event":"pref_written","key":"GAME_DATA"'   # the purchase
in_order '"event":"pref_written","key":"done_ads"'    # the first play
in_order '"event":"screen_shown","screen":"BikeSimGameplayScreen"'
in_order '"event":"ad","format":"mediation_interstitial","action":"shown"'
in_order '"event":"screen_shown","screen":"BikeSelectScreen"'
in_order '"event":"screen_shown","screen":"HomeScreen"'
in_order '"event":"scene_activated","scene":"Init"'    # the restart
in_order '"event":"scene_activated","scene":"Gameplay"'
in_order '"event":"screen_shown","screen":"HomeScreen"'
in_order '"event":"screen_shown","screen":"BikeSelectScreen"'
# The intro never showed again after the restart.
restarted="$(grep -n '"scene_activated","scene":"Init"' "$work/events.jsonl" | sed -n 2p | cut -d: -f1)"
if awk -v from="$restarted" 'NR > from && /"screen_shown","screen":"IntroView"/ { found = 1 } END { exit !found }' \
    "$work/events.jsonl"; then
    fail "the intro showed after the restart"
fi

dump() { sed -n "${1}p" "$work/out.txt"; }
[ "$(wc -l <"$work/out.txt")" -eq 9 ] || fail "expected nine dump lines"
dump 1 | grep -q '"screen":"IntroView"' || fail "dump 1: no intro"
dump 2 | grep -q '"rows":\[{"bike":0,"price":1000,"bought":false},{"bike":1,[^]]*{"ad":true}' || fail "dump 2: rows"
dump 3 | grep -q '"money":1000.0,' || fail "dump 3: the price was not taken"
dump 3 | grep -q '{"bike":0,"price":1000,"bought":true}' || fail "dump 3: not bought"
dump 4 | grep -q '"ride":{"bike":0,' || fail "dump 4: not riding the bought bike"
dump 5 | grep -q '"full_screen":"mediation_interstitial"' || fail "dump 5: no interstitial after the first play"
dump 6 | grep -q '"screen":"BikeSelectScreen"' || fail "dump 6: not back in the shop"
money="$(dump 6 | grep -o '"money":[0-9.]*' | cut -d: -f2)"
awk -v m="$money" 'BEGIN { exit !(m > 1000) }' || fail "dump 6: the ride earned nothing ($money)"
dump 7 | grep -q '"screens":\[{"screen":"HomeScreen"' || fail "dump 7: not home"
dump 8 | grep -q '"screen":"IntroView"' && fail "dump 8: the intro again"
dump 9 | grep -q '{"bike":0,"price":1000,"bought":true}' || fail "dump 9: the purchase was lost"
dump 9 | grep -q "\"money\":$money," || fail "dump 9: the money was not kept ($money)"
echo "bike shop route ok"
