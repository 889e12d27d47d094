// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/game_recording.h"

#include "build_config.h"
#include "replay/replay_log.h"
#include "tape/rules_version.h"

namespace torvane {

// Versions come from this build and its rules, so a replay carries what produced it. The start
// time is stored as UTC ISO text so it parses the same anywhere. An empty ticketId marks an
// unranked game.
TapeHeader NewTapeHeader(const QString& language, const QDateTime& started,
                         const QString& ticketId) {
  TapeHeader header;
  header.formatVersion = kReplayFormatVersion;
  header.rulesVersion = kRulesVersion;
  header.gameVersion = QStringLiteral(TORVANE_VERSION);
  header.gameCommit = QStringLiteral(TORVANE_COMMIT);
  header.language = language;
  header.recorded = started.toUTC().toString(Qt::ISODate);
  header.ticketId = ticketId;
  return header;
}

// The members are built in their declared order: file_ and discarded_ exist before recorder_ takes
// one of them as its sink, and started_ is set before the header reads it. With Keep::kNothing the
// tape goes to discarded_ and no file ever sees it.
GameRecording::GameRecording(Clock& clock, const QString& language, Keep keep, QDateTime started,
                             const std::optional<Ticket>& ticket)
    : started_(std::move(started)),
      keep_(keep),
      file_([this](const QString& path, const ScoreTable& standing) {
        // The file sink calls this with the written path and the standings. Pruning happens only
        // once OpenBeside has set the library, and the finished callback runs after it.
        if (library_) library_->Prune(standing);
        if (finished_) finished_(path);
      }),
      recorder_(clock, keep == Keep::kReplay ? static_cast<TapeSink&>(file_) : discarded_,
                NewTapeHeader(language, started_, ticket ? ticket->id : QString())) {
  if (ticket) ticketSeeds_.emplace(ticket->seed);
}

void GameRecording::OpenBeside(const QString& scoreDir) {
  library_.emplace(ReplayLibrary::BesideScores(scoreDir));
  // The library is set even when nothing is kept, so GameOf still finds older replays; only the
  // file is skipped.
  if (keep_ == Keep::kNothing) return;
  const QString path = library_->NewGamePath(started_);
  if (path.isEmpty())
    qCDebug(lcReplay) << "this game goes unrecorded: no folder for replays beside" << scoreDir;
  else
    qCDebug(lcReplay) << "recording this game to" << path;
  file_.Open(path);
}

QString GameRecording::GameOf(const ScoreRec& entry) const {
  return library_ ? library_->GameOf(entry) : QString();
}

}  // namespace torvane
