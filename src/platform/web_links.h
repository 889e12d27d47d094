#pragma once

#include <QUrl>

#include "build_config.h"

namespace torvane {

// The three pages of the help menu, as the build was configured.
namespace links {
inline const char* const kHomepage = TORVANE_HOMEPAGE_URL;
inline const char* const kEntertainment = TORVANE_ENTERTAINMENT_URL;
inline const char* const kBrowser = TORVANE_BROWSER_URL;
}  // namespace links

// An absolute http or https address naming a host.
bool IsWebAddress(const QUrl& url);

// Opens an http(s) page in the user's browser; anything else, or any failure, is
// ignored without a word.
bool OpenWebPage(const QUrl& url);

}  // namespace torvane
