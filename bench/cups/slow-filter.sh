#!/bin/sh
# A print filter that takes six seconds, then passes the PDF on unchanged:
# a slow printer driver, for the benchmark of "Skriv ut". The document is
# the sixth argument or standard input (inherited, so read as it is: the
# filter runs as another user, who may not open /dev/stdin by name).
sleep 6
if [ -n "${6:-}" ]; then
    exec cat "$6"
fi
exec cat
