// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/world.h"
#include "sound_cues.h"

namespace torvane {

// The millisecond tick counter, read as a signed 32-bit value. It may wrap:
// differences are formed with Elapsed().
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int32_t TickCount() = 0;
};

// Milliseconds from `since` to `now`, correct across a wrap of the counter.
inline int32_t Elapsed(int32_t now, int32_t since) {
  return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(since));
}

enum class Key { Left, Right, Space, E };
// E is the last of Key.
inline constexpr size_t kGameKeys = static_cast<size_t>(Key::E) + 1;

// "Is this key down now, or was it pressed since the previous question about it?"
class KeyPoller {
 public:
  virtual ~KeyPoller() = default;
  virtual bool Pressed(Key key) = 0;
};

// Uniform draws in [0, 1) in single precision; Reseed() takes a fresh seed.
class Random {
 public:
  virtual ~Random() = default;
  virtual void Reseed() = 0;
  virtual float Next() = 0;
};

// Where the generator's seeds come from: the clock in play, a fixed sequence when the
// player names a seed, the tape in a replay.
class SeedSource {
 public:
  virtual ~SeedSource() = default;
  virtual uint32_t NextSeed() = 0;
};

// Plays a named wave cue without waiting; the newest request stops the one sounding. The
// rules name their cues from cues:: (sound_cues.h).
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void PlaySnd(std::string_view name) = 0;
};

// The silhouette layer left by the last render: 0xRRGGBB, or -1 outside the picture.
class Silhouette {
 public:
  virtual ~Silhouette() = default;
  virtual int32_t GetPixel(int x, int y) const = 0;
};
inline constexpr int32_t kWhite = 0xFFFFFF;
inline constexpr int32_t kInvalidColour = -1;

// Modal boxes. Each returns when the player has closed it.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual void Information(const QString& title, const QString& text) = 0;
  virtual bool AskYesNo(const QString& title, const QString& text) = 0;
  // std::nullopt when the player cancels.
  virtual std::optional<QString> AskText(const QString& title, const QString& prompt) = 0;
};

// Lets the window system deliver its events while the frame loop waits.
class EventPump {
 public:
  virtual ~EventPump() = default;
  // Delivers every pending event to its handler; never blocks.
  virtual void ProcessPending() = 0;
  // Blocks until at least one event has been delivered or timeoutMs have passed
  // (timeoutMs < 0: no time limit).
  virtual void WaitForEvents(int timeoutMs) = 0;
};

// Draws one frame from the world; the last of a frame's steps.
class BoardPainter {
 public:
  virtual ~BoardPainter() = default;
  virtual void PaintFrame() = 0;
};

// Told of each released frame and of every hold, so that the pacing can be measured.
class FrameObserver {
 public:
  virtual ~FrameObserver() = default;
  virtual void FrameReleased() = 0;
  // The game stands still (paused, held by a menu or a modal box): the coming interval is
  // no frame's.
  virtual void Held() = 0;
};

// Today's date as a new leaderboard entry records it.
class DateSource {
 public:
  virtual ~DateSource() = default;
  virtual QString Today() = 0;
};

// The leaderboard window as the new-record dialogue sees it.
class LeaderboardView {
 public:
  virtual ~LeaderboardView() = default;
  // Shows the window without waiting for it, over the main window, and activates it.
  virtual void ShowLeaderboard() = 0;
  // Hides the window and hands the keys back to the main window.
  virtual void HideLeaderboard() = 0;
};

// Where the leaderboard is kept between runs.
class ScoreStore {
 public:
  virtual ~ScoreStore() = default;
  // Reports nothing: a table that cannot be written leaves the game as it was.
  virtual void SaveScores(const ScoreTable& scores) = 0;
};

// Ends the process at once; in the game this call does not return.
class ProcessExit {
 public:
  virtual ~ProcessExit() = default;
  virtual void EndProcess() = 0;
};

}  // namespace torvane
