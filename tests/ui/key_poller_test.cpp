#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/key_state.h"
#include "support/qt_app.h"

namespace torvane {
namespace {

class KeyPollerTest : public ::testing::Test {
 protected:
  KeyPollerTest() { poller.Watch(&window); }
  void Send(QWidget* to, QEvent::Type type, int key, bool autoRepeat = false) {
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(to, &event);
  }
  QApplication& app = testing::TestApp();  // before any widget
  QWidget window;
  QWidget* child = new QWidget(&window);  // owned by the window
  QtKeyPoller poller;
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

}  // namespace
}  // namespace torvane
