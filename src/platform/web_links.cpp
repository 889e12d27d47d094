// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/web_links.h"

#include <QDesktopServices>

#include "platform/platform_log.h"

namespace torvane {

void BrowserLinkOpener::Open(const QUrl& url) {
  if (!QDesktopServices::openUrl(url))
    qCDebug(lcPlatform) << "no browser took the link" << url.toString();
}

}  // namespace torvane
