#!/usr/bin/env python3
"""A screen reader's part in the accessibility benchmark: listens for name and
text changes on the accessibility bus and reads the name of each object that
changed, as a screen reader does before it speaks. Prints "ready" once
registered; on SIGTERM prints how many events it read."""
import signal
import sys

import pyatspi
from gi.repository import GLib

events = 0


def on_change(event):
    global events
    events += 1
    try:
        event.source.name  # read as a screen reader reads it
    except Exception:
        pass


def stop():
    print(f"events read: {events}", flush=True)
    pyatspi.Registry.stop()
    return GLib.SOURCE_REMOVE


pyatspi.Registry.registerEventListener(
    on_change, "object:property-change:accessible-name", "object:text-changed")
# Within the GLib loop the registry runs, as a Python handler would not be.
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, stop)
print("ready", flush=True)
pyatspi.Registry.start()
sys.exit(0)
