// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/run_export.h"

#include <cstdio>

#include "app/without_display.h"
#include "platform/installation.h"
#include "render/window_font.h"
#include "replay/replay_messages.h"
#include "replay/terminal_export.h"
#include "replay/webm_encoder.h"
#include "store/file_name_bytes.h"
#include "store/score_file.h"

namespace torvane {

int RunExport(char** argv, const CommandLineOptions& options) {
  // A build without video export ends here with its own exit status, before any display-free
  // setup.
  if (!VideoExportBuilt()) {
    TellProblem(stderr, QStringLiteral("this build has no video export"));
    return kExportNotBuilt;
  }
  // The returned status is whatever RunWithoutDisplay gives back for the lambda; `options` is
  // captured by reference.
  return RunWithoutDisplay(argv, [&options] {
    const QString programDir = DecodeFileName(ProgramDirBytes());
    // The score directory depends on whether this copy of the program is installed, judged from
    // its own directory.
    return ExportOnTerminal({
        .replay = options.exportReplay,
        .video = options.exportTo,
        .scale = options.exportScale,
        .font = WindowFont(),
        .programDir = programDir,
        .scoreDir = ScoreFile::ForCopy(IsInstalledProgram(programDir), programDir).Directory(),
    });
  });
}

}  // namespace torvane
