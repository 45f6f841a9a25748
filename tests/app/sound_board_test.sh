#!/usr/bin/env bash
# The sound board as a player uses it, checked through the dump lines and the events file.
set -euo pipefail
exe="$1"
script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$exe" --headless --data-dir "$work/data" --events "$work/events.jsonl" --script "$script" >"$work/out.txt"

fail() {
    echo "sound board run: $1" >&2
    cat "$work/out.txt" >&2
    exit 1
}
line() { sed -n "$1p" "$work/out.txt"; }
has() { line "$1" | grep -q -- "$2" || fail "dump $1 lacks $2"; }

[ "$(wc -l <"$work/out.txt")" -eq 6 ] || fail "expected six dump lines"
has 1 '"soundBoard":{"page":"categories"}'
has 1 '{"row":"Drift"},{"row":"Crash"},{"ad":null},{"row":"Horns"}'
has 2 '"soundBoard":{"page":"sounds","category":"Police"}'
has 2 '"items":\[{"row":"Wail Siren"},{"row":"Yelp Siren"},{"ad":null},{"row":"Hi-Lo Siren"}'
has 3 '"selected":"Yelp Siren","loop":true,"pause":15.0,"playing":null'
has 3 '"music_volume":0.0'
has 4 '"playing":"board_police_yelp","looping":false'
has 5 '"soundBoard":{"page":"sounds","category":"Police"}'
has 5 '"music_volume":1.0'
has 6 '"screen":"HomeScreen"'
line 6 | grep -q '"soundBoard"' && fail "the sound board still reports a page"

# The sound was heard once, 15 s after the tap (the next play would be 15 s after it ends).
plays="$(grep -c '"event":"sound_started","clip":"board_police_yelp"' "$work/events.jsonl" || true)"
[ "$plays" -eq 1 ] || fail "expected one play of the chosen sound, got $plays"
echo "sound board run ok"
