// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/replay_controls.h"

#include <limits>

#include "replay/replay_player.h"
#include "ui/replay_bar.h"

namespace torvane {

void ConnectReplayBar(ReplayBar& bar, ReplayPlayer& player) {
  ReplayPlayer* p = &player;
  // Every connection uses the player as its context, so the bar's requests stop reaching it once
  // the player is destroyed.
  QObject::connect(&bar, &ReplayBar::pauseToggled, p, &ReplayPlayer::TogglePause);
  QObject::connect(&bar, &ReplayBar::seekByRequested, p, &ReplayPlayer::SeekBy);
  QObject::connect(&bar, &ReplayBar::seekToStartRequested, p, [p] { p->SeekTo(1); });
  // The end is asked for as the largest int32, so no frame count is needed here.
  QObject::connect(&bar, &ReplayBar::seekToEndRequested, p,
                   [p] { p->SeekTo(std::numeric_limits<int32_t>::max()); });
  QObject::connect(&bar, &ReplayBar::stepRequested, p, &ReplayPlayer::StepFrames);
  QObject::connect(&bar, &ReplayBar::slowerRequested, p, &ReplayPlayer::Slower);
  QObject::connect(&bar, &ReplayBar::fasterRequested, p, &ReplayPlayer::Faster);
  QObject::connect(&bar, &ReplayBar::seekToFractionRequested, p, &ReplayPlayer::SeekToFraction);
  const auto show = [p, b = &bar] { b->Show(p->Position()); };
  // The bar is the context here, so this connection goes when the bar is destroyed.
  QObject::connect(p, &ReplayPlayer::changed, &bar, show);
  // Called once now, so the bar shows the player's position before the first changed signal.
  show();
}

}  // namespace torvane
