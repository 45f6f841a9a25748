# Shared by the scripted-run checks: runs the real executable on a script in a fresh data
# folder, leaving its events in $work/events.jsonl and its standard output in $work/out.txt.
# Usage (sourced): run_script EXE SCRIPT [vehicle-sim options...]
run_script() {
    local exe="$1" script="$2"
    shift 2
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    "$exe" --headless --data-dir "$work/data" --events "$work/events.jsonl" --script "$script" "$@" >"$work/out.txt"
}

# Stops the check with a message, showing the run's events and dumps.
fail() {
    echo "$1" >&2
    cat "$work/events.jsonl" "$work/out.txt" >&2
    exit 1
}

# Finds the next event line holding the text, after the one found before; fails without it.
last=0
in_order() {
    local line
    line="$(awk -v from="$last" -v pat="$1" 'NR > from && index($0, pat) { print NR; exit }' "$work/events.jsonl")"
    [ -n "$line" ] || fail "missing event after line $last: $1"
    last="$line"
}
