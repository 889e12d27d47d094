// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace torvane {

// So many actions per window of time, taken as they come up to that many at once.
struct RateRule {
  int count = 0;
  int64_t windowMs = 0;
};

// Buckets of actions per key (an address or a player, with the action's name): each holds
// up to a rule's count and refills at count per window.
class RateLimiter {
 public:
  // Takes one action from `key`'s bucket: 0 when allowed, else the seconds until it would be.
  int64_t Take(const std::string& key, const RateRule& rule, int64_t nowMs);

 private:
  // Counted exactly, in units where an action costs the rule's window and each ms brings
  // back its count.
  struct Bucket {
    int64_t credit = 0;
    int64_t atMs = 0;
  };
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace torvane
