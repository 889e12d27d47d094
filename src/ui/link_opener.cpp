/*
 * Opens the help menu's links through the platform's web-page opener.
 */
#include "ui/link_opener.h"

#include "platform/web_links.h"

namespace torvane {

void BrowserLinkOpener::Open(const QUrl& url) {
  OpenWebPage(url);
}

}  // namespace torvane
