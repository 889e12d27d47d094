// The real sound path: a private PulseAudio daemon with a null sink, its monitor recorded
// with parec while the player plays.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "child_process.h"
#include "sound/async_cue_player.h"
#include "sound/sdl_cue_output.h"
#include "sound_test_support.h"

namespace torvane {
namespace {

using namespace sound_test;
using std::chrono::milliseconds;

constexpr int kRate = 44100;  // what the recorder asks for
// Joined to options with append(): GCC 12 reports a false array-bounds error for
// `std::string("...") + kSink` at -O2.
constexpr const char* kSink = "torvane_null";

size_t Frames(double seconds) {
  return static_cast<size_t>(seconds * kRate);
}

// A daemon of our own: private HOME, XDG_RUNTIME_DIR and socket.
class PulseDaemon {
 public:
  explicit PulseDaemon(const std::filesystem::path& root) : root_(root) {
    std::filesystem::create_directories(root_ / "home");
    std::filesystem::create_directories(root_ / "run");
    chmod((root_ / "run").c_str(), 0700);
  }
  ~PulseDaemon() { Stop(); }

  std::string Server() const { return "unix:" + (root_ / "native").string(); }
  std::vector<std::string> Env() const {
    return {"HOME=" + (root_ / "home").string(), "XDG_RUNTIME_DIR=" + (root_ / "run").string(),
            "PULSE_SERVER=" + Server()};
  }

  // True once the daemon answers.
  bool Start() {
    daemon_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{*FindProgram("pulseaudio"), "-n", "--daemonize=no",
                                 "--exit-idle-time=-1", "--use-pid-file=no", "--log-target=stderr",
                                 std::string("--load=module-null-sink sink_name=").append(kSink),
                                 "--load=module-native-protocol-unix auth-anonymous=1 socket=" +
                                     (root_ / "native").string()},
        Env(), (root_ / "daemon.out").string(), (root_ / "daemon.log").string());
    const std::string pactl = *FindProgram("pactl");
    WaitFor(
        [&] {
          return !daemon_->Running() || RunQuietly({pactl, "info"}, Env(), 10000);
        },
        milliseconds(60000));
    return daemon_->Running() && RunQuietly({pactl, "info"}, Env(), 10000);
  }
  std::string Log() const {
    std::ifstream f(root_ / "daemon.log");
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  void Stop() { daemon_.reset(); }

 private:
  std::filesystem::path root_;
  std::unique_ptr<ChildProcess> daemon_;
};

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

TEST_F(PulsePlaybackTest, SoundReturnsAfterTheServerRestarts) {
  AsyncCuePlayer player(QString::fromStdString(AssetsDir()), std::make_unique<SdlCueOutput>());
  player.PlaySnd("hit");
  ASSERT_TRUE(recorder_->Await(0.1).any) << "nothing was heard before the restart";

  recorder_.reset();
  daemon_->Stop();
  ASSERT_TRUE(daemon_->Start()) << "the daemon did not come back";
  Recorder again(*daemon_, Scratch("after-restart.raw"));
  ASSERT_TRUE(again.WaitFlowing());
  // The game requests cues as they come; the first after the loss may find the old stream.
  EXPECT_TRUE(WaitFor(
      [&] {
        player.PlaySnd("hit");
        std::this_thread::sleep_for(milliseconds(400));
        return Measure(again.Recorded()).any;
      },
      milliseconds(30000)));
}

}  // namespace
}  // namespace torvane
