#!/usr/bin/env bash
# The desktop's X server dies under the running program: it ends in order with 0, says so once,
# and keeps its alarm's wake-up, as after a kill.
. "$(dirname "$0")/lib.sh"
# A server of its own, since this one dies.
desktop=$DISPLAY
exec 3< <(Xvfb -displayfd 4 -screen 0 800x800x24 -nolisten tcp 4>&1 >/dev/null 2>&1 & echo "pid $!")
xvfb="" number=""
for _ in 1 2; do
  read -r line <&3 || fail "no X server"
  case $line in pid*) xvfb=${line#pid } ;; *) number=$line ;; esac
done
export DISPLAY=:$number
start_program
tap 30 78   # timer 1's alarm box
tap 193 41  # Start
db=$XDG_STATE_HOME/vorlix/notifications.db
[ "$(grep -c . "$db" 2>/dev/null)" -ge 2 ] || fail "no wake-up registered"
kill -9 "$xvfb"
wait_exit
[ "$exit_code" = 0 ] || fail "the server's end ended the program with $exit_code: $(cat "$scratch/out")"
[ "$(grep -c "connection to the X server was lost" "$scratch/out")" = 1 ] || fail "$(cat "$scratch/out")"
grep -q "$VORLIX_BIN" "$db" || fail "the wake-up went with the server"
# Exit of the next start sweeps the wake-up away, so nothing rings after the test.
export DISPLAY=$desktop
start_program
soft_key file
key Up
key Return
wait_exit
[ "$exit_code" = 0 ] || fail "Exit ended with $exit_code"
echo "ok"
