#!/usr/bin/env bash
# The real program's clock screen shows today's appointment from a calendar file in
# $XDG_DATA_HOME/vorlix/calendar/: the box shows the line, loses it when the file goes and the
# refresh button is tapped, and shows it again when the file is back.
. "$(dirname "$0")/lib.sh"

# The calendar lives in a khal-style folder linked into the calendar folder.
mkdir -p "$XDG_CONFIG_HOME/vorlix" "$XDG_DATA_HOME/vorlix/calendar" "$scratch/khal/personal"
ln -s "$scratch/khal/personal" "$XDG_DATA_HOME/vorlix/calendar/linked"
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Vorlix]\n"bClkStartup"=hex(4):01\n"bClkShowNextAppt"=hex(4):01\n' \
  >"$XDG_CONFIG_HOME/vorlix/registry.reg"
today=$(date +%Y%m%d)
calendar=$XDG_DATA_HOME/vorlix/calendar/linked/personal.ics
printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\nBEGIN:VEVENT\r\nUID:e2e-1\r\nDTSTAMP:%sT000000Z\r\nSUMMARY:Dentist\r\nDTSTART:%sT000100\r\nDTEND:%sT235900\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n' \
  "$today" "$today" "$today" >"$scratch/personal.ics"
cp "$scratch/personal.ics" "$calendar"

start_program
sleep 1
# The box's edit field, left of its arrow; a listed line shows there selected (highlighted).
field() { snapshot 6 34 170 11; }
distinct() { sort -u | wc -l; }
with=$(field)
[ "$(printf '%s\n' "$with" | distinct)" -gt 2 ] || fail "no appointment shown"

rm "$calendar"
tap 226 40  # the refresh button
empty=$(field)
[ "$(printf '%s\n' "$empty" | distinct)" = 1 ] || fail "the box still shows a line"

cp "$scratch/personal.ics" "$calendar"
tap 226 40
back=$(field)
[ "$(printf '%s\n' "$back" | distinct)" -gt 2 ] || fail "no appointment after the file came back"
# The same line once more: the pixels stay (the refresh button keeps the focus now).
tap 226 40
[ "$(field)" = "$back" ] || fail "a second refresh changed the line"

soft_key file
key Up
key Return
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo "ok"
