#!/usr/bin/env bash
# The game killed (SIGKILL) at random moments while the monkey plays and saves, again and
# again on one data folder: after every kill the record on disk is the last one saved or the
# one being saved, never unreadable or lost, and the game starts from it.
# Usage: kill_loop_test.sh EXE [--kills N]   (the long run: --kills 500)
set -euo pipefail
exe="$1"
shift
kills=12
while [ $# -gt 0 ]; do
    case "$1" in
        --kills) kills="$2"; shift 2 ;;
        *) echo "usage: kill_loop_test.sh EXE [--kills N]" >&2; exit 2 ;;
    esac
done
work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
data="$work/data"
history="$work/history"   # every trail so far: the records the game saved, in order
: >"$history"

fail() {
    echo "$1" >&2
    grep -v '^\[' "$work/err" | tail -20 >&2 || true
    tail -20 "$work/trail" >&2 || true
    exit 1
}

# Every other run saves as often as a player can: the settings closed again and again, each
# time with another switch. Its lines run with the monkey's checks; those that do not apply
# (the intro gone after the first launch) are skipped as a missed tap would be.
{
    echo "until screen LanguageSelectView 60"
    echo "permission camera grant"
    echo "tap LanguageSelectView/NextButton"
    echo "until screen HomeScreen 30"
    echo "tap IntroView/StartButton"
    for _ in $(seq 3000); do
        echo "tap RateUsScreen/Panel/CloseButton"   # the home menu asks for a rating now and then
        echo "tap HomeScreen/SettingsButton"
        echo "tap SettingScreen/Panel/MusicRow/MusicSwitch"
        echo "tap SettingScreen/Panel/CloseButton"
    done
} >"$work/settings.script"

saves=0
midwrite=0
killed=0
for kill in $(seq 1 "$kills"); do
    rm -f "$work/trail"
    {
        echo "ad appopen nofill"
        [ -s "$history" ] && echo "monkey check $history"
        if [ $((kill % 2)) -eq 0 ]; then echo "monkey replay $work/settings.script $work/trail"; else echo "monkey $kill 86400 $work/trail"; fi
    } >"$work/run.script"
    "$exe" --headless --seed "$kill" --data-dir "$data" --script "$work/run.script" >"$work/out" 2>"$work/err" &
    pid=$!
    # Once the game has begun to save, any moment will do.
    for _ in $(seq 200); do
        grep -q '^# saving ' "$work/trail" 2>/dev/null && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    sleep "0.$(printf '%03d' $((RANDOM % 400)))"
    kill -9 "$pid" 2>/dev/null || true
    code=0
    wait "$pid" 2>/dev/null || code=$?
    pid=""
    # A run may end by itself when its lines are done; only a failed one is a fault.
    [ "$code" -eq 137 ] || [ "$code" -eq 0 ] || fail "kill $kill: the run failed (exit $code) before it was killed"
    [ "$code" -eq 137 ] && killed=$((killed + 1))
    [ -s "$work/trail" ] || fail "kill $kill: the monkey never started"
    cat "$work/trail" >>"$history"
    saves=$((saves + $(grep -c '^# saving ' "$work/trail" || true)))
    # A temporary file left behind: this kill came in the middle of writing the store.
    if ls "$data" | grep -q '^prefs.json.tmp-'; then midwrite=$((midwrite + 1)); fi
    if ls "$data" | grep -q 'unreadable'; then fail "kill $kill: a preferences file was set aside as unreadable"; fi
done

# The last kill's record is there too, and the game starts from it and plays on.
printf 'monkey check %s\nmonkey %s 30\n' "$history" "$((kills + 1))" >"$work/run.script"
code=0
"$exe" --headless --seed 1 --data-dir "$data" --script "$work/run.script" >"$work/out" 2>"$work/err" || code=$?
[ "$code" -eq 0 ] && grep -q "nothing broke" "$work/out" || fail "after $kills kills: the game did not start and play (exit $code)"
# The check itself tells an old record from the last one: a trail that saw a newer save fails.
printf '# saved -\n# saved {"Money":1.0}\n' >"$work/newer"
printf 'monkey check %s\n' "$work/newer" >"$work/run.script"
code=0
"$exe" --headless --data-dir "$data" --script "$work/run.script" >"$work/out" 2>"$work/err" || code=$?
[ "$code" -eq 1 ] && grep -q 'neither the last one saved nor a newer one' "$work/err" ||
    fail "a record older than the trail's last save passed the check (exit $code)"
echo "$kills runs, $killed killed while saving ($saves saves asked for, $midwrite kills in the middle of a write): nothing lost"
