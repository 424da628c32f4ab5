#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless:
# first in an ordinary build, then once more in a build with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer. Tests run side by side, one
# more than the machine has cores: they wait on displays and print servers.
# The long random run (label "long") is left to: cd build && ctest -L long
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_missing_packages
jobs=$(( $(nproc) + 1 ))

build "$planner_build_type" "$planner_build_dir"
(cd "$planner_build_dir" && ctest --output-on-failure --timeout 600 -j "$jobs" -LE long "$@")

echo
echo "=== The same suite under AddressSanitizer and UndefinedBehaviorSanitizer"
build Debug "$PWD/build-sanitize" -DPLANNER_SANITIZE=ON
# Leaks inside third-party libraries are suppressed (tests/lsan.supp), so
# that a leak report means the program's own code.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
cd build-sanitize
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Packaging and ./run.sh are checked once, in the ordinary build.
exec ctest --output-on-failure --timeout 900 -j "$jobs" -LE "long|package|newcomer" "$@"
