// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace torvane {

// A file's name is whatever bytes the system holds, not always UTF-8. A name is decoded as
// UTF-8, as Qt does, except that each byte of a sequence that is no UTF-8 becomes a lone
// surrogate (U+DC80 to U+DCFF), which encoding turns back into that byte: any name the
// system gives comes back as the very same bytes, and opens.
QString DecodeFileName(QByteArrayView bytes);
QByteArray EncodeFileName(const QString& name);

}  // namespace torvane
