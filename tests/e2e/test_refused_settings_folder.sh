#!/usr/bin/env bash
# A settings folder that others may write is refused: one box at start that says which folder
# and why, none for the taps after it; the program runs on and ends cleanly.
. "$(dirname "$0")/lib.sh"

mkdir -p "$XDG_CONFIG_HOME/vorlix"
chmod 0777 "$XDG_CONFIG_HOME/vorlix"
told() { grep -c 'error creating or opening key' "$scratch/out" || true; }

start_program
for _ in $(seq 50); do [ "$(told)" -ge 1 ] && break; sleep 0.1; done
[ "$(told)" = 1 ] || fail "told $(told) times at start: $(cat "$scratch/out")"
grep -q "vorlix: writable by other users" "$scratch/out" || fail "no reason: $(cat "$scratch/out")"
key Return   # the box's OK
for _ in 1 2 3; do tap 100 30; done   # timer 1's minutes: each tap stores every idle timer
[ "$(told)" = 1 ] || fail "told $(told) times after taps"
soft_key file
tap 60 284   # Exit
wait_exit
[ "$exit_code" = 0 ] || fail "exit status $exit_code"
[ ! -e "$XDG_CONFIG_HOME/vorlix/registry.reg" ] || fail "wrote into the refused folder"
echo "ok"
