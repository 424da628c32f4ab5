#!/usr/bin/env bash
# X servers started at the same moment, as ctest -j starts the tests that
# need one: each gets a display of its own, answers on it only to its own
# cookie, and is gone when its command ends.
#   xvfb-displays.sh ON_XVFB [COUNT]
set -euo pipefail
helper=${1:?on-xvfb.sh}
count=${2:-6}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkfifo "$tmp/go"
for i in $(seq "$count"); do
    (
        # Each waits until the pipe is opened for writing, all at one moment.
        : <"$tmp/go"
        # Each server's files under $tmp, so that what is left can be found.
        TMPDIR="$tmp" "$helper" sh -c \
            'xdpyinfo >/dev/null && echo "$DISPLAY" && ! XAUTHORITY=/dev/null xdpyinfo >/dev/null 2>&1'
    ) >"$tmp/out.$i" 2>&1 &
done
sleep 0.5 # until all are waiting
: >"$tmp/go"
wait
for i in $(seq "$count"); do
    grep -qx ':[0-9]*' "$tmp/out.$i" || fail "server $i: $(cat "$tmp/out.$i")"
done
displays=$(cat "$tmp"/out.* | sort)
[ "$(uniq <<<"$displays" | wc -l)" -eq "$count" ] || fail "two servers on one display: "$displays
left=$(pgrep -f "Xvfb .*$tmp/" || true)
[ -z "$left" ] || fail "servers left running: $left"
echo "$count servers, displays "$displays
