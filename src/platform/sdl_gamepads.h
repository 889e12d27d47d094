// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <cstdint>

#include "platform/qt_key_poller.h"

struct _SDL_GameController;

namespace torvane {

// Gamepads through SDL's game-controller support, read on the game's thread: the d-pad
// and the left stick steer like the arrow keys, the south button (A, Cross) fires like
// the space bar, and Start asks for the pause. Controllers may be plugged in and out while
// the game runs; one pulled out while held lets its controls go.
class SdlGamepads : public QObject {
  Q_OBJECT
 public:
  explicit SdlGamepads(QtKeyPoller& keys, QObject* parent = nullptr);
  ~SdlGamepads() override;

  // Takes in what the controllers did since the last call; a timer calls it on its own,
  // often while a controller is in use and the game's window active, seldom otherwise.
  void Poll();
  // Controllers open now.
  int Count() const;

 signals:
  // Start was pressed while the game took presses (its window active, no menu open).
  void startPressed();

 private:
  struct Pad {
    _SDL_GameController* controller = nullptr;
    int32_t id = -1;  // SDL's instance id
    bool dpadLeft = false;
    bool dpadRight = false;
    bool south = false;
    int16_t stickX = 0;
  };
  static constexpr size_t kMaxPads = 8;

  void Open(int deviceIndex);
  void Close(Pad& pad);
  Pad* Find(int32_t id);
  // Hands the controls every pad holds to the key poller as the game's keys.
  void ReportHeldControls();
  // Polls often while a pad is in use and the window active, seldom otherwise.
  void SetPollInterval();

  QtKeyPoller& keys_;
  QTimer timer_;
  bool up_ = false;
  std::array<Pad, kMaxPads> pads_{};
};

}  // namespace torvane
