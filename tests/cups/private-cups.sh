#!/usr/bin/env bash
# A private CUPS server for the printing tests, on its own socket and spool
# under DIR; it never touches the machine's own printers.
#   private-cups.sh start DIR   sets it up afresh and starts it with one default queue PLAN
#   private-cups.sh stop DIR    stops it, and every process it started
#   private-cups.sh down DIR    stops it, keeping its queues and spool
#   private-cups.sh up DIR      starts it again after down
#   private-cups.sh check DIR   fails if a server of DIR, or a process it started, is still running
set -euo pipefail
cmd=${1:?start or stop}
C=$(realpath -m "${2:?directory}")
here="$(cd "$(dirname "$0")" && pwd)"

# Every cupsd of this folder, whatever its pid file says: one stopped with
# SIGSTOP, or started again by a test, is found by its configuration.
servers() {
    pgrep -f -x "cupsd -f -c $C/etc/cupsd.conf -s $C/etc/cups-files.conf" || true
}

# Every process the servers of this folder started, backends and filters
# (run as lp, or as root): their environment names this folder's spool. A
# backend outlives its server: an ipp backend retries an unreachable
# printer for minutes.
children() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "CUPS_REQUESTROOT=$C/spool" && echo "$pid"
    done
    return 0
}

stop() {
    local pids
    pids=$(servers)
    [ -f "$C/cupsd.pid" ] && pids="$pids $(cat "$C/cupsd.pid")"
    for pid in $pids; do
        kill -TERM "$pid" 2>/dev/null || true
        kill -CONT "$pid" 2>/dev/null || true # a stopped server ends only once it runs
    done
    for _ in $(seq 50); do [ -z "$(servers)" ] && break; sleep 0.1; done
    for pid in $(servers); do kill -KILL "$pid" 2>/dev/null || true; done
    for _ in $(seq 20); do [ -z "$(servers)" ] && break; sleep 0.1; done
    # What the servers left behind.
    for pid in $(children); do
        kill -TERM "$pid" 2>/dev/null || true
        kill -CONT "$pid" 2>/dev/null || true
    done
    for _ in $(seq 20); do [ -z "$(children)" ] && break; sleep 0.1; done
    for pid in $(children); do kill -KILL "$pid" 2>/dev/null || true; done
    for _ in $(seq 20); do [ -z "$(children)" ] && break; sleep 0.1; done
    rm -f "$C/cupsd.pid"
}

# Whether the server of this folder answers (lpstat -r says so in words,
# and exits 0 either way).
answers() {
    [ -S "$C/cups.sock" ] && LC_ALL=C LANGUAGE= lpstat -h "$C/cups.sock" -r 2>/dev/null | grep -qx "scheduler is running"
}

up() {
    [ -z "$(servers)" ] || stop # never two servers on one folder
    rm -f "$C/cups.sock" # a killed server leaves its socket behind
    cupsd -f -c "$C/etc/cupsd.conf" -s "$C/etc/cups-files.conf" >>"$C/log/cupsd.out" 2>&1 &
    echo $! > "$C/cupsd.pid"
    # Room for a slow machine: up to 30 s.
    for _ in $(seq 300); do answers && return 0; sleep 0.1; done
    echo "cupsd did not start:"; cat "$C/log/cupsd.out" "$C/log/error_log" 2>/dev/null
    return 1
}

case "$cmd" in
stop|down) stop ;;
check)
    left=$(echo $(servers) $(children))
    if [ -n "$left" ]; then
        echo "processes of the private print server still running: $left"
        ps -o pid,user,etime,stat,args -p "$(echo $left | tr ' ' ,)"
        exit 1
    fi
    echo "no process of the private print server left"
    ;;
up) up ;;
start)
    stop
    rm -rf "$C"
    mkdir -p "$C"/{etc/ppd,spool/tmp,cache,state,log,out}
    chmod 0755 "$C" "$C/spool"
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
