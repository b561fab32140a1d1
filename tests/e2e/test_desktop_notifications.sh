#!/usr/bin/env bash
# An alarm reaches a user who does not see the window, through the desktop's notification service
# (a private session bus and a notification server of the test's own, python3-dbus): a 16-second
# alarm timer with the window minimised (the user in another window) gives one notice with the alarm's texts and the window's
# urgency; "Dismiss" through the bus stops the looping alarm. Then a timer runs on after the window
# manager closed the window: at its completion the waiter posts the notice and starts the program,
# which takes the notice over, though a copy of the program runs on folders of its own meanwhile.
# libdbus is mapped only from the first notice on.
here=$(cd "$(dirname "$0")" && pwd)
needs="openbox xclock"
. "$here/notices.sh"
. "$here/lib.sh"
start_notification_server
openbox >/dev/null 2>&1 &
wm=$!
other=""
copy=""
trap 'kill $server $wm $other $copy 2>/dev/null || true; cleanup' EXIT

wait_for_notices() {
  for _ in $(seq "${2:-300}"); do [ "$(notices)" -ge "$1" ] && return 0; sleep 0.1; done
  fail "expected $1 notices: $(cat "$log")"
}

mkdir -p "$XDG_CONFIG_HOME/vorlix"
# Timer 1: 00:00:16 with its alarm on, the program's own sound in a loop.
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Vorlix]\n"gAlarmSet_Timer1"=dword:00000001\n"nMin1"=dword:00000000\n"nSecs1"=dword:00000010\n"bRepeatAlarm"=hex(4):01\n' \
  >"$XDG_CONFIG_HOME/vorlix/registry.reg"
played=$scratch/played.raw
start_program env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$played"
! grep -q libdbus "/proc/$pid/maps" || fail "libdbus is mapped before any notice"
tap 193 41                          # Start
xdotool windowminimize "$wid"
# The user works in another window meanwhile, so the manager keeps the focus there at the alarm.
xclock -geometry 120x120+600+20 >/dev/null 2>&1 &
other=$!
other_wid=$(timeout 10 xdotool search --sync --onlyvisible --class xclock | head -1)
xdotool mousemove --window "$other_wid" 60 60 click 1
# Every change of the hints: a manager that hands the focus back clears the urgency at once.
xprop -spy -id "$wid" -notype -f WM_HINTS 32c ' $0\n' WM_HINTS _NET_WM_STATE >"$scratch/spy" 2>&1 &
spy=$!
sleep 1
wait_for_notices 1 250
sleep 1
[ "$(notices)" = 1 ] || fail "more than one notice: $(cat "$log")"
notice=$(grep '"call": "Notify"' "$log")
[ "$(field "$notice" summary)" = "Vorlix Alarm #1" ] || fail "summary: $notice"
[ "$(field "$notice" body)" = "Timer #1 has completed" ] || fail "body: $notice"
[ "$(field "$notice" icon)" = "vorlix" ] || fail "icon: $notice"
/usr/bin/python3 - "$notice" <<'PY' || fail "actions or hints: $notice"
import json, sys
n = json.loads(sys.argv[1])
assert n["actions"] == ["default", "", "dismiss", "Dismiss"], n["actions"]
assert n["hints"]["category"] == "x-vorlix.timer", n["hints"]
assert n["hints"]["urgency"] == 2, n["hints"]
assert "image-data" in n["hints"], n["hints"]
PY
grep -q libdbus "/proc/$pid/maps" || fail "libdbus not mapped after the notice"
kill $spy 2>/dev/null || true
# The hints' first number holds the flags; 256 is the urgency.
urgent=$(awk '$1 == "WM_HINTS" && int($2 / 256) % 2 == 1' "$scratch/spy" | head -1)
[ -n "$urgent" ] || fail "no urgency hint: $(cat "$scratch/spy")"
# The completion also raises the window; a manager that gives it the focus before it takes the
# demands-attention request ends the urgency at once, and the focus clearing the hint counts.
if ! grep -q _NET_WM_STATE_DEMANDS_ATTENTION "$scratch/spy"; then
  cleared=$(awk '$1 == "WM_HINTS" { u = int($2 / 256) % 2; if (u) set = 1; else if (set) { print; exit } }' "$scratch/spy")
  [ -n "$cleared" ] || fail "no demands-attention and the urgency not ended by the focus: $(cat "$scratch/spy")"
fi

# The alarm loops until "Dismiss" on the notice stops it.
size() { stat -c %s "$played" 2>/dev/null || echo 0; }
before=$(size); sleep 0.5
[ "$(size)" -gt "$before" ] || fail "the alarm does not sound"
dbus-send --session --type=method_call --dest=org.freedesktop.Notifications \
  /org/freedesktop/Notifications org.vorlix.Test.Invoke uint32:"$(field "$notice" id)" string:dismiss
sleep 1
stopped=$(size); sleep 0.7
[ "$(size)" = "$stopped" ] || fail "Dismiss did not stop the alarm"
xdotool windowactivate --sync "$wid" 2>/dev/null || true
sleep 0.5
soft_key file; key Up; key Return
wait_exit
[ "$exit_code" = 0 ] || fail "Exit ended with $exit_code"

# The timer again, and the window manager's close: the waiter tells and starts the program.
: >"$log"
start_program env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$played"
tap 193 41                          # Start
# Meanwhile a copy of the program runs on folders of its own (another session's): it knows
# nothing of this timer, so the waiter still tells.
mkdir -p "$scratch/copy/run" && chmod 700 "$scratch/copy/run"
env XDG_RUNTIME_DIR="$scratch/copy/run" XDG_CONFIG_HOME="$scratch/copy/config" \
  XDG_STATE_HOME="$scratch/copy/state" XDG_DATA_HOME="$scratch/copy/data" \
  "$VORLIX_BIN" >/dev/null 2>&1 &
copy=$!
timeout 20 xdotool search --sync --onlyvisible --all --pid "$copy" --name '^Vorlix$' >/dev/null ||
  fail "the copy has no window"
xdotool windowactivate --sync "$wid" key --clearmodifiers alt+F4
wait_exit
[ "$exit_code" = 0 ] || fail "the close ended with $exit_code: $(cat "$scratch/out")"
db=$XDG_STATE_HOME/vorlix/notifications.db
grep -q "Vorlix Alarm #1" "$db" || fail "the wake-up has no notice: $(cat "$db")"
wait_for_notices 2 300
first=$(grep '"call": "Notify"' "$log" | sed -n 1p)
second=$(grep '"call": "Notify"' "$log" | sed -n 2p)
[ "$(field "$first" summary)" = "Vorlix Alarm #1" ] || fail "the waiter's notice: $first"
[ "$(field "$second" replaces)" = "$(field "$first" id)" ] || fail "not taken over: $second"
[ "$(field "$second" sender)" != "$(field "$first" sender)" ] || fail "one sender: $(cat "$log")"
pid=$(pgrep -f -x "$VORLIX_BIN" | grep -vx "$copy" | head -1)
[ -n "$pid" ] || fail "the waiter did not start the program"
wid=$(timeout 20 xdotool search --sync --onlyvisible --all --pid "$pid" --name '^Vorlix$' | head -1)
xdotool windowactivate --sync "$wid" 2>/dev/null || true
sleep 0.5
soft_key file; key Up; key Return
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "program still running"
pid=""
kill "$copy" && wait "$copy" 2>/dev/null || true
copy=""
echo "ok"
