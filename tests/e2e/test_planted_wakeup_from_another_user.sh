#!/usr/bin/env bash
# Another user prepares the state folder in a folder both can write and plants a wake-up that names
# a program of theirs. When our user starts an alarm timer, the folder is refused with a message,
# and the planted program never runs. Needs root, to be two users.
. "$(dirname "$0")/lib.sh"

victim=65534   # nobody
attacker=4242  # a uid with no account, which setpriv can take all the same
as() { local uid=$1; shift; setpriv --reuid="$uid" --regid="$uid" --clear-groups "$@"; }
if [ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null || ! as "$victim" test -x "$VORLIX_BIN"; then
  echo "skip: needs root, setpriv and a program that user $victim can run"
  exit 0
fi

shared=$(mktemp -d /tmp/vorlix-shared-XXXXXX)
chmod 1777 "$shared"
trap 'cleanup; rm -rf "$shared"' EXIT

# The attacker's preparations: the folder first, open to all, with a wake-up due in five seconds.
as "$attacker" mkdir -p "$shared/state/vorlix"
as "$attacker" chmod 777 "$shared/state/vorlix"
as "$attacker" sh -c "printf '#!/bin/sh\ntouch $shared/planted-ran\n' > $shared/planted && chmod 755 $shared/planted"
due=$(date +%Y-%m-%dT%H:%M:%S.000 -d '+5 sec')
as "$attacker" sh -c "printf 'vorlix-notifications 1\nnext 2\n1\trun\t$shared/planted\t\t$due\t0000-00-00T00:00:00.000\t0\n' > $shared/state/vorlix/notifications.db"

# Our user: a private folder of its own for everything else.
as "$victim" mkdir -m 700 "$shared/victim"
cp "$XAUTHORITY" "$shared/victim/xauth" && chown "$victim" "$shared/victim/xauth"
start_program as "$victim" env HOME="$shared/victim" XAUTHORITY="$shared/victim/xauth" \
  XDG_STATE_HOME="$shared/state" XDG_CONFIG_HOME="$shared/victim/config" \
  XDG_RUNTIME_DIR="$shared/victim/run" XDG_CACHE_HOME="$shared/victim/cache" \
  LSAN_OPTIONS=detect_leaks=0

row_top=26
tap 100 $(( row_top + 30 ))    # 00:00:00
tap 130 $(( row_top + 10 ))    # 00:00:10
tap 130 $(( row_top + 10 ))    # 00:00:20
tap 30 78                      # the alarm box
tap 193 $(( 25 + 5 + 11 ))     # Start: registering the wake-up fails and says so
key Return
sleep 7
[ -e "$shared/planted-ran" ] && fail "the planted program ran"
pgrep -f "vorlix-waiter $shared/state" >/dev/null && fail "a waiter serves the planted database"
grep -q "cannot use $shared/state/vorlix for scheduled starts: owned by another user" "$scratch/out" ||
  fail "no message about the folder: $(cat "$scratch/out")"

soft_key file
key Up                         # Exit, the menu's last item
key Return
wait_exit
[ "$exit_code" = 0 ] || fail "exit status $exit_code"
echo "ok"
