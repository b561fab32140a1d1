#!/usr/bin/env bash
# A screen reader's view of the real program: on a private session bus with at-spi2-core's
# accessibility bus and registry, pyatspi finds Vorlix, acts on it and hears its events. With
# accessibility off no D-Bus library is mapped.
if [ -z "${VORLIX_E2E_PRIVATE_BUS:-}" ]; then
  VORLIX_E2E_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
. "$(dirname "$0")/lib.sh"

mapped_dbus() { grep -c 'libdbus' "/proc/$pid/maps" || true; }

# The desktop's switch, org.a11y.Status IsEnabled of at-spi2-core's bus launcher (which the call
# starts), as a screen reader sets it.
a11y_switch() {
  /usr/bin/python3 -c '
import sys
from gi.repository import Gio, GLib
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
              GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", sys.argv[1] == "on"))),
              None, Gio.DBusCallFlags.NONE, 5000, None)' "$1"
}
unset VORLIX_ACCESSIBILITY

# Off: the desktop says so, and nothing is loaded.
a11y_switch off
start_program
[ "$(mapped_dbus)" = 0 ] || fail "libdbus mapped with accessibility off"
# Turned on while it runs, the program joins the accessibility bus.
a11y_switch on
/usr/bin/python3 -c '
import sys, time, pyatspi
end = time.time() + 10
while time.time() < end:
    if any(app is not None and app.name == "Vorlix" for app in pyatspi.Registry.getDesktop(0)):
        sys.exit(0)
    time.sleep(0.2)
sys.exit(1)' || fail "not listed after accessibility was turned on"
[ "$(mapped_dbus)" -ge 1 ] || fail "libdbus not mapped after accessibility was turned on"
kill -TERM "$pid"
wait_exit
a11y_switch off

# On: the desktop's switch; a timer's alarm shows the notification bubble.
a11y_switch on
mkdir -p "$XDG_CONFIG_HOME/vorlix"
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Vorlix]\n"bUseNotifications"=hex(4):01\n' \
  >"$XDG_CONFIG_HOME/vorlix/registry.reg"
start_program
[ "$(mapped_dbus)" -ge 1 ] || fail "libdbus not mapped with accessibility on"
/usr/bin/python3 "$(dirname "$0")/atspi_driver.py" "$wid" || fail "atspi driver"
kill -TERM "$pid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit status $exit_code: $(cat "$scratch/out")"
echo "ok"
