// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11_keyboard.h"

#include <xkbcommon/xkbcommon.h>

#include <array>
#include <memory>

#include "platform/xcb_connection.h"

#if QT_CONFIG(xcb)
#include <xkbcommon/xkbcommon-x11.h>
#endif

namespace torvane {

namespace {

// The symbols that stand for each game key, in the order of Key.
struct KeySymbols {
  xkb_keysym_t first;
  xkb_keysym_t second;
};
// Either symbol in a row counts, as the keypad arrows with NumLock off or both cases of e. The
// array has kGameKeys rows, so each new Key needs a row here.
constexpr std::array<KeySymbols, kGameKeys> kSymbols{{
    {XKB_KEY_Left, XKB_KEY_KP_Left},
    {XKB_KEY_Right, XKB_KEY_KP_Right},
    {XKB_KEY_space, XKB_KEY_space},
    {XKB_KEY_e, XKB_KEY_E},
}};

}  // namespace

HeldKeys GameKeysProduced(xkb_state* state, std::span<const uint32_t> heldKeycodes) {
  // Every key starts unheld, so an empty span of keycodes gives no game key.
  HeldKeys held{};
  for (const uint32_t code : heldKeycodes) {
    // xkb_state_key_get_one_sym gives NoSymbol for a key that produces no symbol or several, and
    // NoSymbol matches no row.
    const xkb_keysym_t symbol = xkb_state_key_get_one_sym(state, code);
    for (size_t key = 0; key < kGameKeys; ++key) {
      if (symbol == kSymbols[key].first || symbol == kSymbols[key].second) held[key] = true;
    }
  }
  return held;
}

#if QT_CONFIG(xcb)
namespace {

// One deleter for the three xkb object kinds, picked by overload, so each unique_ptr below drops
// its reference on every return.
struct XkbUnref {
  void operator()(xkb_context* c) const { xkb_context_unref(c); }
  void operator()(xkb_keymap* k) const { xkb_keymap_unref(k); }
  void operator()(xkb_state* s) const { xkb_state_unref(s); }
};

}  // namespace

std::optional<HeldKeys> ReadX11HeldKeys() {
  xcb_connection_t* c = XcbConnection();
  if (!c) return std::nullopt;
  const xcb_query_keymap_cookie_t keymapCookie = xcb_query_keymap(c);
  // XcbReply frees the reply whichever way the function returns.
  XcbReply<xcb_query_keymap_reply_t> pressed(xcb_query_keymap_reply(c, keymapCookie, nullptr));
  if (!pressed) return std::nullopt;

  // The layout group and the modifiers in force now come with the server's keymap.
  if (!xkb_x11_setup_xkb_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                   XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr,
                                   nullptr)) {
    return std::nullopt;
  }
  // A negative id means the server named no core keyboard.
  const int32_t device = xkb_x11_get_core_keyboard_device_id(c);
  if (device < 0) return std::nullopt;
  // These flags stop libxkbcommon from reading include paths and environment names, because the
  // keymap below comes from the server.
  std::unique_ptr<xkb_context, XkbUnref> context(xkb_context_new(static_cast<xkb_context_flags>(
      XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES)));
  if (!context) return std::nullopt;
  std::unique_ptr<xkb_keymap, XkbUnref> keymap(
      xkb_x11_keymap_new_from_device(context.get(), c, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
  if (!keymap) return std::nullopt;
  // A state built from the device carries the group and modifiers in force now, not a fresh
  // default state.
  std::unique_ptr<xkb_state, XkbUnref> state(
      xkb_x11_state_new_from_device(keymap.get(), c, device));
  if (!state) return std::nullopt;

  std::array<uint32_t, 256> held{};
  size_t count = 0;
  for (uint32_t code = 0; code < held.size(); ++code) {
    // The reply holds one bit per keycode 0–255, lowest bit first: keycode 38 is bit 6 (38 % 8) of
    // byte 4 (38 / 8).
    if (pressed->keys[code / 8] & (1 << (code % 8))) held[count++] = code;
  }
  // Only the first `count` entries are passed on, which are the keycodes found held.
  return GameKeysProduced(state.get(), std::span(held.data(), count));
}

#else

// Without xcb support there is no X server to ask.
std::optional<HeldKeys> ReadX11HeldKeys() {
  return std::nullopt;
}

#endif

}  // namespace torvane
