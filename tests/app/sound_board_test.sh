#!/usr/bin/env bash
# The sound board as a player uses it, checked through the dump lines and the events file.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/run_lib.sh"
run_script "$1" "$2"

line() { sed -n "$1p" "$work/out.txt"; }
has() { line "$1" | grep -q -- "$2" || fail "sound board run: dump $1 lacks $2"; }

[ "$(wc -l <"$work/out.txt")" -eq 6 ] || fail "sound board run: expected six dump lines"
has 1 '"soundBoard":{"page":"categories"}'
# Every page fills its native-ad items with its own loader while it shows (a free item shows
# null); the third item of the list is still loading when the player page opens.
has 1 '{"row":"Drift"},{"row":"Crash"},{"ad":"Test Ad: [^"]*"},{"row":"Horns"}'
has 1 '"PlaySoundCategorySelectScreen":{"native":\["Test Ad: [^"]*","Test Ad: [^"]*"\]'
has 2 '"soundBoard":{"page":"sounds","category":"Police"}'
has 2 '"items":\[{"row":"Wail Siren"},{"row":"Yelp Siren"},{"ad":"Test Ad: [^"]*"},{"row":"Hi-Lo Siren"}'
has 2 '"PlaySoundBikeSelectView":{"native":\["Test Ad: [^"]*","Test Ad: [^"]*",null\]'
has 3 '"PlaySoundGameplayView":{"native":\["Test Ad: [^"]*",'
has 3 '"selected":"Yelp Siren","loop":true,"pause":15.0,"playing":null'
has 3 '"music_volume":0.0'
has 4 '"playing":"board_police_yelp","looping":false'
has 5 '"soundBoard":{"page":"sounds","category":"Police"}'
has 5 '"music_volume":1.0'
# The list's third ad loaded while the list was hidden and was bound as it showed again.
has 5 '"PlaySoundBikeSelectView":{"native":\["Test Ad: [^"]*","Test Ad: [^"]*","Test Ad: [^"]*"\]'
has 6 '"screen":"HomeScreen"'
line 6 | grep -q '"soundBoard"' && fail "sound board run: the sound board still reports a page"

# The sound was heard once, 15 s after the tap (the next play would be 15 s after it ends).
plays="$(grep -c '"event":"sound_started","clip":"board_police_yelp"' "$work/events.jsonl" || true)"
[ "$plays" -eq 1 ] || fail "sound board run: expected one play of the chosen sound, got $plays"
echo "sound board run ok"
