#!/usr/bin/env bash
# Runs the real executable on a script and checks what its events file reports.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/run_lib.sh"
run_script "$1" "$2"

expect() {
    if ! grep -q -- "$1" "$work/events.jsonl"; then
        echo "missing event: $1" >&2
        cat "$work/events.jsonl" >&2
        exit 1
    fi
}
expect '"event":"scene_activated","scene":"Init"'
expect '"event":"screen_shown","screen":"InitView"'
expect '"event":"sound_started","clip":"brake"'
expect '"event":"scene_load","scene":"LanguageSelect"'
expect '"event":"scene_activated","scene":"LanguageSelect"'
expect '"event":"screen_shown","screen":"LanguageSelectView"'
expect '"event":"vibration","ms":50'
expect '"event":"scene_load","scene":"Gameplay"'
expect '"event":"scene_activated","scene":"Gameplay"'

# Every line carries its frame and game time.
if grep -v -q '^{"frame":[0-9]*,"time":' "$work/events.jsonl"; then
    echo "an event line without frame and time" >&2
    exit 1
fi
# Two dumps: the language screen (in French after the tap), then the game scene.
[ "$(wc -l <"$work/out.txt")" -eq 2 ] || { echo "expected two dump lines" >&2; cat "$work/out.txt" >&2; exit 1; }
head -n 1 "$work/out.txt" | grep -q '"scene":"LanguageSelect"'
tail -n 1 "$work/out.txt" | grep -q '"scene":"Gameplay"'
echo "scripted run ok"
