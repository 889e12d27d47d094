#include "platform/web_links.h"

#include <QDesktopServices>

namespace torvane {

bool OpenWebPage(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return false;
  return QDesktopServices::openUrl(url);
}

}  // namespace torvane
