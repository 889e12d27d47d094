// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <array>
#include <map>
#include <mutex>
#include <string>

namespace torvane {

// The counters /metrics shows, in Prometheus's text format.
class Metrics {
 public:
  void Request(int status);
  void Refusal(const std::string& code);
  void Verification(bool ok, double seconds);
  // A tape being played now, and its end.
  void Playing(int change);
  QByteArray Text() const;

 private:
  static constexpr std::array<double, 8> kBuckets = {0.05, 0.1, 0.25, 0.5, 1, 2.5, 5, 10};
  mutable std::mutex mutex_;
  std::map<int, long long> requests_;
  std::map<std::string, long long> refusals_;
  long long verified_ = 0;
  long long failed_ = 0;
  std::array<long long, kBuckets.size()> buckets_{};
  double seconds_ = 0;
  long long playing_ = 0;
};

}  // namespace torvane
