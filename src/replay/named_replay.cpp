// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/named_replay.h"

#include "replay/replay_log.h"
#include "replay/replay_messages.h"
#include "store/replay_file.h"
#include "store/replay_library.h"

namespace torvane {

std::optional<NamedReplay> ReadNamedReplay(const QString& named, const QString& scoreDir,
                                           std::FILE* err) {
  QString path = named;
  // Only this exact word is looked up in the library. Any other text is taken as a path as it
  // stands.
  if (named == QStringLiteral("last")) {
    path = ReplayLibrary(ReplayLibrary::BesideScores(scoreDir)).LastGame();
    qCDebug(lcReplay) << "the last game kept beside" << scoreDir << "is" << path;
    // An empty result means no finished game is kept in that folder. It is told as one plain line,
    // not as a file error.
    if (path.isEmpty()) {
      TellProblem(err,
                  QStringLiteral("no game has been recorded yet: there is no last game to play"));
      return std::nullopt;
    }
  }
  ReplayRead read = ReadReplay(path);
  // A failed read carries its reason in read.error, which is printed after the path.
  if (!read.tape) {
    TellProblem(err, path, read.error);
    return std::nullopt;
  }
  return NamedReplay{path, std::move(*read.tape)};
}

}  // namespace torvane
