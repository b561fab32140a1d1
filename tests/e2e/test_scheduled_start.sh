#!/usr/bin/env bash
# An alarm timer's scheduled start brings the program back after it was killed, and a second
# scheduled start at the same moment finds it running and hands over to it.
. "$(dirname "$0")/lib.sh"
start_program
first=$pid
row_top=26
tap 100 $(( row_top + 30 ))                     # 00:00:00
tap 130 $(( row_top + 10 )); sleep 0.4          # seconds tens up: 00:00:10
tap 130 $(( row_top + 10 ))                     # 00:00:20
tap 30 78                                       # the alarm box
tap 193 $(( 25 + 5 + 11 ))                      # Start
db=$XDG_STATE_HOME/vorlix/notifications.db
[ "$(grep -c . "$db" 2>/dev/null)" -ge 2 ] || fail "no wake-up registered: $(cat "$db" 2>/dev/null)"

# The machine "loses" the program: nothing of it runs until its wake-up.
kill -9 "$first"
wait "$first" 2>/dev/null || true
pid=""
# The wake-up is 20 s after Start; a loaded machine may take a while to start the program, so
# wait for it with a generous deadline rather than a fixed time.
running=()
for _ in $(seq 900); do
  mapfile -t running < <(pgrep -f -x "$VORLIX_BIN" || true)
  [ "${#running[@]}" -ge 1 ] && break
  sleep 0.1
done
[ "${#running[@]}" -ge 1 ] || fail "no instance 90 s after the wake-up was registered"
pid=${running[0]}
timeout 30 xdotool search --sync --onlyvisible --name '^Vorlix$' >/dev/null || fail "no window after the wake-up"
# Both entries fell due together: the second start hands over to the first and ends.
for _ in $(seq 600); do
  mapfile -t running < <(pgrep -f -x "$VORLIX_BIN" || true)
  [ "${#running[@]}" = 1 ] && break
  sleep 0.1
done
[ "${#running[@]}" = 1 ] || fail "expected one instance after the wake-up, found ${#running[@]}"
pid=${running[0]}
remaining=$(grep -c "$VORLIX_BIN" "$db" 2>/dev/null || true)
[ "${remaining:-0}" = 0 ] || fail "entries left: $(cat "$db")"
for _ in $(seq 100); do pgrep -f "vorlix-waiter $db" >/dev/null || break; sleep 0.1; done
pgrep -f "vorlix-waiter $db" >/dev/null && fail "a waiter of this database is still running"
echo "ok"
