// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/start_notification.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QFileInfo>
#include <QString>
#include <cstdlib>

#include "platform/platform_log.h"

namespace torvane {

// The address is filled in only when none is set, so a bus that the environment already names is
// kept as it is.
void PinSessionBusAddress() {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return;
  const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
  const QString socket = runtimeDir + QStringLiteral("/bus");
  // The runtime directory has to be set as well, because an empty XDG_RUNTIME_DIR would make the
  // socket path "/bus" at the filesystem root.
  if (!runtimeDir.isEmpty() && QFileInfo(socket).exists()) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket).toLocal8Bit());
  } else {
    // An address of no known transport fails at once instead of autolaunching a bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  }
}

void NotifyStart() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // With the "disabled:" address set above, or with no bus at all, the connection fails; the
  // reason is logged at debug level and nothing is sent.
  if (!bus.isConnected()) {
    qCDebug(lcPlatform) << "no start notification: no session bus:" << bus.lastError().message();
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("QuilletNotify.CNotify"), QStringLiteral("/"),
      QStringLiteral("QuilletNotify.CNotify"), QStringLiteral("Notify"));
  call << QStringLiteral("torvane") << QStringLiteral("Other information,Not used.");
  // send() queues the call and returns at once, without waiting for a reply, and its result is not
  // checked.
  bus.send(call);
}

}  // namespace torvane
