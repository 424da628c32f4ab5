#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless:
# first in an ordinary build, then once more in a build with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer.
# The long random run (label "long") is left to: cd build && ctest -L long
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_missing_packages

build RelWithDebInfo "$PWD/build"
(cd build && ctest --output-on-failure --timeout 600 -LE long "$@")

echo
echo "=== The same suite under AddressSanitizer and UndefinedBehaviorSanitizer"
build Debug "$PWD/build-sanitize" -DPLANNER_SANITIZE=ON
cd build-sanitize
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Packaging is checked once, in the ordinary build.
exec ctest --output-on-failure --timeout 900 -LE "long|package" "$@"
