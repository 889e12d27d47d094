// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/consent_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "game/texts.h"

namespace torvane {

// Builds the form, then runs Check once so the page line and the Join button already match the
// empty fields before anything is typed.
ConsentDialog::ConsentDialog(QWidget* parent, std::function<QString(const QString&)> plainServer,
                             int longestName)
    : QDialog(parent), plainServer_(std::move(plainServer)) {
  setObjectName(QStringLiteral("dlgConsent"));
  setWindowTitle(texts::Tr(texts::kConsentTitle));
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QFormLayout;
  server_ = new QLineEdit(this);
  server_->setObjectName(QStringLiteral("txtServer"));
  server_->setPlaceholderText(QStringLiteral("https://"));
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("txtOnlineName"));
  // Typing stops at longestName characters; Name() then simplifies the text, so the name returned
  // may be shorter.
  name_->setMaxLength(longestName);
  fields->addRow(texts::Tr(texts::kConsentServer), server_);
  fields->addRow(texts::Tr(texts::kConsentName), name_);
  layout->addLayout(fields);
  auto* what = new QLabel(texts::Tr(texts::kConsentWhat), this);
  what->setObjectName(QStringLiteral("lblConsentWhat"));
  what->setWordWrap(true);
  layout->addWidget(what);
  page_ = new QLabel(this);
  page_->setObjectName(QStringLiteral("lblServerPage"));
  // Rich text with external links, so the server's page opens in the browser; Check escapes the
  // address before putting it into this markup.
  page_->setTextFormat(Qt::RichText);
  page_->setOpenExternalLinks(true);
  page_->setTextInteractionFlags(Qt::TextBrowserInteraction);
  layout->addWidget(page_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  join_ = buttons->addButton(texts::Tr(texts::kConsentJoin), QDialogButtonBox::AcceptRole);
  join_->setObjectName(QStringLiteral("btnJoin"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Every edit of either field reruns Check, keeping the link and the button in step with what is
  // typed.
  connect(server_, &QLineEdit::textChanged, this, &ConsentDialog::Check);
  connect(name_, &QLineEdit::textChanged, this, &ConsentDialog::Check);
  setMinimumWidth(420);
  Check();
}

QString ConsentDialog::Server() const {
  // The address as plainServer turns it, so an address it turns into empty text keeps Join
  // disabled.
  return plainServer_(server_->text());
}

QString ConsentDialog::Name() const {
  // simplified() trims both ends and collapses inner runs of whitespace, so a name of spaces only
  // counts as empty.
  return name_->text().simplified();
}

void ConsentDialog::Check() {
  const QString server = Server();
  const QString shown = server.isEmpty() ? QStringLiteral("—")
                                         : QStringLiteral("<a href=\"%1/\">%2/</a>")
                                               .arg(server.toHtmlEscaped(), server.toHtmlEscaped());
  page_->setText(texts::Tr(texts::kConsentPage).arg(shown));
  // Join needs both a non-empty plain address and a name that is not blank after simplifying.
  join_->setEnabled(!server.isEmpty() && !Name().isEmpty());
}

}  // namespace torvane
