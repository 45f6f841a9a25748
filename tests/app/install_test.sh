#!/usr/bin/env bash
# Installs the game into a scratch prefix and runs the installed copy from an unrelated
# folder: it must find its own assets (real texts, not "#key#" placeholders). Then a copy
# pointed at an unusable assets folder, or at one without a data file the game needs, must
# refuse to start with one line and exit code 1.
set -euo pipefail
cmake_exe="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$cmake_exe" --install "$build" --prefix "$work/prefix" >"$work/install.txt"
exe="$work/prefix/bin/vehicle-sim"
[ -x "$exe" ] || { echo "no installed executable at $exe" >&2; exit 1; }
[ -d "$work/prefix/share/vehicle-sim/assets/localization" ] || { echo "assets not installed" >&2; exit 1; }

mkdir "$work/elsewhere"
(cd "$work/elsewhere" && env -u VS_ASSETS_DIR "$exe" --headless --data-dir "$work/data") >"$work/out.txt"
grep -q '"scene":"LanguageSelect"' "$work/out.txt" || { echo "installed copy did not reach the language screen" >&2; cat "$work/out.txt" >&2; exit 1; }
grep -q 'Choose your language' "$work/out.txt" || { echo "installed copy has no texts" >&2; cat "$work/out.txt" >&2; exit 1; }
if grep -q '"#[a-z_.]*#"' "$work/out.txt"; then echo "placeholder texts shown" >&2; exit 1; fi

mkdir -p "$work/half/ui" "$work/half/audio"   # no languages
for bad in "$work/half" "$work/nowhere"; do
    code=0
    VS_ASSETS_DIR="$bad" "$exe" --headless --data-dir "$work/data" >"$work/out.txt" 2>"$work/err.txt" || code=$?
    [ "$code" -eq 1 ] || { echo "expected exit 1 with VS_ASSETS_DIR=$bad, got $code" >&2; exit 1; }
    grep -q "VS_ASSETS_DIR" "$work/err.txt" && grep -q -- "$bad" "$work/err.txt" ||
        { echo "refusal does not name the folder and the variable:" >&2; cat "$work/err.txt" >&2; exit 1; }
    [ "$(wc -l <"$work/err.txt")" -eq 1 ] || { echo "refusal is not one line:" >&2; cat "$work/err.txt" >&2; exit 1; }
    [ ! -s "$work/out.txt" ] || { echo "refused run wrote output" >&2; exit 1; }
done
# A data file the game needs, missing from an otherwise whole folder: one line naming it.
assets="$work/prefix/share/vehicle-sim/assets"
cp -R "$assets" "$work/nocars"
rm "$work/nocars/config/CarConfigCollection.json"
code=0
VS_ASSETS_DIR="$work/nocars" "$exe" --headless --data-dir "$work/data" >"$work/out.txt" 2>"$work/err.txt" || code=$?
[ "$code" -eq 1 ] || { echo "expected exit 1 without the car catalogue, got $code" >&2; exit 1; }
grep -q "config/CarConfigCollection.json: missing from $work/nocars" "$work/err.txt" ||
    { echo "refusal does not name the missing file:" >&2; cat "$work/err.txt" >&2; exit 1; }
[ "$(wc -l <"$work/err.txt")" -eq 1 ] || { echo "refusal is not one line:" >&2; cat "$work/err.txt" >&2; exit 1; }
[ ! -s "$work/out.txt" ] || { echo "refused run wrote output" >&2; exit 1; }
echo "installed copy ok"
