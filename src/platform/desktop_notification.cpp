// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop_notification.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QTimer>
#include <QVariantMap>

#include "build_config.h"
#include "platform/platform_log.h"

namespace torvane {

// Sends the Notify call without blocking. With a positive waitMs, a local event loop runs until
// the reply arrives or waitMs passes, whichever comes first. Without a session bus the call is
// never made, and only a debug message tells why.
void NotifyDesktop(const QString& summary, const QString& body, int waitMs) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    qCDebug(lcPlatform) << "no notification: no session bus:" << bus.lastError().message();
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.Notifications"),
      QStringLiteral("/org/freedesktop/Notifications"),
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
  const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral(TORVANE_APP_ID)}};
  // These are the Notify arguments in the freedesktop order: app name, replaces id 0 for a new
  // notification, icon, summary, body, no actions, hints, and expire timeout -1 so the server
  // picks the timeout.
  call << QStringLiteral("Torvane") << 0U << QStringLiteral(TORVANE_APP_ID) << summary << body
       << QStringList() << hints << -1;
  // A waitMs of zero or less uses the bus's default timeout and returns at once.
  const QDBusPendingCall pending = bus.asyncCall(call, waitMs > 0 ? waitMs : -1);
  if (waitMs <= 0) return;
  QDBusPendingCallWatcher watcher(pending);
  QEventLoop loop;
  QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
  // A reply that is already in skips the loop.
  if (!watcher.isFinished()) loop.exec();
  // Only debug logging sees a failure; the caller gets no result.
  if (watcher.isError())
    qCDebug(lcPlatform) << "the notification was not shown:" << watcher.error().message();
}

}  // namespace torvane
