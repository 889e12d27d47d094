// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "game/game_commands.h"
#include "game/texts.h"
#include "platform/web_links.h"
#include "render/sprite_store.h"
#include "render/window_font.h"
#include "support/fakes.h"
#include "support/qt_app.h"
#include "ui/main_window.h"
#include "ui/save_video_action.h"
#include "ui/window_layout.h"

namespace torvane {
namespace {

// Built once, on the first call, and then shared by every test in this file, so a test must not
// rely on a fresh sprite store.
const SpriteStore& Sprites() {
  static const SpriteStore sprites;
  return sprites;
}

// Keeps each URL it is asked to open, in order, instead of opening it, so a test can compare the
// list with what it expects.
class RecordingLinks : public LinkOpener {
 public:
  std::vector<QUrl> opened;
  void Open(const QUrl& url) override { opened.push_back(url); }
};

// Members are built in the order they are declared, and the order matters: the pump and painter
// exist before the loop that uses them, the loop before the commands, and `win` comes last so that
// everything `MakeServices()` refers to already exists.
class MainWindowTest : public ::testing::Test {
 protected:
  QApplication& app = testing::TestApp();  // before any widget
  testing::GameFixture f;
  World& w = f.w;
  // The pump works from the fixture's own clock, so its waits move the same time that the game
  // reads.
  testing::FakePump pump{f.clock};
  testing::FakePainter painter;
  FrameLoop loop{f.game, f.clock, pump, painter};
  // The commands report their message boxes to `f.dialogs`, which records each box (kind, title,
  // text) instead of showing it.
  GameCommands commands{f.game, loop, f.dialogs};
  PlayedGame played{commands, loop};
  RecordingLinks links;
  std::vector<std::string> calls;  // the hooks, in the order they ran
  bool anotherCopyRuns = false;
  // `MakeServices()` runs here, during member set-up, after all of the members above it.
  MainWindow win{MakeServices(), new QWidget};

  MainWindowTest() {
    // Waiting moves the fake clock on, so a loop entered by the timer reaches its first
    // frame at once; a wait with no time limit (a paused game) ends the loop instead of
    // blocking the test for ever, and so does the first frame.
    pump.advanceByTimeout = true;
    pump.onEndlessWait = [this] { loop.Stop(); };
    painter.onFrame = [this] { loop.Stop(); };
    f.random.fallback = 0.5f;
    // Both window signals are logged into `calls`, in the same list as the start-up hooks, so a
    // test sees their order.
    QObject::connect(&win, &MainWindow::leaderboardRequested,
                     [this] { calls.push_back("leaderboard"); });
    QObject::connect(&win, &MainWindow::exitRequested, [this] { calls.push_back("exit"); });
  }

  // Each hook only logs its name. `acquireInstance` returns false once a test sets
  // `anotherCopyRuns`, which lets the single-copy path be tested without a second process.
  MainWindow::Services MakeServices() {
    return MainWindow::Services{
        .driver = played,
        .sprites = Sprites(),
        .links = links,
        .font = WindowFont(),
        .acquireInstance =
            [this] {
              calls.push_back("instance");
              return !anotherCopyRuns;
            },
        .notifyStart = [this] { calls.push_back("notify"); },
        .loadScores = [this] { calls.push_back("load"); },
    };
  }

  // `ASSERT_TRUE` inside a void helper returns only from the helper, so a test that calls it
  // carries on after a failure here.
  void ShowActive() { ASSERT_TRUE(testing::ShowActive(win)); }

  // Each lookup searches the window's descendants by object name and returns nullptr when there is
  // no such child.
  QMenu* Menu(const char* name) const { return win.findChild<QMenu*>(name); }
  QAction* Item(const char* name) const { return win.findChild<QAction*>(name); }
  QLabel* Label(const char* name) const { return win.findChild<QLabel*>(name); }
  QWidget* Bar() const { return win.findChild<QWidget*>("picHelp"); }
};

// --- Menus -----------------------------------------------------------------------------

// What each menu item does, found as a player finds it, by its menu's title and its
// caption; the key the menu shows beside it does the same. Each starts from scene 3,
// running, nothing asked or opened.
struct MenuRow {
  // `menu` and `item` are the translated captions the player reads. They are not object names.
  QString menu, item;
  QKeySequence key;  // none: the item has no key
  // Compared with `MenuTest::Effect()`, so it uses that function's wording and order.
  std::string effect;
};

class MenuTest : public MainWindowTest {
 protected:
  // Walks the menu bar's titles and skips any title action that has no menu. It returns the first
  // action in a matching menu whose caption matches, or nullptr.
  QAction* ItemCalled(const QString& menu, const QString& item) const {
    for (QAction* title : win.menuBar()->actions()) {
      if (title->text() != menu || !title->menu()) continue;
      for (QAction* action : title->menu()->actions())
        if (action->text() == item) return action;
    }
    return nullptr;
  }
  // Puts the game back to scene 3, running, and empties every record, so each trigger is measured
  // on its own.
  void Reset() {
    w.Paused = false;
    w.SceneIndex = 3;
    calls.clear();
    f.dialogs.boxes.clear();
    links.opened.clear();
  }
  // What changed since Reset().
  std::string Effect() const {
    // Parts are joined with ", " in a fixed order: pause, scene, calls, boxes, links. For example,
    // Pause from the reset state gives "paused", and Style gives "scene 4". An unpause cannot show
    // here, because Reset() always starts the game running.
    std::string s;
    const auto add = [&s](const std::string& part) { s += (s.empty() ? "" : ", ") + part; };
    if (w.Paused) add("paused");
    if (w.SceneIndex != 3) add("scene " + std::to_string(w.SceneIndex));
    for (const std::string& call : calls) add(call);
    for (const auto& box : f.dialogs.boxes) add(box.kind + " box " + box.title);
    for (const QUrl& url : links.opened) add("opens " + url.toString().toStdString());
    // When nothing changed the result is the word "nothing", which is how the New Game row expects
    // no effect.
    return s.empty() ? "nothing" : s;
  }
};

TEST_F(MenuTest, EachItemAndItsKeyDoWhatTheItemSays) {
  const QString game = texts::Tr(texts::kMenuGame);
  const QString help = texts::Tr(texts::kMenuHelpMain);
  // Rows with an empty key sequence are checked only through their item. Their shortcut must also
  // be empty.
  const MenuRow rows[] = {
      {game, texts::Tr(texts::kMenuNewGame), QKeySequence(Qt::Key_F2), "nothing"},
      {game, texts::Tr(texts::kMenuPause), QKeySequence(Qt::Key_F3), "paused"},
      {game, texts::Tr(texts::kMenuStyle), QKeySequence(Qt::Key_F5), "scene 4"},
      {game, texts::Tr(texts::kMenuExit), QKeySequence(Qt::CTRL | Qt::Key_X), "exit"},
      {help, texts::Tr(texts::kMenuLeaderboard), QKeySequence(Qt::Key_F9), "leaderboard"},
      {help, texts::Tr(texts::kMenuHelp), QKeySequence(Qt::Key_F1),
       "info box " + texts::Tr(texts::kHelpTitle).toStdString()},
      {help, texts::Tr(texts::kMenuHomepage), {}, std::string("opens ") + links::kHomepage},
      {help, texts::Tr(texts::kMenuQuilletHome), {}, std::string("opens ") + links::kEntertainment},
      {help, texts::Tr(texts::kMenuQuilletBrowser), {}, std::string("opens ") + links::kBrowser},
  };
  // The window is shown and active first, so that a key sent to it reaches the menus' shortcuts.
  ShowActive();
  for (const MenuRow& row : rows) {
    SCOPED_TRACE(row.item.toStdString());
    QAction* item = ItemCalled(row.menu, row.item);
    ASSERT_NE(item, nullptr) << "no such item in its menu";
    // Checked before anything is triggered, so a wrong shortcut is reported even if the action
    // itself works.
    EXPECT_EQ(item->shortcut(), row.key) << "the key the menu shows";
    Reset();
    item->trigger();
    EXPECT_EQ(Effect(), row.effect) << "the item";
    // An item with no key has nothing more to check.
    if (row.key.isEmpty()) continue;
    Reset();
    // Sent to the window rather than to the action, so the key goes through Qt's shortcut handling
    // as a player's would.
    QTest::keySequence(&win, row.key);
    EXPECT_EQ(Effect(), row.effect) << "its key";
  }
}

// --- Window and key-help bar -----------------------------------------------------------

TEST_F(MainWindowTest, WindowHasItsTitleAFixedClientAreaAndTheBoard) {
  ShowActive();
  EXPECT_EQ(win.windowTitle(), QString::fromUtf8(texts::kWindowTitle));
  EXPECT_EQ(win.centralWidget()->size(), layout::kClientSize);
  EXPECT_EQ(win.minimumSize(), win.maximumSize()) << "the user cannot resize the window";
  // The window's height is the client area plus the menu bar and nothing else.
  EXPECT_EQ(win.height(), layout::kClientSize.height() + win.menuBar()->height());
  EXPECT_FALSE(win.windowIcon().isNull());

  QWidget* board = win.findChild<QWidget*>("MainBoard");
  ASSERT_NE(board, nullptr);
  // The board sits at the client area's top-left corner.
  EXPECT_EQ(board->mapTo(win.centralWidget(), QPoint(0, 0)), QPoint(0, 0));
  EXPECT_EQ(board->size(), layout::kBoardSize);
  EXPECT_EQ(board->focusPolicy(), Qt::NoFocus) << "the keys belong to the window";
}

TEST_F(MainWindowTest, HelpBarIsALightGreyStripUnderTheBoard) {
  QWidget* bar = Bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->parentWidget(), win.centralWidget());

  ShowActive();
  // The bar shows in the gap between lblHelp and lblPause and in the client's last row,
  // below the labels.
  const QImage shot = win.centralWidget()->grab().toImage();
  // Each point is compared with the exact grey; a point that falls on a label's pixels instead of
  // the bar would fail.
  for (const QPoint p :
       {QPoint(190, 366), QPoint(190, 378), QPoint(0, 379), QPoint(200, 379), QPoint(405, 379)})
    EXPECT_EQ(QColor(shot.pixel(p)), QColor(224, 224, 224)) << p.x() << "," << p.y();
}

// One expected label: its object name, its untranslated text, the colour of its ink, and whether
// it shows the pointing cursor.
struct LabelRow {
  const char* name;
  const char* text;
  QColor colour;
  bool clickable;
};

// How far the pixel nearest to `colour` in `image` is from it (largest channel difference).
int NearestTo(const QImage& image, const QColor& colour) {
  // Starting at 255, the largest possible channel difference, means an image with no pixels gives
  // 255 and fails any small limit.
  int nearest = 255;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      // For a pixel (0, 0, 250) compared with blue (0, 0, 255), the largest channel difference is
      // 5.
      const QColor c(image.pixel(x, y));
      nearest = std::min(
          nearest, std::max({std::abs(c.red() - colour.red()), std::abs(c.green() - colour.green()),
                             std::abs(c.blue() - colour.blue())}));
    }
  return nearest;
}

// Where and how the labels show on the screen is judged from the real window's pixels;
// here their ink shows their colours.
TEST_F(MainWindowTest, LabelsHaveTheirTextsColoursAndPointers) {
  const std::vector<LabelRow> rows = {
      {"lblHelp", texts::kKeyHelp, QColor(Qt::black), false},
      {"lblPause", texts::kPauseLabel, QColor(0, 0, 255), true},
      {"lblStyle", texts::kStyleLabel, QColor(0, 0, 255), true},
      {"lblLeaderboard", texts::kLeaderboardLabel, QColor(255, 0, 0), true},
  };
  ShowActive();
  for (const LabelRow& row : rows) {
    SCOPED_TRACE(row.name);
    QLabel* label = Label(row.name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parentWidget(), Bar());
    EXPECT_EQ(label->text(), texts::Tr(row.text));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // The label passes if any one of its pixels is within 8 of its colour on every channel.
    EXPECT_LE(NearestTo(label->grab().toImage(), row.colour), 8) << "no ink of its colour";
    EXPECT_EQ(label->font(), win.font());
    if (row.clickable) {
      EXPECT_TRUE(label->testAttribute(Qt::WA_SetCursor));
      // A clickable label carries a bitmap cursor of 32×32 pixels with its hot spot at (12, 1).
      EXPECT_EQ(label->cursor().shape(), Qt::BitmapCursor);
      EXPECT_EQ(label->cursor().hotSpot(), QPoint(12, 1));
      EXPECT_EQ(label->cursor().pixmap().size(), QSize(32, 32));
    } else {
      // The plain help text sets no cursor of its own, so it shows the inherited arrow.
      EXPECT_FALSE(label->testAttribute(Qt::WA_SetCursor)) << "the normal arrow";
      EXPECT_EQ(label->cursor().shape(), Qt::ArrowCursor);
    }
  }
  EXPECT_EQ(Label("lblLeaderboard")->toolTip(), texts::Tr(texts::kLeaderboardTip));
  // The bar holds exactly these four labels.
  EXPECT_EQ(Bar()->findChildren<QLabel*>().size(), 4);
}

// --- Commands: a label, its menu item and its key do the same -------------------------

struct CommandRow {
  const char* name;
  QKeySequence key;
  const char* label;  // nullptr: the command has no label
  const char* item;
  // What the game and the window's signals show after the key, the label and the item,
  // each used once in that order, starting from scene 3, running.
  std::vector<std::string> after;
};

class CommandTest : public MainWindowTest, public ::testing::WithParamInterface<CommandRow> {
 protected:
  // Always reports pause and scene, then every call logged since the fixture started. `calls` is
  // never cleared here, so entries pile up from one step to the next.
  std::string State() const {
    std::string s =
        std::string(w.Paused ? "paused" : "running") + ", scene " + std::to_string(w.SceneIndex);
    for (const std::string& call : calls) s += ", " + call;
    return s;
  }
};

// Each row runs its key, then its label (if it has one), then its menu item, and records the state
// after each, so a command that ran twice or not at all shows in the list.
TEST_P(CommandTest, KeyLabelAndMenuItemEachDoItOnce) {
  const CommandRow& row = GetParam();
  ShowActive();
  // Scene 3 is the starting point for the Style row's 4, 5, 0.
  w.SceneIndex = 3;
  std::vector<std::string> seen;
  QTest::keySequence(&win, row.key);
  seen.push_back(State());
  if (row.label) {
    QTest::mouseClick(Label(row.label), Qt::LeftButton);
    seen.push_back(State());
  }
  // `trigger()` runs the action directly, without opening the menu.
  Item(row.item)->trigger();
  seen.push_back(State());
  EXPECT_EQ(seen, row.after);
}

// Pause toggles back and forth. Style goes 3, 4, 5 and then wraps to 0. Leaderboard and Exit add
// one call per use, so their lists grow by one entry at each step.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandTest,
    ::testing::Values(CommandRow{"Pause",
                                 QKeySequence(Qt::Key_F3),
                                 "lblPause",
                                 "mnuPause",
                                 {"paused, scene 3", "running, scene 3", "paused, scene 3"}},
                      CommandRow{"Style",
                                 QKeySequence(Qt::Key_F5),
                                 "lblStyle",
                                 "mnuStyle",
                                 {"running, scene 4", "running, scene 5", "running, scene 0"}},
                      CommandRow{"Leaderboard",
                                 QKeySequence(Qt::Key_F9),
                                 "lblLeaderboard",
                                 "mnuLeaderboard",
                                 {"running, scene 3, leaderboard",
                                  "running, scene 3, leaderboard, leaderboard",
                                  "running, scene 3, leaderboard, leaderboard, leaderboard"}},
                      CommandRow{"Exit",
                                 QKeySequence(Qt::CTRL | Qt::Key_X),
                                 nullptr,
                                 "mnuExit",
                                 {"running, scene 3, exit", "running, scene 3, exit, exit"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The scene moves on by one for each F5 and wraps after the last, so six presses come back to the
// starting scene.
TEST_F(MainWindowTest, SixScenesComeRoundAgain) {
  ShowActive();
  w.SceneIndex = 3;
  for (int i = 0; i < 6; ++i) QTest::keyClick(&win, Qt::Key_F5);
  EXPECT_EQ(w.SceneIndex, 3);
}

// A held key's repeat that X11 delivers as a plain release and press carries the
// release's time stamp; a new press comes later.
TEST_F(MainWindowTest, APressStampedWithItsReleaseTimeIsARepeatAndRunsNothing) {
  ShowActive();
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  // The event carries an explicit time stamp, which is what the window uses to tell a repeat from
  // a new press.
  auto release = [focus](int key, quint64 at) {
    QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier);
    event.setTimestamp(at);
    QCoreApplication::sendEvent(focus, &event);
  };
  auto press = [focus](int key, quint64 at) {
    // The press goes through Qt's shortcut-override path with the given time stamp, so it reaches
    // the menu shortcuts much as a real key press would.
    qt_sendShortcutOverrideEvent(focus, static_cast<ulong>(at), key, Qt::NoModifier);
  };
  // Pressed at time 1000, F3 pauses the game.
  press(Qt::Key_F3, 1000);
  EXPECT_TRUE(w.Paused);
  release(Qt::Key_F3, 1660);
  // The press has the same stamp as the release just before it (1660), so the window treats it as
  // a repeat of the held key and the game stays paused.
  press(Qt::Key_F3, 1660);
  EXPECT_TRUE(w.Paused) << "the repeat toggled the pause again";
  release(Qt::Key_F3, 1700);
  press(Qt::Key_F5, 1700);  // another key at the same instant is a press of its own
  // F5 is a different key, so it counts even at the release's instant. The scene moves from its
  // default one step, to 1.
  EXPECT_EQ(w.SceneIndex, 1);
  // At 1900 this press is later than the last release (1700), so it is a new press and unpauses
  // the game.
  press(Qt::Key_F3, 1900);
  EXPECT_FALSE(w.Paused) << "a new press works";
}

// F2, the help label and the disabled New Game item must leave the scene, the pause, the calls,
// the boxes and the links untouched.
TEST_F(MainWindowTest, F2AndTheHelpTextDoNothing) {
  ShowActive();
  w.SceneIndex = 2;
  QTest::keyClick(&win, Qt::Key_F2);
  QTest::mouseClick(Label("lblHelp"), Qt::LeftButton);
  Item("mnuNewGame")->trigger();  // disabled: ignored
  EXPECT_FALSE(w.Paused);
  EXPECT_EQ(w.SceneIndex, 2);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(f.dialogs.boxes.empty());
  EXPECT_TRUE(links.opened.empty());
}

TEST_F(MainWindowTest, ALabelReactsOnlyToALeftClickReleasedOverIt) {
  ShowActive();
  QLabel* label = Label("lblPause");
  // A right click on a clickable label does nothing.
  QTest::mouseClick(label, Qt::RightButton);
  EXPECT_FALSE(w.Paused);
  // Pressed on the label, released after sliding off it: no click.
  QTest::mousePress(label, Qt::LeftButton, {}, QPoint(10, 8));
  // The release point lies outside the label, so no click is counted.
  QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(10, 40));
  EXPECT_FALSE(w.Paused);
}

// F1 shows exactly one info box, with the help title and text, through the dialogs, and does not
// pause the game.
TEST_F(MainWindowTest, F1ShowsTheHelpBoxThroughTheDialogs) {
  ShowActive();
  QTest::keyClick(&win, Qt::Key_F1);
  ASSERT_EQ(f.dialogs.boxes.size(), 1u);
  EXPECT_EQ(f.dialogs.boxes[0].kind, "info");
  EXPECT_EQ(f.dialogs.boxes[0].title, texts::Tr(texts::kHelpTitle).toStdString());
  EXPECT_EQ(f.dialogs.boxes[0].text, texts::Tr(texts::kHelpText).toStdString());
  EXPECT_FALSE(w.Paused);
}

TEST_F(MainWindowTest, LinksOpenThreeDistinctWebPagesAndLeaveTheGameAlone) {
  // Run once running and once paused, to show that opening a link leaves the pause state as it
  // was. No `ShowActive()` is needed, because the items are triggered directly.
  for (bool paused : {false, true}) {
    links.opened.clear();
    w.Paused = paused;
    for (const char* name : {"mnuHomepage", "mnuQuilletHome", "mnuQuilletBrowser"})
      Item(name)->trigger();
    ASSERT_EQ(links.opened.size(), 3u);
    // A set removes duplicates, so a size of 3 shows that the three items open three different
    // addresses.
    QSet<QString> distinct;
    for (const QUrl& url : links.opened) {
      EXPECT_TRUE(url.isValid()) << url.toString().toStdString();
      EXPECT_TRUE(url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
          << url.toString().toStdString();
      EXPECT_FALSE(url.host().isEmpty());
      distinct.insert(url.toString());
    }
    EXPECT_EQ(distinct.size(), 3);
    EXPECT_EQ(w.Paused, paused);
  }
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(f.dialogs.boxes.empty());
}

// --- Start-up --------------------------------------------------------------------------

struct StartRow {
  // Queued, in draw order, into `f.random.draws`: the facing draw comes first, then the scene
  // draw.
  float facingDraw;
  float sceneDraw;  // 1000 r rounded, mod 6, is the scene drawn
  int16_t facing;
  int32_t sceneShown;
};

class FormLoadTest : public MainWindowTest, public ::testing::WithParamInterface<StartRow> {};

// `Form_Load` takes exactly two draws and resets the counters. It shows the scene after the one
// drawn, then starts a 50 ms single-start timer.
TEST_P(FormLoadTest, SetsTheStartingStateAndShowsTheSceneAfterTheDrawnOne) {
  const StartRow row = GetParam();
  f.random.draws = {row.facingDraw, row.sceneDraw};
  // Set to a non-zero value so that the reset to 0 can be seen.
  w.MineCount = 3;
  ASSERT_TRUE(win.Form_Load());
  EXPECT_EQ(f.random.drawn, 2);
  EXPECT_EQ(w.MineCount, 0);
  EXPECT_TRUE(w.SkipKeys);
  EXPECT_EQ(w.Facing, row.facing);
  EXPECT_EQ(w.Ammo, 7);
  EXPECT_EQ(w.ShipX, 200);
  EXPECT_EQ(w.ShipY, 104);
  EXPECT_EQ(w.Strength, 20);
  EXPECT_EQ(w.SceneIndex, row.sceneShown);
  EXPECT_FALSE(w.Paused);
  // The hooks run in this order: the instance check first, then the start notice, then the scores.
  EXPECT_EQ(calls, (std::vector<std::string>{"instance", "notify", "load"}));
  EXPECT_TRUE(win.FrameStartTimer().isActive());
  EXPECT_EQ(win.FrameStartTimer().interval(), 50);
}

// The shown scene is one past the drawn one, wrapping at 6. For example, 0.005 gives a drawn scene
// of 5, which wraps to a shown scene of 0.
INSTANTIATE_TEST_SUITE_P(Draws, FormLoadTest,
                         ::testing::Values(StartRow{0.25f, 0.005f, 1, 0},   // drawn 5
                                           StartRow{0.75f, 0.0f, 2, 1},     // drawn 0
                                           StartRow{0.5f, 0.004f, 2, 5}));  // drawn 4

// When the instance check fails, `Form_Load` returns false straight after it. No other hook runs
// and the timer is never started.
TEST_F(MainWindowTest, FormLoadGoesNoFurtherWhenAnotherCopyRuns) {
  f.random.draws = {0.25f, 0.0f};
  anotherCopyRuns = true;
  EXPECT_FALSE(win.Form_Load());
  EXPECT_EQ(calls, std::vector<std::string>{"instance"});
  EXPECT_FALSE(win.FrameStartTimer().isActive()) << "the frame loop must never start";
}

// The timer's first tick enters the frame loop. `painter.onFrame` stops the loop after its first
// frame, so exactly one frame is drawn, and the timer is already stopped so the loop is not
// entered again.
TEST_F(MainWindowTest, FirstTickStopsTheTimerAndEntersTheFrameLoop) {
  f.random.draws = {0.25f, 0.0f};
  ASSERT_TRUE(win.Form_Load());
  // `qWaitFor` keeps processing events, which lets the timer fire, for up to 5 seconds.
  ASSERT_TRUE(QTest::qWaitFor([this] { return painter.frames > 0; }, 5000));
  EXPECT_EQ(painter.frames, 1);
  EXPECT_FALSE(win.FrameStartTimer().isActive());
}

// --- Keyboard focus and the way out ----------------------------------------------------

TEST_F(MainWindowTest, AMenuLeftWithEscapeHandsTheKeyboardBackToTheWindow) {
  ShowActive();
  QMenu* menu = Menu("mnuGame");
  // Making the title's action active opens the Game menu, as a click on its title would.
  win.menuBar()->setActiveAction(menu->menuAction());
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000));
  QTest::keyClick(menu, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 5000));
  // Left in the bar, the keyboard would work the bar's own navigation: the arrow keys
  // would walk the titles and Space would open the menu again.
  EXPECT_TRUE(QTest::qWaitFor([this] { return win.focusWidget() == win.centralWidget(); }, 5000))
      << (win.focusWidget() ? win.focusWidget()->metaObject()->className() : "no focus");
  QApplication::setActiveWindow(&win);  // the offscreen platform does not give it back itself
  EXPECT_EQ(QApplication::focusWidget(), win.centralWidget());
  // The escape also clears the highlighted title.
  EXPECT_EQ(win.menuBar()->activeAction(), nullptr) << "no title is left highlighted";
  QTest::keyClick(&win, Qt::Key_F3);
  // F3 pausing shows the window's shortcuts still work once the keyboard is back on the client
  // area.
  EXPECT_TRUE(w.Paused) << "the shortcuts still work";
}

TEST_F(MainWindowTest, F11PlaysFullScreenWithTheSameKeysAndEscapeBringsTheWindowBack) {
  ShowActive();
  // Pending events are handled first, so `normal` holds the settled geometry of the shown window.
  QApplication::processEvents();
  const QRect normal = win.geometry();
  QWidget* board = win.findChild<QWidget*>("MainBoard");
  // Each way out is tried in turn: Escape, then a second F11.
  for (Qt::Key leave : {Qt::Key_Escape, Qt::Key_F11}) {
    QTest::keyClick(&win, Qt::Key_F11);
    ASSERT_TRUE(QTest::qWaitFor([this] { return win.isFullScreen(); }, 5000));
    const QRect screen = win.screen()->geometry();
    EXPECT_TRUE(QTest::qWaitFor([&] { return win.geometry() == screen; }, 5000))
        << "full screen at " << win.geometry().width() << "x" << win.geometry().height();
    EXPECT_FALSE(win.menuBar()->isVisible());
    EXPECT_FALSE(Bar()->isVisible());
    // In full screen the board starts at the window's own corner and fills the whole screen, with
    // the menu bar and the help bar hidden.
    EXPECT_EQ(board->mapTo(&win, QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(board->size(), screen.size()) << "the board view centres the board itself";
    // the menus' shortcuts work with the menu bar hidden
    QTest::keyClick(&win, Qt::Key_F3);
    EXPECT_TRUE(w.Paused);
    QTest::keyClick(&win, Qt::Key_F3);
    EXPECT_FALSE(w.Paused);

    // `leave` is either Escape or F11; both must restore the window's size, its bars, and the
    // fixed board and client sizes.
    QTest::keyClick(&win, leave);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !win.isFullScreen(); }, 5000));
    // (the place on the screen is judged in a real window: this platform's frame differs)
    EXPECT_TRUE(QTest::qWaitFor([&] { return win.size() == normal.size(); }, 5000))
        << "back at " << win.width() << "x" << win.height();
    EXPECT_TRUE(win.menuBar()->isVisible());
    EXPECT_TRUE(Bar()->isVisible());
    EXPECT_EQ(board->size(), layout::kBoardSize);
    EXPECT_EQ(win.centralWidget()->size(), layout::kClientSize);
  }
  // Escape means nothing to the window outside full screen
  QTest::keyClick(&win, Qt::Key_Escape);
  EXPECT_FALSE(win.isFullScreen());
  EXPECT_EQ(win.size(), normal.size());
}

TEST_F(MainWindowTest, ClosingTheWindowTakesTheWayOutAndIsNeverRefused) {
  // The way out here neither ends nor saves, as when it leaves the leaderboard window of a
  // new record open: the main window goes all the same.
  for (const bool pending : {false, true}) {
    // Cleared for each round, so each close must log "exit" exactly once.
    calls.clear();
    w.ExitPending = pending;
    ShowActive();
    // `close()` returns true whether or not an exit is pending, so the close event is accepted in
    // both rounds.
    EXPECT_TRUE(win.close());
    EXPECT_EQ(calls, std::vector<std::string>{"exit"});
    EXPECT_FALSE(win.isVisible());
  }
}

// --- Files dropped on the window -------------------------------------------------------

TEST_F(MainWindowTest, TakesOnlyCopiesOfTheFilesOfItsKindDroppedOnItAndHandsEachOn) {
  QTemporaryDir dir;
  // Inside this loop `f` is the QFile, which hides the fixture's `f`. Opening a file for writing
  // creates it empty.
  for (const char* name : {"a.tvr", "B.TVR", "notes.txt"}) {
    QFile f(dir.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // A directory that carries the file extension, to check that only real files are taken.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.tvr")));
  const auto file = [&dir](const char* name) {
    return QUrl::fromLocalFile(dir.filePath(QString::fromLatin1(name)));
  };
  QStringList dropped;
  QObject::connect(&win, &MainWindow::fileDropped,
                   [&dropped](const QString& path) { dropped << path; });

  struct DropCase {
    QList<QUrl> urls;
    Qt::DropActions actions;
    QStringList taken;  // by name, in order; none: the drop is refused
  };
  // The cases cover an upper-case extension that is still taken, a mixed list that keeps only the
  // matching files in their order, and refusals for a wrong extension, a folder, a missing file, a
  // web address, a move-only drag and an empty drop.
  const std::vector<DropCase> cases = {
      {{file("a.tvr")}, Qt::CopyAction | Qt::MoveAction, {"a.tvr"}},
      {{file("B.TVR")}, Qt::CopyAction, {"B.TVR"}},
      {{file("notes.txt"), file("a.tvr"), file("B.TVR")}, Qt::CopyAction, {"a.tvr", "B.TVR"}},
      {{file("notes.txt")}, Qt::CopyAction, {}},
      {{file("folder.tvr")}, Qt::CopyAction, {}},
      {{file("gone.tvr")}, Qt::CopyAction, {}},
      {{QUrl(QStringLiteral("https://example.org/game.tvr"))}, Qt::CopyAction, {}},
      {{file("a.tvr")}, Qt::MoveAction, {}},  // the dragging program would delete it
      {{}, Qt::CopyAction, {}},
  };
  // The drag-enter and the drop share the same data and must be accepted or refused alike. An
  // accepted drop has its action set to Copy.
  const auto send = [this](const QList<QUrl>& urls, Qt::DropActions actions) {
    QMimeData data;
    // The empty case sets no URL list at all.
    if (!urls.isEmpty()) data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&win, &enter);
    QDropEvent drop(QPointF(10, 10), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&win, &drop);
    EXPECT_EQ(enter.isAccepted(), drop.isAccepted());
    if (drop.isAccepted()) {
      EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    }
    return drop.isAccepted();
  };

  // Until the program says what it takes, the window takes nothing.
  EXPECT_FALSE(win.acceptDrops());
  EXPECT_FALSE(send({file("a.tvr")}, Qt::CopyAction));
  EXPECT_TRUE(dropped.isEmpty());

  win.AcceptDroppedFiles(QStringLiteral(".tvr"));
  EXPECT_TRUE(win.acceptDrops());
  for (const DropCase& c : cases) {
    SCOPED_TRACE(QUrl::toStringList(c.urls).join(QLatin1Char(' ')).toStdString());
    dropped.clear();
    EXPECT_EQ(send(c.urls, c.actions), !c.taken.isEmpty());
    QStringList expected;
    // `fileDropped` hands on full paths inside the temporary directory, so the names are turned
    // into paths before comparing.
    for (const QString& name : c.taken) expected << dir.filePath(name);
    EXPECT_EQ(dropped, expected);
  }
}

// --- Save as video (the replay window's) ------------------------------------------------

// A video of `frames` frames; what happened to it is kept in `log`.
class FakeVideoJob : public VideoJob {
 public:
  FakeVideoJob(std::vector<std::string>& log, int frames, QString refusal, QString failure)
      : log_(log), frames_(frames), refusal_(std::move(refusal)), failure_(std::move(failure)) {}
  QString Begin(const QString& path) override {
    log_.push_back("begin " + path.toStdString());
    return refusal_;
  }
  // Each call advances one frame and returns true while frames remain. With 3 frames the calls
  // give true (1), true (2), false (3), and later calls stay false without counting further.
  bool Step() override { return done_ < frames_ && ++done_ < frames_; }
  // Runs when the progress is read for the third time: a few slices into the video, once
  // its box shows it.
  std::function<void()> onCancelPoint;
  // The counter is mutable so that a const read can count itself. The hook fires on the third read
  // only.
  int FramesDone() const override {
    if (++progressReads_ == 3 && onCancelPoint) onCancelPoint();
    return done_;
  }
  int FrameCount() const override { return frames_; }
  QString Finish() override {
    log_.push_back("finish " + std::to_string(done_));
    return failure_;
  }
  void Cancel() override { log_.push_back("cancel"); }

 private:
  std::vector<std::string>& log_;
  int frames_;
  int done_ = 0;
  mutable int progressReads_ = 0;
  QString refusal_;
  QString failure_;
};

// Each case starts a save and waits for `finished`, then checks the job's log, the reported
// result, that saving has stopped, and whether a failure box was shown.
TEST_F(MainWindowTest, SaveAsVideoWritesEveryFrameUnderAProgressBoxOrSaysWhyNot) {
  struct Case {
    const char* what;
    int frames;
    const char* refusal;
    const char* failure;
    bool cancel;
    std::vector<std::string> log;
    bool saved;
  };
  // The cancel case has far more frames than can be written before Escape arrives, so it can only
  // end by cancelling. The saved case has 20000 frames, so every frame is written over many
  // progress updates.
  const std::vector<Case> cases = {
      {"saved", 20000, "", "", false, {"begin v.webm", "finish 20000"}, true},
      {"refused", 10, "v.webm: cannot write", "", false, {"begin v.webm"}, false},
      {"failed", 10, "", "frame 5 differs", false, {"begin v.webm", "finish 10"}, false},
      {"cancelled", 1'000'000'000, "", "", true, {"begin v.webm", "cancel"}, false},
  };
  std::vector<std::string> log;
  // The factory reads `now` when a save starts, so it must point at the current case before
  // `SaveTo`.
  const Case* now = nullptr;
  // The action is built with the window, a factory that makes one fake job per save, and the name
  // `game.webm`.
  SaveVideoAction action(
      win,
      [&] {
        auto job = std::make_unique<FakeVideoJob>(log, now->frames, QString::fromUtf8(now->refusal),
                                                  QString::fromUtf8(now->failure));
        // Escape is pressed on the progress box while the video is under way.
        if (now->cancel)
          job->onCancelPoint = [this] {
            // The Escape is posted rather than sent, so it reaches the visible progress box later
            // through the event loop, not from inside `FramesDone`.
            for (auto* d : win.findChildren<QProgressDialog*>(QStringLiteral("saveVideoProgress")))
              if (d->isVisible())
                QCoreApplication::postEvent(
                    d, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
          };
        return job;
      },
      QStringLiteral("game.webm"));
  // The item comes before the way out, in the game menu.
  const QList<QAction*> items = Menu("mnuGame")->actions();
  // The save item must sit directly before the separator in the Game menu.
  const auto at = std::find(items.begin(), items.end(), Item("mnuSaveVideo"));
  ASSERT_NE(at, items.end());
  EXPECT_EQ(*std::next(at), Item("mnuGameSeparator"));
  EXPECT_EQ(Item("mnuSaveVideo")->text(), texts::Tr(texts::kSaveVideo));

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    now = &c;
    QSignalSpy finished(&action, &SaveVideoAction::finished);
    action.SaveTo(QStringLiteral("v.webm"));
    // `finished` may already have been emitted by the time `SaveTo` returns; otherwise the test
    // waits up to a minute for it.
    ASSERT_TRUE(finished.count() > 0 || finished.wait(60'000));
    EXPECT_EQ(log, c.log);
    // The first argument of the first emission says whether the video was saved.
    EXPECT_EQ(finished.at(0).at(0).toBool(), c.saved);
    EXPECT_FALSE(action.Saving());
    // A failure is told; a cancel or a success is not.
    auto* box = win.findChild<QMessageBox*>(QStringLiteral("saveVideoFailed"));
    // A box appears only for a refusal or a failure, never for a cancel or a success.
    EXPECT_EQ(box != nullptr, !c.saved && !c.cancel);
    if (box) {
      // The box text contains the refusal when there is one, and otherwise the failure.
      EXPECT_TRUE(box->text().contains(QString::fromUtf8(*c.refusal ? c.refusal : c.failure)));
      // Deleted so that the next case's `findChild` cannot find this box.
      delete box;
    }
  }
}

}  // namespace
}  // namespace torvane
