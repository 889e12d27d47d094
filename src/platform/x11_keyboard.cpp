#include "platform/x11_keyboard.h"

#include <QGuiApplication>
#include <memory>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace torvane {

#if QT_CONFIG(xcb)
namespace {

// The symbols that stand for each game key, in the order of Key.
struct KeySymbols {
  xcb_keysym_t first;
  xcb_keysym_t second;
};
constexpr std::array<KeySymbols, kGameKeys> kSymbols{{
    {0xff51, 0xff96},  // Left, keypad Left
    {0xff53, 0xff98},  // Right, keypad Right
    {0x0020, 0x0020},  // space
    {0x0065, 0x0045},  // e, E
}};

struct FreeReply {
  void operator()(void* reply) const { free(reply); }  // NOLINT: xcb replies are malloc'ed
};

}  // namespace

std::optional<HeldKeys> ReadX11HeldKeys() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return std::nullopt;
  const xcb_setup_t* setup = xcb_get_setup(c);
  const int first = setup->min_keycode;
  const int count = setup->max_keycode - setup->min_keycode + 1;
  const xcb_get_keyboard_mapping_cookie_t mappingCookie =
      xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count));
  const xcb_query_keymap_cookie_t keymapCookie = xcb_query_keymap(c);
  std::unique_ptr<xcb_get_keyboard_mapping_reply_t, FreeReply> mapping(
      xcb_get_keyboard_mapping_reply(c, mappingCookie, nullptr));
  std::unique_ptr<xcb_query_keymap_reply_t, FreeReply> keymap(
      xcb_query_keymap_reply(c, keymapCookie, nullptr));
  if (!mapping || !keymap) return std::nullopt;

  const int perCode = mapping->keysyms_per_keycode;
  const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
  const int symbolCount = xcb_get_keyboard_mapping_keysyms_length(mapping.get());
  HeldKeys held{};
  for (int code = first; code < first + count; ++code) {
    if (!(keymap->keys[code / 8] & (1 << (code % 8)))) continue;
    for (int level = 0; level < perCode; ++level) {
      const int at = (code - first) * perCode + level;
      if (at >= symbolCount) break;
      for (size_t key = 0; key < kGameKeys; ++key) {
        if (symbols[at] == kSymbols[key].first || symbols[at] == kSymbols[key].second) {
          held[key] = true;
        }
      }
    }
  }
  return held;
}

#else

std::optional<HeldKeys> ReadX11HeldKeys() {
  return std::nullopt;
}

#endif

}  // namespace torvane
