// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace torvane {

// One running copy per user. The lock lives in the per-user runtime directory; a copy
// that crashed leaves a stale lock, which the next start takes over.
class SingleInstance {
 public:
  explicit SingleInstance(const QString& lockPath = DefaultLockPath());
  // True when this copy holds the lock, false when another copy runs.
  bool Acquire();
  static QString DefaultLockPath();

 private:
  QLockFile lock_;
};

}  // namespace torvane
