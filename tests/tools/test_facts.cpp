// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The facts the real-window tests share with the game, written by the build as JSON from
// the game's own constants and texts: a test reads a number or a text from here, never
// types it again. A fact a test needs is added here under the constant's own name.

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QSize>
#include <cmath>
#include <cstdio>

#include "app/command_line.h"
#include "build_config.h"
#include "game/frame_loop.h"
#include "game/texts.h"
#include "game/translation_files.h"
#include "game/world.h"
#include "platform/single_instance.h"
#include "render/board_renderer.h"
#include "render/sprite_store.h"
#include "render/window_font.h"
#include "sound/sound_stream.h"
#include "store/replay_file.h"
#include "store/replay_names.h"
#include "store/score_records.h"
#include "tape/tape.h"
#include "ui/high_score_window.h"
#include "ui/replay_bar.h"
#include "ui/window_layout.h"

namespace {

using namespace torvane;

QJsonValue Json(int64_t n) {
  return static_cast<qint64>(n);
}
QJsonValue Json(const QSize& s) {
  return QJsonArray{s.width(), s.height()};
}
QJsonValue Json(const QRect& r) {
  return QJsonArray{r.x(), r.y(), r.width(), r.height()};
}
QJsonValue Json(const QColor& c) {
  return QJsonArray{c.red(), c.green(), c.blue()};
}
// A range drawn from: its first and last whole value.
QJsonValue Json(const DrawRange& r) {
  return QJsonArray{static_cast<qint64>(r.Pick(0.0f)),
                    static_cast<qint64>(r.Pick(std::nextafter(1.0f, 0.0f)))};
}

// [source text, disambiguation] of a text of texts.h.
QJsonValue Message(const char* source) {
  return QJsonArray{QString::fromUtf8(source), ""};
}
QJsonValue Message(const texts::Text& t) {
  return QJsonArray{QString::fromUtf8(t.source), QString::fromUtf8(t.disambiguation)};
}

// A constant's name without its class or namespace.
QString Name(const char* qualified) {
  const QString name = QString::fromLatin1(qualified);
  return name.mid(name.lastIndexOf(u':') + 1);
}

QJsonObject Constants() {
  QJsonObject c;
#define FACT(name) c[Name(#name)] = Json(name)
  FACT(kBoardWidth);
  FACT(kBoardHeight);
  FACT(kShipWidth);
  FACT(kShipY);
  FACT(kStartShipX);
  FACT(kShipXMax);
  FACT(kShipHeight);
  FACT(kPlaneY);
  FACT(kSubY);
  FACT(kCreatureY);
  FACT(kMagazine);
  FACT(kScoreSlots);
  FACT(kAmmoIconX);
  FACT(kAmmoIconY);
  FACT(kAmmoIconStep);
  FACT(SpriteStore::kSeaTop);
  FACT(FrameLoop::kAmmoTickLast);
  FACT(FrameLoop::kMinFrameGapMs);
  FACT(kRecordSize);
  FACT(kTextBytes);
  FACT(kScoreFileSize);
  FACT(kDefaultExportScale);
  FACT(ReplayBar::kJumpMs);
  FACT(layout::kClientSize);
  FACT(layout::kBoardSize);
  FACT(layout::kBoardFrameLine);
  FACT(layout::kHelpBar);
  FACT(layout::kHelpBarGrey);
  FACT(layout::kKeyHelp);
  FACT(layout::kPauseLabel);
  FACT(layout::kStyleLabel);
  FACT(layout::kLeaderboardLabel);
  FACT(HighScoreWindow::kClientWidth);
  FACT(HighScoreWindow::kClientHeight);
  FACT(HighScoreWindow::kBorder);
  FACT(HighScoreWindow::kScoreText);
  FACT(HighScoreWindow::kTitle);
  FACT(HighScoreWindow::kCloseLabel);
#undef FACT
  return c;
}

QJsonObject Texts() {
  QJsonObject t;
#define TEXT(name) t[QStringLiteral(#name)] = Message(texts::name)
  TEXT(kWindowTitle);
  TEXT(kReplayTitle);
  TEXT(kMenuGame);
  TEXT(kMenuNewGame);
  TEXT(kMenuPause);
  TEXT(kMenuStyle);
  TEXT(kMenuExit);
  TEXT(kMenuHelpMain);
  TEXT(kMenuLeaderboard);
  TEXT(kMenuHelp);
  TEXT(kMenuHomepage);
  TEXT(kMenuQuilletHome);
  TEXT(kMenuQuilletBrowser);
  TEXT(kKeyHelp);
  TEXT(kPauseLabel);
  TEXT(kStyleLabel);
  TEXT(kLeaderboardLabel);
  TEXT(kAmmoLabel);
  TEXT(kScoreLabel);
  TEXT(kStrengthLabel);
  TEXT(kHelpTitle);
  TEXT(kHelpText);
  TEXT(kLeaderboardTitle);
  TEXT(kLeaderboardEntry);
  TEXT(kLeaderboardClose);
  TEXT(kRecordTitle);
  TEXT(kNameTitle);
  TEXT(kSaveVideoTitle);
  TEXT(kConsentTitle);
  TEXT(kOnlineLeaderboard);
  TEXT(kLeaveOnline);
  TEXT(kJoined);
  TEXT(kRankLine);
  TEXT(kNotRanked);
  TEXT(kRefusedNoTicket);
#undef TEXT
  return t;
}

// A kind's letter, and each key's, as a replay file writes them.
QJsonObject TapeLetters() {
  QJsonObject kinds;
#define TORVANE_TAPE_KIND_LETTER(kind, letter, operands, words) \
  kinds[QStringLiteral(#kind)] = QString(QChar(letter));
  TORVANE_TAPE_KINDS(TORVANE_TAPE_KIND_LETTER)
#undef TORVANE_TAPE_KIND_LETTER
  const char* keyNames[] = {"Left", "Right", "Space", "E"};
  static_assert(std::size(keyNames) == kGameKeys, "a name for every key");
  QJsonObject keys;
  for (size_t i = 0; i < kGameKeys; ++i) keys[keyNames[i]] = QString(QChar(kKeyLetters[i]));
  return {{"kinds", kinds}, {"keys", keys}};
}

// The status text's rectangle at the board's top-left [x, y, width, height], as the
// renderer writes it for a full magazine, a five-digit score and full strength: every
// pixel where the board differs from the bare scene.
QJsonValue StatusTextArea() {
  const SpriteStore store;
  BoardRenderer renderer(store, WindowFont(),
                         texts::BoardTextsIn(QString::fromLatin1(kNativeLanguage)));
  World w;
  w.Ammo = kMagazine;
  w.Score = 99999;
  w.Strength = 20;
  renderer.PaintWholeBoard(w);
  const QImage board = renderer.MainBoard().convertToFormat(QImage::Format_RGB32);
  const QImage scene = store.Scene(0).convertToFormat(QImage::Format_RGB32);
  QRect area;
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x)
      if (board.pixel(x, y) != scene.pixel(x, y)) area |= QRect(x, y, 1, 1);
  return QJsonArray{0, 0, area.right() + 1, renderer.StatusLineTop(3)};
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: test_facts OUTPUT.json\n");
    return 2;
  }
  const QJsonObject facts{
      {"constants", Constants()},
      {"texts", Texts()},
      {"strings",
       QJsonObject{{"kReplaySuffix", kReplaySuffix}, {"kSoundStreamName", kSoundStreamName}}},
      {"version", TORVANE_VERSION},
      {"app_id", TORVANE_APP_ID},
      {"lock_file", QFileInfo(SingleInstance::DefaultLockPath()).fileName()},
      {"tape", TapeLetters()},
      {"status_text_area", StatusTextArea()},
  };
  QFile out(QString::fromLocal8Bit(argv[1]));
  if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(facts).toJson()) < 0 ||
      !out.flush()) {
    std::fprintf(stderr, "test_facts: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
