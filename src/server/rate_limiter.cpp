// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/rate_limiter.h"

#include <algorithm>

namespace torvane {

namespace {
// Beyond this many keys the full buckets, which say nothing, are dropped.
constexpr size_t kMostKeys = 100'000;
}  // namespace

int64_t RateLimiter::Take(const std::string& key, const RateRule& rule, int64_t nowMs) {
  if (rule.count <= 0 || rule.windowMs <= 0) return 0;
  const int64_t full = int64_t{rule.count} * rule.windowMs;
  std::lock_guard lock(mutex_);
  if (buckets_.size() > kMostKeys) {
    std::erase_if(buckets_,
                  [&](const auto& entry) { return nowMs - entry.second.atMs >= rule.windowMs; });
  }
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{full, nowMs});
  Bucket& b = it->second;
  if (!fresh && nowMs > b.atMs) {
    // A clock set back refills nothing.
    b.credit = std::min(full, b.credit + (nowMs - b.atMs) * rule.count);
    b.atMs = nowMs;
  }
  if (b.credit >= rule.windowMs) {
    b.credit -= rule.windowMs;
    return 0;
  }
  const int64_t waitMs = (rule.windowMs - b.credit + rule.count - 1) / rule.count;
  return std::max<int64_t>(1, (waitMs + 999) / 1000);
}

}  // namespace torvane
