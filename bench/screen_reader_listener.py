"""Listens on the accessibility bus as a screen reader does, for every event of every object,
window and focus, until it is stopped; then prints how many came in the busiest second and
in the median second of those in which any came.

Run with Debian's python3 (pyatspi)."""

import collections
import signal
import time

import pyatspi
from gi.repository import GLib

per_second = collections.Counter()


def heard(event):
    per_second[int(time.monotonic())] += 1


def report():
    counts = sorted(per_second.values())
    median = counts[len(counts) // 2] if counts else 0
    busiest = counts[-1] if counts else 0
    print(f"{median} {busiest}", flush=True)
    pyatspi.Registry.stop()
    return GLib.SOURCE_REMOVE


GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, report)
pyatspi.Registry.registerEventListener(heard, "object", "window", "focus")
print("listening", flush=True)
pyatspi.Registry.start()
