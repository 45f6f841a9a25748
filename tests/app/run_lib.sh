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
