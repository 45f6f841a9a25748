#!/usr/bin/env bash
# Runs the real executable through the game scene's overlays and checks, in its events file
# and dumps, that each one showed and did what it should, in order.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/run_lib.sh"
run_script "$@"  # EXE SCRIPT [vehicle-sim options...]

# fail and in_order come from run_lib.sh.
in_order '"event":"scene_activated","scene":"Gameplay"'
in_order '"event":"screen_shown","screen":"SettingScreen"'
in_order '"event":"vibration","ms":50'                    # the switch's own tap, vibration still on
in_order '"event":"pref_written","key":"GAME_DATA"'       # the record is saved as the overlay hides
in_order '"event":"screen_hidden","screen":"SettingScreen"'
in_order '"event":"screen_shown","screen":"MessageView"'
in_order '"event":"screen_hidden","screen":"MessageView"'
in_order '"event":"screen_shown","screen":"RefuelScreen"'
in_order '"event":"screen_shown","screen":"RateUsScreen"'
in_order '"event":"review_requested"'
in_order '"event":"review_launched"'
in_order '"event":"screen_hidden","screen":"RateUsScreen"'
in_order '"event":"review_finished"'
in_order '"event":"screen_hidden","screen":"RefuelScreen"'
in_order '"event":"screen_shown","screen":"NoInternetView"'
in_order '"event":"activity_failed","action":"android.settings.WIFI_SETTINGS"'
in_order '"level":"Exception"'
in_order '"event":"activity_started","action":"android.settings.WIFI_SETTINGS"'
in_order '"event":"screen_hidden","screen":"NoInternetView"'
# Vibration was switched off: neither the refuel popup's pulse nor any click pulsed after it.
if awk '/"screen_hidden","screen":"SettingScreen"/ { on = 1 } on && /"event":"vibration"/ { found = 1 } END { exit !found }' \
    "$work/events.jsonl"; then
    fail "a vibration after vibration was switched off"
fi
if grep -q '"url_opened"' "$work/events.jsonl"; then fail "the review fell back to the store page"; fi

dump() { sed -n "${1}p" "$work/out.txt"; }
[ "$(wc -l <"$work/out.txt")" -eq 7 ] || { echo "expected six dumps and an inspect" >&2; cat "$work/out.txt" >&2; exit 1; }
dump 1 | grep -q '"screen":"SettingScreen"' || fail "dump 1: no settings over the home menu"
dump 1 | grep -q '"vibration":false' || fail "dump 1: vibration still on"
dump 2 | grep -q '"MessageView/Panel/Message":"Not enough money"' || fail "dump 2: no message"
dump 3 | grep -q '"screen":"RefuelScreen".*"screen":"RateUsScreen"' || fail "dump 3: no refuel and rate-us"
dump 4 | grep -q '"review":{"card":true,"requests":1}' || fail "dump 4: no review card"
dump 5 | grep -q '"sprite":"star_gold"' || fail "the fifth star is not gold"
dump 6 | grep -q '"screen":"NoInternetView"' || fail "dump 6: no no-internet overlay"
overlays='"screen":"(SettingScreen|MessageView|RefuelScreen|RateUsScreen|NoInternetView)"'
dump 6 | grep -o '"screen":"[A-Za-z]*"' | grep -Eqv "$overlays|HomeScreen" && fail "dump 6: another screen"
dump 7 | grep -Eq "$overlays" && fail "dump 7: an overlay still shown"
dump 7 | grep -q '"screen":"HomeScreen"' || fail "dump 7: the home menu is gone"
echo "gameplay overlays run ok"
