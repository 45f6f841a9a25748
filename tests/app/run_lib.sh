# Shared by the scripted-run checks: runs the real executable on a script in a fresh data
# folder, leaving its events in $work/events.jsonl and its standard output in $work/out.txt.
# Usage (sourced): run_script EXE SCRIPT
run_script() {
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    "$1" --headless --data-dir "$work/data" --events "$work/events.jsonl" --script "$2" >"$work/out.txt"
}
