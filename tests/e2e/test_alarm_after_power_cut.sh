#!/usr/bin/env bash
# A power cut while an alarm timer runs: the program and its waiter die with the machine, the
# timer's completion passes while it is off, and at the next login the autostart entry's command
# (read from the desktop entry this build installs) brings the waiter back. The waiter tells of
# the alarm at once and starts the program, which resumes with the timer completed, once.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/notices.sh"
. "$here/lib.sh"
build=$(dirname "$VORLIX_BIN")
entry=$build/packaging/org.vorlix.Vorlix.Waiter.desktop
[ -f "$entry" ] || { echo "skip: no $entry (not a build folder)"; exit 0; }
start_notification_server
trap 'kill $server 2>/dev/null || true; cleanup' EXIT

mkdir -p "$XDG_CONFIG_HOME/vorlix"
# Timer 1: 00:00:16 with its alarm on.
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Vorlix]\n"gAlarmSet_Timer1"=dword:00000001\n"nMin1"=dword:00000000\n"nSecs1"=dword:00000010\n' \
  >"$XDG_CONFIG_HOME/vorlix/registry.reg"
# The program the waiter starts inherits this.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$scratch/played.raw
start_program
tap 193 41                          # Start
db=$XDG_STATE_HOME/vorlix/notifications.db
grep -q "Vorlix Alarm #1" "$db" || fail "no wake-up with a notice: $(cat "$db" 2>/dev/null)"
started=$(date +%s)

# The power cut: the program and its waiter end at once, with no chance to clean anything up.
waiter=$(cat "$db".waiter-* 2>/dev/null | head -1)
[ -n "$waiter" ] && kill -0 "$waiter" 2>/dev/null || fail "no waiter runs"
kill -9 "$pid" "$waiter"
wait "$pid" 2>/dev/null || true
pid=""
for _ in $(seq 50); do kill -0 "$waiter" 2>/dev/null || break; sleep 0.1; done
left=$(( started + 18 - $(date +%s) ))
[ "$left" -le 0 ] || sleep "$left"
[ "$(notices)" = 0 ] || fail "a notice while the machine was off: $(cat "$log")"

# The login: the entry's command as a desktop runs it, with this build's waiter in the place of
# the installed one.
read -ra command <<<"$(sed -n 's/^Exec=//p' "$entry")"
[ "${command[1]:-}" = "--login" ] || fail "the autostart command: ${command[*]}"
command[0]=$build/$(basename "${command[0]}")
"${command[@]}" || fail "the login start ended with $?"

for _ in $(seq 100); do [ "$(notices)" -ge 1 ] && break; sleep 0.1; done
first=$(grep '"call": "Notify"' "$log" | sed -n 1p)
[ "$(field "$first" summary)" = "Vorlix Alarm #1" ] || fail "the waiter's notice: $(cat "$log")"
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Vorlix$' | head -1) ||
  fail "the waiter did not start the program"
pid=$(pgrep -f -x "$VORLIX_BIN" | head -1)
[ -n "$pid" ] || fail "no program process"
# The program rings the completion it missed and takes the waiter's notice over; nothing more.
for _ in $(seq 100); do [ "$(notices)" -ge 2 ] && break; sleep 0.1; done
sleep 2
[ "$(notices)" = 2 ] || fail "expected the waiter's and the program's notice: $(cat "$log")"
second=$(grep '"call": "Notify"' "$log" | sed -n 2p)
[ "$(field "$second" replaces)" = "$(field "$first" id)" ] || fail "not taken over: $second"
grep -q '"nRunState_Timer1"=dword:00000000' "$XDG_CONFIG_HOME/vorlix/registry.reg" ||
  fail "the timer is not stored as done: $(grep RunState "$XDG_CONFIG_HOME/vorlix/registry.reg")"
grep -q "$VORLIX_BIN" "$db" 2>/dev/null && fail "a wake-up left for a completed timer: $(cat "$db")"
for lock in "$db".waiter-*; do
  flock -n "$lock" true || fail "a waiter still runs: $(cat "$lock")"
done
xdotool windowactivate --sync "$wid" 2>/dev/null || true
sleep 0.5
soft_key file; key Up; key Return
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program still runs after Exit"
pid=""
echo "ok"
