// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/replay_library.h"

#include <QDir>
#include <algorithm>
#include <utility>
#include <vector>

#include "store/regular_file.h"
#include "store/replay_file.h"
#include "store/replay_names.h"
#include "store/store_log.h"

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
  if (dir_.isEmpty()) return {};
  if (!MakeFolders(dir_)) {
    qCInfo(lcStore) << "no recording: the folder" << dir_ << "cannot be made";
    return {};
  }
  // Whatever has a name already, a dangling link included, keeps it.
  for (int number = 1; number <= kGameNamesTried; ++number) {
    const QString path = dir_ + QLatin1Char('/') + GameFileName(start, number);
    if (!NameTaken(path)) return path;
  }
  qCInfo(lcStore) << "no recording: no free name in" << dir_;
  return {};
}

QStringList ReplayLibrary::Games() const {
  // Only the game's own: regular files under the names it gives. A link, a folder or a
  // file the player named is never counted, read or removed.
  std::vector<std::pair<GameFileOrder, QString>> games;
  for (const QString& name : NamesIn(dir_)) {
    const std::optional<GameFileOrder> order = GameFileOrderOf(name);
    const QString path = dir_ + QLatin1Char('/') + name;
    if (order && IsOwnRegularFile(path)) games.emplace_back(*order, path);
  }
  std::sort(games.begin(), games.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  QStringList paths;
  paths.reserve(static_cast<qsizetype>(games.size()));
  for (auto& game : games) paths << std::move(game.second);
  return paths;
}

QString ReplayLibrary::LastGame() const {
  for (const QString& game : Games())
    if (IsFinishedReplay(game)) return game;
  return {};
}

QString ReplayLibrary::GameOf(const ScoreRec& entry) const {
  if (entry.Points == 0 && entry.Name.isEmpty()) return {};
  QStringList candidates = Games();
  // Then the player's replays, only read: a game kept under another name can be watched.
  for (const QString& name : NamesIn(dir_)) {
    const QString path = dir_ + QLatin1Char('/') + name;
    if (name.endsWith(QLatin1String(kReplaySuffix)) && IsRegularFile(path) &&
        !candidates.contains(path))
      candidates << path;
  }
  for (const QString& path : candidates) {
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
    if (RemoveName(games[i]))
      qCInfo(lcStore) << "pruned" << games[i];
    else
      qCInfo(lcStore) << "cannot prune" << games[i];
  }
}

}  // namespace torvane
