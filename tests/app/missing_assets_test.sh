#!/usr/bin/env bash
# With no assets folder a test binary's tests fail with their reasons; none of them crashes
# (a crash would hide every test after it). Usage: missing_assets_test.sh TEST_BINARY
set -uo pipefail
binary="$1"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
VS_ASSETS_DIR=/nonexistent-vehicle-sim-assets "$binary" > "$log" 2>&1
status=$?
if [ "$status" -eq 1 ]; then
    echo "$(grep -c '^\[  FAILED  \].*ms)$' "$log") tests failed without their assets, none crashed"
    exit 0
fi
echo "$(basename "$binary") ended with status $status without its assets (1 expected: failures, no crash)" >&2
grep '^\[ RUN      \]' "$log" | tail -1 >&2
tail -20 "$log" >&2
exit 1
