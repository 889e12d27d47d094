// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/replay_messages.h"

#include "build_config.h"
#include "store/file_name_bytes.h"
#include "store/output_file.h"

namespace torvane {

void TellProblem(std::FILE* err, const QString& what) {
  // The text is in the locale's encoding and flushed at once, so the line is out before the
  // program goes on or exits.
  std::fprintf(err, "%s: %s\n", TORVANE_PROGRAM, what.toLocal8Bit().constData());
  std::fflush(err);
}

void TellProblem(std::FILE* err, const QString& path, const QString& what) {
  // The name as the system gave it, whatever its bytes.
  std::fprintf(err, "%s: %s: %s\n", TORVANE_PROGRAM, EncodeFileName(path).constData(),
               what.toLocal8Bit().constData());
  std::fflush(err);
}

// RefuseOutput decides; this function prints the reason and maps it to a status. Writing over the
// source replay gives kOutputIsReplay, and any other refusal gives kOutputIsNoFile.
std::optional<int> TellRefusedOutput(std::FILE* err, const QString& output, const QString& replay) {
  const std::optional<OutputRefusal> refused = RefuseOutput(output, replay);
  if (!refused) return std::nullopt;
  TellProblem(err, output, refused->why);
  return refused->isSource ? kOutputIsReplay : kOutputIsNoFile;
}

// A damaged tape and a differing frame share the frame number and the description. Only the
// opening words differ.
QString DifferenceLine(const Divergence& divergence, const std::string& ahead) {
  QString line = (divergence.damaged ? QStringLiteral("the replay is damaged at frame %1: %2")
                                     : QStringLiteral("frame %1 differs: %2"))
                     .arg(divergence.frame)
                     .arg(QString::fromStdString(divergence.what));
  // The semicolon and `ahead` are added only when `ahead` has text.
  if (!ahead.empty()) line += QStringLiteral("; ") + QString::fromStdString(ahead);
  return line;
}

}  // namespace torvane
