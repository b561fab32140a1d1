#!/usr/bin/env bash
# Stopwatch 1 started by a real click, its digits moving with no input, two laps, saved through the chooser, the file read back.
. "$(dirname "$0")/lib.sh"
docs=$scratch/docs
mkdir -p "$docs"
printf 'XDG_DOCUMENTS_DIR="%s"\n' "$docs" >"$XDG_CONFIG_HOME/user-dirs.dirs"
start_program
soft_key next                 # the stopwatch screen
tap 52 77                     # Start 1
# With no input at all, only the timing thread's posts wake the program: the digits must move
# between every two looks.
last=$(snapshot 0 25 240 45 | md5sum)
for _ in 1 2 3; do
  sleep 0.35
  now=$(snapshot 0 25 240 45 | md5sum)
  [ "$now" != "$last" ] || fail "the running stopwatch's digits did not change in 0.35 s"
  last=$now
done
tap 203 48                    # Lap 1
sleep 0.8
tap 203 48                    # Lap 1 again
soft_key file
tap 55 196                    # "Save lap times"
xdotool windowfocus "$wid" 2>/dev/null || true
xdotool type --delay 50 "laps.csv"   # over the selected "*.csv"
sleep 0.3
tap 70 273                    # OK
for _ in $(seq 50); do [ -s "$docs/laps.csv" ] && break; sleep 0.1; done
[ -s "$docs/laps.csv" ] || fail "no lap file in $docs: $(ls -a "$docs")"
python3 - "$docs/laps.csv" <<'PY' || fail "lap file: $(od -c "$docs/laps.csv" | head)"
import csv, sys
raw = open(sys.argv[1], 'rb').read()
assert raw.count(b'\r\n') == 3 and raw.endswith(b'\r\n'), raw
rows = list(csv.reader(open(sys.argv[1], newline=''), skipinitialspace=True))
assert rows[0] == ['Timer #', 'Lap #', 'Hours', 'Mins', 'Secs', 'Thousandths'], rows
laps = [[int(v) for v in r] for r in rows[1:]]
assert [r[:2] for r in laps] == [[1, 2], [1, 1]], laps
first, second = ((r[4] * 1000 + r[5]) for r in (laps[1], laps[0]))
assert 500 <= first <= 8000 and 300 <= second <= 8000, laps
PY
soft_key file
tap 15 285                    # "Exit"
wait_exit
[ "$exit_code" -eq 0 ] || fail "exit status $exit_code"
echo "ok"
