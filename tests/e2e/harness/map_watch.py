# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Which windows the X server maps: a window that comes up for a moment shows in its
MapNotify event, where a screenshot taken a moment later sees nothing."""

from Xlib import X, display as xdisplay

from .waits import wait_until


class MapWatch:
    """Records the windows mapped and destroyed at the top level of an X server (under a
    bare Xvfb, every window a program shows), from its making on."""

    def __init__(self, xvfb):
        self.x = xdisplay.Display(xvfb.name)
        self.x.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.x.sync()
        self.mapped = []
        self.destroyed = set()

    def _read(self):
        self.x.sync()
        while self.x.pending_events():
            event = self.x.next_event()
            if event.type == X.MapNotify:
                self.mapped.append(event.window.id)
            elif event.type == X.DestroyNotify:
                self.destroyed.add(event.window.id)

    def forget(self):
        """Leaves behind every map seen up to now: `mapped` lists only later ones."""
        self._read()
        self.mapped.clear()

    def wait_destroyed(self, wid, timeout=30):
        """Waits until the window is gone. The server destroys a program's windows after
        it has carried out all its earlier requests, so every map the program asked for
        has then been seen."""
        def gone():
            self._read()
            return wid in self.destroyed
        wait_until(gone, timeout, interval=0.05, what=f"window {wid:#x} to be destroyed")

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.x.close()
