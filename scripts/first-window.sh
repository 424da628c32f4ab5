#!/usr/bin/env bash
# Starts a command on the current X display and waits until a window of the
# given title shows, then ends the command with all it started.
#   first-window.sh TITLE SECONDS LOG COMMAND [ARG...]
# Exits 0 once the window is up (its xwininfo line is left in LOG.window),
# 1 when the command ends first or the window does not show in time; the
# command's output goes to LOG.
set -euo pipefail
title=${1:?window title}
seconds=${2:?seconds}
log=${3:?log file}
shift 3

# A session of its own, so that the command and whatever it starts (a build,
# then the program it execs) end together.
setsid "$@" >"$log" 2>&1 &
pid=$!
end() { kill -- -"$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
for _ in $(seq $((seconds * 5))); do
    if xwininfo -root -tree 2>/dev/null | grep -F "\"$title\":" >"$log.window"; then
        end
        exit 0
    fi
    kill -0 "$pid" 2>/dev/null || { echo "the command ended before its window showed"; exit 1; }
    sleep 0.2
done
end
echo "no window \"$title\" within $seconds s"
exit 1
