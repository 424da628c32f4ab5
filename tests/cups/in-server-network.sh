#!/usr/bin/env bash
# Runs a command in the network of the private CUPS server of DIR, one
# started with a network of its own (private-cups.sh): the command and what
# it starts, a network printer among them, reach the server's backends on
# its loopback, and no program outside it.
#   in-server-network.sh DIR COMMAND [ARGUMENT...]
set -euo pipefail
C=$(realpath -m "${1:?directory}")
shift
[ -e "$C/own-network" ] || { echo "in-server-network.sh: the server of $C has no network of its own" >&2; exit 2; }
pid=$(cat "$C/cupsd.pid" 2>/dev/null) && [ -e "/proc/$pid/ns/net" ] \
    || { echo "in-server-network.sh: the server of $C is not running" >&2; exit 2; }
exec nsenter --net="/proc/$pid/ns/net" -- "$@"
