#!/usr/bin/env bash
# A running stopwatch survives a kill of the program: the next start goes on from the time it
# started by the wall clock, and a Stop there stores the whole elapsed time.
. "$(dirname "$0")/lib.sh"
reg=$XDG_CONFIG_HOME/vorlix/registry.reg
start_program
soft_key next                 # the stopwatch screen
tap 52 77                     # Start 1
grep -q '"bRunning_Stopwatch1"=hex(4):01' "$reg" || fail "the run was not stored: $(cat "$reg")"
sleep 2
kill -9 "$pid"; wait "$pid" 2>/dev/null || true; pid=""
sleep 2
start_program
soft_key next
tap 52 77                     # Stop 1
secs=$(sed -n 's/^"nSecsDlgB_Timer1"=dword:\(.*\)$/\1/p' "$reg")
secs=$(( 16#${secs:-0} ))
# 2 s before the kill, 2 s between, and the start: more than 4 and a few at most.
[ "$secs" -ge 4 ] && [ "$secs" -le 12 ] || fail "stored $secs s: $(cat "$reg")"
grep -q '"bRunning_Stopwatch1"=hex(4):00' "$reg" || fail "still stored as running"
soft_key file; key Up; key Return
wait_exit
[ "$exit_code" = 0 ] || fail "Exit ended with $exit_code"
echo "ok"
