// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system_date.h"

#include <QDate>
#include <QLocale>

#include "store/score_records.h"

namespace torvane {

QString SystemDate::Today() {
  return RecordDate(QLocale::system(), QDate::currentDate());
}

}  // namespace torvane
