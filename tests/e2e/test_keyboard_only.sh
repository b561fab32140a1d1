#!/usr/bin/env bash
# By keys alone: timers -> stopwatches -> clock with the right soft key, Settings > Clock from the
# left soft key's menu, its OK, and File > Exit, ending with status 0.
. "$(dirname "$0")/lib.sh"

# The front screen's background, one pixel left of the digits (each screen has its own colour).
background() { pixel 2 60; }
settled_change() {
  local before=$1 now
  for _ in $(seq 50); do now=$(background); [ "$now" != "$before" ] && break; sleep 0.2; done
  echo "$now"
}

start_program
timers=$(background)
key ctrl+Tab
stopwatches=$(settled_change "$timers")
[ "$stopwatches" != "$timers" ] || fail "Ctrl+Tab did not leave the timers screen"
key ctrl+Next   # the clock screen (its colour is the stopwatches'; its menu tells it apart)
key F10 Down Right Down Down Return   # File > Settings > Clock
sleep 0.5
dialog=$(snapshot 0 0 240 290)
key Tab Return                        # off the colour picker; Enter is the dialog's OK
sleep 0.5
[ "$(snapshot 0 0 240 290)" != "$dialog" ] || fail "the clock settings did not close"
key F10 Down Down Down Down Return    # File > Exit: Settings, About, Help, Exit
wait_exit
[ "$exit_code" = 0 ] || fail "exit status $exit_code"
grep -q '"bClkShowNextAppt"' "$XDG_CONFIG_HOME/vorlix/registry.reg" || fail "OK stored nothing"
echo "ok"
