#!/usr/bin/env bash
# Runs the whole car route by taps in the real executable and checks its dump lines and
# events file: the list, the garage (drag, a second finger, paint), the drive and back.
set -euo pipefail
exe="$1"
script="$2"
shift 2  # the rest go to vehicle-sim (a frame time)
source "$(dirname "$0")/run_lib.sh"
run_script "$exe" "$script" "$@"

# The value of a field of a dump section in dump line N.
field() {
    sed -n "${1}p" "$work/out.txt" | grep -o "\"$2\":{[^}]*}" | head -n 1 | sed "s/^\"$2\":{//" |
        grep -o "\"$3\":[^,}]*" | head -n 1 | cut -d: -f2-
}
is() { [ "$(field "$1" "$2" "$3")" = "$4" ] || fail "dump $1: $2.$3 is $(field "$1" "$2" "$3"), expected $4"; }
has() { sed -n "${1}p" "$work/out.txt" | grep -q -- "$2" || fail "dump $1: no $2"; }
hasnt() { ! sed -n "${1}p" "$work/out.txt" | grep -q -- "$2" || fail "dump $1: unexpected $2"; }

[ "$(wc -l <"$work/out.txt")" -eq 8 ] || fail "expected eight dump lines"
is 1 garage car '"Camaro"'
is 1 garage turntable true
is 1 garage auto_turning true
is 1 garage hint true
is 1 garage swatches true
# One finger dragging right: the steady turn paused, the hint gone.
is 2 garage dragging true
is 2 garage auto_turning false
is 2 garage hint false
# The first finger holds the drag; a second finger's drag the other way turns nothing.
is 3 garage dragging true
[ "$(field 3 garage angle)" = "$(field 4 garage angle)" ] ||
    fail "the second finger turned the car: $(field 3 garage angle) then $(field 4 garage angle)"
is 5 garage dragging false
is 5 garage auto_turning true
has 5 '"paint":\["#1A52C7"'   # the second swatch after a second
is 6 car car '"Camaro"'
hasnt 6 '"garage":'
is 7 carList selected '"Camaro"'
hasnt 7 '"garage":'
has 8 '"screen":"HomeScreen"'

in_order '"event":"screen_shown","screen":"CarSelectScreen"'
in_order '"event":"screen_shown","screen":"CustomCarScreen"'
in_order '"event":"screen_hidden","screen":"CustomCarScreen"'
in_order '"event":"screen_shown","screen":"CarSimGameplayScreen"'
in_order '"event":"screen_hidden","screen":"CarSimGameplayScreen"'
in_order '"event":"screen_shown","screen":"CarSelectScreen"'
in_order '"event":"screen_shown","screen":"HomeScreen"'
! grep -Eq '"level":"Error","text":"(CarGarageController|CustomCarScreen|CameraDragger|CarColorButton)' "$work/events.jsonl" ||
    fail "the garage logged an error"
echo "car route ok"
