#include "platform/web_links.h"

#include <QDesktopServices>

namespace torvane {

bool IsWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

bool OpenWebPage(const QUrl& url) {
  return IsWebAddress(url) && QDesktopServices::openUrl(url);
}

}  // namespace torvane
