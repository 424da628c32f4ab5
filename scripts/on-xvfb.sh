#!/usr/bin/env bash
# Runs a command on an X server of its own: a new Xvfb that chooses a free
# display itself and tells which (-displayfd), so that any number of these
# started at the same moment never meet on one display. Only a client with
# this run's cookie gets in. The server ends when the command ends, or when
# this script is told to end.
#   on-xvfb.sh COMMAND [ARG...]
# XVFB_SCREEN sets the screen (default 1280x1024x24), XVFB_DPI its dots per
# inch (default 96). Exits with the command's status; 125 when the server
# did not come up.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/on-xvfb.XXXXXX")
server=
command=
end() {
    trap - EXIT INT TERM HUP
    [ -n "$command" ] && kill -TERM "$command" 2>/dev/null
    [ -n "$server" ] && { kill -TERM "$server" 2>/dev/null; wait "$server" 2>/dev/null; }
    rm -rf "$work"
}
trap end EXIT
trap 'end; exit 143' TERM
trap 'end; exit 130' INT
trap 'end; exit 129' HUP

# A cookie for any display number: the number is not known until the
# server has chosen it.
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
: >"$work/auth"
printf 'ffff 0000  0000  %04x %s 0010 %s\n' 18 "$(hex MIT-MAGIC-COOKIE-1)" "$(mcookie)" \
    | xauth -q -f "$work/auth" nmerge -

mkfifo "$work/display"
Xvfb -displayfd 3 -auth "$work/auth" -nolisten tcp -screen 0 "${XVFB_SCREEN:-1280x1024x24}" \
    -dpi "${XVFB_DPI:-96}" 3>"$work/display" >"$work/log" 2>&1 &
server=$!
# Xvfb writes the number once it takes clients; when it dies first, the
# pipe closes and the read ends empty.
number=
read -r number <"$work/display" || true
if [ -z "$number" ]; then
    echo "on-xvfb.sh: Xvfb did not start:" >&2
    cat "$work/log" >&2
    exit 125
fi

status=0
DISPLAY=":$number" XAUTHORITY="$work/auth" "$@" <&0 &
command=$!
wait "$command" || status=$?
command=
exit "$status"
