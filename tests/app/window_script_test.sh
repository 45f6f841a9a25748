#!/usr/bin/env bash
# A script run in the window rather than headless, on SDL's offscreen video driver so no
# display is needed: the window is opened (and drawn in software), the script plays in it,
# and a restart opens the new launch's own window.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/run_lib.sh"
exe="$1" script="$2"
# Under the leak checker: libdbus's own memory, held by SDL's video, is not the game's.
export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/lsan_window.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
DISPLAY=offscreen SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    "$exe" --data-dir "$work/data" --events "$work/events.jsonl" --log-level info --script "$script" \
    >"$work/out.txt" 2>"$work/err.txt" || fail "the run failed: $(cat "$work/err.txt")"

window='window (offscreen video, software renderer), drawing at 1080 x 1920"}'
in_order "$window"
in_order '"event":"screen_shown","screen":"LanguageSelectView"'
in_order '"event":"scene_activated","scene":"Gameplay"'
in_order "$window"
in_order '"event":"screen_shown","screen":"LanguageSelectView"'
echo "window script ok"
