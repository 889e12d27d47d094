// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/leave_online_box.h"

#include <QMessageBox>

#include "game/texts.h"

namespace torvane {

void AskToLeaveOnline(QWidget* parent, std::function<void()> leave) {
  // Opened with open() rather than exec(), so the call returns at once, and WA_DeleteOnClose frees
  // the box after it closes.
  auto* box = new QMessageBox(QMessageBox::Question, texts::Tr(texts::kLeaveOnline),
                              texts::Tr(texts::kLeaveOnlineQuestion),
                              QMessageBox::Yes | QMessageBox::No, parent);
  box->setObjectName(QStringLiteral("boxLeaveOnline"));
  // No is the default, so pressing Enter alone never leaves.
  box->setDefaultButton(QMessageBox::No);
  box->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(box, &QMessageBox::finished, box, [box, leave = std::move(leave)](int) {
    // Only a click on Yes runs leave; No, Escape or closing the box some other way skip it.
    if (box->clickedButton() == box->button(QMessageBox::Yes)) leave();
  });
  box->open();
}

}  // namespace torvane
