#!/usr/bin/env bash
# On a 240 x 240 screen the sound chooser is finished with the stylus: its list, play button and
# OK lie above the soft-key bar, and the wait cursor is drawn during the pause before it.
export VORLIX_SCREEN=240x240
. "$(dirname "$0")/lib.sh"
start_program
timers_colour="173 187 222"
[ "$(pixel 200 100)" = "$timers_colour" ] || fail "timers screen not shown: $(pixel 200 100)"
# Timer 1's Alarm button; the hourglass's sand shows in the middle during the 500 ms pause.
xdotool mousemove --window "$wid" $(( 60 * zoom )) $(( 78 * zoom )) click 1
sleep 0.2
sand=$(snapshot 108 108 24 24 | grep -c '^0 40 120$' || true)
[ "${sand:-0}" -gt 0 ] || fail "no wait cursor during the pause"
sleep 1
[ "$(pixel 200 100)" = "255 255 255" ] || fail "the chooser did not open: $(pixel 200 100)"
tap 70 198                          # OK, above the bar at 214
[ "$(pixel 200 100)" = "$timers_colour" ] || fail "OK did not close the chooser: $(pixel 200 100)"
tap 60 227                          # File
tap 40 204                          # Exit
wait_exit
echo "ok"
