#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless,
# in three stages, each a build of its own and its tests:
#   1. the ordinary build (g++, as the program ships), every test;
#   2. a build with AddressSanitizer, LeakSanitizer and
#      UndefinedBehaviorSanitizer (clang), every test but the package and
#      ./run.sh, which stage 1 checks;
#   3. a build with ThreadSanitizer (g++: clang 14's fails its own checks
#      when Qt starts a process), the printing tests, where the print workers
#      meet the GUI thread.
# Each stage prints its build time once built, and its tests end with
# CTest's summary and their time. Tests run side by side, one more than the
# machine has cores: many of them wait on servers, displays and timers.
# The long random run (label "long") is left to: cd build && ctest -L long
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_missing_packages
jobs=$(( $(nproc) + 1 ))
started=$SECONDS
stage_line=()

# built NAME BUILD-COMMAND... : runs the build, and says how long it took.
built() {
    local name=$1 since=$SECONDS
    shift
    "$@"
    echo "=== $name: built in $(( SECONDS - since )) s"
    stage_build=$(( SECONDS - since ))
}
# tested NAME DIR CTEST-ARGUMENTS... : runs the tests of a build; notes the times.
tested() {
    local name=$1 dir=$2 since=$SECONDS status=0
    shift 2
    (cd "$dir" && ctest --output-on-failure -j "$jobs" "$@") || status=$?
    stage_line+=("$name: build $stage_build s, tests $(( SECONDS - since )) s")
    return "$status"
}
times_so_far() {
    echo
    echo "=== Times so far ($(( SECONDS - started )) s in all):"
    printf '    %s\n' "${stage_line[@]}"
}

echo "=== Stage 1: the ordinary build"
built "Stage 1" build "$planner_build_type" "$planner_build_dir"
tested "Stage 1" "$planner_build_dir" --timeout 600 -LE long "$@"
times_so_far

echo
echo "=== Stage 2: the same suite under AddressSanitizer and UndefinedBehaviorSanitizer"
built "Stage 2" build Debug "$PWD/build-sanitize" -DCMAKE_CXX_COMPILER=clang++ -DPLANNER_SANITIZE=ON
# Leaks inside third-party libraries are suppressed (tests/lsan.supp), so
# that a leak report means the program's own code.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Packaging and ./run.sh are checked once, in the ordinary build.
tested "Stage 2" build-sanitize --timeout 900 -LE "long|package|newcomer" "$@"
unset LSAN_OPTIONS ASAN_OPTIONS UBSAN_OPTIONS
times_so_far

echo
echo "=== Stage 3: the printing tests under ThreadSanitizer"
# Only they have threads of this program's own: the print workers.
built "Stage 3" build Debug "$PWD/build-tsan" -DCMAKE_CXX_COMPILER=g++ -DPLANNER_SANITIZE_THREADS=ON \
    -- printing_tests
# Qt and the system's libraries are not built for it: their memory accesses
# (Qt's own threads, the crypto libraries CUPS loads on a worker and frees as
# the program ends) would be reported without the locks that order them, so
# only the accesses of the code built with it are checked. The test programs
# start other programs (QProcess forks), and ending must not wait for workers.
export TSAN_OPTIONS="ignore_noninstrumented_modules=1:die_after_fork=0:atexit_sleep_ms=0:halt_on_error=0"
echo "=== Stage 3: its tests; CTest's summary below ends with their time ($(( SECONDS - started )) s so far)"
cd build-tsan
exec ctest --output-on-failure --timeout 900 -j "$jobs" -L printing "$@"
