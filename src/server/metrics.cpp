// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/metrics.h"

namespace torvane {

// The std::map keeps statuses sorted, so Text prints them in ascending order, and a status is only
// listed once it has been seen.
void Metrics::Request(int status) {
  std::lock_guard lock(mutex_);
  ++requests_[status];
}

// Refusal codes come from each response's refusal text; a code appears in the output only after
// its first refusal.
void Metrics::Refusal(const std::string& code) {
  std::lock_guard lock(mutex_);
  ++refusals_[code];
}

// The buckets are cumulative, as a Prometheus histogram needs: a 0.3 s play counts in the 0.5, 1,
// 2.5, 5 and 10 buckets. A play over 10 s lands in no bucket and shows only in +Inf.
void Metrics::Verification(bool ok, double seconds) {
  std::lock_guard lock(mutex_);
  ++(ok ? verified_ : failed_);
  seconds_ += seconds;
  for (size_t i = 0; i < kBuckets.size(); ++i)
    if (seconds <= kBuckets[i]) ++buckets_[i];
}

// Callers pass +1 when a tape starts playing and -1 when it ends, so the gauge is the number in
// flight.
void Metrics::Playing(int change) {
  std::lock_guard lock(mutex_);
  playing_ += change;
}

// The lock is held for the whole build, so every line comes from one consistent snapshot.
QByteArray Metrics::Text() const {
  std::lock_guard lock(mutex_);
  QByteArray out;
  out +=
      "# HELP torvane_http_requests_total Requests answered, by status.\n"
      "# TYPE torvane_http_requests_total counter\n";
  for (const auto& [status, count] : requests_)
    out += "torvane_http_requests_total{code=\"" + QByteArray::number(status) + "\"} " +
           QByteArray::number(count) + "\n";
  out +=
      "# HELP torvane_verifications_total Tapes played through, by outcome.\n"
      "# TYPE torvane_verifications_total counter\n"
      "torvane_verifications_total{result=\"verified\"} " +
      QByteArray::number(verified_) +
      "\n"
      "torvane_verifications_total{result=\"refused\"} " +
      QByteArray::number(failed_) + "\n";
  out +=
      "# HELP torvane_verifications_in_progress Tapes being played now.\n"
      "# TYPE torvane_verifications_in_progress gauge\n"
      "torvane_verifications_in_progress " +
      QByteArray::number(playing_) + "\n";
  out +=
      "# HELP torvane_refusals_total Requests refused, by reason.\n"
      "# TYPE torvane_refusals_total counter\n";
  for (const auto& [code, count] : refusals_)
    out += "torvane_refusals_total{reason=\"" + QByteArray::fromStdString(code) + "\"} " +
           QByteArray::number(count) + "\n";
  out +=
      "# HELP torvane_verification_seconds Time to play a tape through.\n"
      "# TYPE torvane_verification_seconds histogram\n";
  for (size_t i = 0; i < kBuckets.size(); ++i)
    out += "torvane_verification_seconds_bucket{le=\"" + QByteArray::number(kBuckets[i]) + "\"} " +
           QByteArray::number(buckets_[i]) + "\n";
  // Each Verification call bumps exactly one of verified_ and failed_, so their sum is both the
  // +Inf bucket and _count.
  const long long count = verified_ + failed_;
  out += "torvane_verification_seconds_bucket{le=\"+Inf\"} " + QByteArray::number(count) + "\n" +
         "torvane_verification_seconds_sum " + QByteArray::number(seconds_, 'f', 6) + "\n" +
         "torvane_verification_seconds_count " + QByteArray::number(count) + "\n";
  return out;
}

}  // namespace torvane
