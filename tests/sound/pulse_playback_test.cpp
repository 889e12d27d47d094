// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real sound path: a private PulseAudio daemon with a null sink, its monitor recorded
// with parec while the player plays.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "child_process.h"
#include "pulse_daemon.h"
#include "sound/async_cue_player.h"
#include "sound/sdl_cue_output.h"
#include "sound_test_support.h"

namespace torvane {
namespace {

using namespace sound_test;
using std::chrono::milliseconds;

constexpr int kRate = 44100;  // what the recorder asks for

size_t Frames(double seconds) {
  return static_cast<size_t>(seconds * kRate);
}

// parec on the null sink's monitor, 16-bit mono, into a raw file.
class Recorder {
 public:
  Recorder(const PulseDaemon& daemon, std::string file) : file_(std::move(file)) {
    parec_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{*FindProgram("parec"),
                                 std::string("--device=").append(kSink).append(".monitor"),
                                 "--format=s16le", "--rate=" + std::to_string(kRate),
                                 "--channels=1", "--latency-msec=20", "--raw"},
        daemon.Env(), file_, file_ + ".log");
  }
  // A fresh recording can take a while before data flows.
  bool WaitFlowing() {
    return WaitFor([&] { return Recorded().size() > Frames(0.2); }, milliseconds(30000));
  }
  std::vector<int16_t> Recorded() const { return ReadSamples(file_); }
  // Waits until sound has been heard and `after` seconds more are recorded past its start.
  Loudness Await(double after) {
    Loudness heard;
    WaitFor(
        [&] {
          const auto s = Recorded();
          heard = Measure(s);
          return heard.any && s.size() > heard.first + Frames(after);
        },
        milliseconds(30000));
    return heard;
  }
  void Stop() { parec_.reset(); }

 private:
  std::string file_;
  std::unique_ptr<ChildProcess> parec_;
};

Loudness CueLoudness(const std::string& path) {
  SDL_AudioSpec format{};
  format.freq = kRate;
  format.format = AUDIO_S16SYS;
  format.channels = 1;
  return Measure(AsSamples(LoadWaveCue(path, format)));
}

class PulsePlaybackTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* program : {"pulseaudio", "pactl", "parec"}) {
      if (!FindProgram(program)) {
        skipReason_ = std::string(program) + " is not installed";
        return;
      }
    }
    dir_ = std::make_unique<TempDir>();
    daemon_ = std::make_unique<PulseDaemon>(dir_->path() / "pulse");
    if (!daemon_->Start()) failure_ = "the PulseAudio daemon did not come up:\n" + daemon_->Log();
  }
  static void TearDownTestSuite() {
    daemon_.reset();
    dir_.reset();
  }

  void SetUp() override {
    if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
    ASSERT_TRUE(failure_.empty()) << failure_;
    env_.Set("SDL_AUDIODRIVER", "pulseaudio");
    env_.Set("PULSE_SERVER", daemon_->Server());
    recorder_ = std::make_unique<Recorder>(*daemon_, Scratch("recording.raw"));
    ASSERT_TRUE(recorder_->WaitFlowing()) << "parec recorded nothing";
  }
  void TearDown() override { recorder_.reset(); }

  std::string Scratch(const std::string& name) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return (dir_->path() / (std::string(test->name()) + "-" + name)).string();
  }

  static inline std::string skipReason_;
  static inline std::string failure_;
  static inline std::unique_ptr<TempDir> dir_;
  static inline std::unique_ptr<PulseDaemon> daemon_;
  ScopedEnv env_;
  std::unique_ptr<Recorder> recorder_;
};

TEST_F(PulsePlaybackTest, ACueIsHeardWholeAtItsOwnLevel) {
  const Loudness cue = CueLoudness(AssetsDir() + "/explo.wav");
  AsyncCuePlayer player(QString::fromStdString(AssetsDir()), std::make_unique<SdlCueOutput>());
  player.PlaySnd("explo");

  const Loudness heard = recorder_->Await(cue.span() / double(kRate) + 0.6);
  ASSERT_TRUE(heard.any) << "nothing was heard";
  EXPECT_GT(heard.peak, cue.peak / 2);
  EXPECT_LT(heard.peak, cue.peak * 3 / 2);
  // Gaps from a starved machine could only lengthen it.
  EXPECT_GT(heard.span(), cue.span() * 8 / 10);
  EXPECT_LT(heard.span(), cue.span() + Frames(0.3));
}

TEST_F(PulsePlaybackTest, CuesRequestedTogetherPlayOnlyTheLast) {
  const Loudness explo = CueLoudness(AssetsDir() + "/explo.wav");
  const Loudness hit = CueLoudness(AssetsDir() + "/hit.wav");
  AsyncCuePlayer player(QString::fromStdString(AssetsDir()), std::make_unique<SdlCueOutput>());
  player.PlaySnd("explo");
  player.PlaySnd("hit");

  const Loudness heard = recorder_->Await((explo.span() + hit.span()) / double(kRate) + 0.6);
  ASSERT_TRUE(heard.any) << "nothing was heard";
  // Close to the second cue's length, far from the sum of both.
  EXPECT_GT(heard.span(), hit.span() * 8 / 10);
  EXPECT_LT(heard.span(), hit.span() + Frames(0.3));
}

TEST_F(PulsePlaybackTest, ANewCueCutsOffTheOneStillSounding) {
  TempDir cues;
  WriteWave(cues / "long.wav", Tone(4.0, 440, 0.5, 22050), {});
  WriteWave(cues / "short.wav", Tone(0.4, 1320, 0.5, 22050), {});
  AsyncCuePlayer player(QString::fromStdString(cues.path().string()),
                        std::make_unique<SdlCueOutput>());
  player.PlaySnd("long");
  ASSERT_TRUE(WaitFor([&] { return Measure(recorder_->Recorded()).any; }, milliseconds(30000)))
      << "the first cue was not heard";
  player.PlaySnd("short");

  // Long enough for both cues in full, had the first not been cut.
  const auto s = [&] {
    recorder_->Await(5.5);
    return recorder_->Recorded();
  }();
  const Loudness heard = Measure(s);
  ASSERT_TRUE(heard.any);
  EXPECT_LT(heard.span(), Frames(3.0)) << "the first cue played on";
  // The second cue is heard to its end.
  EXPECT_NEAR(CrossingRate(s, heard.last - Frames(0.3), heard.last - Frames(0.02), kRate), 1320,
              100);
}

// While the server is away a cue is silent and harmless; the very first cue once it is back
// is heard, sent once. The server goes away while the game plays, or is away when the game
// starts and SDL settles on the next driver it tries (here a disk file it cannot write).
TEST_F(PulsePlaybackTest, TheFirstCueAfterTheServerReturnsIsHeard) {
  struct Case {
    const char* label;
    const char* drivers;
    bool awayAtTheStart;
  };
  for (const Case c : {Case{"lost while playing", "pulseaudio", false},
                       Case{"away at the start", "pulseaudio,disk", true}}) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    env_.Set("SDL_AUDIODRIVER", c.drivers);
    env_.Set("SDL_DISKAUDIOFILE", dir / "missing/out.raw");
    SdlCueOutput out;
    if (c.awayAtTheStart) {
      recorder_.reset();
      daemon_->Stop();
      out.Open();
    } else {
      out.Open();
      ASSERT_TRUE(out.Play(AssetsDir() + "/hit.wav"));
      ASSERT_TRUE(recorder_->Await(0.1).any) << "nothing was heard before the server stopped";
      recorder_.reset();
      daemon_->Stop();
      ASSERT_TRUE(WaitFor([&] { return !out.IsOpen(); }, milliseconds(30000)))
          << "the device was never found lost";
    }
    EXPECT_FALSE(out.Play(AssetsDir() + "/hit.wav"));

    ASSERT_TRUE(daemon_->Start()) << "the daemon did not come back:\n" << daemon_->Log();
    recorder_ = std::make_unique<Recorder>(*daemon_, Scratch(std::string(c.label) + ".raw"));
    ASSERT_TRUE(recorder_->WaitFlowing());
    EXPECT_TRUE(out.Play(AssetsDir() + "/hit.wav"));
    EXPECT_TRUE(recorder_->Await(0.1).any)
        << "the first cue after the server returned was not heard";
  }
}

}  // namespace
}  // namespace torvane
