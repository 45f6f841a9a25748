#!/usr/bin/env bash
# The monthly reminders through the real executable with a set clock, checked through the
# events file and the dump's notifications section.
set -euo pipefail
exe="$1"
script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
    echo "$1" >&2
    cat "$work/out.txt" >&2
    exit 1
}

# A bad clock is refused before anything runs.
if "$exe" --headless --data-dir "$work/data" --clock 2021-02-30T10:00 >/dev/null 2>&1; then fail "--clock took Feb 30"; fi

"$exe" --headless --clock 2021-03-10T20:59:30 --data-dir "$work/data" --events "$work/events.jsonl" \
    --script "$script" >"$work/out.txt"

events="$work/events.jsonl"
count() { grep -c -- "$1" "$events" || true; }
[ "$(count '"event":"notification_channels"')" -eq 3 ] || fail "channels are set up at every launch"
[ "$(count '"event":"notification_scheduled"')" -eq $((55 + 74)) ] || fail "expected 55 reminders in March, 74 in April"
grep -q '"event":"notification_scheduled","id":1,"due":"2021-03-10T21:00:00","channel":"daily_evening"' "$events" ||
    fail "the first reminder is 21:00 on the day of launch"
grep -q '"event":"notification_delivered","id":1,"due":"2021-03-10T21:00:00"' "$events" || fail "21:00 was not delivered"
grep -q '"event":"app_opened_from_notification","id":1' "$events" || fail "not opened from the notification"
grep -q '"event":"notifications_cleared","count":1' "$events" || fail "the displayed reminder was not cleared"
# Set forward to April, the clock passes March's other 54 while they wait to be cleared.
[ "$(count '"event":"notification_delivered"')" -eq 55 ] || fail "expected every March reminder delivered"

[ "$(wc -l <"$work/out.txt")" -eq 4 ] || fail "expected four dump lines"
line() { sed -n "$1p" "$work/out.txt"; }
# "MONTH YEAR SCHEDULED DELIVERED FIRST-TIME" from a dump line's notifications section.
section() {
    local n
    n="$(line "$1" | grep -o '"notifications":{.*')"
    printf '%s %s %s %s %s' \
        "$(grep -o '"month":[0-9]*' <<<"$n" | cut -d: -f2)" "$(grep -o '"year":[0-9]*' <<<"$n" | cut -d: -f2)" \
        "$(grep -o '"delivered":' <<<"$n" | wc -l)" "$(grep -o '"delivered":true' <<<"$n" | wc -l)" \
        "$(grep -o '"due":"[0-9T:-]*"' <<<"$n" | head -n 1 | cut -d'"' -f4)"
}
[ "$(section 1)" = "3 2021 55 0 2021-03-10T21:00:00" ] || fail "first dump: $(section 1)"
[ "$(section 2)" = "3 2021 55 1 2021-03-10T21:00:00" ] || fail "second dump: $(section 2)"
[ "$(section 3)" = "3 2021 54 0 2021-03-11T12:00:00" ] || fail "third dump: $(section 3)"
[ "$(section 4)" = "4 2021 128 54 2021-03-11T12:00:00" ] || fail "fourth dump: $(section 4)"
# The schedule is kept in the data folder between runs.
grep -q '"time": "2021-04-30T21:00:00"' "$work/data/notifications.json" || fail "the schedule file lacks April 30"
echo "monthly reminders ok"
