# shellcheck shell=bash
# Shared helpers for scripts/test.sh and scripts/run.sh; source it, do not run it.

# Repo root, wherever the caller was started from.
VS_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Parallel jobs: one per core unless VS_JOBS says otherwise.
vs_jobs() {
  echo "${VS_JOBS:-$(nproc 2>/dev/null || echo 2)}"
}

# Prints a step header with the seconds since the script started.
vs_step() {
  echo "== [${SECONDS}s] $*" >&2
}

# Configures the build tree $1 from the repo root with the remaining cache options.
# Uses Ninja when present; a tree made by another generator is reset, since CMake
# refuses to switch generators in place.
vs_configure() {
  local dir="$1"
  shift
  local generator="Unix Makefiles"
  if command -v ninja >/dev/null 2>&1; then
    generator="Ninja"
  fi
  local cache="$dir/CMakeCache.txt"
  if [[ -f "$cache" ]] && ! grep -qx "CMAKE_GENERATOR:INTERNAL=$generator" "$cache"; then
    rm -rf "$cache" "$dir/CMakeFiles"
  fi
  cmake -S "$VS_ROOT" -B "$dir" -G "$generator" "$@"
}
