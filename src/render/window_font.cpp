// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/window_font.h"

#include <QStringList>

namespace torvane {

QFont WindowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("WenQuanYi Micro Hei"),
                    QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC"),
                    QStringLiteral("Droid Sans Fallback"), QStringLiteral("DejaVu Sans")});
  font.setPointSizeF(8.25);
  font.setStyleStrategy(QFont::PreferDefault);
  return font;
}

}  // namespace torvane
