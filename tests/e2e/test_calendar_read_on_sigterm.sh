#!/usr/bin/env bash
# The real program under a calendar folder that takes long to read (files whose rules each spend
# their budget of steps) shows its window at once, and ends at once on SIGTERM while the read is
# under way, with exit status 0.
. "$(dirname "$0")/lib.sh"

mkdir -p "$XDG_CONFIG_HOME/vorlix" "$XDG_DATA_HOME/vorlix/calendar"
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Vorlix]\n"bClkStartup"=hex(4):01\n"bClkShowNextAppt"=hex(4):01\n' \
  >"$XDG_CONFIG_HOME/vorlix/registry.reg"
for i in $(seq 100); do
  printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\nBEGIN:VEVENT\r\nUID:slow-%d\r\nDTSTAMP:20200101T000000Z\r\nSUMMARY:Slow\r\nDTSTART:20200101T000000Z\r\nRRULE:FREQ=SECONDLY;BYMINUTE=0;COUNT=2000000000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n' \
    "$i" >"$XDG_DATA_HOME/vorlix/calendar/slow-$i.ics"
done

start_program
sleep 1
# Still reading: not every file has said it was skipped.
skipped=$(grep -c 'skipped' "$scratch/out" || true)
[ "$skipped" -lt 100 ] || fail "the read was over before the signal ($skipped files)"
began=$(date +%s%N)
kill -TERM "$pid"
wait_exit
ended=$(date +%s%N)
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
# Far less than the read left to do (a second or more per two files).
[ $(( (ended - began) / 1000000 )) -lt 5000 ] || fail "the end waited for the read"
echo "ok"
