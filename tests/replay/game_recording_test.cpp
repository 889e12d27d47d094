// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/game_recording.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFont>
#include <QTemporaryDir>
#include <QTimeZone>

#include "game/texts.h"
#include "game/translation_files.h"
#include "render/board_renderer.h"
#include "render/sprite_store.h"
#include "replay/submission_check.h"
#include "support/qt_app.h"
#include "support/recorded_game.h"

// A game's recording as the window makes it, dealt from a ticket or not.

namespace torvane {
namespace {

// What a play-through leaves: the file's bytes, empty when no file was found, and whether the
// recording handed out its ticket's seeds.
struct Written {
  QByteArray bytes;
  bool hadTicketSeeds = false;
};

// Plays 200 frames through the recording's own recorder and seeds (the clock's where it
// has none), leaves, and reads the file it wrote beside the leaderboard.
Written PlayAndRead(const std::optional<Ticket>& ticket) {
  testing::TestApp();
  QTemporaryDir dir;
  testing::FakeClock clock;
  clock.now = 1000;
  GameRecording recording(clock, QStringLiteral("en"), GameRecording::Keep::kReplay,
                          QDateTime(QDate(2026, 12, 14), QTime(9, 30), QTimeZone::utc()), ticket);
  Written written;
  // Read before play: a recording made with a ticket offers seeds through SeedsOfTicket, and
  // without one it returns null.
  written.hadTicketSeeds = recording.SeedsOfTicket() != nullptr;
  SequenceSeeds noTicket(5);
  // Without ticket seeds, the game draws from a SequenceSeeds started at 5 instead.
  SeedSource& seeds = written.hadTicketSeeds ? *recording.SeedsOfTicket() : noTicket;
  const SpriteStore sprites;
  BoardRenderer renderer(sprites, QFont(QStringLiteral("DejaVu Sans"), 12),
                         texts::BoardTextsIn(QString::fromLatin1(kNativeLanguage)));
  testing::RecordingRig rig(clock, recording.Recorder(), seeds, renderer);
  // Opened here so the file lands in the temporary directory that is searched after the loop.
  recording.OpenBeside(dir.path());
  // The scripted dialogs answer one yes-no question with yes and one text question with a name.
  rig.dialogs.yesNoAnswers = {true};
  rig.dialogs.textAnswers = {QStringLiteral("Ann")};
  rig.Start();
  rig.pump.advanceByTimeout = true;
  rig.pump.onDeliver = [&] {
    // Exits only once 200 frames are painted and no outside events are waiting; an exit left
    // pending is finished by closing the leaderboard.
    if (rig.painter.frames != 200 || rig.outside.events.size() > 0) return;
    rig.commands.Run(Command::Exit);
    if (rig.game.w.ExitPending) rig.commands.Run(Command::CloseLeaderboard);
  };
  rig.painter.onFrame = [&] {
    renderer.PaintBoard(rig.game.w);
    // Space is held for frames whose number modulo 20 is below 10, and released for the other 10.
    rig.keys.Hold(Key::Space, rig.painter.frames % 20 < 10);
  };
  rig.loop.MainLoop();
  QDirIterator files(dir.path(), {QStringLiteral("*.tvr")}, QDir::Files,
                     QDirIterator::Subdirectories);
  // Only the first .tvr file found is read; if none exists or it cannot be opened, bytes stays
  // empty.
  if (files.hasNext()) {
    QFile f(files.next());
    if (f.open(QIODevice::ReadOnly)) written.bytes = f.readAll();
  }
  return written;
}

TEST(GameRecording, AGameDealtFromATicketNamesItAndTakesItsSeeds) {
  const Written w = PlayAndRead(Ticket{QStringLiteral("0badc0de"), 0x0123456789abcdefull});
  ASSERT_TRUE(w.hadTicketSeeds);
  ASSERT_FALSE(w.bytes.isEmpty()) << "the game was written";
  EXPECT_TRUE(w.bytes.startsWith("torvane-replay 2\n"));
  EXPECT_TRUE(w.bytes.contains("\nrecorded 2026-12-14T09:30:00Z\nticket 0badc0de\nscore 1 "));
  const SubmissionResult r = CheckSubmission(w.bytes, QFont(), 0x0123456789abcdefull);
  EXPECT_TRUE(r.ok()) << SubmissionCode(r.fault) << ": " << r.reason.toStdString();
  EXPECT_EQ(r.ticketId, QStringLiteral("0badc0de"));
  // A key that differs only in its lowest bit must fail with kSeeds.
  EXPECT_EQ(CheckSubmission(w.bytes, QFont(), 0x0123456789abcdeeull).fault,
            SubmissionFault::kSeeds);
}

TEST(GameRecording, AGameWithoutTicketIsWrittenAsEveryReaderReadsIt) {
  const Written w = PlayAndRead(std::nullopt);
  EXPECT_FALSE(w.hadTicketSeeds);
  EXPECT_TRUE(w.bytes.startsWith("torvane-replay 1\n"));
  EXPECT_FALSE(w.bytes.contains("\nticket "));
  // Asked for a ticket's key, a file without a ticket fails with kNoTicket; checked without a key,
  // it passes.
  EXPECT_EQ(CheckSubmission(w.bytes, QFont(), 1).fault, SubmissionFault::kNoTicket);
  EXPECT_TRUE(CheckSubmission(w.bytes, QFont()).ok());
}

}  // namespace
}  // namespace torvane
