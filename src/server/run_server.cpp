// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/run_server.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLockFile>
#include <QStandardPaths>
#include <cstdio>
#include <mutex>
#include <thread>

#include "build_config.h"
#include "render/window_font.h"
#include "server/database.h"
#include "server/http_listener.h"
#include "server/leaderboard_api.h"
#include "server/server_options.h"
#include "sound_cues.h"

namespace torvane {

namespace {

// Flushed at once, so messages are not lost if the process exits right after.
void Tell(const QString& what) {
  std::fprintf(stderr, "torvane-server: %s\n", qUtf8Printable(what));
  std::fflush(stderr);
}

// The request's target as it may stand in a log line: printable ASCII only.
std::string Printable(const std::string& text) {
  std::string out;
  // Only the first 512 bytes are kept. Spaces, control bytes, bytes of 0x7F and above, quotes and
  // backslashes become %XX, so the quoted field in a log line cannot be broken: "a b" becomes
  // "a%20b". The five-byte buffer holds '%', two hex digits and the terminating NUL.
  for (const unsigned char c : text.substr(0, 512)) {
    if (c > 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

struct ParsedListen {
  std::string address;
  unsigned short port = 0;
  bool ok = false;
};

// Splits at the last colon, so "[::1]:8466" gives host ::1 and port 8466. Brackets are stripped
// only when they enclose the whole host. A missing colon, an empty host, or a port above 65535
// leaves ok false.
ParsedListen ParseListen(const QString& text) {
  ParsedListen p;
  const qsizetype colon = text.lastIndexOf(u':');
  if (colon <= 0) return p;
  QString host = text.left(colon);
  if (host.startsWith(u'[') && host.endsWith(u']')) host = host.mid(1, host.size() - 2);
  bool ok = false;
  const uint port = text.mid(colon + 1).toUInt(&ok);
  if (!ok || port > 65535) return p;
  p.address = host.toStdString();
  p.port = static_cast<unsigned short>(port);
  p.ok = true;
  return p;
}

// The cues' wave files, which a video's sound is mixed from: beside the program in a build
// tree, in the server's data folder once installed.
QString SoundDir() {
  // The first cue's wave file serves as the test for which of the two places holds the sounds.
  const QDir beside(QCoreApplication::applicationDirPath());
  const std::string_view first = cues::kAll.front();
  const QString wave = QString::fromUtf8(first.data(), static_cast<qsizetype>(first.size()));
  if (beside.exists(wave + QStringLiteral(".wav"))) return beside.path();
  return QDir::cleanPath(beside.filePath(QStringLiteral(TORVANE_SERVER_SOUNDS_FROM_PROGRAM)));
}

QString DefaultDataDir() {
  // The generic data location is ~/.local/share; the server's folder is its own name there.
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
      .filePath(QStringLiteral("torvane-server"));
}

}  // namespace

int RunServer(int argc, char** argv) {
  // Set before QGuiApplication exists, so the server draws thumbnails and videos without a
  // display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Only critical and fatal Qt messages reach stderr; the rest are dropped.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) Tell(message);
  });
  // Qt sees only the program's name, so it cannot take any server option as its own; the full argv
  // is parsed below.
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("torvane-server"));
  QCoreApplication::setApplicationVersion(QStringLiteral(TORVANE_VERSION));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("The Torvane online leaderboard: ranks a game only "
                     "when its replay, played by the server, reaches its score."));
  // Comma-separated names become aliases of one option; an empty value name makes the option a
  // flag.
  for (const ServerOption& o : kServerOptions) {
    const QStringList names =
        QString::fromUtf8(o.names.data(), static_cast<qsizetype>(o.names.size())).split(u',');
    QString description =
        QString::fromUtf8(o.description.data(), static_cast<qsizetype>(o.description.size()));
    parser.addOption(QCommandLineOption(
        names, description,
        QString::fromUtf8(o.value.data(), static_cast<qsizetype>(o.value.size()))));
  }
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  if (!parser.parse(arguments)) {
    Tell(parser.errorText());
    return 2;
  }
  if (parser.isSet(QStringLiteral("help"))) {
    std::fputs(qUtf8Printable(parser.helpText()), stdout);
    return 0;
  }
  if (parser.isSet(QStringLiteral("version"))) {
    std::printf("torvane-server %s (%s)\n", TORVANE_VERSION, TORVANE_COMMIT);
    return 0;
  }
  if (!parser.positionalArguments().isEmpty()) {
    Tell(QStringLiteral("takes no arguments besides options: %1")
             .arg(parser.positionalArguments().join(u' ')));
    return 2;
  }
  // On a bad value the lambda reports it and clears *ok but still returns, so every bad option is
  // reported before the exit with status 2.
  auto count = [&](const char* name, int fallback, int low, int high, bool* ok) {
    const QString key = QString::fromLatin1(name);
    if (!parser.isSet(key)) return fallback;
    bool parsed = false;
    const int value = parser.value(key).toInt(&parsed);
    if (!parsed || value < low || value > high) {
      Tell(QStringLiteral("--%1 takes a number from %2 to %3").arg(key).arg(low).arg(high));
      *ok = false;
    }
    return value;
  };
  bool ok = true;
  // hardware_concurrency may report 0, so at least one worker is used.
  const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  const int workers = count("workers", cores, 1, 256, &ok);
  const int httpThreads = count("http-threads", 2, 1, 64, &ok);
  const int timeout = count("request-timeout", 30, 1, 3600, &ok);
  const int maxConnections = count("max-connections", 512, 1, 100000, &ok);
  const int playersPerHour = count("players-per-hour", 20, 1, 100'000'000, &ok);
  const int ticketsPerHour = count("tickets-per-hour", 120, 1, 100'000'000, &ok);
  const int gamesPerHour = count("games-per-hour", 120, 1, 100'000'000, &ok);
  ParsedListen listen{"127.0.0.1", kDefaultServerPort, true};
  if (parser.isSet(QStringLiteral("listen"))) {
    listen = ParseListen(parser.value(QStringLiteral("listen")));
    if (!listen.ok) {
      Tell(QStringLiteral("--listen takes address:port, as 127.0.0.1:8466"));
      ok = false;
    }
  }
  if (!ok) return 2;

  const QString dataDir = parser.isSet(QStringLiteral("data"))
                              ? parser.value(QStringLiteral("data"))
                              : DefaultDataDir();
  // Backup runs before the lock is taken, so it works while a server is using the folder.
  if (parser.isSet(QStringLiteral("backup"))) {
    QString error;
    if (!CopySqliteDatabase(SqliteFileIn(dataDir), parser.value(QStringLiteral("backup")),
                            &error)) {
      Tell(error);
      return 1;
    }
    return 0;
  }
  QDir().mkpath(dataDir);
  // One server per folder; a restore waits for none.
  QLockFile lock(QDir(dataDir).filePath(QStringLiteral("server.lock")));
  // A stale time of 0 means a lock is never treated as stale by age, and tryLock(0) does not wait.
  // The lock is skipped when --database is given, and it is held until RunServer returns.
  lock.setStaleLockTime(0);
  if (!parser.isSet(QStringLiteral("database")) && !lock.tryLock(0)) {
    Tell(QStringLiteral("another server uses %1; stop it first").arg(dataDir));
    return 1;
  }
  // Restore takes the lock as well, so it never overwrites a file a running server has open.
  if (parser.isSet(QStringLiteral("restore"))) {
    const QString backup = parser.value(QStringLiteral("restore"));
    if (!QFileInfo(backup).isFile()) {
      Tell(QStringLiteral("%1 is no backup file").arg(backup));
      return 1;
    }
    QString error;
    if (!CopySqliteDatabase(backup, SqliteFileIn(dataDir), &error)) {
      Tell(error);
      return 1;
    }
    // The restored file must be a leaderboard this server can bring up to date.
    if (!Database::Open(dataDir, &error)) {
      Tell(error);
      return 1;
    }
    return 0;
  }

  QString error;
  std::unique_ptr<Database> db = Database::Open(
      parser.isSet(QStringLiteral("database")) ? parser.value(QStringLiteral("database")) : dataDir,
      &error);
  if (!db) {
    Tell(error);
    return 1;
  }
  // The fonts are found here, once, before the workers draw boards on their threads.
  QFontMetrics(WindowFont()).height();
  LeaderboardStore store(*db);
  Metrics metrics;
  const ServerClock clock;
  // Below the threads that answer requests: a board is read at once while every core plays.
  WorkerPool pool(workers, static_cast<size_t>(workers) * 8, 10);
  const QString workDir = QDir(dataDir).filePath(QStringLiteral("videos-in-progress"));
  // Removes anything left by videos that an earlier run did not finish.
  QDir(workDir).removeRecursively();
  QDir().mkpath(workDir);
  VideoMaker videos(
      SoundDir(), workDir,
      [&store](const QByteArray& id) {
        // A missing or unanswered tape becomes an empty array; Make then fails and the game is
        // marked as failed.
        return store.MediaOf(id, LeaderboardStore::Media::Tape).value.value_or(QByteArray());
      },
      [&store](const QByteArray& id, const QByteArray& webm) {
        store.StoreMedia(id, LeaderboardStore::Media::Video, webm);
      });
  ApiSettings settings;
  // Every rule covers one hour (3,600,000 ms). Each per-address limit is five times the per-player
  // one, so with the defaults a player gets 120 tickets an hour and an address 600.
  settings.playersPerAddress = {playersPerHour, 3'600'000};
  settings.ticketsPerPlayer = {ticketsPerHour, 3'600'000};
  settings.ticketsPerAddress = {ticketsPerHour * 5, 3'600'000};
  settings.gamesPerPlayer = {gamesPerHour, 3'600'000};
  settings.gamesPerAddress = {gamesPerHour * 5, 3'600'000};
  LeaderboardApi api(store, pool, &videos, metrics, clock, settings);

  ListenerSettings ls;
  ls.address = listen.address;
  ls.port = listen.port;
  ls.requestTimeout = std::chrono::seconds(timeout);
  ls.maxConnections = static_cast<size_t>(maxConnections);
  ls.threads = httpThreads;
  // The option may be given more than once; each value is added to the set of trusted proxies.
  for (const QString& proxy : parser.values(QStringLiteral("trusted-proxy")))
    ls.trustedProxies.insert(proxy.toStdString());
  std::mutex logMutex;
  HttpListener listener(
      ls,
      [&api](const HttpRequest& request, Reply reply) { api.Handle(request, std::move(reply)); },
      &LeaderboardApi::BodyLimit,
      [&](const HttpRequest& r, const HttpResponse& response, size_t bytes,
          std::chrono::steady_clock::duration took) {
        metrics.Request(response.status);
        if (!response.refusal.empty()) metrics.Refusal(response.refusal);
        const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
        const std::string line = IsoTime(clock.NowMs()).toStdString() + " " + r.client + " \"" +
                                 Printable(r.method) + " " + Printable(r.target) + "\" " +
                                 std::to_string(response.status) + " " + std::to_string(bytes) +
                                 " " + std::to_string(ms) + "ms" +
                                 (response.refusal.empty() ? "" : " " + response.refusal) + "\n";
        std::lock_guard guard(logMutex);
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
      });
  std::string listenError;
  if (!listener.Listen(&listenError)) {
    Tell(QString::fromStdString(listenError));
    return 1;
  }
  // An IPv6 address is wrapped in brackets so that the printed URL is valid.
  Tell(QStringLiteral("serving http://%1:%2/ from %3")
           .arg(QString::fromStdString(
               ls.address.find(':') != std::string::npos ? "[" + ls.address + "]" : ls.address))
           .arg(listener.Port())
           .arg(db->kind() == Database::Kind::Sqlite ? db->File() : QStringLiteral("PostgreSQL")));
  // Run returns only when the listener stops. Then the video thread is joined and the pool
  // finished before "stopped" is printed.
  listener.Run();
  videos.Stop();
  pool.Finish();
  Tell(QStringLiteral("stopped"));
  return 0;
}

}  // namespace torvane
