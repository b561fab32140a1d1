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
sleep 23
mapfile -t running < <(pgrep -f -x "$VORLIX_BIN" || true)
[ "${#running[@]}" = 1 ] || fail "expected one instance after the wake-up, found ${#running[@]}"
pid=${running[0]}
xdotool search --onlyvisible --name '^Vorlix$' >/dev/null || fail "no window after the wake-up"
remaining=$(grep -c "$VORLIX_BIN" "$db" 2>/dev/null || true)
[ "${remaining:-0}" = 0 ] || fail "entries left: $(cat "$db")"
sleep 1
pgrep -f "vorlix-waiter $db" >/dev/null && fail "a waiter of this database is still running"
echo "ok"
