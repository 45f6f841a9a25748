#!/usr/bin/env bash
# Builds and runs every test twice: an optimised build, then an ASan+UBSan build.
# Usage: scripts/test.sh   (from any directory; installs missing Debian packages as root)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/lib.sh"
source "$ROOT/scripts/deps.sh"

START=$SECONDS
vs_install_deps "${VS_CORE_PACKAGES[@]}" "${VS_SDL_PACKAGES[@]}"

JOBS="$(vs_jobs)"

vs_step "layering check"
"$ROOT/scripts/check_layers.sh"

vs_step "release: configure"
vs_configure "$ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DVS_BUILD_BENCH=ON -DVS_WERROR=ON
vs_step "release: build"
cmake --build "$ROOT/build/release" -j"$JOBS"
vs_step "release: test"
ctest --test-dir "$ROOT/build/release" --output-on-failure --parallel "$JOBS" \
  --no-tests=error --timeout 300

# Leak checks and aborting on the first report make any sanitizer finding fail the run.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
vs_step "sanitize: configure"
vs_configure "$ROOT/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DVS_SANITIZE=ON -DVS_BUILD_BENCH=OFF -DVS_WERROR=ON
vs_step "sanitize: build"
cmake --build "$ROOT/build/sanitize" -j"$JOBS"
vs_step "sanitize: test"
ctest --test-dir "$ROOT/build/sanitize" --output-on-failure --parallel "$JOBS" \
  --no-tests=error --timeout 300

echo "== all tests passed in both builds ($((SECONDS - START)) s)"
