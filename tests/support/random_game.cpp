// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/random_game.h"

#include <array>
#include <memory>
#include <random>

#include "support/recorded_game.h"
#include "tape/rules_version.h"

namespace torvane::testing {
namespace {

// Some entries of the table are somebody's, some are left empty.
constexpr std::array kNames = {u"Ann Lee", u"Bo", u"李雷", u"Cy <b>", u"Dee-Dee", u"韩梅梅"};

class Hand {
 public:
  explicit Hand(uint64_t seed) : rng_(seed ^ 0x5EEDF00DCAFEull) {}

  int Below(int n) { return static_cast<int>(rng_() % static_cast<uint64_t>(n)); }
  bool OneIn(int n) { return Below(n) == 0; }
  uint64_t Bits() { return rng_(); }

  // The keys for the next frame: the ship goes one way or stands for a while, fires in
  // bursts, and now and then summons the creature.
  void Keys(FakeKeys& keys, bool standStill) {
    if (--runLeft_ <= 0) {
      runLeft_ = 5 + Below(60);
      way_ = Below(3);
      firing_ = Below(4) != 0;
    }
    keys.Hold(Key::Left, !standStill && way_ == 1);
    keys.Hold(Key::Right, !standStill && way_ == 2);
    keys.Hold(Key::Space, !standStill && firing_ && Below(5) != 0);
    keys.Hold(Key::E, !standStill && OneIn(500));
  }

 private:
  std::mt19937_64 rng_;
  int runLeft_ = 0;
  int way_ = 0;
  bool firing_ = true;
};

}  // namespace

RandomRecording RecordRandomGame(const RandomGame& how) {
  Hand hand(how.seed);
  FakeClock clock;
  clock.now = static_cast<int32_t>(static_cast<uint32_t>(hand.Bits()));
  std::unique_ptr<SeedSource> seeds;
  if (how.ticket)
    seeds = std::make_unique<TicketSeeds>(how.ticket->seed);
  else
    seeds = std::make_unique<SequenceSeeds>(how.seed);

  CollectingSink sink;
  TapeHeader header;
  header.rulesVersion = kRulesVersion;
  header.gameVersion = QStringLiteral("test");
  header.gameCommit = QStringLiteral("none");
  header.language = hand.OneIn(2) ? QStringLiteral("zh_CN") : QStringLiteral("en");
  header.recorded = QStringLiteral("2026-12-13T%1:00:00Z").arg(hand.Below(24), 2, 10, QChar('0'));
  if (how.ticket) header.ticketId = how.ticket->id;
  TapeRecorder recorder(clock, sink, header);
  RecordingRig rig(clock, recorder, *seeds, *how.silhouette);
  World& w = rig.game.w;
  GameCommands& commands = rig.commands;
  rig.outside.today = QStringLiteral("2026/12/%1").arg(1 + hand.Below(28));
  rig.dialogs.yesNoAnswers = {hand.OneIn(5) ? false : true};
  rig.dialogs.textAnswers = {QString(), QString::fromUtf16(kNames[hand.Below(kNames.size())])};

  rig.Start();
  // A table of others' games, best first, some places empty.
  int32_t points = 200 + hand.Below(3000);
  for (int i = 1; i <= ScoreTable::kLast && !hand.OneIn(8); ++i) {
    w.Scores[i] = {QString::fromUtf16(kNames[hand.Below(kNames.size())]), points,
                   QStringLiteral("2026/%1/%2").arg(1 + hand.Below(12)).arg(1 + hand.Below(28))};
    points -= hand.Below(400);
    if (points < 0) points = 0;
  }

  RandomRecording made;
  const bool toGameOver = how.end == RandomGame::End::kGameOver;
  // Game over comes from the aircraft alone, once the hand stands still; a hand that
  // is never hit leaves anyway.
  const int lastFrame = toGameOver ? how.frames + 200'000 : how.frames;
  int32_t pausedMs = 0;
  auto leave = [&] {
    commands.Run(Command::Exit);
    if (w.ExitPending) commands.Run(Command::CloseLeaderboard);
  };
  int ranAfter = -1;
  int jitter = hand.Below(5) + 3;
  rig.pump.advanceByTimeout = true;
  rig.pump.onDeliver = [&] {
    const int frame = rig.painter.frames;
    if ((frame + rig.pump.waits) % jitter == 0)
      clock.now = static_cast<int32_t>(static_cast<uint32_t>(clock.now) + 1);
    if (frame == ranAfter || frame == 0) return;
    ranAfter = frame;
    if (frame >= lastFrame) {
      leave();
      return;
    }
    if (frame >= how.frames) return;
    if (hand.OneIn(1500)) {
      pausedMs = 100 + hand.Below(5000);
      commands.Run(Command::Pause);
    } else if (hand.OneIn(2500)) {
      commands.Run(Command::Scene);
    } else if (hand.OneIn(6000)) {
      commands.Run(Command::Help);
    }
  };
  rig.pump.onEndlessWait = [&] {
    if (w.ExitPending) return;
    if (w.Strength <= 0 && toGameOver) {
      made.gameOver = true;
      leave();
      return;
    }
    // The player's own pause, or a game over played on.
    clock.now = static_cast<int32_t>(static_cast<uint32_t>(clock.now) +
                                     static_cast<uint32_t>(pausedMs + 300));
    commands.Run(Command::Pause);
  };
  rig.painter.onFrame = [&] {
    how.paint(w);
    hand.Keys(rig.keys, toGameOver && rig.painter.frames >= how.frames);
  };
  rig.loop.MainLoop();
  made.tape = std::move(sink.tape);
  return made;
}

}  // namespace torvane::testing
