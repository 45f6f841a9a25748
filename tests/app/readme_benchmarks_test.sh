#!/usr/bin/env bash
# The README names every benchmark binary the build makes, in its benchmarks table.
# Usage: readme_benchmarks_test.sh README.md BINARY...
set -euo pipefail
readme="$1"
shift
missing=()
for binary in "$@"; do
    grep -q "^| \`$binary\` " "$readme" || missing+=("$binary")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "the README's benchmarks table does not name: ${missing[*]}" >&2
    exit 1
fi
echo "README names every benchmark binary: $*"
