// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt_dialogs.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace torvane {
namespace {

// The buttons of the game's boxes carry words only.
void DropButtonIcons(QWidget& box) {
  for (QAbstractButton* button : box.findChildren<QAbstractButton*>()) button->setIcon(QIcon());
}

}  // namespace

void QtDialogs::Information(const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent_);
  box.setTextFormat(Qt::PlainText);
  DropButtonIcons(box);
  box.exec();
}

bool QtDialogs::AskYesNo(const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent_);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Yes);
  DropButtonIcons(box);
  return box.exec() != QMessageBox::No;
}

std::optional<QString> QtDialogs::AskText(const QString& title, const QString& prompt) {
  QInputDialog dialog(parent_);
  dialog.setWindowTitle(title);
  dialog.setLabelText(prompt);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setTextValue(QString());
  // The dialog makes its buttons on first need; setting a button's text is one.
  dialog.setOkButtonText(dialog.okButtonText());
  for (QLabel* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
  DropButtonIcons(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

}  // namespace torvane
