#!/usr/bin/env bash
# The monkey over the whole game: random play from a few seeds, each on a fresh data folder,
# held to the monkey's rules; a broken rule or a crash fails with the trail's last lines. A
# trail played back gives the same run.
# Usage: monkey_test.sh EXE [--seconds N] [--seeds "1 2 ..."]   (the long run: --seconds 3600)
set -euo pipefail
exe="$1"
shift
seconds=120
seeds="1 2"
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds="$2"; shift 2 ;;
        --seeds) seeds="$2"; shift 2 ;;
        *) echo "usage: monkey_test.sh EXE [--seconds N] [--seeds \"1 2 ...\"]" >&2; exit 2 ;;
    esac
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs a script on a fresh data folder; stops the test when the run fails.
play() {
    local name="$1" seed="$2" code=0
    "$exe" --headless --seed "$seed" --data-dir "$work/data-$name" --events "$work/events-$name" \
        --script "$work/$name.script" >"$work/out-$name" 2>"$work/err-$name" || code=$?
    if [ "$code" -ne 0 ] || ! grep -q "nothing broke" "$work/out-$name"; then
        echo "monkey run $name failed (exit $code):" >&2
        grep -v '^\[' "$work/err-$name" | tail -40 >&2 || true
        echo "the trail's last lines:" >&2
        tail -30 "$work/trail-$name" >&2 || true
        exit 1
    fi
    cat "$work/out-$name"
}

for seed in $seeds; do
    # Every other seed starts with the consent form up.
    if [ $((seed % 2)) -eq 0 ]; then echo "consent status required" >"$work/$seed.script"; else : >"$work/$seed.script"; fi
    echo "monkey $seed $seconds $work/trail-$seed" >>"$work/$seed.script"
    play "$seed" "$seed"
done

# A trail played back on a fresh folder is the same run: the same lines over the same time.
first="${seeds%% *}"
echo "monkey replay $work/trail-$first" >"$work/replay.script"
cp "$work/trail-$first" "$work/trail-replay"
play replay "$first"
summary() { sed -n 's/^monkey seed [0-9]*: \([^,]*, [0-9]* lines\).*/\1/p' "$1"; }
if [ "$(summary "$work/out-$first")" != "$(summary "$work/out-replay")" ]; then
    echo "the replay differs: $(summary "$work/out-$first") vs $(summary "$work/out-replay")" >&2
    exit 1
fi
