// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sound/async_cue_player.h"
#include "sound_test_support.h"

namespace torvane {
namespace {

using sound_test::WaitFor;

// What the worker did to its output, seen from the test; the output can be held inside
// Open or Play until the test lets it go.
struct Probe {
  // The mutex guards every field below, and both the test and ProbeOutput touch them only while
  // holding it; changed wakes an output that is parked in Open or Play.
  std::mutex mutex;
  std::condition_variable changed;
  // While a hold is set, Open or Play blocks on the worker thread; inOpen and inPlay tell the test
  // that the worker has got there.
  bool holdOpen = false;
  bool holdPlay = false;
  bool inOpen = false;
  bool inPlay = false;
  int opens = 0;
  int closes = 0;
  std::vector<std::string> played;

  // Clears both holds under the lock and notifies after releasing it, so each waiting output wakes
  // and sees them cleared.
  void Release() {
    {
      std::lock_guard lock(mutex);
      holdOpen = holdPlay = false;
    }
    changed.notify_all();
  }
  // Runs f under the mutex, so reads of counters or of the played list do not race the worker.
  template <typename F>
  auto Check(F f) {
    std::lock_guard lock(mutex);
    return f();
  }
};

// Open counts and then waits on holdOpen, Play records the path before waiting on holdPlay, and
// Close only counts.
class ProbeOutput : public CueOutput {
 public:
  explicit ProbeOutput(std::shared_ptr<Probe> probe) : p_(std::move(probe)) {}
  void Open() override {
    std::unique_lock lock(p_->mutex);
    ++p_->opens;
    p_->inOpen = true;
    // The wait releases the mutex while parked, so the test can still read inOpen and call
    // Release.
    p_->changed.wait(lock, [this] { return !p_->holdOpen; });
    p_->inOpen = false;
  }
  bool Play(const std::string& path) override {
    std::unique_lock lock(p_->mutex);
    p_->played.push_back(path);
    p_->inPlay = true;
    p_->changed.wait(lock, [this] { return !p_->holdPlay; });
    p_->inPlay = false;
    return true;
  }
  void Close() override {
    std::lock_guard lock(p_->mutex);
    ++p_->closes;
  }

 private:
  std::shared_ptr<Probe> p_;
};

class AsyncCuePlayerTest : public ::testing::Test {
 protected:
  std::shared_ptr<Probe> probe = std::make_shared<Probe>();
  // The probe is shared, so it outlives the output that the player owns and destroys.
  std::unique_ptr<AsyncCuePlayer> Make(const QString& dir = QStringLiteral("/opt/torvane")) {
    return std::make_unique<AsyncCuePlayer>(dir, std::make_unique<ProbeOutput>(probe));
  }
  size_t PlayedCount() {
    return probe->Check([&] { return probe->played.size(); });
  }
};

struct PathCase {
  const char* dir;
  const char* name;
  const char* path;
};
// Lets gtest print a case as its two inputs instead of raw bytes.
void PrintTo(const PathCase& c, std::ostream* os) {
  *os << '"' << c.dir << "\" + \"" << c.name << '"';
}

class CuePathTest : public ::testing::TestWithParam<PathCase> {};

// CuePath joins the directory, a slash, the name and ".wav" without normalising anything: a
// trailing slash is doubled, an empty directory gives a rooted path, and non-ASCII text passes
// through unchanged.
TEST_P(CuePathTest, JoinsDirectoryNameAndExtensionUnchanged) {
  EXPECT_EQ(CuePath(GetParam().dir, GetParam().name), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CuePathTest,
    ::testing::Values(PathCase{"/opt/torvane", "hit", "/opt/torvane/hit.wav"},
                      PathCase{"/opt/torvane", "zindel2", "/opt/torvane/zindel2.wav"},
                      // The root already ends in the separator: it is doubled, as it comes.
                      PathCase{"/", "explo", "//explo.wav"},
                      PathCase{"/opt/torvane/", "hit", "/opt/torvane//hit.wav"},
                      PathCase{"", "hit", "/hit.wav"},
                      PathCase{"/home/玩家/游戏", "zindel", "/home/玩家/游戏/zindel.wav"}));

// The mailbox holds at most one pending name, and a Post before Take replaces it; a name longer
// than the ones before must also arrive whole.
TEST(CueMailboxTest, NewerRequestReplacesOneNotYetTaken) {
  CueMailbox box;
  box.Post("hit");
  box.Post("explo");
  std::string name;
  ASSERT_TRUE(box.Take(name));
  EXPECT_EQ(name, "explo");
  box.Post("a-name-longer-than-the-reserved-space-of-the-mailbox-so-that-it-must-grow");
  ASSERT_TRUE(box.Take(name));
  EXPECT_EQ(name, "a-name-longer-than-the-reserved-space-of-the-mailbox-so-that-it-must-grow");
}

// After Close, Take returns false even though a name is still waiting.
TEST(CueMailboxTest, ClosingWinsOverAWaitingRequest) {
  CueMailbox box;
  box.Post("hit");
  box.Close();
  std::string name;
  EXPECT_FALSE(box.Take(name));
}

// Waiting for each play before the next request keeps the requests from collapsing, so all three
// paths appear in order; the player is reset before played is read, so the worker has finished.
TEST_F(AsyncCuePlayerTest, EachRequestPlaysItsOwnFreshPath) {
  auto player = Make("/opt/torvane");
  for (const char* cue : {"hit", "explo", "hit"}) {
    const size_t before = PlayedCount();
    player->PlaySnd(cue);
    ASSERT_TRUE(WaitFor([&] { return PlayedCount() == before + 1; }));
  }
  player.reset();
  EXPECT_EQ(probe->played,
            (std::vector<std::string>{"/opt/torvane/hit.wav", "/opt/torvane/explo.wav",
                                      "/opt/torvane/hit.wav"}));
}

// With the worker parked in the first Play, the three later requests overwrite one another, so
// only the last plays after Release, making two plays in all.
TEST_F(AsyncCuePlayerTest, RequestsMadeWhileACueStartsCollapseToTheLatest) {
  probe->holdPlay = true;
  auto player = Make("/d");
  player->PlaySnd("hit");
  ASSERT_TRUE(WaitFor([&] { return probe->Check([&] { return probe->inPlay; }); }));
  // Several cues in one frame while the worker is still busy with the first one.
  player->PlaySnd("zindel");
  player->PlaySnd("explo");
  player->PlaySnd("zindel2");
  probe->Release();
  ASSERT_TRUE(WaitFor([&] { return PlayedCount() == 2; }));
  player.reset();
  EXPECT_EQ(probe->played, (std::vector<std::string>{"/d/hit.wav", "/d/zindel2.wav"}));
}

// With the worker parked in Open, each of the 101 requests must return at once; they collapse to
// the last one, zindel, which is the only cue played.
TEST_F(AsyncCuePlayerTest, PlaySndReturnsWhileTheOutputIsStillOpening) {
  probe->holdOpen = true;
  auto player = Make("/d");
  ASSERT_TRUE(WaitFor([&] { return probe->Check([&] { return probe->inOpen; }); }));
  // Were PlaySnd to wait for the worker, this would never return.
  for (int i = 0; i < 100; ++i) player->PlaySnd(i % 2 ? "hit" : "explo");
  player->PlaySnd("zindel");
  probe->Release();
  ASSERT_TRUE(WaitFor([&] { return PlayedCount() == 1; }));
  player.reset();
  EXPECT_EQ(probe->played, std::vector<std::string>{"/d/zindel.wav"});
}

// Destroying the player while the worker is parked in Open must return without closing the output.
// After Release the worker closes the output itself and plays nothing, since a closed mailbox wins
// over the pending explo.
TEST_F(AsyncCuePlayerTest, ShutdownDoesNotWaitForAnOutputThatHangs) {
  probe->holdOpen = true;
  auto player = Make();
  ASSERT_TRUE(WaitFor([&] { return probe->Check([&] { return probe->inOpen; }); }));
  player->PlaySnd("explo");
  player.reset();  // returns although the worker is still stuck in Open
  EXPECT_EQ(probe->Check([&] { return probe->closes; }), 0);
  // Once let go, the worker closes the output itself and plays nothing more.
  probe->Release();
  EXPECT_TRUE(WaitFor([&] { return probe->Check([&] { return probe->closes == 1; }); }));
  EXPECT_TRUE(probe->played.empty());
}

// One play followed by destruction gives exactly one Open and one Close.
TEST_F(AsyncCuePlayerTest, OpensOnceAndClosesOnceOverALifetime) {
  auto player = Make();
  player->PlaySnd("hit");
  ASSERT_TRUE(WaitFor([&] { return PlayedCount() == 1; }));
  player.reset();
  EXPECT_TRUE(WaitFor([&] { return probe->Check([&] { return probe->closes == 1; }); }));
  EXPECT_EQ(probe->opens, 1);
}

}  // namespace
}  // namespace torvane
