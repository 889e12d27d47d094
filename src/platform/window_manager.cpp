// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/window_manager.h"

#include "platform/xcb_connection.h"

namespace torvane {

#if QT_CONFIG(xcb)
namespace {

// The window that `window`'s _NET_SUPPORTING_WM_CHECK names, or XCB_NONE.
xcb_window_t CheckWindow(xcb_connection_t* c, xcb_window_t window, xcb_atom_t check) {
  XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
  if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
      xcb_get_property_value_length(reply.get()) < 4) {
    return XCB_NONE;
  }
  return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

}  // namespace
#endif

bool WindowManagerRuns() {
#if QT_CONFIG(xcb)
  xcb_connection_t* c = XcbConnection();
  if (!c) return true;  // not X11: Wayland's compositor, or a platform that sizes itself
  static constexpr char kName[] = "_NET_SUPPORTING_WM_CHECK";
  XcbReply<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kName - 1, kName), nullptr));
  if (!atom || atom->atom == XCB_ATOM_NONE) return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  // A manager that has gone leaves its mark on the root behind; its own window, which
  // names itself, tells that it still runs.
  const xcb_window_t wm = CheckWindow(c, root, atom->atom);
  return wm != XCB_NONE && CheckWindow(c, wm, atom->atom) == wm;
#else
  return true;
#endif
}

}  // namespace torvane
