#!/usr/bin/env bash
# A timer set by real clicks runs to zero on the real program.
. "$(dirname "$0")/lib.sh"
start_program
# Screen pixels of timer 1's digits: the window sits at y 25, the row at client y 1..40.
row_top=26
digits="10 $row_top 182 39"
start=$(snapshot $digits)
tap 100 $(( row_top + 30 ))         # minutes ones down: 00:00:00
zero=$(changed_snapshot "$start" $digits) || fail "the minutes did not change"
for _ in 1 2 3; do tap 160 $(( row_top + 10 )); done   # seconds ones up: 00:00:03
changed_snapshot "$zero" $digits >/dev/null || fail "the digits did not change"
tap 193 $(( 25 + 5 + 11 ))          # Start
await_snapshot "$zero" $digits || fail "the timer did not reach 00:00:00"
grep -q '"nSecs1"=dword:00000003' "$XDG_CONFIG_HOME/vorlix/registry.reg" ||
  fail "set value not stored: $(cat "$XDG_CONFIG_HOME/vorlix/registry.reg")"
echo "ok"
