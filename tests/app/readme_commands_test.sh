#!/usr/bin/env bash
# The README's table of script commands is exactly what the executable accepts: one row per
# command word, its forms and its description as `vehicle-sim --help` lists them.
set -euo pipefail
exe="$1"
readme="$2"

# "| `form`, `form` | does |" rows from the help's "  form" and "      does" lines.
expected="$("$exe" --help | awk '
    /^Script commands/ { on = 1; next }
    !on { next }
    /^      / { sub(/^ +/, ""); print "| " forms " | " $0 " |"; forms = ""; next }
    /^  / { sub(/^ +/, ""); gsub(/\|/, "\\|"); forms = forms (forms == "" ? "" : ", ") "`" $0 "`" }
' | sort)"
actual="$(awk '
    /^\| command \| does \|$/ { on = 1; getline; next }
    on && !/^\|/ { exit }
    on { print }
' "$readme" | sort)"

if [ "$expected" != "$actual" ]; then
    echo "the README's command table differs from what vehicle-sim accepts:" >&2
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    exit 1
fi
echo "README command table ok"
