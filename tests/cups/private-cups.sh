#!/usr/bin/env bash
# A private CUPS server for the printing tests, on its own socket and spool
# under DIR; it never touches the machine's own printers. Each test that
# prints has a DIR of its own, so that tests never take turns on a server.
#   private-cups.sh start DIR [CLOCK]  sets it up afresh and starts it with one default queue PLAN
#   private-cups.sh stop DIR           stops it, and every process it started, and so
#                                      for the servers of folders inside DIR
#   private-cups.sh down DIR           stops it, keeping its queues and spool
#   private-cups.sh up DIR [CLOCK]     starts it again after down
#   private-cups.sh check DIR          fails if a server of DIR or of a folder inside it, or a
#                                      process one started, is still running
# CLOCK puts the server's clock off the computer's by that many seconds
# ("-600", "+10"): only the server sees the shifted time.
# With PRIVATE_CUPS_NETWORK=own in the environment of start, the server runs
# in a network of its own (a network namespace with only its loopback, up),
# and so do its backends: a network printer a test starts in there
# (tests/cups/in-server-network.sh) has every port to itself, and reaches
# no other test's printer. It is the server's for good: up starts it in a new
# one, where printers started before are out of reach.
# start and up return once the new server answers a question about its
# queues; each waits at most a minute, room for a machine many times slower.
set -euo pipefail
cmd=${1:?start or stop}
C=$(realpath -m "${2:?directory}")
clock=${3:-}
here="$(cd "$(dirname "$0")" && pwd)"
# The kernel keeps a socket's path in 108 bytes.
if [ ${#C} -gt 96 ]; then
    echo "private-cups.sh: $C is too long a path for the server's socket; build in a shorter folder" >&2
    exit 2
fi

# Every cupsd of this folder, whatever its pid file says: one stopped with
# SIGSTOP, or started again by a test, is found by its configuration. With
# "all", also those of folders inside it: a second server a test started
# there.
servers() {
    local pid args
    for pid in $(pgrep -x cupsd); do
        args=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null) || continue
        case "$args" in
        "cupsd -f -c $C/etc/cupsd.conf -s $C/etc/cups-files.conf ") echo "$pid" ;;
        "cupsd -f -c $C/"*) [ "${1:-}" = all ] && echo "$pid" ;;
        esac
    done
    return 0
}

# Every process the servers of this folder (with "all", and of the folders
# inside it) started, backends and filters (run as lp, or as root): their
# environment names the server's spool. A backend outlives its server: an
# ipp backend retries an unreachable printer for minutes.
children() {
    local found
    if [ "${1:-}" = all ]; then
        local escaped
        escaped=$(printf '%s' "$C" | sed 's/[][\.*^$+?(){}|]/\\&/g')
        found=$(grep -lzE "^CUPS_REQUESTROOT=$escaped(/.+)?/spool\$" /proc/[0-9]*/environ 2>/dev/null) || true
    else
        found=$(grep -lzxF "CUPS_REQUESTROOT=$C/spool" /proc/[0-9]*/environ 2>/dev/null) || true
    fi
    [ -z "$found" ] || cut -d/ -f3 <<<"$found"
}

# The network printers a test started for the servers of this folder and of
# the folders inside it: ippeveprinter with its spool under the folder, and
# the print commands it runs, scripts kept there.
printers() {
    local pid args
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
        [ "$pid" = $$ ] && continue
        { args=$(tr '\0' ' ' <"/proc/$pid/cmdline"); } 2>/dev/null || continue
        case "$args" in
        *"ippeveprinter "*" -d $C/"*|"/bin/sh $C/"*) echo "$pid" ;;
        esac
    done
    return 0
}

# Waits until the command given succeeds, for at most $1 tenths of a second.
within() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do "$@" && return 0; sleep 0.1; done
    "$@"
}
none() { [ -z "$("$@")" ]; }

# stop [all]: the servers of this folder (with "all", and of the folders
# inside it), and what they started.
stop() {
    local scope=${1:-} pids
    pids=$(servers "$scope")
    [ -f "$C/cupsd.pid" ] && pids="$pids $(cat "$C/cupsd.pid")"
    for pid in $pids; do
        kill -TERM "$pid" 2>/dev/null || true
        kill -CONT "$pid" 2>/dev/null || true # a stopped server ends only once it runs
    done
    within 100 none servers "$scope" || for pid in $(servers "$scope"); do kill -KILL "$pid" 2>/dev/null || true; done
    within 100 none servers "$scope" || { echo "a server of $C does not end: $(servers "$scope")" >&2; return 1; }
    # What the servers left behind.
    for pid in $(children "$scope"); do
        kill -TERM "$pid" 2>/dev/null || true
        kill -CONT "$pid" 2>/dev/null || true
    done
    within 50 none children "$scope" || for pid in $(children "$scope"); do kill -KILL "$pid" 2>/dev/null || true; done
    within 100 none children "$scope" || { echo "processes of $C do not end: $(children "$scope")" >&2; return 1; }
    rm -f "$C/cupsd.pid"
    [ "$scope" = all ] || return 0
    # The network printers a test left running.
    for pid in $(printers); do kill -KILL "$pid" 2>/dev/null || true; done
    within 100 none printers || { echo "printers of $C do not end: $(printers)" >&2; return 1; }
}

# Whether the server started last answers, and knows its queues: lpstat
# says so in words, and exits 0 either way.
answers() {
    local pid
    pid=$(cat "$C/cupsd.pid" 2>/dev/null) && kill -0 "$pid" 2>/dev/null && [ -S "$C/cups.sock" ] \
        && LC_ALL=C LANGUAGE= lpstat -h "$C/cups.sock" -r 2>/dev/null | grep -qx "scheduler is running" \
        && LC_ALL=C LANGUAGE= lpstat -h "$C/cups.sock" -o >/dev/null 2>&1
}

up() {
    [ -z "$(servers)" ] || stop # never two servers on one folder
    rm -f "$C/cups.sock" # a killed server leaves its socket behind
    local preload=()
    if [ -n "$clock" ]; then
        local library
        library=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)
        [ -n "$library" ] || { echo "private-cups.sh: the package faketime is missing" >&2; return 1; }
        preload=(env LD_PRELOAD="$library" FAKETIME="$clock" DONT_FAKE_MONOTONIC=1)
    fi
    local network=()
    if [ -e "$C/own-network" ]; then
        command -v unshare >/dev/null && command -v ip >/dev/null \
            || { echo "private-cups.sh: a network of its own needs unshare (util-linux) and ip (iproute2)" >&2; return 1; }
        # The shell and unshare end in cupsd itself (exec): the pid is the server's.
        network=(unshare --net -- sh -c 'ip link set lo up && exec "$@"' sh)
    fi
    "${network[@]}" "${preload[@]}" cupsd -f -c "$C/etc/cupsd.conf" -s "$C/etc/cups-files.conf" >>"$C/log/cupsd.out" 2>&1 &
    echo $! > "$C/cupsd.pid"
    within 600 answers && return 0
    echo "cupsd did not start:"; cat "$C/log/cupsd.out" "$C/log/error_log" 2>/dev/null
    return 1
}

case "$cmd" in
stop) stop all ;;
down) stop ;;
check)
    left=$(echo $(servers all) $(children all) $(printers))
    if [ -n "$left" ]; then
        echo "processes of the private print server still running: $left"
        ps -o pid,user,etime,stat,args -p "$(echo $left | tr ' ' ,)"
        exit 1
    fi
    echo "no process of the private print server left"
    ;;
up) up ;;
start)
    stop all
    rm -rf "$C"
    mkdir -p "$C"/{etc/ppd,spool/tmp,cache,state,log,out}
    chmod 0755 "$C" "$C/spool"
    [ "${PRIVATE_CUPS_NETWORK:-}" != own ] || touch "$C/own-network"
    cat > "$C/etc/cups-files.conf" <<CONF
ServerRoot $C/etc
RequestRoot $C/spool
TempDir $C/spool/tmp
CacheDir $C/cache
StateDir $C/state
AccessLog $C/log/access_log
ErrorLog $C/log/error_log
PageLog $C/log/page_log
Printcap $C/printcap
ServerBin /usr/lib/cups
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
FileDevice Yes
SystemGroup root
CONF
    cat > "$C/etc/cupsd.conf" <<CONF
Listen $C/cups.sock
Browsing No
WebInterface No
PreserveJobFiles Yes
LogLevel info
AccessLogLevel all
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    up
    export CUPS_SERVER="$C/cups.sock"
    lpadmin -p PLAN -E -v "file://$C/out/job.pdf" -P "$here/passpdf.ppd"
    lpadmin -d PLAN
    echo "private CUPS server at $CUPS_SERVER"
    ;;
*) echo "usage: $0 start|stop|down|up|check DIR" >&2; exit 2 ;;
esac
