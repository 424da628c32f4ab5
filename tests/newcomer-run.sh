#!/usr/bin/env bash
# The README's first command as a newcomer runs it: ./run.sh in the checkout,
# in a plain environment, on an X display of its own, until the first-dive
# screen shows.
#   newcomer-run.sh SOURCE_DIR
set -euo pipefail
src=$(realpath "${1:?source directory}")
title="Dyktabell VELKOR (första dyket)"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/home" && mkdir -m 700 "$tmp/xdg"
# A print server that does not exist: the planner never reaches a real printer.
status=0
timeout -k 5 600 env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin LANG=C.UTF-8 \
    HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/xdg" CUPS_SERVER="$tmp/no-cups.sock" \
    "$src/scripts/on-xvfb.sh" \
    "$src/scripts/first-window.sh" "$title" 540 "$tmp/run.log" "$src/run.sh" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- ./run.sh said:"; cat "$tmp/run.log" 2>/dev/null || true
    echo "FAIL: ./run.sh did not bring up the window \"$title\" (status $status)" >&2
    exit 1
fi
cat "$tmp/run.log.window"
echo "./run.sh OK"
