// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QWindow>
#include <memory>

#include "game/exit_path.h"
#include "game/texts.h"
#include "render/sprite_store.h"
#include "render/window_font.h"
#include "support/fakes.h"
#include "support/qt_app.h"
#include "ui/clickable_label.h"
#include "ui/high_score_window.h"
#include "ui/window_layout.h"

namespace torvane {
namespace {

class HighScoreWindowTest : public ::testing::Test {
 protected:
  QApplication& app = testing::TestApp();  // before any widget
  World w;
  testing::RecordingDialogs dialogs;
  testing::RecordingOutside outside;
  static const SpriteStore& Sprites() {
    static const SpriteStore sprites;
    return sprites;
  }
  QFont font = WindowFont();
  QWidget owner;
  std::unique_ptr<HighScoreWindow> win = MakeWindow();
  ExitPath exit{w, ExitSeams{dialogs, outside, *win, outside, outside}};

  HighScoreWindowTest() {
    QObject::connect(win.get(), &HighScoreWindow::closeRequested,
                     [this] { exit.CloseLeaderboard(); });
  }

  std::unique_ptr<HighScoreWindow> MakeWindow() {
    owner.setGeometry(QRect(QPoint(300, 200), layout::kClientSize));
    return std::make_unique<HighScoreWindow>(&owner, w, Sprites(), font);
  }
  QLabel* Label(const char* name) const { return win->findChild<QLabel*>(name); }
  QString Shown() const { return Label("lblScore")->text(); }

  // Stands for a click on the close label. A synthetic mouse event would make Qt create a
  // stand-in pointing device that it cannot tear down at the exit of a test program.
  void ClickClose() { emit qobject_cast<ClickableLabel*>(Label("lblClose"))->clicked(); }
  void Activate() {
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(win.get(), &activate);
  }
};

// An entry of the score text: place, name, points and date filled into the entry's text,
// as typed, over two lines ending in CR LF.
QString Entry(int place, const QString& name, int points, const QString& date) {
  return texts::Tr(texts::kLeaderboardEntry)
      .arg(QString::number(place), name, QString::number(points), date);
}

// The same as the label shows it: plain new lines.
QString ShownEntry(int place, const QString& name, int points, const QString& date) {
  return Entry(place, name, points, date).remove(QLatin1Char('\r'));
}

TEST(ScoreText, TwoLinesPerEntryEachEndingInCrLf) {
  ScoreTable scores;
  scores[1] = {QStringLiteral("王小明"), 4200, QStringLiteral("2024/3/5")};
  scores[2] = {QStringLiteral(" x %3 "), -7, QStringLiteral("%1")};  // kept as typed
  QString expected = Entry(1, QStringLiteral("王小明"), 4200, QStringLiteral("2024/3/5")) +
                     Entry(2, QStringLiteral(" x %3 "), -7, QStringLiteral("%1"));
  for (int i = 3; i <= ScoreTable::kLast; ++i) expected += Entry(i, {}, 0, {});
  EXPECT_TRUE(expected.contains(QStringLiteral("王小明\r\n")) &&
              expected.contains(QStringLiteral(" x %3 \r\n")))
      << "an entry's name ends its first line";
  const QString text = BuildScoreText(scores);
  EXPECT_EQ(text, expected);
  EXPECT_EQ(text.count(QStringLiteral("\r\n")), 20);
}

TEST_F(HighScoreWindowTest, IsAFixedBorderlessToolWindowOverItsOwner) {
  EXPECT_TRUE(win->isWindow());
  // No child of its owner, so that the window of a new record outlives the main window.
  EXPECT_EQ(win->parentWidget(), nullptr);
  EXPECT_EQ(win->windowType(), Qt::Tool);
  EXPECT_TRUE(win->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(win->minimumSize(), win->maximumSize()) << "the player cannot resize it";
  EXPECT_FALSE(win->isVisible());
}

// The smallest rectangle, in window coordinates, where the window's picture differs from
// its scene inside `area`: the ink of whatever is drawn there.
QRect Ink(const QImage& shot, const QImage& scene, const QRect& area) {
  QRect ink;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (shot.pixel(x, y) != scene.pixel(x - 1, y - 1)) ink |= QRect(x, y, 1, 1);
  return ink;
}

TEST_F(HighScoreWindowTest, TitleAndCloseLabelShowCentredAboveAndBelowTheFrame) {
  for (const auto& [name, text] : {std::pair{"lblTitle", texts::Tr(texts::kLeaderboardTitle)},
                                   std::pair{"lblClose", texts::Tr(texts::kLeaderboardClose)}}) {
    QLabel* label = Label(name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->text(), text) << name;
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << name;
  }
  EXPECT_EQ(Label("lblScore")->textFormat(), Qt::PlainText);
  EXPECT_EQ(Label("lblScore")->font(), font);
  EXPECT_EQ(Label("lblClose")->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(Label("lblClose")->cursor().hotSpot(), QPoint(12, 1));

  // The frame runs from row 21 to row 329 of the window: the title shows above it, the
  // close label below it, each in the middle, the title in a larger, bold font.
  const QImage shot = win->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage& scene = Sprites().Scene(0);
  const QRect title = Ink(shot, scene, QRect(1, 1, 198, 19));
  const QRect close = Ink(shot, scene, QRect(1, 331, 198, 20));
  ASSERT_FALSE(title.isEmpty()) << "no title";
  ASSERT_FALSE(close.isEmpty()) << "no close label";
  EXPECT_NEAR(title.center().x(), 100, 4) << title.left() << "-" << title.right();
  EXPECT_NEAR(close.center().x(), 100, 4) << close.left() << "-" << close.right();
  EXPECT_GE(close.top(), 333) << "the close label sits below the frame";
  EXPECT_GT(title.height(), close.height()) << "the title's font is the larger";
  EXPECT_GT(title.width(), close.width() * 3 / 2) << "three glyphs against two";
}

TEST_F(HighScoreWindowTest, TwentyLinesFitTheScoreLabel) {
  const QFontMetrics metrics(Label("lblScore")->font());
  EXPECT_LE(20 * metrics.lineSpacing(), 301);
}

TEST_F(HighScoreWindowTest, ShowsTheSceneTheFrameAndTheBorder) {
  const QImage shot = win->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shot.size(), QSize(200, 352));
  const QImage& scene = Sprites().Scene(0);
  const QRgb text = win->palette().color(QPalette::WindowText).rgb();
  const QRgb border = win->palette().color(QPalette::Shadow).rgb();
  // Border corners, then the score frame's corners in client coordinates (12,20)-(184,328).
  for (QPoint p : {QPoint(0, 0), QPoint(199, 351), QPoint(199, 0), QPoint(0, 351)})
    EXPECT_EQ(shot.pixel(p), border) << p.x() << "," << p.y();
  for (QPoint p : {QPoint(12, 20), QPoint(184, 20), QPoint(12, 328), QPoint(184, 328)})
    EXPECT_EQ(shot.pixel(p + QPoint(1, 1)), text) << p.x() << "," << p.y();
  // The scene shows from the client area's top-left corner, outside the frame and inside it.
  for (QPoint p : {QPoint(5, 200), QPoint(190, 5), QPoint(185, 340), QPoint(14, 327)})
    EXPECT_EQ(shot.pixel(p + QPoint(1, 1)), scene.pixel(p)) << p.x() << "," << p.y();
}

TEST_F(HighScoreWindowTest, NamesAreShownAsPlainText) {
  w.Scores[1].Name = QStringLiteral("<b>me</b>&amp;");
  exit.OpenLeaderboard();
  EXPECT_TRUE(Shown().startsWith(ShownEntry(1, QStringLiteral("<b>me</b>&amp;"), 0, {}) +
                                 QStringLiteral("2: \n")));
  EXPECT_FALSE(Shown().contains(QLatin1Char('\r')));
  EXPECT_EQ(Label("lblScore")->textFormat(), Qt::PlainText);
}

TEST_F(HighScoreWindowTest, TextIsRebuiltOnEveryActivation) {
  exit.OpenLeaderboard();
  EXPECT_TRUE(Shown().startsWith(QStringLiteral("1: \n")));
  w.Scores[1] = {QStringLiteral("Ann"), 50, QStringLiteral("d")};
  Activate();
  EXPECT_TRUE(Shown().startsWith(ShownEntry(1, QStringLiteral("Ann"), 50, QStringLiteral("d"))));
  w.Scores[1].Name = QStringLiteral("Bo");
  ClickClose();
  exit.OpenLeaderboard();  // showing again rebuilds even without the focus
  EXPECT_TRUE(Shown().startsWith(QStringLiteral("1: Bo\n")));
  EXPECT_EQ(Shown().count(QLatin1Char('\n')), 20);
}

TEST_F(HighScoreWindowTest, OpeningDuringPlayPausesAndCentresOverTheOwner) {
  owner.show();
  exit.OpenLeaderboard();
  EXPECT_TRUE(win->isVisible());
  EXPECT_TRUE(w.Paused);
  EXPECT_EQ(win->windowHandle()->transientParent(), owner.windowHandle());
  const QPoint offset = win->geometry().center() - owner.frameGeometry().center();
  EXPECT_LE(offset.manhattanLength(), 2);
  // Opening it again while open pauses again.
  w.Paused = false;
  exit.OpenLeaderboard();
  EXPECT_TRUE(win->isVisible());
  EXPECT_TRUE(w.Paused);
}

TEST_F(HighScoreWindowTest, CloseLabelResumesTheGameEvenIfItWasPausedBefore) {
  w.Paused = true;  // paused by F3 or by the end of the game
  exit.OpenLeaderboard();
  ClickClose();
  EXPECT_FALSE(win->isVisible());
  EXPECT_FALSE(w.Paused);
  EXPECT_TRUE(outside.events.empty());
}

TEST_F(HighScoreWindowTest, CloseLabelOnTheWayOutSavesAndEnds) {
  w.Paused = true;
  w.ExitPending = true;
  win->ShowLeaderboard();
  EXPECT_TRUE(w.Paused);
  ClickClose();
  EXPECT_EQ(outside.events, (std::vector<std::string>{"save", "end"}));
  EXPECT_TRUE(w.Paused);
}

TEST_F(HighScoreWindowTest, TheWindowOfANewRecordOutlivesItsOwner) {
  owner.show();
  w.Paused = true;
  w.ExitPending = true;
  win->ShowLeaderboard();
  const QPoint at = win->pos();
  owner.close();
  EXPECT_TRUE(win->isVisible());
  EXPECT_TRUE(outside.events.empty());
  // alone, it is a window of its own that task lists name, where it was and frameless
  EXPECT_EQ(win->windowType(), Qt::Window);
  EXPECT_TRUE(win->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(win->windowTitle(), texts::Tr(texts::kLeaderboardTitle));
  EXPECT_EQ(win->windowHandle()->transientParent(), nullptr);
  EXPECT_EQ(win->pos(), at);
  EXPECT_TRUE(QTest::qWaitFor([this] { return win->isActiveWindow(); }, 5000));
  ClickClose();
  EXPECT_EQ(outside.events, (std::vector<std::string>{"save", "end"}));
}

TEST_F(HighScoreWindowTest, AnyCloseDoesWhatTheLabelDoes) {
  exit.OpenLeaderboard();
  win->windowHandle()->close();
  EXPECT_FALSE(win->isVisible());
  EXPECT_FALSE(w.Paused);

  exit.OpenLeaderboard();
  win->close();
  EXPECT_FALSE(win->isVisible());
  EXPECT_FALSE(w.Paused);

  w.ExitPending = true;
  win->ShowLeaderboard();
  win->windowHandle()->close();
  EXPECT_EQ(outside.events, (std::vector<std::string>{"save", "end"}));
}

TEST_F(HighScoreWindowTest, AnEntryWithAKeptGameOffersToWatchItOnARightClickOnItsLines) {
  w.Scores[2] = {QStringLiteral("Ann"), 900, QStringLiteral("2026/12/1")};
  w.Scores[3] = {QStringLiteral("Bo"), 800, QStringLiteral("2026/12/1")};
  win->SetReplayFinder([](const ScoreRec& entry) {
    return entry.Name == QStringLiteral("Ann") ? QStringLiteral("/r/ann.tvr") : QString();
  });
  QStringList watched;
  QObject::connect(win.get(), &HighScoreWindow::watchRequested,
                   [&](const QString& path) { watched << path; });
  win->ShowLeaderboard();
  QLabel* score = Label("lblScore");
  const int line = QFontMetrics(score->font()).lineSpacing();
  const auto rightClick = [&](int textLine) {
    const QPoint at(10, textLine * line + line / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, score->mapToGlobal(at));
    QCoreApplication::sendEvent(score, &event);
    return win->findChild<QMenu*>(QStringLiteral("mnuEntry"));
  };

  // Entry 2's two lines are lines 2 and 3 of the text; entry 3 has no kept game.
  for (int textLine : {2, 3}) {
    QMenu* menu = rightClick(textLine);
    ASSERT_NE(menu, nullptr) << "line " << textLine;
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions[0]->text(), texts::Tr(texts::kWatchThisGame));
    actions[0]->trigger();
    menu->close();
    delete menu;  // closed, it deletes itself later
  }
  EXPECT_EQ(watched, QStringList({QStringLiteral("/r/ann.tvr"), QStringLiteral("/r/ann.tvr")}));
  for (int textLine : {0, 1, 4, 5, 19, 25}) EXPECT_EQ(rightClick(textLine), nullptr) << textLine;
  EXPECT_EQ(win->EntryAt(QPoint(0, 19 * line + 1)), 10);
  EXPECT_EQ(win->EntryAt(QPoint(0, 20 * line + 1)), 0);
}

TEST_F(HighScoreWindowTest,
       TheSameMenuJoinsTheOnlineLeaderboardAnywhereAndOnceJoinedOffersItsPageAndLeaving) {
  w.Scores[1] = {QStringLiteral("Ann"), 900, QStringLiteral("2026/12/1")};
  win->SetReplayFinder([](const ScoreRec& entry) {
    return entry.Name == QStringLiteral("Ann") ? QStringLiteral("/r/ann.tvr") : QString();
  });
  bool joined = false;
  win->SetOnlineMenu([&joined] { return joined; });
  QStringList asked;
  QObject::connect(win.get(), &HighScoreWindow::competeOnlineRequested, [&] { asked << "join"; });
  QObject::connect(win.get(), &HighScoreWindow::onlineBoardRequested, [&] { asked << "page"; });
  QObject::connect(win.get(), &HighScoreWindow::leaveOnlineRequested, [&] { asked << "leave"; });
  win->ShowLeaderboard();
  QLabel* score = Label("lblScore");
  const int line = QFontMetrics(score->font()).lineSpacing();
  // The items of the menu a right click on a line of the text opens, in order (a
  // separator is an empty one), each triggered.
  const auto itemsAt = [&](int textLine) {
    const QPoint at(10, textLine * line + line / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, score->mapToGlobal(at));
    QCoreApplication::sendEvent(score, &event);
    QMenu* menu = win->findChild<QMenu*>(QStringLiteral("mnuEntry"));
    QStringList items;
    if (!menu) return items;
    for (QAction* action : menu->actions()) {
      items << action->text();
      if (!action->isSeparator() && action->objectName() != QStringLiteral("mnuWatchThisGame"))
        action->trigger();
    }
    menu->close();
    delete menu;
    return items;
  };
  EXPECT_EQ(itemsAt(8), QStringList{texts::Tr(texts::kCompeteOnline)});
  EXPECT_EQ(itemsAt(0), (QStringList{texts::Tr(texts::kWatchThisGame), QString(),
                                     texts::Tr(texts::kCompeteOnline)}));
  EXPECT_EQ(asked, (QStringList{"join", "join"}));
  asked.clear();
  joined = true;
  EXPECT_EQ(itemsAt(25),
            (QStringList{texts::Tr(texts::kOnlineLeaderboard), texts::Tr(texts::kLeaveOnline)}));
  EXPECT_EQ(asked, (QStringList{"page", "leave"}));
}

}  // namespace
}  // namespace torvane
