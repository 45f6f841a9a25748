#!/usr/bin/env bash
# Debian 12 packages the project needs, and a helper that installs the missing ones.
#
# Sourced:  . scripts/deps.sh; vs_install_deps "${VS_CORE_PACKAGES[@]}" || exit 1
# Called:   scripts/deps.sh [--core|--all]   (default --all)
#
# As root the missing packages are installed non-interactively; otherwise the
# apt-get line to run is printed and the result is non-zero.

# Compiler, build tools and the libraries the engine, tests and benchmarks use.
VS_CORE_PACKAGES=(
  build-essential
  cmake
  ninja-build
  pkg-config
  nlohmann-json3-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
)

# Desktop window front end: video, text, images, audio and the UI font.
VS_SDL_PACKAGES=(
  libsdl2-dev
  libsdl2-ttf-dev
  libsdl2-image-dev
  libsdl2-mixer-dev
  fonts-dejavu-core
)

# Measuring the game in a real window without a screen (scripts/measure_memory.sh).
VS_MEASURE_PACKAGES=(
  xvfb
)

# Prints the given packages that are not installed, one per line.
vs_missing_packages() {
  local pkg status
  for pkg in "$@"; do
    status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
    if [[ "$status" != "install ok installed" ]]; then
      printf '%s\n' "$pkg"
    fi
  done
}

# Installs the given packages that are missing. Returns non-zero when they are
# missing and cannot be installed (not root, or apt-get failed).
vs_install_deps() {
  if (($# == 0)); then
    return 0
  fi
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "deps: dpkg-query not found (not Debian?); make sure these are installed: $*" >&2
    return 0
  fi

  local missing=()
  mapfile -t missing < <(vs_missing_packages "$@")
  if ((${#missing[@]} == 0)); then
    return 0
  fi

  if [[ "$(id -u)" != 0 ]]; then
    echo "deps: missing Debian packages: ${missing[*]}" >&2
    echo "deps: install them with:" >&2
    echo "sudo apt-get install -y ${missing[*]}"
    return 1
  fi

  echo "deps: installing ${missing[*]}" >&2
  local apt=(apt-get -y -q -o DPkg::Lock::Timeout=600)
  local install=("${apt[@]}" install --no-install-recommends "${missing[@]}")

  # Refresh the package lists only when they are absent or too old to know a package.
  local need_update=0 pkg
  for pkg in "${missing[@]}"; do
    if ! apt-cache show "$pkg" >/dev/null 2>&1; then
      need_update=1
      break
    fi
  done
  if ((need_update)); then
    DEBIAN_FRONTEND=noninteractive "${apt[@]}" update >&2 || return 1
    DEBIAN_FRONTEND=noninteractive "${install[@]}" >&2 || return 1
  elif ! DEBIAN_FRONTEND=noninteractive "${install[@]}" >&2; then
    # Stale lists can point at files the mirror no longer has: refresh once and retry.
    DEBIAN_FRONTEND=noninteractive "${apt[@]}" update >&2 || return 1
    DEBIAN_FRONTEND=noninteractive "${install[@]}" >&2 || return 1
  fi

  mapfile -t missing < <(vs_missing_packages "$@")
  if ((${#missing[@]} != 0)); then
    echo "deps: still missing after install: ${missing[*]}" >&2
    return 1
  fi
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
  set -euo pipefail
  case "${1:---all}" in
    --core) vs_install_deps "${VS_CORE_PACKAGES[@]}" ;;
    --all) vs_install_deps "${VS_CORE_PACKAGES[@]}" "${VS_SDL_PACKAGES[@]}" ;;
    -h | --help)
      echo "usage: scripts/deps.sh [--core|--all]"
      echo "  --core  compiler, build tools and libraries for the engine and tests"
      echo "  --all   also the desktop window libraries and font (default)"
      ;;
    *)
      echo "deps: unknown option: $1 (try --help)" >&2
      exit 2
      ;;
  esac
fi
