#!/usr/bin/env bash
# The timers' colour picked in the palette and a timer mode chosen in the timer settings are
# there again after the program is ended and started anew.
. "$(dirname "$0")/lib.sh"

open_timer_settings() {
  soft_key file
  tap 60 219   # Settings
  tap 166 219  # Timers
}
# The radio circles only: the focused button also frames its caption.
modes() { snapshot 12 135 15 80; }
# The mode area once it has stopped changing (a loaded machine repaints late), at most 10 s.
settled_modes() {
  local last now
  last=$(modes)
  for _ in $(seq 50); do
    sleep 0.2
    now=$(modes)
    [ "$now" = "$last" ] && [ "$now" != "${1:-}" ] && break
    last=$now
  done
  echo "$now"
}

start_program
before=$(pixel 2 60)
open_timer_settings
tap 117 43   # "Background Color": the palette drops down
tap 61 125   # red, first cell of the third row
unchosen=$(settled_modes)
tap 20 165   # "Count up when complete"
chosen=$(settled_modes "$unchosen")
[ "$chosen" != "$unchosen" ] || fail "the mode's radio button did not change"
tap 225 12   # the title bar's "ok"
after=$(pixel 2 60)
[ "$after" = "255 0 0" ] || fail "the timers screen is $after, not red (was $before)"
reg=$XDG_CONFIG_HOME/vorlix/registry.reg
grep -q '"TimerRColor"=dword:000000ff' "$reg" || fail "colour not stored: $(cat "$reg")"
grep -q '"bCountUp"=hex(4):01' "$reg" || fail "mode not stored: $(cat "$reg")"
soft_key file
tap 60 284   # Exit
wait_exit
[ "$exit_code" = 0 ] || fail "exit status $exit_code"

start_program
[ "$(pixel 2 60)" = "255 0 0" ] || fail "after the restart the timers screen is $(pixel 2 60)"
open_timer_settings
shown=$(modes)
for _ in $(seq 50); do [ "$shown" = "$chosen" ] && break; sleep 0.2; shown=$(modes); done
[ "$shown" = "$chosen" ] || fail "after the restart the dialog shows another mode"
key Escape
soft_key file
tap 60 284
wait_exit
[ "$exit_code" = 0 ] || fail "exit status $exit_code"
echo "ok"
