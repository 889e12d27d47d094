// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "online/online_settings.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QUrl>

#include "online/online_log.h"

namespace torvane {
namespace {

// A ticket is taken only with this much of its life left: a game may last two hours, and
// it is sent after it ends.
constexpr qint64 kTicketMarginSecs = 3 * 60 * 60;
// Larger than any settings file: anything bigger is not read.
constexpr qint64 kLargestSettingsFile = 64 * 1024;

// A missing key or a non-string value gives an empty string.
QString Text(const QJsonObject& o, const char* key) {
  return o.value(QLatin1String(key)).toString();
}

// Accepts 1 to 256 ASCII letters and digits. "ab12" passes, while "ab-12" fails. "é" passes
// isLetterOrNumber but fails the test for codes above 127.
bool IsToken(const QString& text) {
  if (text.isEmpty() || text.size() > 256) return false;
  for (const QChar c : text)
    if (!c.isLetterOrNumber() || c.unicode() > 127) return false;
  return true;
}

}  // namespace

// An empty or relative XDG_CONFIG_HOME falls back to HOME. With XDG_CONFIG_HOME="cfg" and
// HOME="/home/p", the result is "/home/p/.config/torvane/online.json". Without HOME the result is
// empty, and Load, Save and Remove treat an empty path as no settings.
QString OnlineSettingsPath(const QProcessEnvironment& environment) {
  QString base = environment.value(QStringLiteral("XDG_CONFIG_HOME"));
  // The basedir rules take only an absolute path.
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
    const QString home = environment.value(QStringLiteral("HOME"));
    if (home.isEmpty()) return {};
    base = home + QStringLiteral("/.config");
  }
  return base + QStringLiteral("/torvane/online.json");
}

std::optional<OnlineSettings> LoadOnlineSettings(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  QFile file(path);
  // A file that is missing or unreadable is simply "never joined", and nothing is logged.
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  if (file.size() > kLargestSettingsFile) {
    qCInfo(lcOnline) << "the online settings are larger than any:" << path;
    return std::nullopt;
  }
  // Reads at most the limit. JSON that does not parse gives an empty object, and that is reported
  // as damaged below.
  const QJsonDocument doc = QJsonDocument::fromJson(file.read(kLargestSettingsFile));
  const QJsonObject o = doc.object();
  OnlineSettings s;
  // The server is normalized again on load, so a hand-edited plain-http address to another machine
  // becomes empty and the settings are rejected.
  s.server = NormalizedServer(Text(o, "server"));
  s.name = Text(o, "name");
  s.playerId = Text(o, "player");
  s.token = Text(o, "token");
  if (s.server.isEmpty() || s.name.isEmpty() || !IsTicketId(s.playerId) || !IsToken(s.token)) {
    qCInfo(lcOnline) << "the online settings are damaged and left alone:" << path;
    return std::nullopt;
  }
  // A missing or malformed ticket does not reject the settings; the player just has no kept
  // ticket.
  const QJsonObject t = o.value(QStringLiteral("ticket")).toObject();
  const std::optional<uint64_t> seed = ParseTicketSeed(Text(t, "seed"));
  const QDateTime expires = QDateTime::fromString(Text(t, "expires"), Qt::ISODateWithMs);
  if (IsTicketId(Text(t, "id")) && seed && expires.isValid())
    s.ticket = KeptTicket{Ticket{Text(t, "id"), *seed}, expires};
  return s;
}

bool SaveOnlineSettings(const QString& path, const OnlineSettings& s) {
  if (path.isEmpty()) return false;
  const QString dir = QFileInfo(path).absolutePath();
  // The folder is set to 0700 even when it existed already. If that fails, nothing is written.
  if (!QDir().mkpath(dir) || ::chmod(QFile::encodeName(dir).constData(), 0700) != 0) {
    qCInfo(lcOnline) << "no folder for the online settings:" << dir;
    return false;
  }
  QJsonObject o{{QStringLiteral("server"), s.server},
                {QStringLiteral("name"), s.name},
                {QStringLiteral("player"), s.playerId},
                {QStringLiteral("token"), s.token}};
  if (s.ticket)
    o.insert(QStringLiteral("ticket"),
             QJsonObject{{QStringLiteral("id"), s.ticket->ticket.id},
                         {QStringLiteral("seed"), FormatTicketSeed(s.ticket->ticket.seed)},
                         {QStringLiteral("expires"),
                          s.ticket->expires.toUTC().toString(Qt::ISODateWithMs)}});
  // QSaveFile writes a temporary file and renames it on commit, so readers see either the old file
  // or the new one whole.
  QSaveFile file(path);
  // The token is the player's alone from the first byte written.
  if (!file.open(QIODevice::WriteOnly) || ::fchmod(file.handle(), 0600) != 0) {
    qCInfo(lcOnline) << "the online settings cannot be written:" << path;
    return false;
  }
  file.write(QJsonDocument(o).toJson());
  if (!file.commit()) {
    qCInfo(lcOnline) << "the online settings were not written:" << path << file.errorString();
    return false;
  }
  return true;
}

// Returns true for an empty path, a file that is absent, or a file that was removed.
bool RemoveOnlineSettings(const QString& path) {
  return path.isEmpty() || !QFileInfo::exists(path) || QFile::remove(path);
}

// The ticket leaves `settings` before the expiry check, so a ticket that is too old is dropped
// too. For this to last, the caller must save `settings`. For example, a ticket expiring 2h59m
// after `now` gives 10740 seconds, which is less than 10800, so the result is none. An expiry
// already past gives negative seconds and is also none.
std::optional<Ticket> TakeTicket(OnlineSettings& settings, const QDateTime& now) {
  std::optional<KeptTicket> kept = std::exchange(settings.ticket, std::nullopt);
  if (!kept) return std::nullopt;
  if (now.secsTo(kept->expires) < kTicketMarginSecs) {
    qCInfo(lcOnline) << "the kept ticket expires too soon to play on; this game is unranked";
    return std::nullopt;
  }
  return kept->ticket;
}

QString NormalizedServer(const QString& typed) {
  const QUrl url(typed.trimmed(), QUrl::StrictMode);
  // An address is rejected when it has no host, or has user info, a query or a fragment.
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() ||
      url.hasFragment())
    return {};
  // The player's token goes with every request: in the clear only to this very machine.
  const bool thisMachine =
      url.host() == QLatin1String("localhost") || QHostAddress(url.host()).isLoopback();
  if (url.scheme() != QLatin1String("https") &&
      !(url.scheme() == QLatin1String("http") && thisMachine))
    return {};
  QString plain = url.toString(QUrl::FullyEncoded);
  while (plain.endsWith(u'/')) plain.chop(1);
  return plain;
}

}  // namespace torvane
