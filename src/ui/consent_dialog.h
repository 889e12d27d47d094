// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace torvane {

// The one box a player answers before joining an online leaderboard: the server's address,
// the name to show there, what is sent in plain words and a link to the server's page.
// Joining is the button's; nothing is sent before it is pressed.
class ConsentDialog : public QDialog {
  Q_OBJECT
 public:
  // `plainServer` makes a typed address plain, empty for no address; `longestName` is the
  // most characters a name may have.
  ConsentDialog(QWidget* parent, std::function<QString(const QString&)> plainServer,
                int longestName);

  QString Server() const;
  QString Name() const;

 private:
  void Check();

  std::function<QString(const QString&)> plainServer_;
  QLineEdit* server_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLabel* page_ = nullptr;
  QPushButton* join_ = nullptr;
};

}  // namespace torvane
