#!/usr/bin/env bash
# Installs the missing Debian packages of scripts/debian-packages.txt and
# configures and builds the planner. Sourced by run.sh and test.sh, which
# share one build folder of one build type, so that neither rebuilds
# everything after the other: run.sh builds only the program in it, test.sh
# the rest as well.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

install_missing_packages() {
    local wanted missing=()
    mapfile -t wanted < <(grep -vE '^\s*(#|$)' "$here/scripts/debian-packages.txt")
    for pkg in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

planner_build_dir="$here/build"
planner_build_type=RelWithDebInfo

# build TYPE DIR [CMAKE-OPTION...] [-- TARGET...]
# Configures DIR with Ninja when it is new, of another build type or of
# other options; otherwise the build itself configures again if a CMake file
# changed. A folder made by another generator or compiler starts afresh.
build() {
    local type="${1:-$planner_build_type}" dir="${2:-$planner_build_dir}"
    shift 2 || true
    local options=() targets=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
    [ $# -gt 0 ] && { shift; targets=(--target "$@"); }
    local compiler=${CXX:-c++} option
    for option in "${options[@]}"; do
        case "$option" in -DCMAKE_CXX_COMPILER=*) compiler=${option#*=} ;; esac
    done
    local cache="$dir/CMakeCache.txt"
    if [ -f "$cache" ] && { ! grep -qxF "CMAKE_GENERATOR:INTERNAL=Ninja" "$cache" \
        || ! grep -qxF "CMAKE_CXX_COMPILER:FILEPATH=$(command -v "$compiler")" "$cache"; }; then
        rm -rf "$cache" "$dir/CMakeFiles"
    fi
    if [ ${#options[@]} -gt 0 ] || ! grep -qxF "CMAKE_BUILD_TYPE:STRING=$type" "$cache" 2>/dev/null; then
        cmake -G Ninja -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "${options[@]}" >/dev/null
    fi
    cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
}

# The path of the planner program in a build folder, as CMake wrote it there.
planner_program() {
    cat "${1:-$planner_build_dir}/planner-program"
}
