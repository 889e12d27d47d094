// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/exit_path.h"
#include "game/game.h"
#include "game/high_score.h"

namespace torvane::testing {

// A clock the test sets by hand.
class FakeClock : public Clock {
 public:
  int32_t now = 0;
  int32_t TickCount() override { return now; }
};

// Keys held per frame: set `down`; a tap is latched with Tap() and reported once.
class FakeKeys : public KeyPoller {
 public:
  std::map<Key, bool> down;
  std::map<Key, bool> tapped;
  std::map<Key, int> queries;
  void Tap(Key k) { tapped[k] = true; }
  void Hold(Key k, bool held = true) { down[k] = held; }
  bool Pressed(Key k) override {
    ++queries[k];
    bool result = down[k] || tapped[k];
    tapped[k] = false;
    return result;
  }
};

// Scripted draws; running out of the script is a test fault, not a silent default.
class ScriptedRandom : public Random {
 public:
  std::deque<float> draws;
  float fallback = -1.0f;  // >= 0: value drawn once the script is empty
  int reseeds = 0;
  int drawn = 0;
  std::vector<std::string> log;  // "reseed" / "draw" in order
  void Reseed() override {
    ++reseeds;
    log.push_back("reseed");
  }
  float Next() override {
    ++drawn;
    log.push_back("draw");
    if (draws.empty()) {
      if (fallback >= 0.0f) return fallback;
      throw std::logic_error("ScriptedRandom: no draw scripted");
    }
    float r = draws.front();
    draws.pop_front();
    return r;
  }
};

// The window system as the frame loop sees it. Each wait moves the fake clock on, by
// `advancePerWait` ms or, with `advanceByTimeout`, by the wait's own time limit; `onDeliver`
// runs where events would be delivered and `onEndlessWait` when the loop waits without a
// time limit.
class FakePump : public EventPump {
 public:
  explicit FakePump(FakeClock& clock) : clock_(clock) {}
  int advancePerWait = 0;
  bool advanceByTimeout = false;
  int waits = 0;
  int infiniteWaits = 0;
  std::function<void()> onDeliver;
  std::function<void()> onEndlessWait;
  void ProcessPending() override {
    if (onDeliver) onDeliver();
  }
  void WaitForEvents(int timeoutMs) override {
    ++waits;
    if (timeoutMs < 0) {
      ++infiniteWaits;
      if (onEndlessWait) onEndlessWait();
    }
    const int step = advanceByTimeout ? std::max(timeoutMs, 0) : advancePerWait;
    clock_.now =
        static_cast<int32_t>(static_cast<uint32_t>(clock_.now) + static_cast<uint32_t>(step));
    if (onDeliver) onDeliver();
  }

 private:
  FakeClock& clock_;
};

// Counts the frames drawn; `onFrame` runs after each.
class FakePainter : public BoardPainter {
 public:
  int frames = 0;
  std::function<void()> onFrame;
  void PaintFrame() override {
    ++frames;
    if (onFrame) onFrame();
  }
};

// Records every cue requested, in order.
class RecordingSound : public SoundPlayer {
 public:
  std::vector<std::string> cues;
  std::function<void()> onPlay;  // if set, runs as a cue is requested: to look at the world then
  void PlaySnd(std::string_view name) override {
    if (onPlay) onPlay();
    cues.emplace_back(name);
  }
};

// A silhouette picture of the board's size the test paints by hand; white by default.
class FakeSilhouette : public Silhouette {
 public:
  FakeSilhouette() { pixels_.fill(kWhite); }
  void Set(int x, int y, int32_t colour) { pixels_[Index(x, y)] = colour; }
  void FillRect(int x, int y, int w, int h, int32_t colour = 0) {
    for (int yy = y; yy < y + h; ++yy)
      for (int xx = x; xx < x + w; ++xx)
        if (Inside(xx, yy)) Set(xx, yy, colour);
  }
  void Clear() { pixels_.fill(kWhite); }
  int32_t GetPixel(int x, int y) const override {
    return Inside(x, y) ? pixels_[Index(x, y)] : kInvalidColour;
  }

 private:
  static bool Inside(int x, int y) {
    return x >= 0 && y >= 0 && x < kBoardWidth && y < kBoardHeight;
  }
  static size_t Index(int x, int y) { return static_cast<size_t>(y * kBoardWidth + x); }
  std::array<int32_t, kBoardWidth * kBoardHeight> pixels_{};
};

// Records every box; answers from scripts.
class RecordingDialogs : public Dialogs {
 public:
  struct Box {
    std::string kind, title, text;
  };
  std::vector<Box> boxes;
  std::deque<bool> yesNoAnswers;
  std::deque<std::optional<QString>> textAnswers;
  std::function<void()> onInformation;  // if set, runs as the box opens
  void Information(const QString& title, const QString& text) override {
    if (onInformation) onInformation();
    boxes.push_back({"info", title.toStdString(), text.toStdString()});
  }
  bool AskYesNo(const QString& title, const QString& text) override {
    boxes.push_back({"yesno", title.toStdString(), text.toStdString()});
    if (yesNoAnswers.empty()) throw std::logic_error("RecordingDialogs: no yes/no answer scripted");
    bool a = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return a;
  }
  std::optional<QString> AskText(const QString& title, const QString& prompt) override {
    boxes.push_back({"text", title.toStdString(), prompt.toStdString()});
    if (textAnswers.empty()) throw std::logic_error("RecordingDialogs: no text answer scripted");
    auto a = textAnswers.front();
    textAnswers.pop_front();
    return a;
  }
};

// Everything the leaving program does to the outside, in order: "show", "hide", "save",
// "end".
struct RecordingOutside : LeaderboardView, DateSource, ScoreStore, ProcessExit {
  std::vector<std::string> events;
  std::vector<ScoreTable> saved;
  QString today = QStringLiteral("2024/3/5");
  void ShowLeaderboard() override { events.push_back("show"); }
  void HideLeaderboard() override { events.push_back("hide"); }
  QString Today() override { return today; }
  void SaveScores(const ScoreTable& scores) override {
    events.push_back("save");
    saved.push_back(scores);
  }
  void EndProcess() override { events.push_back("end"); }
};

// Every seam faked, and a Game wired to them.
struct GameFixture {
  FakeClock clock;
  FakeKeys keys;
  ScriptedRandom random;
  RecordingSound sound;
  FakeSilhouette silhouette;
  RecordingDialogs dialogs;
  Game game{Seams{clock, keys, random, sound, silhouette, dialogs}};
  World& w = game.w;
};

}  // namespace torvane::testing
