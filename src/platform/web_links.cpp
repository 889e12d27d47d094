#include "platform/web_links.h"

#include <QDesktopServices>

namespace torvane {

void BrowserLinkOpener::Open(const QUrl& url) {
  QDesktopServices::openUrl(url);
}

}  // namespace torvane
