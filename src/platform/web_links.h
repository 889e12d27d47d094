#pragma once

#include <QUrl>

namespace torvane {

// The three pages of the help menu.
namespace links {
inline const char* const kHomepage = "https://torvane.example.org/";
inline const char* const kEntertainment = "https://games.quillet.example.com/";
inline const char* const kBrowser = "https://browser.quillet.example.com/";
}  // namespace links

// Opens an http(s) page in the user's browser; anything else, or any failure, is
// ignored without a word.
bool OpenWebPage(const QUrl& url);

}  // namespace torvane
