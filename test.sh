#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless:
# first in an ordinary build, then once more in a build with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer, and the printing tests a
# third time under ThreadSanitizer. Tests run side by side, one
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
ctest --output-on-failure --timeout 900 -j "$jobs" -LE "long|package|newcomer" "$@"
cd ..

echo
echo "=== The printing tests under ThreadSanitizer"
# Only they have threads of this program's own: the print workers.
build Debug "$PWD/build-tsan" -DPLANNER_SANITIZE_THREADS=ON -- printing_tests
# Qt and the system's libraries are not built for it: their memory accesses
# (Qt's own threads, the crypto libraries CUPS loads on a worker and frees as
# the program ends) would be reported without the locks that order them, so
# only the accesses of the code built with it are checked. The test programs
# start other programs (QProcess forks), and ending must not wait for workers.
export TSAN_OPTIONS="ignore_noninstrumented_modules=1:die_after_fork=0:atexit_sleep_ms=0:halt_on_error=0"
cd build-tsan
exec ctest --output-on-failure --timeout 900 -j "$jobs" -L printing "$@"
