#!/usr/bin/env bash
# Writes a calendar of N events (default 10000) as calendar programs write them: nine in ten are
# single appointments spread over two years before and after today, in UTC, floating or Berlin
# time; one in ten recurs (weekly for ever, daily with a count, monthly until a date) with two
# cancelled occurrences and one moved. Usage: bench/make_calendar.sh out.ics [N] [files-folder]
# With a folder as third argument, each event goes to a file of its own there (a vdirsyncer
# folder) and out.ics is not written.
set -euo pipefail
out=$1
n=${2:-10000}
folder=${3:-}
today=$(date +%s)
awk -v n="$n" -v today="$today" -v out="$out" -v folder="$folder" '
function stamp(t) { return strftime("%Y%m%dT%H%M%S", t, 1) }
function day(t) { return strftime("%Y%m%d", t, 1) }
function header(f) {
  printf "BEGIN:VCALENDAR\r\nPRODID:-//Vorlix bench//EN\r\nVERSION:2.0\r\n" > f
  printf "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nDTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\r\nEND:DAYLIGHT\r\nBEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nDTSTART:19701025T030000\r\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n" > f
}
function footer(f) { printf "END:VCALENDAR\r\n" > f; close(f) }
BEGIN {
  srand(42)
  if (folder == "") header(out)
  for (i = 0; i < n; i++) {
    f = folder == "" ? out : sprintf("%s/event-%05d.ics", folder, i)
    if (folder != "") header(f)
    t = today - 730 * 86400 + int(rand() * 1460) * 86400
    t = t - t % 86400 + (7 + int(rand() * 11)) * 3600 + int(rand() * 4) * 900
    zone = i % 3
    if (zone == 0) { s = ":" stamp(t) "Z"; e = ":" stamp(t + 1800 + 1800 * (i % 3)) "Z" }
    else if (zone == 1) { s = ":" stamp(t); e = ":" stamp(t + 3600) }
    else { s = ";TZID=Europe/Berlin:" stamp(t); e = ";TZID=Europe/Berlin:" stamp(t + 2700) }
    printf "BEGIN:VEVENT\r\nUID:bench-%d@vorlix\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Appointment %d with a subject of ordinary length\r\nDTSTART%s\r\nDTEND%s\r\n", i, i, s, e > f
    if (i % 10 == 0) {
      kind = (i / 10) % 3
      if (kind == 0) printf "RRULE:FREQ=WEEKLY\r\n" > f
      else if (kind == 1) printf "RRULE:FREQ=DAILY;COUNT=%d\r\n", 30 + i % 400 > f
      else printf "RRULE:FREQ=MONTHLY;UNTIL=%sT000000Z\r\n", day(today + 365 * 86400) > f
      step = kind == 0 ? 7 * 86400 : (kind == 1 ? 86400 : 31 * 86400)
      printf "EXDATE%s\r\nEXDATE%s\r\n", substr(s, 1, index(s, ":")) stamp(t + step) (zone == 0 ? "Z" : ""), substr(s, 1, index(s, ":")) stamp(t + 2 * step) (zone == 0 ? "Z" : "") > f
      printf "END:VEVENT\r\n" > f
      printf "BEGIN:VEVENT\r\nUID:bench-%d@vorlix\r\nDTSTAMP:20260101T000000Z\r\nRECURRENCE-ID%s\r\nSUMMARY:Appointment %d moved\r\nDTSTART%s\r\nDTEND%s\r\n", i, substr(s, 1, index(s, ":")) stamp(t + 3 * step) (zone == 0 ? "Z" : ""), i, substr(s, 1, index(s, ":")) stamp(t + 3 * step + 7200) (zone == 0 ? "Z" : ""), substr(e, 1, index(e, ":")) stamp(t + 3 * step + 9000) (zone == 0 ? "Z" : "") > f
    }
    printf "END:VEVENT\r\n" > f
    if (folder != "") footer(f)
  }
  if (folder == "") footer(out)
}'
