// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/rate_limiter.h"

#include <algorithm>
#include <cmath>

namespace torvane {

namespace {
// Beyond this many keys the full buckets, which say nothing, are dropped.
constexpr size_t kMostKeys = 100'000;
}  // namespace

int64_t RateLimiter::Take(const std::string& key, const RateRule& rule, int64_t nowMs) {
  if (rule.count <= 0 || rule.windowMs <= 0) return 0;
  const double perMs = static_cast<double>(rule.count) / static_cast<double>(rule.windowMs);
  std::lock_guard lock(mutex_);
  if (buckets_.size() > kMostKeys) {
    std::erase_if(buckets_,
                  [&](const auto& entry) { return (nowMs - entry.second.atMs) >= rule.windowMs; });
  }
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{static_cast<double>(rule.count), nowMs});
  Bucket& b = it->second;
  if (!fresh) {
    // A clock set back refills nothing.
    const int64_t elapsed = std::max<int64_t>(0, nowMs - b.atMs);
    b.tokens = std::min<double>(rule.count, b.tokens + static_cast<double>(elapsed) * perMs);
    b.atMs = std::max(b.atMs, nowMs);
  }
  if (b.tokens >= 1.0) {
    b.tokens -= 1.0;
    return 0;
  }
  return std::max<int64_t>(1, static_cast<int64_t>(std::ceil((1.0 - b.tokens) / perMs / 1000.0)));
}

}  // namespace torvane
