#!/usr/bin/env bash
# Makes the README's pictures of the screens and the printed page, in
# Swedish, on a virtual display of their own, from a build in build/:
#   cmake --build build --target screenshot_driver && scripts/readme-pictures.sh
set -euo pipefail
cd "$(dirname "$0")/.."
driver=build/tests/screenshot_driver
out=docs/pictures
road=(site1:Gåsön site2:Ornö depth:21 time:60 reveal "interval:0:29 - 0:49")
run() { LANGUAGE=sv_SE:sv scripts/on-xvfb.sh "$driver" "$@"; }
run "$out/first-dive.png" "${road[@]}"
run "$out/second-dive.png" "${road[@]}" go second:15
pdf=$(mktemp --suffix=.pdf)
trap 'rm -f "$pdf"' EXIT
run "$pdf" "${road[@]}" go second:15 copy sheet
pdftoppm -png -r 60 -singlefile "$pdf" "$out/printed-plan"
run "$pdf" "${road[@]}" go second:15 cards
pdftoppm -png -r 45 -singlefile "$pdf" "$out/dive-cards"
