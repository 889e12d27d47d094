// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QWidget>

namespace torvane {

// A held key repeats as a release and a press. Qt marks the pair as a repeat, but under
// X11 now and then it cannot (the press has not arrived yet when the release is read), and
// the press then looks like a new one; only its time stamp, the release's own, gives it
// away. Such a press must not run a menu command a second time.
class HeldKeyFilter : public QObject {
 public:
  explicit HeldKeyFilter(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  int releasedKey_ = 0;
  quint64 releasedAt_ = 0;
};

}  // namespace torvane
