// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/verify_replay.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "render/board_renderer.h"
#include "render/sprite_store.h"
#include "store/replay_file.h"
#include "support/qt_app.h"
#include "support/recorded_game.h"
#include "tape/rules_version.h"

// --verify: the game played again from a file with the game's own renderer, headless.

namespace torvane {
namespace {

constexpr const char* kScriptedGame = TORVANE_SOURCE_DIR "/tests/replay/scripted_game.tvr";
constexpr const char* kRecordedGames = TORVANE_SOURCE_DIR "/tests/replays";
// The replay fuzzer's seeds: the scripted game, and small files made by hand.
constexpr const char* kFuzzSeeds = TORVANE_SOURCE_DIR "/tests/fuzz/replay_corpus";
constexpr const char* kScriptedSeed = "scripted-game";

// The scripted game recorded with the game's renderer standing for the silhouettes.
Tape RecordWithRenderer(int frames = testing::kScriptedFrames) {
  const SpriteStore sprites;
  BoardRenderer renderer(sprites, QFont(QStringLiteral("DejaVu Sans"), 12),
                         texts::BoardTextsIn(QStringLiteral("zh_CN")));
  testing::ScriptedRecording how;
  how.frames = frames;
  how.silhouette = &renderer;
  how.paint = [&renderer](const World& w) { renderer.PaintBoard(w); };
  return testing::RecordScriptedGame(how);
}

struct Verified {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(std::FILE* f) {
  std::rewind(f);
  std::string text;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, f)) text.append(buffer, n);
  std::fclose(f);
  return text;
}

Verified Verify(const QString& path) {
  testing::TestApp();
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  Verified v;
  // Another font than the recording's: the status text never reaches the rules.
  v.status = VerifyReplay(path, QFont(QStringLiteral("Noto Sans CJK SC"), 9), out, err);
  v.out = ReadAll(out);
  v.err = ReadAll(err);
  return v;
}

// The fuzz seeds as this rules version reads them: the scripted game as just recorded, the
// others with their rules line renewed.
void RenewFuzzSeeds(const QByteArray& scripted) {
  const QDir seeds(kFuzzSeeds);
  for (const QString& name : seeds.entryList(QDir::Files)) {
    QFile f(seeds.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << name.toStdString();
    QByteArray bytes = name == QLatin1String(kScriptedSeed) ? scripted : f.readAll();
    const qsizetype rules = bytes.indexOf("\nrules ") + 1;
    ASSERT_GT(rules, 0) << name.toStdString();
    bytes.replace(rules, bytes.indexOf('\n', rules) - rules,
                  "rules " + QByteArray::number(kRulesVersion));
    f.resize(0);
    f.write(bytes);
  }
}

class VerifyReplayTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;

  QString Write(const QByteArray& bytes, const char* name = "game.tvr") {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }

  static const QByteArray& Recorded() {
    static const QByteArray bytes = [] {
      testing::TestApp();
      return FormatReplay(RecordWithRenderer());
    }();
    return bytes;
  }
};

TEST_F(VerifyReplayTest, AGameRecordedWithTheRendererPlaysAgainToEveryCheckpoint) {
  const Verified v = Verify(Write(Recorded()));
  EXPECT_EQ(v.status, kReplayMatches) << v.err;
  EXPECT_TRUE(v.err.empty()) << v.err;
  const ReplayRead read = ParseReplay(Recorded());
  ASSERT_TRUE(read.tape);
  char expected[128];
  std::snprintf(expected, sizeof expected, "frames=%d score=%d strength=%d hash=%016llx\n",
                testing::kScriptedFrames, read.tape->end.summary.score,
                read.tape->end.summary.strength,
                static_cast<unsigned long long>(read.tape->end.hash));
  EXPECT_EQ(v.out, expected);
}

TEST_F(VerifyReplayTest, OneChangedInputLineIsNamedByTheFrameWhereTheGameGoesAnotherWay) {
  // The ship's first turn to the left comes with a push on the right arrow instead.
  QByteArray bytes = Recorded();
  const qsizetype at = bytes.indexOf(" k L 1\n");
  ASSERT_GT(at, 0);
  const qsizetype lineStart = bytes.lastIndexOf('\n', at) + 1;
  const int frame = bytes.mid(lineStart, at - lineStart).toInt();
  bytes[at + 3] = 'R';
  const Verified v = Verify(Write(bytes));
  EXPECT_EQ(v.status, kReplayDiverges);
  // The very frame, found by its brief hash; what differs, told at the next checkpoint.
  const int next = (frame / kCheckpointFrames + 1) * kCheckpointFrames;
  EXPECT_EQ(v.err.find("torvane: "), 0u) << v.err;
  EXPECT_NE(v.err.find(": frame " + std::to_string(frame) + " differs: "), std::string::npos)
      << v.err << " (the change is in frame " << frame << ")";
  EXPECT_NE(v.err.find("by frame " + std::to_string(next) + ": ship position "), std::string::npos)
      << v.err;
  EXPECT_EQ(v.err.back(), '\n');
  EXPECT_EQ(v.err.find('\n'), v.err.size() - 1) << "one line";
}

TEST_F(VerifyReplayTest, ACutOffFileIsNoReplayAndSaysSo) {
  const QByteArray& bytes = Recorded();
  const QString path = Write(bytes.left(bytes.lastIndexOf("\n", bytes.size() / 2) + 1));
  const Verified v = Verify(path);
  EXPECT_EQ(v.status, kReplayUnreadable);
  EXPECT_TRUE(v.out.empty());
  EXPECT_EQ(v.err,
            "torvane: " + path.toStdString() + ": the file is cut off: it has no end line\n");
  EXPECT_EQ(Verify(dir.filePath("missing.tvr")).status, kReplayUnreadable);
}

struct Damaged {
  const char* name;
  // Changes the recorded file's lines.
  std::function<void(QByteArrayList&)> change;
  int status;
  std::string errorHas;
};

// The index of the last line that holds ` kind `.
qsizetype LastLine(const QByteArrayList& lines, const QByteArray& kind) {
  for (qsizetype i = lines.size() - 1; i >= 0; --i)
    if (lines[i].contains(" " + kind + " ")) return i;
  ADD_FAILURE() << "no " << kind.toStdString() << " line";
  return 0;
}

TEST_F(VerifyReplayTest, MoreAfterTheGameEndedIsDamageAndAnEndThatDiffersIsToldOnce) {
  const std::vector<Damaged> cases = {
      {"a help box and its close after the close that ended the game",
       [](QByteArrayList& l) {
         const qsizetype close = LastLine(l, "leaderboard-close");
         const QByteArray frame = l[close].split(' ')[0];
         l.insert(close + 1, frame + " c help 0");
         l.insert(close + 2, frame + " i");
       },
       kReplayUnreadable,
       ": the replay is damaged at frame 1100: the game ended here; the tape "
       "goes on with a command\n"},
      {"an exit after it",
       [](QByteArrayList& l) {
         const qsizetype close = LastLine(l, "leaderboard-close");
         l.insert(close + 1, l[close].split(' ')[0] + " c exit 0");
       },
       kReplayUnreadable, ": the replay is damaged at frame 1100:"},
      {"a line after the end", [](QByteArrayList& l) { l.insert(l.size() - 1, "1100 c pause 0"); },
       kReplayUnreadable, ": line "},
      {"the end's ship moved",
       [](QByteArrayList& l) {
         QByteArrayList end = l[l.size() - 2].split(' ');
         end[2][15] = end[2][15] == '0' ? '1' : '0';
         end[5] = QByteArray::number(end[5].toInt() + 1);
         l[l.size() - 2] = end.join(' ');
       },
       kReplayDiverges, ": frame 1100 differs: ship position "},
      {"a game that ends as it starts, with an end of another state",
       [](QByteArrayList& l) {
         l.erase(l.begin() + 15, l.end());
         l << "0 s 5"
           << "0 c exit 0"
           << "0 end 0000000000000000 0 20 0 0 0 0 0 0 0 -"
           << "";
       },
       kReplayDiverges, ": frame 0 differs: ship position 0 recorded, 200 replayed\n"},
  };
  for (const Damaged& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArrayList lines = Recorded().split('\n');
    ASSERT_TRUE(lines.back().isEmpty());
    c.change(lines);
    const QString path = Write(lines.join('\n'));
    const Verified v = Verify(path);
    EXPECT_EQ(v.status, c.status) << v.err;
    // Whatever reads the tape refuses a damaged one alike, with the same line.
    if (const ReplayRead read = ReadReplay(path); read.tape) {
      std::FILE* err = std::tmpfile();
      const bool damaged = v.status == kReplayUnreadable;
      EXPECT_EQ(RefuseDamagedTape(*read.tape, path, QFont(QStringLiteral("DejaVu Sans"), 12), err),
                damaged);
      EXPECT_EQ(ReadAll(err), damaged ? v.err : "");
    }
    EXPECT_NE(v.err.find(c.errorHas), std::string::npos) << v.err;
    EXPECT_EQ(v.err.find('\n'), v.err.size() - 1) << "one line: " << v.err;
    EXPECT_EQ(v.err.find("by frame"), std::string::npos) << "said once: " << v.err;
  }
}

// The rules' version names how recorded games play. A change of the rules or the renderer
// that makes the stored games play differently must raise it, so that older replays are
// refused instead of being played wrong, and re-record the stored games with it.
TEST_F(VerifyReplayTest, StoredGamesPlayAsRecordedUnderThisRulesVersion) {
  const char* update = std::getenv("TORVANE_UPDATE_REPLAY");
  if (update != nullptr && std::string(update) == "1") {
    QFile f(kScriptedGame);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Recorded());
    RenewFuzzSeeds(Recorded());
    GTEST_SKIP() << "re-recorded " << kScriptedGame << " and renewed the seeds in " << kFuzzSeeds;
  }
  QStringList games{QString::fromUtf8(kScriptedGame)};
  for (const QString& name : QDir(kRecordedGames).entryList({QStringLiteral("*.tvr")}, QDir::Files))
    games << QString::fromUtf8(kRecordedGames) + QLatin1Char('/') + name;
  for (const QString& game : games) {
    const Verified v = Verify(game);
    EXPECT_EQ(v.status, kReplayMatches)
        << v.err << "The rules now play recorded games differently. If that is meant, raise "
        << "kRulesVersion in src/tape/rules_version.h (now " << kRulesVersion << ") and "
        << "re-record the stored games in the same commit: TORVANE_UPDATE_REPLAY=1 "
        << "build/tests/test_replay for " << kScriptedGame << ", and the real-window games "
        << "in " << kRecordedGames << " with tools/record_replays.py.";
  }
}

// Where a replay's header ends: after its last leaderboard line.
qsizetype HeaderEnd(const QByteArray& bytes) {
  return bytes.indexOf('\n', bytes.lastIndexOf("\nscore ") + 1) + 1;
}

// A seed this game refuses keeps the replay fuzzer at the header. A seed that is only a
// header reads once a game's events follow it.
TEST_F(VerifyReplayTest, FuzzSeedsReadUnderThisRulesVersion) {
  const QDir seeds(kFuzzSeeds);
  const QStringList names = seeds.entryList(QDir::Files);
  ASSERT_TRUE(names.contains(QLatin1String(kScriptedSeed))) << names.join(' ').toStdString();
  QFile scripted(seeds.filePath(kScriptedSeed));
  ASSERT_TRUE(scripted.open(QIODevice::ReadOnly));
  const QByteArray game = scripted.readAll();
  for (const QString& name : names) {
    QFile f(seeds.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    QByteArray bytes = f.readAll();
    const bool headerOnly = HeaderEnd(bytes) == bytes.size();
    if (headerOnly) bytes += game.mid(HeaderEnd(game));
    const ReplayRead read = ParseReplay(bytes);
    EXPECT_TRUE(read.tape)
        << name.toStdString() << (headerOnly ? " (with a game's events after it)" : "") << ": "
        << read.error.toStdString()
        << "\nRenew the seeds with TORVANE_UPDATE_REPLAY=1 build/tests/test_replay.";
  }
}

}  // namespace
}  // namespace torvane
