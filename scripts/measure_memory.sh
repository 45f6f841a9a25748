#!/usr/bin/env bash
# Peak resident memory of the game's own process in a real window, as a new player runs it:
# a fresh home and data folder, scripts/run.sh, a virtual X display (Xvfb), a sound device
# that plays into nothing (so the mixer still loads every clip). Reads VmHWM from
# /proc/PID/status while the game runs. Not a test: it prints the figure.
#
# Usage: scripts/measure_memory.sh [--script FILE | --idle SECONDS]
#   --script FILE   the route to play in the window (default scripts/every_screen.script:
#                   every screen once)
#   --idle SECONDS  no script: the player sits on the first screens for that long
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/lib.sh"
source "$ROOT/scripts/deps.sh"

script="$ROOT/scripts/every_screen.script"
idle=""
while (($#)); do
  case "$1" in
    --script) script="$(realpath "$2")"; shift 2 ;;
    --idle) idle="$2"; shift 2 ;;
    -h | --help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "measure_memory: unknown option: $1 (try --help)" >&2; exit 2 ;;
  esac
done

vs_install_deps "${VS_MEASURE_PACKAGES[@]}"

work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Build first, so the build's own processes are long gone when the game starts.
"$ROOT/scripts/run.sh" --version >/dev/null

# A display of a phone-like shape; Xvfb picks a free number and writes it to the pipe.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1200x1920x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 -u "$display_fd" display || { echo "measure_memory: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }

mkdir -p "$work/home"
args=(--data-dir "$work/home/.local/share/vehicle-sim")
[[ -z "$idle" ]] && args+=(--script "$script")
HOME="$work/home" DISPLAY=":$display" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
  "$ROOT/scripts/run.sh" "${args[@]}" >"$work/out.txt" 2>"$work/err.txt" &
game_pid=$!  # run.sh becomes the game (exec)

peak=0
started=$SECONDS
while kill -0 "$game_pid" 2>/dev/null; do
  kb="$(awk '/^VmHWM:/ { print $2 }' "/proc/$game_pid/status" 2>/dev/null || true)"
  [[ -n "$kb" ]] && peak="$kb"
  if [[ -n "$idle" ]] && ((SECONDS - started >= idle)); then
    kill "$game_pid"
    break
  fi
  sleep 0.05
done
code=0
wait "$game_pid" || code=$?
game_pid=""
if [[ -z "$idle" && "$code" -ne 0 ]]; then
  echo "measure_memory: the game stopped with code $code" >&2
  tail -n 20 "$work/err.txt" >&2
  exit 1
fi
grep -m1 'presenter: ' "$work/err.txt" >&2 || true
echo "peak resident memory: $((peak / 1024)) MiB ($peak kB VmHWM)"
