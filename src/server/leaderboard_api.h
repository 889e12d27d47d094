// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "server/http_message.h"
#include "server/leaderboard_store.h"
#include "server/metrics.h"
#include "server/rate_limiter.h"
#include "server/replay_media.h"
#include "server/server_clock.h"
#include "server/worker_pool.h"

namespace torvane {

struct ApiSettings {
  RateRule playersPerAddress{20, 3'600'000};
  RateRule ticketsPerPlayer{120, 3'600'000};
  RateRule ticketsPerAddress{600, 3'600'000};
  RateRule gamesPerPlayer{120, 3'600'000};
  RateRule gamesPerAddress{600, 3'600'000};
  int64_t ticketLifetimeMs = 86'400'000;
};

// The largest body of a request that carries a tape, and of any other.
inline constexpr size_t kLargestTapeBody = 4 * 1024 * 1024;
inline constexpr size_t kLargestOtherBody = 16 * 1024;

// Everything the server answers: the JSON API under /api/v1/, the games' files, the page,
// /healthz and /metrics. Answers on the calling thread, except for the work of playing a
// tape, which goes to the worker pool and answers from there.
class LeaderboardApi {
 public:
  LeaderboardApi(LeaderboardStore& store, WorkerPool& workers, VideoMaker* videos, Metrics& metrics,
                 const ServerClock& clock, ApiSettings settings);

  void Handle(const HttpRequest& request, Reply reply);
  // The body a request may carry, known from its method and path before the body is read.
  static size_t BodyLimit(std::string_view method, std::string_view target);

 private:
  struct Route;
  void Players(const HttpRequest& request, const Route& route, Reply& reply);
  void Tickets(const HttpRequest& request, Reply& reply);
  void Submit(const HttpRequest& request, Reply& reply);
  void Check(const HttpRequest& request, Reply& reply);
  void Boards(const HttpRequest& request, const Route& route, Reply& reply);
  void Games(const HttpRequest& request, const Route& route, Reply& reply);
  void GameFile(const HttpRequest& request, const Route& route, Reply& reply);
  void Page(const HttpRequest& request, Reply& reply);

  // The player a request's bearer token names; a refusal already answered when none.
  std::optional<PlayerRow> Authenticate(const HttpRequest& request, Reply& reply);
  bool Limited(const std::string& key, const RateRule& rule, Reply& reply);
  // A game's entry and its player's ranks on both boards of the game's week.
  HttpResponse Ranked(int status, const GameRow& game);

  LeaderboardStore& store_;
  WorkerPool& workers_;
  VideoMaker* videos_;
  Metrics& metrics_;
  const ServerClock& clock_;
  ApiSettings settings_;
  RateLimiter limiter_;
};

}  // namespace torvane
