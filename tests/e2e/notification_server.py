#!/usr/bin/python3
# A desktop notification server for the end-to-end tests: it owns org.freedesktop.Notifications
# on the session bus, writes every call it gets as one JSON line to the log, and answers a test's
# org.vorlix.Test.Invoke(id, action) as a user's click would (ActionInvoked, then
# NotificationClosed).
import json
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

IFACE = "org.freedesktop.Notifications"


class Server(dbus.service.Object):
    def __init__(self, bus, log):
        super().__init__(bus, "/org/freedesktop/Notifications")
        self.log = log
        self.last = 0

    def write(self, entry):
        with open(self.log, "a") as out:
            out.write(json.dumps(entry) + "\n")

    @dbus.service.method(IFACE, in_signature="susssasa{sv}i", out_signature="u",
                         sender_keyword="sender")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout, sender=None):
        if replaces:
            nid = int(replaces)
        else:
            self.last += 1
            nid = self.last
        self.write({"call": "Notify", "id": nid, "sender": str(sender), "app": str(app),
                    "replaces": int(replaces), "icon": str(icon), "summary": str(summary),
                    "body": str(body), "actions": [str(a) for a in actions],
                    "hints": {str(k): (int(v) if isinstance(v, (dbus.Byte, int)) else str(v))
                              for k, v in hints.items()}})
        return dbus.UInt32(nid)

    @dbus.service.method(IFACE, in_signature="u")
    def CloseNotification(self, nid):
        self.write({"call": "CloseNotification", "id": int(nid)})
        self.NotificationClosed(nid, dbus.UInt32(3))

    @dbus.service.method(IFACE, out_signature="as")
    def GetCapabilities(self):
        return ["actions", "body"]

    @dbus.service.method(IFACE, out_signature="ssss")
    def GetServerInformation(self):
        return ["vorlix-test", "vorlix", "1", "1.2"]

    @dbus.service.signal(IFACE, signature="us")
    def ActionInvoked(self, nid, key):
        pass

    @dbus.service.signal(IFACE, signature="uu")
    def NotificationClosed(self, nid, reason):
        pass

    @dbus.service.method("org.vorlix.Test", in_signature="us")
    def Invoke(self, nid, key):
        self.ActionInvoked(nid, key)
        self.NotificationClosed(nid, dbus.UInt32(2))


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(IFACE, bus)
    server = Server(bus, sys.argv[1])
    GLib.MainLoop().run()
    del name, server


main()
