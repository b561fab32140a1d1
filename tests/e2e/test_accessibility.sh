#!/usr/bin/env bash
# A screen reader's view of the real program: on a private session bus with at-spi2-core's
# accessibility bus and registry, pyatspi finds Vorlix, acts on it and hears its events. With
# accessibility off no D-Bus library is mapped.
if [ -z "${VORLIX_E2E_PRIVATE_BUS:-}" ]; then
  VORLIX_E2E_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
. "$(dirname "$0")/lib.sh"

mapped_dbus() { grep -c 'libdbus' "/proc/$pid/maps" || true; }

# Off: the desktop says so (nothing asked it to turn on), and nothing is loaded.
start_program env -u VORLIX_ACCESSIBILITY
[ "$(mapped_dbus)" = 0 ] || fail "libdbus mapped with accessibility off"
kill -TERM "$pid"
wait_exit

# On, by our own switch; a timer's alarm shows the notification bubble.
mkdir -p "$XDG_CONFIG_HOME/vorlix"
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Vorlix]\n"bUseNotifications"=hex(4):01\n' \
  >"$XDG_CONFIG_HOME/vorlix/registry.reg"
start_program env VORLIX_ACCESSIBILITY=1
[ "$(mapped_dbus)" -ge 1 ] || fail "libdbus not mapped with accessibility on"
/usr/bin/python3 "$(dirname "$0")/atspi_driver.py" "$wid" || fail "atspi driver"
kill -TERM "$pid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit status $exit_code: $(cat "$scratch/out")"
echo "ok"
