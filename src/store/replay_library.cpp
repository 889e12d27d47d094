#include "store/replay_library.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "store/replay_file.h"

namespace torvane {
namespace {

bool Stands(const TapeRecord& r, const ScoreTable& table) {
  for (const ScoreRec& e : table)
    if (r.IsEntry(e)) return true;
  return false;
}

}  // namespace

QString ReplayLibrary::BesideScores(const QString& scoreDir) {
  if (scoreDir.isEmpty()) return {};  // no table anywhere: no replays either
  return QDir(scoreDir).absoluteFilePath(QLatin1String(kFolderName));
}

QString ReplayLibrary::NewGamePath(const QDateTime& start) const {
  if (dir_.isEmpty() || !QDir().mkpath(dir_)) return {};
  // Names sort as the games were started; a second game in the same millisecond sorts
  // after the first ('_' comes after '.').
  const QString stem = start.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
  QString path = dir_ + QLatin1Char('/') + stem + QLatin1String(kReplaySuffix);
  for (int n = 2; QFileInfo::exists(path); ++n)
    path = dir_ + QLatin1Char('/') + stem + QLatin1Char('_') +
           QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) + QLatin1String(kReplaySuffix);
  return path;
}

QStringList ReplayLibrary::Games() const {
  QStringList names = QDir(dir_).entryList({QStringLiteral("*") + QLatin1String(kReplaySuffix)},
                                           QDir::Files, QDir::Name | QDir::Reversed);
  for (QString& name : names) name = dir_ + QLatin1Char('/') + name;
  return names;
}

QString ReplayLibrary::LastGame() const {
  for (const QString& game : Games())
    if (IsFinishedReplay(game)) return game;
  return {};
}

QString ReplayLibrary::GameOf(const ScoreRec& entry) const {
  if (entry.Points == 0 && entry.Name.isEmpty()) return {};
  for (const QString& path : Games()) {
    const std::optional<TapeRecord> r = ReadRecordOf(path);
    if (r && r->IsEntry(entry)) return path;
  }
  return {};
}

void ReplayLibrary::Prune(const ScoreTable& standing) const {
  const QStringList games = Games();
  for (qsizetype i = kKeptGames; i < games.size(); ++i) {
    const std::optional<TapeRecord> r = ReadRecordOf(games[i]);
    if (r && Stands(*r, standing)) continue;
    QFile::remove(games[i]);
  }
}

}  // namespace torvane
