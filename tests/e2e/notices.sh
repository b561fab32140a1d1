# Shared steps of the tests that meet the desktop's notification service: a private session bus
# and the test's own notification server (python3-dbus), which logs every call as a JSON line.
# Sourced before lib.sh: the script runs again under dbus-run-session; `needs` names the further
# tools it must have.
if [ -z "${VORLIX_E2E_BUS:-}" ]; then
  for tool in dbus-run-session dbus-send ${needs:-}; do
    command -v "$tool" >/dev/null || { echo "skip: no $tool"; exit 0; }
  done
  exec env VORLIX_E2E_BUS=1 dbus-run-session -- bash "$0" "$@"
fi
notices_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Starts the server logging to $log, $server its pid, and waits until it owns its name.
start_notification_server() {
  log=$scratch/notices.log
  : >"$log"
  /usr/bin/python3 "$notices_dir/notification_server.py" "$log" &
  server=$!
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null |
      grep -q "boolean true" && break
    sleep 0.1
  done
}

notices() { grep -c '"call": "Notify"' "$log" || true; }
# A field of one logged call.
field() { /usr/bin/python3 -c 'import json,sys; print(json.loads(sys.argv[1])[sys.argv[2]])' "$1" "$2"; }
