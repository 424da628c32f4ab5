#!/usr/bin/env bash
# Installs what is missing, builds, and starts the planner.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_missing_packages
build Release "$PWD/build"
exec "$PWD/build/dyktabell"
