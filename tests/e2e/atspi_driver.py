"""Drives the real program through the accessibility bus, as a screen reader would.

Run by test_accessibility.sh with /usr/bin/python3 (Debian's pyatspi). Argument: the program's X
window id (for the key a user presses).
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

WINDOW = sys.argv[1]


def fail(why):
    print("FAIL: " + why, file=sys.stderr)
    sys.exit(1)


def wait_for(what, find, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    fail("no " + what)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Vorlix":
            return app
    return None


def frame():
    return children(wait_for("Vorlix on the desktop", application))[0]


def timers_screen():
    for node in children(frame()):
        buttons = [c for c in children(node) if c.getRoleName() == "push button" and c.name == "Start"]
        if len(buttons) == 3:
            return node
    return None


def first_digits(screen):
    labels = [c for c in children(screen) if c.getRoleName() == "label"]
    return labels[0] if labels else None


def text_of(node):
    return node.queryText().getText(0, -1)


def window_on_desktop():
    info = subprocess.run(["xwininfo", "-id", WINDOW], check=True, capture_output=True,
                          text=True).stdout
    field = {k.strip(): v.strip() for k, v in
             (line.split(":", 1) for line in info.splitlines() if ":" in line)}
    return tuple(int(field[k]) for k in
                 ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def click(node):
    if not node.queryAction().doAction(0):
        fail("the action of %s %r was refused" % (node.getRoleName(), node.name))


def open_menu():
    for node in children(frame()):
        if node.getRoleName() == "menu":
            return node
    return None


def menu_item(label):
    # Any open level: a submenu opens beside its menu.
    for node in children(frame()):
        if node.getRoleName() != "menu":
            continue
        for item in children(node):
            if item.name == label:
                return item
    return None


def events_during(names, act, seconds=3):
    seen = []

    def listener(event):
        seen.append((event.type, event.source.name, event.source.getRoleName(), event.detail1))

    for name in names:
        pyatspi.Registry.registerEventListener(listener, name)
    GLib.timeout_add(300, lambda: act() and False)
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() and False)
    pyatspi.Registry.start()
    for name in names:
        pyatspi.Registry.deregisterEventListener(listener, name)
    return seen


def main():
    screen = wait_for("screen with three Start buttons", timers_screen)
    if frame().name != "Vorlix" or frame().getRoleName() != "frame":
        fail("frame is %s %r" % (frame().getRoleName(), frame().name))
    # The icon-only sound buttons have names a listener understands.
    plays = [c.name for c in children(screen) if c.name.startswith("Play or stop")]
    if plays != ["Play or stop the alarm sound of timer %d" % n for n in (1, 2, 3)]:
        fail("sound buttons named %r" % plays)
    # The frame is where the window is on the desktop, no larger.
    shown = window_on_desktop()
    box = frame().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if (box.x, box.y, box.width, box.height) != shown:
        fail("frame at %r, window at %r" % ((box.x, box.y, box.width, box.height), shown))
    digits = first_digits(screen)
    if digits is None:
        fail("no digits of the first timer")
    before = text_of(digits)

    # The first timer's Set menu, and its "= 0" item, through Action alone.
    sets = [c for c in children(screen) if c.name == "Set"]
    click(sets[0])
    click(wait_for('"= 0" in the open Set menu', lambda: menu_item("= 0")))
    after = wait_for("new timer text", lambda: text_of(first_digits(timers_screen())) != before
                     and text_of(first_digits(timers_screen())))
    if after != "00:00:00":
        fail("timer text %r after = 0 (was %r)" % (after, before))
    if first_digits(timers_screen()).name != "0 minutes 0 seconds":
        fail("spoken %r" % first_digits(timers_screen()).name)
    wait_for("menu closed", lambda: open_menu() is None)

    # A Tab moves the focus, and the bus hears of it.
    def press_tab():
        subprocess.run(["xdotool", "windowfocus", WINDOW], check=False)
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        return True

    seen = events_during(["object:state-changed:focused", "focus:"], press_tab)
    gained = [e for e in seen if e[0] == "object:state-changed:focused" and e[3] == 1]
    if not gained:
        fail("no focus event after Tab: %r" % seen)
    focused = [c for c in children(timers_screen()) if c.getState().contains(pyatspi.STATE_FOCUSED)]
    if len(focused) != 1 or focused[0].name != gained[-1][1]:
        fail("focus event for %r, focused %r" % (gained[-1][1], [f.name for f in focused]))

    # A preset from the Set menu's submenu, through Action alone.
    click([c for c in children(timers_screen()) if c.name == "Set"][0])
    click(wait_for('"Presets" in the Set menu', lambda: menu_item("Presets")))
    click(wait_for('"00:00:20" in the submenu', lambda: menu_item("00:00:20")))
    wait_for("timer text 00:00:20", lambda: text_of(first_digits(timers_screen())) == "00:00:20")
    wait_for("menus closed", lambda: open_menu() is None)

    # The first timer's alarm on (its check box is named by the "Alarm" button beside it).
    alarm = [c for c in children(timers_screen()) if c.getRoleName() == "check box"][0]
    if alarm.name != "Alarm":
        fail("alarm check box named %r" % alarm.name)
    click(alarm)
    wait_for("alarm checked", lambda: [c for c in children(timers_screen())
                                       if c.getRoleName() == "check box"][0]
             .getState().contains(pyatspi.STATE_CHECKED))

    # The sound chooser's fields are named by their labels, its lists by what they hold.
    click([c for c in children(timers_screen()) if c.name == "Alarm" and
           c.getRoleName() == "push button"][0])

    def chooser():
        for node in children(frame()):
            names = [(c.getRoleName(), c.name) for c in children(node)]
            if ("list", "Files") in names:
                return node, names
        return None

    node, names = wait_for("the sound chooser", chooser)
    for wanted in (("text", "Folder"), ("list", "Folders"), ("list", "Files"), ("text", "Current")):
        if wanted not in names:
            fail("no %r in the chooser: %r" % (wanted, names))
    click([c for c in children(node) if c.name == "Cancel"][0])
    wait_for("chooser closed", lambda: chooser() is None)

    # Started through Action, the timer's completion bubble is an alert.
    starts = [c for c in children(timers_screen()) if c.name == "Start"]
    click(starts[0])

    def alert():
        for node in children(frame()):
            if node.getRoleName() == "alert":
                texts = [node.description] + [c.name for c in children(node)]
                if "Timer #1 has completed" in texts:
                    return node
        return None

    wait_for('alert "Timer #1 has completed"', alert, seconds=30)
    print("ok")


main()
