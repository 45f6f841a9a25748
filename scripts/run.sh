#!/usr/bin/env bash
# Builds the game (build/release) and runs vehicle-sim with the given arguments.
# Usage: scripts/run.sh [vehicle-sim options...]   e.g. scripts/run.sh --help
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/lib.sh"
source "$ROOT/scripts/deps.sh"

vs_install_deps "${VS_CORE_PACKAGES[@]}" "${VS_SDL_PACKAGES[@]}"

# Build output goes to stderr so the game's own output stays clean on stdout.
# A tree configured before (scripts/test.sh uses the same one) keeps its build type, so
# switching between the two scripts never rebuilds everything.
build_type=()
grep -q '^CMAKE_BUILD_TYPE:STRING=.' "$ROOT/build/release/CMakeCache.txt" 2>/dev/null ||
  build_type=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
vs_configure "$ROOT/build/release" "${build_type[@]}" >&2
cmake --build "$ROOT/build/release" --target vehicle-sim -j"$(vs_jobs)" >&2

exec "$ROOT/build/release/app/vehicle-sim" "$@"
