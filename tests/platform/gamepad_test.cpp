// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "platform/qt_key_poller.h"
#include "platform/sdl_gamepads.h"
#include "support/qt_app.h"

namespace torvane {
namespace {

// A controller of SDL's own, plugged into this process: SDL maps its buttons and axes in
// the order of the game-controller names (a, b, ..., dpleft, dpright; leftx, lefty, ...).
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Torvane test pad";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    joystick_ = SDL_JoystickOpen(index_);
  }
  ~VirtualPad() { Unplug(); }
  bool Plugged() const { return joystick_ != nullptr; }
  void Button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
  }
  void Axis(SDL_GameControllerAxis a, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, a, value);
  }
  void Unplug() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    SDL_JoystickDetachVirtual(index_);
    joystick_ = nullptr;
  }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

class GamepadTest : public ::testing::Test {
 protected:
  GamepadTest() { keys.Watch(&window); }
  QApplication& app = testing::TestApp();  // before any widget
  QWidget window;
  QtKeyPoller keys;  // the poll the game reads
  SdlGamepads pads{keys};
};

TEST_F(GamepadTest, DpadStickAndSouthButtonPlayLikeTheKeys) {
  ASSERT_TRUE(testing::ShowActive(window));
  VirtualPad pad;
  ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
  pads.Poll();
  ASSERT_EQ(pads.Count(), 1);

  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  pads.Poll();
  EXPECT_TRUE(keys.Pressed(Key::Left));
  EXPECT_TRUE(keys.Pressed(Key::Left)) << "held";
  EXPECT_FALSE(keys.Pressed(Key::Right));
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  pads.Poll();
  EXPECT_FALSE(keys.Pressed(Key::Left));
  EXPECT_TRUE(keys.Pressed(Key::Right));
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  pads.Poll();
  EXPECT_FALSE(keys.Pressed(Key::Right));

  // the left stick steers beyond half its travel, not when it barely leaves the middle
  const std::pair<Sint16, std::pair<bool, bool>> stick[] = {
      {-32768, {true, false}}, {-20000, {true, false}}, {-6000, {false, false}},
      {0, {false, false}},     {6000, {false, false}},  {32767, {false, true}},
  };
  for (const auto& [value, expected] : stick) {
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, value);
    pads.Poll();
    EXPECT_EQ(keys.Pressed(Key::Left), expected.first) << "stick at " << value;
    EXPECT_EQ(keys.Pressed(Key::Right), expected.second) << "stick at " << value;
  }
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);

  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  pads.Poll();
  EXPECT_TRUE(keys.Pressed(Key::Space));
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  pad.Button(SDL_CONTROLLER_BUTTON_B, true);  // not the fire button
  pads.Poll();
  EXPECT_FALSE(keys.Pressed(Key::Space));
  EXPECT_FALSE(keys.Pressed(Key::E));
}

TEST_F(GamepadTest, StartPausesOnlyWhileTheGameWindowIsActive) {
  ASSERT_TRUE(testing::ShowActive(window));
  VirtualPad pad;
  pads.Poll();
  QSignalSpy start(&pads, &SdlGamepads::startPressed);
  pad.Button(SDL_CONTROLLER_BUTTON_START, true);
  pads.Poll();
  EXPECT_EQ(start.count(), 1);
  pad.Button(SDL_CONTROLLER_BUTTON_START, false);
  pads.Poll();
  EXPECT_EQ(start.count(), 1) << "the release does nothing";

  QWidget other;
  ASSERT_TRUE(testing::ShowActive(other));
  pad.Button(SDL_CONTROLLER_BUTTON_START, true);
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  pads.Poll();
  EXPECT_EQ(start.count(), 1);
  EXPECT_FALSE(keys.Pressed(Key::Space)) << "another window is active";
  // back in the game, a button still held counts at once
  ASSERT_TRUE(testing::ShowActive(window));
  EXPECT_TRUE(keys.Pressed(Key::Space));
}

TEST_F(GamepadTest, PressesUnderAnOpenMenuAreDroppedAndWhatIsHeldCountsWhenItCloses) {
  ASSERT_TRUE(testing::ShowActive(window));
  VirtualPad pad;
  pads.Poll();
  QSignalSpy start(&pads, &SdlGamepads::startPressed);
  QMenu menu(&window);
  menu.addAction(QStringLiteral("item"));
  menu.popup(window.mapToGlobal(QPoint(0, 0)));
  ASSERT_TRUE(QTest::qWaitFor([&menu] { return menu.isVisible(); }, 5000));

  // a tap of A, Start, and the d-pad's Left pressed and kept down, all under the menu
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  pads.Poll();
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  pad.Button(SDL_CONTROLLER_BUTTON_START, true);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  pads.Poll();
  EXPECT_EQ(start.count(), 0) << "the menu holds the game";
  // the keyboard's presses go to the menu
  QTest::keyClick(&menu, Qt::Key_Space);

  menu.hide();
  QApplication::processEvents();
  // the offscreen platform leaves no window active after a popup; a desktop leaves the
  // game's window active throughout
  if (!window.isActiveWindow()) {
    ASSERT_TRUE(testing::ShowActive(window));
  }
  ASSERT_TRUE(QTest::qWaitFor([this] { return keys.Pressed(Key::Left); }, 5000))
      << "the d-pad still held when the menu closed";
  EXPECT_TRUE(keys.Pressed(Key::Left)) << "held, not only tapped";
  EXPECT_FALSE(keys.Pressed(Key::Space)) << "the tap under the menu was carried out";
  EXPECT_EQ(start.count(), 0);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  pads.Poll();
  EXPECT_FALSE(keys.Pressed(Key::Left));
}

TEST_F(GamepadTest, UnpluggedWhileHeldLetsGoAndAnotherCanBePluggedIn) {
  ASSERT_TRUE(testing::ShowActive(window));
  {
    VirtualPad pad;
    pads.Poll();
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    pads.Poll();
    EXPECT_TRUE(keys.Pressed(Key::Right));
    EXPECT_TRUE(keys.Pressed(Key::Space));
    pad.Unplug();
    pads.Poll();
    EXPECT_EQ(pads.Count(), 0);
    EXPECT_FALSE(keys.Pressed(Key::Right));
    EXPECT_FALSE(keys.Pressed(Key::Space));
  }
  VirtualPad second;
  pads.Poll();
  EXPECT_EQ(pads.Count(), 1);
  second.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  pads.Poll();
  EXPECT_TRUE(keys.Pressed(Key::Left));
}

}  // namespace
}  // namespace torvane
