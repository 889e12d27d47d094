// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/video_export.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "game/texts.h"
#include "game/translation_files.h"
#include "render/board_renderer.h"
#include "render/sprite_store.h"
#include "replay/cue_track.h"
#include "replay/headless_replay.h"
#include "replay/replay_clock.h"
#include "store/replay_file.h"
#include "support/qt_app.h"
#include "support/recorded_game.h"

// A replay written as a video, judged by FFmpeg's own programs reading the file back.

namespace torvane {
namespace {

// The stored scripted game, filmed once for the whole VideoExportTest suite and read again by the
// failure cases.
constexpr const char* kGameToFilm = TORVANE_SOURCE_DIR "/tests/replay/scripted_game.tvr";
// A real game that ends at game over, its last bomb taking its last strength.
constexpr const char* kGameOver = TORVANE_SOURCE_DIR "/tests/replays/creature_record.tvr";
// The folder of cue sounds that every export here mixes into the sound stream.
const QString kSounds = QStringLiteral(TORVANE_SOURCE_DIR "/assets/sounds");
// Each board pixel becomes a kScale by kScale square, so a board W pixels wide gives pictures 2W
// wide. The probe, Scaled and the status rectangles all follow it.
constexpr int kScale = 2;

// Watching and exporting use one font, so the boards drawn by Watch can be compared pixel for
// pixel with the decoded pictures.
QFont Font() {
  return QFont(QStringLiteral("DejaVu Sans"), 12);
}

// A replay that cannot be read fails the test but returns an empty Tape, so the caller goes on to
// fail in its own checks.
Tape ScriptedGame(const char* path = kGameToFilm) {
  std::optional<Tape> tape = ReadReplay(QString::fromUtf8(path)).tape;
  EXPECT_TRUE(tape);
  return tape ? std::move(*tape) : Tape{};
}

// What the game showed and played, on the replay's clock (each frame as long as its gap to
// the next, a stand at most a second), worked out here from the playback itself.
struct WatchedGame : SoundPlayer {
  // One played sound: its name, and the watched clock's time when it was played.
  struct Cue {
    std::string name;
    int64_t ms;
  };
  std::vector<Cue> cues;
  // Advanced only by Watch between steps, so PlaySnd stamps every sound of a step with the time
  // that step started at.
  int64_t nowMs = 0;
  // The whole watched length, with the stand over the last board counted in; set once by Watch.
  int64_t lengthMs = 0;
  // Kept for the stand and as the duration test's tolerance.
  int32_t lastGapMs = 0;
  QImage lastBoard;
  void PlaySnd(std::string_view name) override { cues.push_back({std::string(name), nowMs}); }
};

// The first Step runs outside the loop and adds no time, so it stays at 0 ms. Each later
// successful Step adds the gap to the next frame.
WatchedGame Watch(const Tape& tape) {
  WatchedGame w;
  HeadlessReplay replay(tape, Font(), w);
  replay.Step();
  while (replay.Step()) {
    // The cap makes a recorded 5000 ms pause count as 1000 ms.
    w.lastGapMs = std::min(replay.Playback().NextGapMs(), 1000);
    w.nowMs += w.lastGapMs;
  }
  EXPECT_TRUE(replay.Playback().Finished());
  // The game ends with its boxes open over the last board: a stand.
  w.lengthMs = w.nowMs - w.lastGapMs + ReplayClock::kLongestGapMs;
  // A deep copy, detached from whatever the replay holds, so it can be returned.
  w.lastBoard = replay.Board().copy();
  return w;
}

// Waits up to two minutes and fails the test on a timeout or a non-zero exit, showing the tool's
// stderr. Returns stdout either way.
QByteArray RunTool(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  EXPECT_TRUE(p.waitForFinished(120'000)) << program.toStdString();
  EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": "
                             << p.readAllStandardError().toStdString();
  return p.readAllStandardOutput();
}

// Steps until Step returns false and finishes only if no error appeared. The result is empty on
// success, which is why callers compare it with "".
QString Export(const Tape& tape, const QString& target, int scale = kScale) {
  VideoExport video(tape, Font(), kSounds, scale);
  bool ok = video.Begin(target);
  while (ok && video.Step()) {
  }
  if (ok && video.Error().isEmpty()) video.Finish();
  return video.Error();
}

// Hidden and system entries are listed too, so a leftover file from an export shows up when
// listings are compared.
QStringList Files(const QTemporaryDir& dir) {
  return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// One export is shared by the suite's tests. It is kept in static pointers because SetUpTestSuite
// is static.
class VideoExportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testing::TestApp();
    dir_ = new QTemporaryDir;
    tape_ = new Tape(ScriptedGame());
    path_ = dir_->filePath(QStringLiteral("game.webm"));
    ASSERT_EQ(Export(*tape_, path_).toStdString(), "");
  }
  // The tape goes first; deleting the folder removes the video in it.
  static void TearDownTestSuite() {
    delete tape_;
    delete dir_;
  }
  static QTemporaryDir* dir_;
  static Tape* tape_;
  static QString path_;
};
QTemporaryDir* VideoExportTest::dir_ = nullptr;
Tape* VideoExportTest::tape_ = nullptr;
QString VideoExportTest::path_;

// Output that is not JSON yields an empty object, which makes the callers' field checks fail
// rather than crash.
QJsonObject Probe(const QString& path) {
  return QJsonDocument::fromJson(
             RunTool(QStringLiteral("ffprobe"),
                     {QStringLiteral("-v"), QStringLiteral("error"),
                      QStringLiteral("-print_format"), QStringLiteral("json"),
                      QStringLiteral("-show_streams"), QStringLiteral("-show_format"), path}))
      .object();
}

TEST_F(VideoExportTest, HoldsOneVp9PictureStreamOfTheScaledBoardAndOneOpusSoundStream) {
  const QJsonObject probe = Probe(path_);
  EXPECT_EQ(probe[QStringLiteral("format")][QStringLiteral("format_name")].toString(),
            QStringLiteral("matroska,webm"));
  const QJsonArray streams = probe[QStringLiteral("streams")].toArray();
  // Exactly two streams, one of each kind as counted below.
  ASSERT_EQ(streams.size(), 2);
  const WatchedGame watched = Watch(*tape_);
  int pictures = 0;
  int sounds = 0;
  for (const QJsonValue& s : streams) {
    const QString type = s[QStringLiteral("codec_type")].toString();
    const QString codec = s[QStringLiteral("codec_name")].toString();
    if (type == QStringLiteral("video")) {
      ++pictures;
      EXPECT_EQ(codec, QStringLiteral("vp9"));
      // The video's size is the board's size times kScale, taken from the board the replay itself
      // drew.
      EXPECT_EQ(s[QStringLiteral("width")].toInt(), watched.lastBoard.width() * kScale);
      EXPECT_EQ(s[QStringLiteral("height")].toInt(), watched.lastBoard.height() * kScale);
    } else if (type == QStringLiteral("audio")) {
      ++sounds;
      EXPECT_EQ(codec, QStringLiteral("opus"));
    }
  }
  EXPECT_EQ(pictures, 1);
  EXPECT_EQ(sounds, 1);
}

TEST_F(VideoExportTest, LastsAsLongAsTheGameWithinOneFrame) {
  const WatchedGame watched = Watch(*tape_);
  const double seconds =
      Probe(path_)[QStringLiteral("format")][QStringLiteral("duration")].toString().toDouble();
  // The tolerance is one frame gap: with a last gap of 30 ms, 9000 ms may read back as anything
  // from 8970 to 9030.
  EXPECT_NEAR(seconds * 1000.0, static_cast<double>(watched.lengthMs), watched.lastGapMs);
}

// Peak signal-to-noise ratio over the RGB bytes. b is read with a's size, so both must be the same
// size. Identical images give 99. A mean squared error of 1 gives about 48.1 dB, and 35 dB means
// an error of about 20.6.
double Psnr(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB888);
  const QImage y = b.convertToFormat(QImage::Format_RGB888);
  double squares = 0;
  for (int row = 0; row < x.height(); ++row) {
    const uchar* p = x.constScanLine(row);
    const uchar* q = y.constScanLine(row);
    for (int i = 0; i < x.width() * 3; ++i) squares += (p[i] - q[i]) * (p[i] - q[i]);
  }
  const double mse = squares / (x.width() * x.height() * 3.0);
  return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

// The pictures of the video's last `seconds`, one per 1/50 s, decoded by FFmpeg from a
// little before them so that the first shows what was on screen then.
std::vector<QImage> LastPictures(const QString& video, const QTemporaryDir& dir, int seconds) {
  // Matches the fps=50 filter below.
  constexpr int kPerSecond = 50;
  const QString base = dir.filePath(QFileInfo(video).completeBaseName());
  // -sseof starts two seconds earlier than asked: for seconds = 1 it reads from 3 s before the
  // end. The pictures are written as base-001.png, base-002.png and so on.
  RunTool(QStringLiteral("ffmpeg"),
          {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
           QStringLiteral("-sseof"), QString::number(-seconds - 2), QStringLiteral("-i"), video,
           QStringLiteral("-vf"), QStringLiteral("fps=50"), QStringLiteral("-y"),
           base + QStringLiteral("-%03d.png")});
  std::vector<QImage> pictures;
  // The numbering has no gaps, so the first missing file ends the list.
  for (int i = 1;; ++i) {
    QImage picture(QStringLiteral("%1-%2.png").arg(base).arg(i, 3, 10, QLatin1Char('0')));
    if (picture.isNull()) break;
    pictures.push_back(std::move(picture));
  }
  // For seconds = 1, the last 50 pictures are kept and those from the two extra seconds are
  // dropped. A shorter decode keeps everything it produced.
  const size_t kept = std::min(pictures.size(), static_cast<size_t>(seconds * kPerSecond));
  pictures.erase(pictures.begin(), pictures.end() - static_cast<std::ptrdiff_t>(kept));
  return pictures;
}

// FastTransformation repeats pixels instead of blending them, which gives the sharp squares the
// video is held to.
QImage Scaled(const QImage& board, int scale = kScale) {
  return board.scaled(board.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

TEST_F(VideoExportTest, ItsLastPictureIsTheLastBoardWithSharpPixels) {
  const WatchedGame watched = Watch(*tape_);
  const std::vector<QImage> last = LastPictures(path_, *dir_, 1);
  ASSERT_FALSE(last.empty());
  const QImage expected = Scaled(watched.lastBoard);
  ASSERT_EQ(last.back().size(), expected.size());
  // An average squared error of about 20 per channel allows for lossy coding but not for a
  // smoothed board.
  EXPECT_GE(Psnr(last.back(), expected), 35.0);
}

// A game that ended at game over stood on its last board while the box said so: the video
// shows that board for the second the replay's clock gives such a stand, not for a frame.
TEST(VideoExportEnds, ItsLastSecondShowsTheBoardTheGameEndedOn) {
  testing::TestApp();
  const Tape tape = ScriptedGame(kGameOver);
  // Only a game ended by lost strength gives the game-over board this test needs.
  ASSERT_EQ(tape.end.summary.strength, 0);
  WatchedGame watched;
  HeadlessReplay replay(tape, Font(), watched);
  QImage before;
  while (replay.Step())
    if (replay.Playback().FramesRun() == tape.end.frame - 1) before = replay.Board().copy();
  ASSERT_TRUE(replay.Playback().Finished());
  const QImage ended = replay.Board().copy();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("game-over.webm"));
  // Scale 1, so the decoded pictures compare directly with the replay's boards.
  ASSERT_EQ(Export(tape, path, 1).toStdString(), "");
  const std::vector<QImage> lastSecond = LastPictures(path, dir, 1);
  // 50 pictures, one per 1/50 s of the last second. Fewer would mean the video is shorter than the
  // stand.
  ASSERT_EQ(lastSecond.size(), 50u);
  // Judged where the last bomb took the last strength: the status lines.
  const QRect status(0, 0, 120, 45);
  for (size_t i = 0; i < lastSecond.size(); ++i)
    EXPECT_GT(Psnr(lastSecond[i].copy(status), ended.copy(status)),
              Psnr(lastSecond[i].copy(status), before.copy(status)) + 3.0)
        << "picture " << i << " of the last second";
}

// The sound track as mono samples at the video's rate.
std::vector<int16_t> Sound(const QString& path) {
  // Decodes only the first sound stream, mixed to mono signed 16-bit little-endian samples at the
  // export's rate, and writes them to stdout.
  const QByteArray raw = RunTool(
      QStringLiteral("ffmpeg"),
      {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
       QStringLiteral("-i"), path, QStringLiteral("-map"), QStringLiteral("0:a:0"),
       QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-ac"), QStringLiteral("1"),
       QStringLiteral("-ar"), QString::number(kVideoAudioRate), QStringLiteral("-")});
  // Two bytes per sample; an odd trailing byte is left out.
  std::vector<int16_t> samples(static_cast<size_t>(raw.size()) / 2);
  std::memcpy(samples.data(), raw.constData(), samples.size() * 2);
  return samples;
}

// Where the sound first grows loud from `fromMs` on, in ms; -1 if never.
int64_t FirstSoundMs(const std::vector<int16_t>& samples, int64_t fromMs) {
  // Out of 32767, well above coding noise and below the cue sounds.
  constexpr int kLoud = 2000;
  // A negative start counts from 0. fromMs becomes a sample index at kVideoAudioRate per second:
  // at R samples a second, 250 ms starts at sample R/4.
  for (size_t i = static_cast<size_t>(std::max<int64_t>(0, fromMs) * kVideoAudioRate / 1000);
       i < samples.size(); ++i)
    if (std::abs(samples[i]) > kLoud) return static_cast<int64_t>(i) * 1000 / kVideoAudioRate;
  return -1;
}

// Exports nothing new; it compares the suite's video with the cue times that Watch stamped.
TEST_F(VideoExportTest, EachCueSoundsFromTheFrameThatPlayedIt) {
  const std::vector<WatchedGame::Cue> cues = Watch(*tape_).cues;
  ASSERT_FALSE(cues.empty());
  const auto hit = std::find_if(cues.begin(), cues.end(),
                                [](const WatchedGame::Cue& c) { return c.name == "hit"; });
  ASSERT_NE(hit, cues.end()) << "the scripted game hits nothing";
  const std::vector<int16_t> sound = Sound(path_);
  // Two frames of 30 ms: a cue may sound up to 60 ms from its stamp.
  constexpr int64_t kTwoFramesMs = 2 * 30;
  // Silence until the first cue, then the first hit where it was played.
  EXPECT_NEAR(FirstSoundMs(sound, 0), cues.front().ms, kTwoFramesMs);
  // Searching from just before the hit separates it from the earlier cues.
  EXPECT_NEAR(FirstSoundMs(sound, hit->ms - kTwoFramesMs), hit->ms, kTwoFramesMs);
  // Each cue is searched from 60 ms before its stamp, so a sound that is still ringing from an
  // earlier cue could also pass.
  for (const WatchedGame::Cue& cue : cues)
    EXPECT_NEAR(FirstSoundMs(sound, cue.ms - kTwoFramesMs), cue.ms, kTwoFramesMs)
        << cue.name << " at " << cue.ms << " ms";
}

TEST(VideoExportStands, AStandLongerThanASecondLastsOneSecond) {
  testing::TestApp();
  const SpriteStore sprites;
  BoardRenderer renderer(sprites, Font(), texts::BoardTextsIn(QStringLiteral("zh_CN")));
  testing::ScriptedRecording how;
  how.frames = 400;
  how.silhouette = &renderer;
  how.paint = [&renderer](const World& w) { renderer.PaintBoard(w); };
  // A recorded pause of 5 s, longer than the one-second stand it should become.
  how.pausedMs = 5000;
  const Tape tape = testing::RecordScriptedGame(how);
  int32_t longest = 0;
  int64_t recordedMs = 0;
  int32_t lastGap = 0;
  {
    WatchedGame clockOnly;
    HeadlessReplay replay(tape, Font(), clockOnly);
    replay.Step();
    while (replay.Step()) {
      lastGap = replay.Playback().NextGapMs();
      longest = std::max(longest, lastGap);
      recordedMs += lastGap;
    }
  }
  // Makes sure the pause really reached the tape as one gap.
  ASSERT_GT(longest, 5000);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("stand.webm"));
  ASSERT_EQ(Export(tape, path).toStdString(), "");
  const double seconds =
      Probe(path)[QStringLiteral("format")][QStringLiteral("duration")].toString().toDouble();
  // The pause lasts a second, and so does the last board, which the game's boxes held.
  EXPECT_NEAR(seconds * 1000.0, static_cast<double>(recordedMs - longest + 1000 - lastGap + 1000),
              30.0);
}

// An export that does not end well leaves no file and says why in one line; a file that
// was there before it stays as it was.
TEST(VideoExportEnds, ACancelledOrFailedExportLeavesNothingBehind) {
  testing::TestApp();
  const Tape scripted = ScriptedGame();
  Tape diverging = scripted;
  // Flipping one bit of a checkpoint's hash makes the replay disagree with its tape.
  diverging.checkpoints.at(3).hash ^= 1;
  struct Case {
    const char* what;
    // Points at scripted or diverging, which outlive the case list.
    const Tape& tape;
    const char* target;     // in the test's folder
    // A count of 40 cancels after that many steps. -1 never equals the counter, so the loop stops
    // only when Step does.
    int stepsBeforeCancel;  // -1: runs to its end
    const char* errorHas;
    // Passed to Begin as the replay's own path. "folder/../game.webm" names that same file by
    // another route.
    const char* replay = "";  // the replay's file, in the test's folder
  };
  const std::vector<Case> cases = {
      {"cancelled", scripted, "game.webm", 40, ""},
      {"diverging replay", diverging, "game.webm", -1, "frame 128 differs"},
      {"missing folder", scripted, "no/such/folder/game.webm", -1, "cannot write"},
      {"target is a folder", scripted, "folder", -1, "folder: it is a folder, not a file"},
      {"target is the replay", scripted, "folder/../game.webm", -1,
       "game.webm: it is the replay itself", "game.webm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    // Every case gets the folder and a game.webm holding "kept". The cancelled and diverging cases
    // target that file, and it must stay as it was.
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    QFile before(dir.filePath(QStringLiteral("game.webm")));
    ASSERT_TRUE(before.open(QIODevice::WriteOnly));
    before.write("kept");
    before.close();
    // The listing before the export, compared afterwards to find any file left behind.
    const QStringList files = Files(dir);

    VideoExport video(c.tape, Font(), kSounds, kScale);
    // An empty QString when the case names no replay file.
    bool ok = video.Begin(dir.filePath(QString::fromUtf8(c.target)),
                          *c.replay ? dir.filePath(QString::fromUtf8(c.replay)) : QString());
    for (int step = 0; ok && step != c.stepsBeforeCancel && video.Step(); ++step) {
    }
    if (c.stepsBeforeCancel >= 0) {
      video.Cancel();
    } else {
      // Failure may come from Begin, from an error left by Step, or from Finish returning false.
      EXPECT_FALSE(ok && video.Error().isEmpty() && video.Finish());
      EXPECT_NE(video.Error().indexOf(QString::fromUtf8(c.errorHas)), -1)
          << video.Error().toStdString();
      EXPECT_FALSE(video.Error().contains(QLatin1Char('\n')));
    }
    // No new or temporary file may remain after a cancel or a failure.
    EXPECT_EQ(Files(dir), files);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    EXPECT_EQ(before.readAll(), QByteArray("kept"));
    before.close();
  }
}

// The board speaks the language its game was played in, whatever the language the program
// speaks around it: the video's last picture is the board as the game drew it, in English
// and in Chinese.
TEST(VideoExportLanguages, TheBoardSpeaksTheLanguageItsGameWasPlayedIn) {
  testing::TestApp();
  QTranslator english;
  // English is loaded once and installed only while the Chinese game is exported.
  ASSERT_TRUE(LoadGameTranslation(english, QStringLiteral("en")));
  QTemporaryDir dir;
  const SpriteStore sprites;
  struct Filmed {
    QImage drawn;
    QImage last;
  };
  std::vector<Filmed> films;
  for (const bool chinese : {true, false}) {
    const QString language = QString::fromLatin1(chinese ? "zh_CN" : "en");
    SCOPED_TRACE(language.toStdString());
    BoardRenderer drawn(sprites, Font(), texts::BoardTextsIn(language));
    testing::ScriptedRecording how;
    how.silhouette = &drawn;
    how.paint = [&drawn](const World& w) { drawn.PaintBoard(w); };
    how.language = language;
    // Recorded with the board's language, so the tape carries it.
    const Tape tape = testing::RecordScriptedGame(how);
    // The program around the board speaks the other language.
    if (chinese) QCoreApplication::installTranslator(&english);
    const QString path = dir.filePath(language + QStringLiteral(".webm"));
    const QString error = Export(tape, path);
    // Removed before the assertion, so a failed export does not leave the translator installed.
    QCoreApplication::removeTranslator(&english);
    ASSERT_EQ(error.toStdString(), "");
    const std::vector<QImage> last = LastPictures(path, dir, 1);
    ASSERT_FALSE(last.empty());
    // The board as the game drew it, scaled the way the video scales it, next to the video's last
    // picture.
    films.push_back({Scaled(drawn.MainBoard()), last.back()});
  }
  // Judged on the status lines, where the languages differ: each video's are its own
  // game's, clearly more like them than like the other language's.
  const QRect status(0, 0, 120 * kScale, 45 * kScale);
  for (size_t i = 0; i < films.size(); ++i) {
    const Filmed& own = films[i];
    const Filmed& other = films[1 - i];
    ASSERT_EQ(own.last.size(), own.drawn.size());
    EXPECT_GE(Psnr(own.last, own.drawn), 35.0) << i;
    // The status lines must come out at least 6 dB closer to the video's own game than to the
    // other language's.
    EXPECT_GT(Psnr(own.last.copy(status), own.drawn.copy(status)),
              Psnr(own.last.copy(status), other.drawn.copy(status)) + 6.0)
        << i;
  }
}

TEST(CueTrackTest, ReadsPcmWavesAndRefusesTheRest) {
  // Builds a minimal RIFF file: a 16-byte fmt chunk with the format tag at 0, channels at 2, rate
  // at 4 and bits at 14 (the other fields stay zero), then a data chunk.
  auto wave = [](int format, int channels, int rate, int bits, QByteArray data) {
    QByteArray fmt(16, '\0');
    qToLittleEndian<uint16_t>(static_cast<uint16_t>(format), fmt.data());
    qToLittleEndian<uint16_t>(static_cast<uint16_t>(channels), fmt.data() + 2);
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(rate), fmt.data() + 4);
    qToLittleEndian<uint16_t>(static_cast<uint16_t>(bits), fmt.data() + 14);
    QByteArray size(4, '\0');
    // The fmt chunk's size field, 16 as little-endian bytes.
    QByteArray body = "WAVEfmt " + QByteArray("\x10\0\0\0", 4) + fmt + "data";
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(data.size()), size.data());
    body += size + data;
    QByteArray riff(4, '\0');
    // The RIFF size covers everything after it.
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(body.size()), riff.data());
    return "RIFF" + riff + body;
  };
  struct Case {
    const char* what;
    QByteArray bytes;
    std::vector<int16_t> samples;
    int rate;
  };
  // The stereo frame 16 and 32 mixes to 24. 8-bit samples are unsigned, so 0x80 becomes 0 and 0xff
  // becomes 127 × 256. Every refused case gives no samples and rate 0. The cut-off file is 30
  // bytes, which ends inside the 36-byte header.
  const std::vector<Case> cases = {
      {"16-bit mono", wave(1, 1, 22050, 16, QByteArray("\x01\x00\xff\xff", 4)), {1, -1}, 22050},
      {"16-bit stereo mixed down",
       wave(1, 2, 48000, 16, QByteArray("\x10\x00\x20\x00", 4)),
       {24},
       48000},
      {"8-bit", wave(1, 1, 8000, 8, QByteArray("\x80\xff", 2)), {0, 127 * 256}, 8000},
      {"compressed", wave(2, 1, 22050, 4, QByteArray(8, '\0')), {}, 0},
      {"24-bit", wave(1, 1, 22050, 24, QByteArray(6, '\0')), {}, 0},
      {"no wave", QByteArray("RIFF\0\0\0\0AVI ", 12), {}, 0},
      {"cut off", wave(1, 1, 22050, 16, QByteArray("\x01\x00", 2)).left(30), {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WaveSamples got = ReadWave(c.bytes);
    EXPECT_EQ(got.samples, c.samples);
    EXPECT_EQ(got.rate, c.rate);
  }
}

}  // namespace
}  // namespace torvane
