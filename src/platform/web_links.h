// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QUrl>

#include "build_config.h"

namespace torvane {

// The three pages of the help menu, as the build was configured; the configure refuses
// any that is not a plain http(s) address (cmake/web_addresses.cmake).
namespace links {
inline const char* const kHomepage = TORVANE_HOMEPAGE_URL;
inline const char* const kEntertainment = TORVANE_ENTERTAINMENT_URL;
inline const char* const kBrowser = TORVANE_BROWSER_URL;
}  // namespace links

// Opens a web page for the help menu's links.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual void Open(const QUrl& url) = 0;
};

// Opens the page in the user's browser; a failure is ignored without a word.
class BrowserLinkOpener : public LinkOpener {
 public:
  void Open(const QUrl& url) override;
};

}  // namespace torvane
