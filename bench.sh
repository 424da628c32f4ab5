#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in Release in
# ./build-bench-release, and runs them on a private Xvfb display, printing one
# table of figures with their targets. Options go to bench_dyktabell:
#   --runs N (start-up runs of each program, at least 15; 21 by default)
#   --road-runs N (5)  --cycles N (road cycles timed, 200)  --prints N (15)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_missing_packages

dir="$PWD/build-bench-release"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DDYKTABELL_BENCHMARKS=ON >/dev/null
cmake --build "$dir" --parallel "$(nproc)" --target bench_dyktabell >/dev/null

# A real X server, not the offscreen platform: start-up includes connecting
# to it and every frame is put on it. 96 dpi, as the forms are laid out.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$dir/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi
exec scripts/on-xvfb.sh env QT_QPA_PLATFORM=xcb "$dir/bench/bench_dyktabell" "$@"
