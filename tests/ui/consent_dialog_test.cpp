// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/consent_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "game/texts.h"
#include "support/qt_app.h"

namespace torvane {
namespace {

// Stands in for the address rule: anything starting "https://" is an address, as typed.
QString Plain(const QString& typed) {
  return typed.startsWith(QStringLiteral("https://")) ? typed : QString();
}

TEST(ConsentDialogTest, JoinsOnlyWithAnAddressAndANameAndLinksTheServersPage) {
  testing::TestApp();
  ConsentDialog box(nullptr, Plain, 32);
  auto* server = box.findChild<QLineEdit*>(QStringLiteral("txtServer"));
  auto* name = box.findChild<QLineEdit*>(QStringLiteral("txtOnlineName"));
  auto* join = box.findChild<QPushButton*>(QStringLiteral("btnJoin"));
  auto* page = box.findChild<QLabel*>(QStringLiteral("lblServerPage"));
  ASSERT_TRUE(server && name && join && page);
  EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("lblConsentWhat"))->text(),
            texts::Tr(texts::kConsentWhat));
  EXPECT_FALSE(join->isEnabled());
  server->setText(QStringLiteral("scores.example.org"));
  name->setText(QStringLiteral("  Ann  Lee "));
  EXPECT_FALSE(join->isEnabled());  // no address
  server->setText(QStringLiteral("https://scores.example.org"));
  EXPECT_TRUE(join->isEnabled());
  EXPECT_EQ(box.Server(), QStringLiteral("https://scores.example.org"));
  EXPECT_EQ(box.Name(), QStringLiteral("Ann Lee"));
  EXPECT_TRUE(page->text().contains(QStringLiteral("href=\"https://scores.example.org/\"")));
  name->setText(QStringLiteral("   "));
  EXPECT_FALSE(join->isEnabled());
  name->setText(QString(40, u'x'));
  EXPECT_EQ(box.Name().size(), 32);
  // An address is shown as text, never as markup of its own.
  server->setText(QStringLiteral("https://x/<b>\"onclick"));
  EXPECT_FALSE(page->text().contains(QStringLiteral("<b>")));
}

}  // namespace
}  // namespace torvane
