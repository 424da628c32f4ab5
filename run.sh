#!/usr/bin/env bash
# Installs what is missing, builds the program (not its tests), and starts the planner.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_missing_packages
build "$planner_build_type" "$planner_build_dir" -- dyktabell
exec "$(planner_program)" "$@"
