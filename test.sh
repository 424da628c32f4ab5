#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_missing_packages
build RelWithDebInfo "$PWD/build"
cd build
# The long random run (label "long") is left to: ctest -L long
exec ctest --output-on-failure --timeout 600 -LE long "$@"
