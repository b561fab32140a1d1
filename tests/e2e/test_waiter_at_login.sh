#!/usr/bin/env bash
# The waiter as the desktop starts it at login (vorlix-waiter --login), beside a stand-in program
# that records its starts, on a private session bus with the test's notification server. One row
# per case: what the database holds, how often the login start runs, and what must follow.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/notices.sh"
. "$here/lib.sh"
built=$(dirname "$VORLIX_BIN")/vorlix-waiter
[ -x "$built" ] || fail "no waiter beside $VORLIX_BIN"
start_notification_server
trap 'kill $server 2>/dev/null || true; stop_waiters; cleanup' EXIT

# The waiter installed beside "its" program, which only records that it ran.
bin=$scratch/bin
mkdir -p "$bin"
cp "$built" "$bin/vorlix-waiter"
printf '#!/bin/sh\necho started >>"%s"\n' "$scratch/started" >"$bin/vorlix"
chmod 755 "$bin/vorlix"
db=$XDG_STATE_HOME/vorlix/notifications.db

waiters() { pgrep -f "^$bin/vorlix-waiter " || true; }
stop_waiters() { for w in $(waiters); do kill "$w" 2>/dev/null || true; done; }
starts() { if [ -f "$scratch/started" ]; then grep -c started "$scratch/started"; else echo 0; fi; }
state_files() { find "$XDG_STATE_HOME" -printf '%p %s %T@\n' 2>/dev/null | sort; }

# A database with one alarm entry of `application`, due `offset` seconds from now.
write_entry() {
  local offset=$1 application=$2 at
  at=$(date -d "@$(( $(date +%s) + offset ))" +%Y-%m-%dT%H:%M:%S.000)
  mkdir -p "$(dirname "$db")" && chmod 700 "$(dirname "$db")"
  printf 'vorlix-notifications 1\nnext 2\n1\ttime\t%s\t\t%s\t0000-00-00T00:00:00.000\t0\tVorlix Alarm #1\tTimer #1 has completed\n' \
    "$application" "$at" >"$db"
}

# The program's own waiter (as the program starts it) may run before the login does.
# name            entry due  entry of  program's first  login starts  waiter left  started  notices  state untouched
rows=(
  "nothing          none       -         no               1             0            0        0        yes"
  "other-program    -60        other     no               1             0            0        0        yes"
  "overdue          -60        own       no               1             0            1        1        no"
  "future           3600       own       no               1             1            0        0        no"
  "second-start     3600       own       no               2             1            0        0        no"
  "program-waiter   3600       own       yes              1             1            0        0        no"
)
for row in "${rows[@]}"; do
  read -r name due owner program_first runs want_waiter want_started want_notices untouched <<<"$row"
  rm -rf "$XDG_STATE_HOME" "$scratch/started"
  mkdir -p "$XDG_STATE_HOME"
  : >"$log"
  case $owner in
    own) write_entry "$due" "$bin/vorlix" ;;
    other) write_entry "$due" /usr/bin/some-other-program ;;
  esac
  before=$(state_files)
  first=""
  if [ "$program_first" = yes ]; then
    first=$("$bin/vorlix-waiter" "$db" "$bin/vorlix")
    [ "$first" -gt 0 ] || fail "$name: the program's waiter did not start: $first"
  fi
  for run in $(seq "$runs"); do
    "$bin/vorlix-waiter" --login || fail "$name: the login start ended with $?"
    if [ "$run" = 1 ] && [ "$want_waiter" = 1 ] && [ -z "$first" ]; then
      # Served once the waiter holds the lock, which then names it.
      for _ in $(seq 50); do
        first=$(cat "$db".waiter-* 2>/dev/null || true)
        [ -n "$first" ] && kill -0 "$first" 2>/dev/null && break
        sleep 0.1
      done
    fi
  done
  if [ "$want_started" = 1 ]; then
    for _ in $(seq 100); do [ "$(starts)" -ge 1 ] && break; sleep 0.1; done
    for _ in $(seq 100); do [ "$(notices)" -ge 1 ] && break; sleep 0.1; done
    for _ in $(seq 100); do [ -z "$(waiters)" ] && break; sleep 0.1; done
    grep -q "Vorlix Alarm" "$db" && fail "$name: the entry is still on file: $(cat "$db")"
  else
    sleep 1
  fi
  left=$(waiters | wc -l)
  [ "$left" = "$want_waiter" ] || fail "$name: $left waiters left, expected $want_waiter"
  [ -z "$first" ] || [ "$(waiters)" = "$first" ] || fail "$name: the first waiter was replaced"
  [ "$(starts)" = "$want_started" ] || fail "$name: the program started $(starts) times"
  [ "$(notices)" = "$want_notices" ] || fail "$name: $(notices) notices: $(cat "$log")"
  if [ "$want_notices" = 1 ]; then
    grep -q '"summary": "Vorlix Alarm #1", "body": "Timer #1 has completed"' "$log" ||
      fail "$name: the notice's texts: $(cat "$log")"
  fi
  if [ "$untouched" = yes ] && [ "$(state_files)" != "$before" ]; then
    fail "$name: the state folder changed: $(state_files)"
  fi
  stop_waiters
  for _ in $(seq 50); do [ -z "$(waiters)" ] && break; sleep 0.1; done
done
echo "ok"
