// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include "platform/qt_key_poller.h"
#include "support/qt_app.h"

namespace torvane {
namespace {

class KeyPollerTest : public ::testing::Test {
 protected:
  KeyPollerTest() { poller.Watch(&window); }
  void Send(QWidget* to, QEvent::Type type, int key, bool autoRepeat = false,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    QCoreApplication::sendEvent(to, &event);
  }
  QApplication& app = testing::TestApp();  // before any widget
  std::optional<HeldKeys> keyboard;        // what the keyboard reader reports
  QWidget window;
  QWidget* child = new QWidget(&window);  // owned by the window
  QtKeyPoller poller{nullptr, [this] { return keyboard; }};
};

TEST_F(KeyPollerTest, AKeyCountsWhileDownAndATapUntilTheNextQuestion) {
  Send(child, QEvent::KeyPress, Qt::Key_Right);
  EXPECT_TRUE(poller.Pressed(Key::Right));
  EXPECT_TRUE(poller.Pressed(Key::Right));  // still held
  Send(child, QEvent::KeyRelease, Qt::Key_Right);
  EXPECT_FALSE(poller.Pressed(Key::Right));

  // a tap shorter than a frame is reported once, at the next question
  Send(child, QEvent::KeyPress, Qt::Key_Space);
  Send(child, QEvent::KeyRelease, Qt::Key_Space);
  EXPECT_FALSE(poller.Pressed(Key::Left));
  EXPECT_TRUE(poller.Pressed(Key::Space));
  EXPECT_FALSE(poller.Pressed(Key::Space));
}

TEST_F(KeyPollerTest, AutoRepeatIsIgnoredAndOtherKeysAreNotTheGames) {
  Send(child, QEvent::KeyPress, Qt::Key_E);
  Send(child, QEvent::KeyRelease, Qt::Key_E);
  EXPECT_TRUE(poller.Pressed(Key::E));
  // a repeat of a key that is no longer held does not press it again
  Send(child, QEvent::KeyRelease, Qt::Key_E, true);
  Send(child, QEvent::KeyPress, Qt::Key_E, true);
  EXPECT_FALSE(poller.Pressed(Key::E));
  Send(child, QEvent::KeyPress, Qt::Key_Up);
  for (Key k : {Key::Left, Key::Right, Key::Space, Key::E}) EXPECT_FALSE(poller.Pressed(k));
}

TEST_F(KeyPollerTest, KeysOfOtherWindowsAndKeysHeldWhenTheFocusGoesCountAsReleased) {
  QWidget other;
  Send(&other, QEvent::KeyPress, Qt::Key_Left);
  EXPECT_FALSE(poller.Pressed(Key::Left));

  Send(child, QEvent::KeyPress, Qt::Key_Left);
  QEvent deactivate(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(&window, &deactivate);
  EXPECT_FALSE(poller.Pressed(Key::Left));
}

TEST_F(KeyPollerTest, EveryReleaseCountsWhateverTheModifiersAndWhereverItLands) {
  // hold Left, press Ctrl, release Left, release Ctrl
  Send(child, QEvent::KeyPress, Qt::Key_Left);
  Send(child, QEvent::KeyPress, Qt::Key_Control, false, Qt::ControlModifier);
  Send(child, QEvent::KeyRelease, Qt::Key_Left, false, Qt::ControlModifier);
  Send(child, QEvent::KeyRelease, Qt::Key_Control);
  EXPECT_TRUE(poller.Pressed(Key::Left)) << "the press itself still counts once";
  EXPECT_FALSE(poller.Pressed(Key::Left));

  // a key pressed with Alt held counts like any other press
  Send(child, QEvent::KeyPress, Qt::Key_Right, false, Qt::AltModifier);
  EXPECT_TRUE(poller.Pressed(Key::Right));
  // released while an open menu has the keyboard
  QMenu menu;
  Send(&menu, QEvent::KeyRelease, Qt::Key_Right);
  EXPECT_FALSE(poller.Pressed(Key::Right));
}

TEST_F(KeyPollerTest, TheKeyboardIsReadAfreshWhenTheWindowBecomesActiveAgain) {
  ASSERT_TRUE(testing::ShowActive(window));
  Send(child, QEvent::KeyPress, Qt::Key_Space);
  QWidget other;
  ASSERT_TRUE(testing::ShowActive(other));
  EXPECT_FALSE(poller.Pressed(Key::Space)) << "let go when the focus went";
  // meanwhile the player released Space and pressed Left in the other window
  keyboard = HeldKeys{true, false, false, false};
  ASSERT_TRUE(testing::ShowActive(window));
  EXPECT_TRUE(poller.Pressed(Key::Left));
  EXPECT_TRUE(poller.Pressed(Key::Left)) << "held, not only tapped";
  EXPECT_FALSE(poller.Pressed(Key::Space));
  Send(child, QEvent::KeyRelease, Qt::Key_Left);
  EXPECT_FALSE(poller.Pressed(Key::Left));

  // where the window system cannot tell, the keys stay released until pressed again
  Send(child, QEvent::KeyPress, Qt::Key_E);
  ASSERT_TRUE(testing::ShowActive(other));
  keyboard = std::nullopt;
  ASSERT_TRUE(testing::ShowActive(window));
  EXPECT_FALSE(poller.Pressed(Key::E));
}

TEST_F(KeyPollerTest, GamepadPressesCountOnlyWhileTheWindowIsActiveAndAddToTheKeys) {
  poller.SetGamepadHeld(Key::Space, true);
  EXPECT_FALSE(poller.Pressed(Key::Space)) << "the window is not active";
  ASSERT_TRUE(testing::ShowActive(window));
  poller.SetGamepadHeld(Key::Space, true);
  EXPECT_TRUE(poller.Pressed(Key::Space));
  // the keyboard's Space and the pad's button are one key while either holds it
  Send(child, QEvent::KeyPress, Qt::Key_Space);
  poller.SetGamepadHeld(Key::Space, false);
  EXPECT_TRUE(poller.Pressed(Key::Space));
  Send(child, QEvent::KeyRelease, Qt::Key_Space);
  EXPECT_FALSE(poller.Pressed(Key::Space));
  // a press shorter than a frame counts in the next one
  poller.SetGamepadHeld(Key::Left, true);
  poller.SetGamepadHeld(Key::Left, false);
  EXPECT_TRUE(poller.Pressed(Key::Left));
  EXPECT_FALSE(poller.Pressed(Key::Left));
}

}  // namespace
}  // namespace torvane
