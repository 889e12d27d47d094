# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Files dragged onto a window as a file manager drags them: the source side of the X
drag-and-drop protocol (XDND), spoken from a window of the test's own."""

import time
import urllib.parse

from Xlib import X, Xatom, display as xdisplay, protocol

XDND_VERSION = 5


class DragSource:
    """Drags local files onto a window and drops them there. `drop` returns whether the
    window took the drop (its XdndStatus, or XdndFinished when the drop is forced)."""

    def __init__(self, xvfb):
        self.d = xdisplay.Display(xvfb.name)
        self.atom = lambda name: self.d.intern_atom(name)
        root = self.d.screen().root
        self.window = root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent,
                                         X.InputOutput, X.CopyFromParent,
                                         event_mask=X.PropertyChangeMask)
        self.window.change_property(self.atom("XdndAware"), Xatom.ATOM, 32, [XDND_VERSION])
        self.uri_list = self.atom("text/uri-list")

    def close(self):
        self.d.close()

    def _server_time(self):
        """A timestamp of the X server's own clock: a property change reports it."""
        self.window.change_property(self.atom("_TORVANE_TEST_TIME"), Xatom.STRING, 8, b"t")
        self.d.flush()
        return self._wait(lambda e: e.type == X.PropertyNotify, 10, "the server's time").time

    def _send(self, target, name, data):
        message = protocol.event.ClientMessage(window=target, client_type=self.atom(name),
                                               data=(32, data))
        target.send_event(message, event_mask=X.NoEventMask)
        self.d.flush()

    def _wait(self, answered, timeout, what):
        """Handles the events that come (a request for the dragged data included) until
        one answers; fails after `timeout`."""
        deadline = time.monotonic() + timeout
        while True:
            while self.d.pending_events():
                event = self.d.next_event()
                if event.type == X.SelectionRequest:
                    self._give_data(event)
                elif answered(event):
                    return event
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}")
            time.sleep(0.01)

    def _give_data(self, request):
        requestor = request.requestor
        prop = request.property or request.target
        if request.target == self.uri_list:
            requestor.change_property(prop, self.uri_list, 8, self.payload)
        elif request.target == self.atom("TARGETS"):
            requestor.change_property(prop, Xatom.ATOM, 32, [self.atom("TARGETS"), self.uri_list])
        else:
            prop = X.NONE
        requestor.send_event(protocol.event.SelectionNotify(
            time=request.time, requestor=requestor, selection=request.selection,
            target=request.target, property=prop), event_mask=X.NoEventMask)
        self.d.flush()

    def drop(self, target_id, x, y, paths, force=False, timeout=30):
        """Drags `paths` to the point (x, y) of the screen over the top-level window
        `target_id`, offering a copy, and drops them if the window will take them (always,
        with `force`)."""
        self.payload = "".join("file://" + urllib.parse.quote(p) + "\r\n"
                               for p in paths).encode()
        target = self.d.create_resource_object("window", target_id)
        source = self.window.id
        stamp = self._server_time()
        self.window.set_selection_owner(self.atom("XdndSelection"), stamp)
        from_target = (lambda name: lambda e: e.type == X.ClientMessage
                       and e.client_type == self.atom(name))
        self._send(target, "XdndEnter", [source, XDND_VERSION << 24, self.uri_list, 0, 0])
        self._send(target, "XdndPosition",
                   [source, 0, (x << 16) | y, stamp, self.atom("XdndActionCopy")])
        status = self._wait(from_target("XdndStatus"), timeout, "the window's XdndStatus")
        accepted = bool(status.data[1][1] & 1)
        if not accepted and not force:
            self._send(target, "XdndLeave", [source, 0, 0, 0, 0])
            return False
        self._send(target, "XdndDrop", [source, 0, stamp, 0, 0])
        finished = self._wait(from_target("XdndFinished"), timeout, "the window's XdndFinished")
        return bool(finished.data[1][1] & 1)
