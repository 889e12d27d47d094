#pragma once

#include <QUrl>

namespace torvane {

// Opens a web page for the help menu's links.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual void Open(const QUrl& url) = 0;
};

class BrowserLinkOpener : public LinkOpener {
 public:
  void Open(const QUrl& url) override;
};

}  // namespace torvane
