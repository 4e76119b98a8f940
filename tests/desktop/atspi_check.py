"""What the desktop checks share: a check that reports and remembers its
failure, a walk of an accessible tree, the GLib loop pumped while waiting,
and the status object's announcements as a reader hears them (its name
changes)."""
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(what, actual, expected):
    if actual == expected:
        print(f"ok: {what}")
    else:
        print(f"FAILED: {what}: got {actual!r}, want {expected!r}")
        failures.append(what)


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(condition, seconds=5):
    end = time.time() + seconds
    while time.time() < end:
        pump(0.1)
        if condition():
            return True
    return condition()


def listen_for_announcements():
    """The names the status object takes from now on, as a list that grows."""
    announced = []

    def on_name_change(event):
        if event.source is not None and event.source.getRoleName() == "status bar":
            announced.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")
    return announced
