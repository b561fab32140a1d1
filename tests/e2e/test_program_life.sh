#!/usr/bin/env bash
# How the real program ends: File > Exit with status 0 twenty times in a row, at once; a session's
# SIGTERM or SIGINT while a menu is open; another client closing the window (status 0, alarms
# kept, as after a kill); and no display at all (one line, a failure status, no lock kept).
. "$(dirname "$0")/lib.sh"

# Ends the running program by File > Exit and checks how, and how soon.
exit_by_menu() {
  soft_key file
  key Up
  xdotool key Return
  local t0=$EPOCHREALTIME
  for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.01; done
  local ms=$(( (${EPOCHREALTIME/[.,]/} - ${t0/[.,]/}) / 1000 ))
  wait_exit
  [ "$exit_code" = 0 ] || fail "Exit ended with $exit_code: $(cat "$scratch/out")"
  grep -q "X Error" "$scratch/out" && fail "X error at Exit: $(cat "$scratch/out")"
  # Generous against a loaded machine; the program itself takes a few milliseconds.
  [ "$ms" -lt 1500 ] || fail "the process outlived Exit by $ms ms"
  return 0
}

for i in $(seq 20); do
  start_program
  tap 100 36            # a digit: the tap saves a setting and posts on the way
  exit_by_menu || fail "cycle $i"
done

# A quit request of the session ends the program, even with the menu open.
for signal in TERM INT; do
  # A shell script's background jobs ignore SIGINT; a terminal's foreground program does not.
  start_program env --default-signal=INT
  soft_key file
  kill -s "$signal" "$pid"
  wait_exit
  [ "$exit_code" = 0 ] || fail "SIG$signal with the menu open ended with $exit_code"
done

# Another client destroys the window: the program ends with 0 and keeps its alarm's wake-up.
start_program
tap 30 78                           # timer 1's alarm box (00:01:00 is long enough)
tap 193 41                          # Start
db=$XDG_STATE_HOME/vorlix/notifications.db
[ "$(grep -c . "$db" 2>/dev/null)" -ge 2 ] || fail "no wake-up registered"
xdotool windowclose "$wid"
wait_exit
[ "$exit_code" = 0 ] || fail "losing the window ended with $exit_code: $(cat "$scratch/out")"
grep -q "$VORLIX_BIN" "$db" || fail "the wake-up went with the window"
# Exit of the next start sweeps the wake-up away, so nothing rings after the test.
start_program
exit_by_menu
grep -q "$VORLIX_BIN" "$db" 2>/dev/null && fail "Exit left the wake-up: $(cat "$db")"

# No display: one clear line, a failure status, and the next start with a display works.
unused=$(free_display) || fail "no free display number"
for display in "" "$unused"; do
  set +e
  DISPLAY=$display timeout 10 "$VORLIX_BIN" >"$scratch/nodisplay" 2>&1
  code=$?
  set -e
  [ "$code" != 0 ] && [ "$code" != 124 ] || fail "DISPLAY='$display' ended with $code"
  # (Sanitizer builds add their own report below it.)
  [ "$(grep -c '^vorlix: .*display' "$scratch/nodisplay")" = 1 ] ||
    fail "DISPLAY='$display': $(cat "$scratch/nodisplay")"
done
start_program
exit_by_menu
echo "ok"
