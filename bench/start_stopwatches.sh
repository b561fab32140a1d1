#!/usr/bin/env bash
# On the timers screen of the Vorlix window given by its X id: moves to the stopwatch screen
# and taps the first N (default all three) Start buttons there.
#   bench/start_stopwatches.sh WINDOW_ID [N]
set -euo pipefail
wid=$1
count=${2:-3}
zoom=$(( $(xdotool getwindowgeometry "$wid" | awk -F'[ x]+' '/Geometry/ {print $3}') / 240 ))
[ "$zoom" -ge 1 ] || zoom=1
tap() { xdotool mousemove --window "$wid" $(( $1 * zoom + zoom / 2 )) $(( $2 * zoom + zoom / 2 )) click 1; sleep 0.3; }
tap 180 307   # "Next Screen"
sleep 0.5
# Start buttons in screen pixels: the window sits at y 25, the rows 65 pixels apart.
for y in 77 138 199; do
  [ "$count" -gt 0 ] || break
  tap 52 "$y"
  count=$(( count - 1 ))
done
