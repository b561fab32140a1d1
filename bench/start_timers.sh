#!/usr/bin/env bash
# Taps the three Start buttons of the timers screen in the Vorlix window given by its X id.
set -euo pipefail
wid=$1
zoom=$(( $(xdotool getwindowgeometry "$wid" | awk -F'[ x]+' '/Geometry/ {print $3}') / 240 ))
[ "$zoom" -ge 1 ] || zoom=1
# Start buttons in screen pixels: the window sits at y 25; the buttons at (172..215, 5/93/180).
for y in 5 93 180; do
  xdotool mousemove --window "$wid" $(( 193 * zoom )) $(( (25 + y + 11) * zoom )) click 1
  sleep 0.2
done
