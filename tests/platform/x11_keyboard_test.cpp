// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>
#include <vector>

#include "platform/x11_keyboard.h"

namespace torvane {
namespace {

// Keycodes of a PC keyboard under the X server's evdev driver.
constexpr uint32_t kKeypad4 = 83, kKeypad6 = 85, kKeyE = 26, kKeyLeft = 113, kKeySpace = 65;
// Group 1 is the second layout of the "us,ru" list given to the keymap below, and 0 is the English
// one.
constexpr xkb_layout_index_t kRussian = 1;  // the second group

// Each row gives the keycodes held, the modifiers and group to set in the state, and the HeldKeys
// that GameKeysProduced must report.
struct HeldRow {
  const char* what;
  std::vector<uint32_t> held;
  bool numLock;
  bool shift;
  xkb_layout_index_t group;
  HeldKeys expected;  // Left, Right, Space, E
};
// gtest finds this overload by argument lookup and names a failing row by its description rather
// than dumping its bytes.
void PrintTo(const HeldRow& row, std::ostream* os) {
  *os << row.what;
}

class GameKeysProducedTest : public ::testing::TestWithParam<HeldRow> {
 protected:
  // A single deleter type, overloaded on pointer type, lets each unique_ptr release its xkbcommon
  // object with the matching unref call.
  struct Unref {
    void operator()(xkb_context* c) const { xkb_context_unref(c); }
    void operator()(xkb_keymap* k) const { xkb_keymap_unref(k); }
    void operator()(xkb_state* s) const { xkb_state_unref(s); }
  };
  // XKB_CONTEXT_NO_ENVIRONMENT_NAMES keeps the XKB_DEFAULT_* environment variables from changing
  // the rule names, so the keymap depends only on the names given in the test.
  std::unique_ptr<xkb_context, Unref> context{xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES)};
};

// A desktop with an English and a Russian layout, as `setxkbmap -layout us,ru` sets it.
TEST_P(GameKeysProducedTest, OnlyTheSymbolOfTheActiveGroupAndLevelCounts) {
  const HeldRow& row = GetParam();
  ASSERT_TRUE(context);
  const xkb_rule_names names{.rules = "evdev",
                             .model = "pc105",
                             .layout = "us,ru",
                             .variant = nullptr,
                             .options = nullptr};
  std::unique_ptr<xkb_keymap, Unref> keymap(
      xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
  ASSERT_TRUE(keymap) << "the X keyboard data (xkb-data) is missing";
  std::unique_ptr<xkb_state, Unref> state(xkb_state_new(keymap.get()));
  // This yields the single bit of the named modifier; for example, a modifier at index 0 gives
  // mask 1.
  const auto mask = [&](const char* mod) {
    return xkb_mod_mask_t{1} << xkb_keymap_mod_get_index(keymap.get(), mod);
  };
  const xkb_mod_mask_t depressed = row.shift ? mask(XKB_MOD_NAME_SHIFT) : 0;
  const xkb_mod_mask_t locked = row.numLock ? mask(XKB_MOD_NAME_NUM) : 0;
  // Shift is set as a depressed modifier and NumLock as a locked one. The last argument makes
  // row.group the locked layout, and latched modifiers and the depressed and latched layouts stay
  // zero.
  xkb_state_update_mask(state.get(), depressed, 0, locked, 0, 0, row.group);

  // Shift undoes NumLock, so keypad 6 yields an arrow. The E key in the Russian group yields
  // another symbol, while Left and space mean the same in both groups.
  EXPECT_EQ(GameKeysProduced(state.get(), row.held), row.expected) << row.what;
}

// The fields follow the order Left, Right, Space, E.
constexpr HeldKeys kNothing{}, kLeft{true, false, false, false}, kRight{false, true, false, false},
    kE{false, false, false, true}, kLeftAndSpace{true, false, true, false};
constexpr bool kNumLock = true, kShift = true;

INSTANTIATE_TEST_SUITE_P(
    Keyboard, GameKeysProducedTest,
    ::testing::Values(
        HeldRow{"keypad 4 with NumLock, a digit", {kKeypad4}, kNumLock, false, 0, kNothing},
        HeldRow{"keypad 4 without NumLock, an arrow", {kKeypad4}, false, false, 0, kLeft},
        HeldRow{"keypad 6, NumLock undone by Shift", {kKeypad6}, kNumLock, kShift, 0, kRight},
        HeldRow{"the E key in the Russian group", {kKeyE}, false, false, kRussian, kNothing},
        HeldRow{"the E key with Shift in the English group", {kKeyE}, false, kShift, 0, kE},
        HeldRow{"Left and space, Russian", {kKeyLeft, kKeySpace}, 0, 0, kRussian, kLeftAndSpace},
        HeldRow{"no key held", {}, kNumLock, false, 0, kNothing}),
    [](const ::testing::TestParamInfo<HeldRow>& info) {
      // Descriptions contain spaces, which gtest does not allow in test names, so each case is
      // named by its index.
      return "row" + std::to_string(info.index);
    });

}  // namespace
}  // namespace torvane
