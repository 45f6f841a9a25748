#!/usr/bin/env bash
# Native ads across screens, checked through the dump lines and the events file.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/run_lib.sh"
run_script "$1" "$2"

line() { sed -n "$1p" "$work/out.txt"; }
has() { line "$1" | grep -q -- "$2" || fail "native-ad run: dump $1 lacks $2"; }

# Native-ad events of a kind between the first line holding FROM and the next holding TO
# (FROM empty: from the start; TO empty: to the end).
between() {
    awk -v from="$1" -v to="$2" -v kind="\"format\":\"native\",\"ad_event\":\"$3\"" '
        BEGIN { on = from == "" }
        !on && index($0, from) { on = 1; next }
        on && to != "" && index($0, to) { exit }
        on && index($0, kind) { n++ }
        END { print n + 0 }' "$work/events.jsonl"
}
expect_count() {
    local got
    got="$(between "$1" "$2" "$3")"
    [ "$got" -eq "$4" ] || fail "native-ad run: $5: expected $4 '$3', got $got"
}

[ "$(wc -l <"$work/out.txt")" -eq 5 ] || fail "native-ad run: expected five dump lines"
line 1 | grep -q '"lists"' && fail "native-ad run: the home menu reports native items"
has 2 '"lists":{"BikeSelectScreen":{"native":\["Test Ad: Turbo Garage"\]'
has 3 '"lists":{"PlaySoundCategorySelectScreen":{"native":\["Test Ad: Night Rider",null\]'
has 3 '"items":\[{"row":"Drift"},{"row":"Crash"},{"ad":"Test Ad: Night Rider"},{"row":"Horns"}'
has 4 '"native":\["Test Ad: Night Rider","Test Ad: [^"]*"\]'
has 5 '"lists":{"BikeSelectScreen":{"native":\["Test Ad: Turbo Garage"\]'

shop='"screen_shown","screen":"BikeSelectScreen"'
board='"screen_shown","screen":"PlaySoundCategorySelectScreen"'
# At start: one request from each of the four loaders (the shop and the sound board's three
# pages), four ads loaded and none bound while their screens are hidden.
expect_count "" "$shop" requested 4 "before the shop"
expect_count "" "$shop" loaded 4 "before the shop"
expect_count "" "$shop" view_registered 0 "before the shop"
# The shop binds its held ad (five views registered) and asks once more; that ad is dropped.
expect_count "$shop" "$board" view_registered 5 "in the shop"
expect_count "$shop" "$board" requested 1 "in the shop"
# The category page binds its held ad before asking for anything, then one request after
# each of its two bindings, the last ad dropped: no further request anywhere.
in_order "$board"
in_order '"ad_event":"view_registered"'
[ "$(between "$board" '"ad_event":"view_registered"' requested)" -eq 0 ] ||
    fail "native-ad run: the category page asked for an ad before binding the one it held"
expect_count "$board" "" view_registered 10 "on the category page"
expect_count "$board" "" requested 2 "on the category page"
echo "native-ad run ok"
