#!/bin/sh
# A print filter that takes six seconds, then passes the PDF on unchanged:
# a slow printer driver, for the benchmark of "Skriv ut".
sleep 6
exec cat "${6:-/dev/stdin}"
