// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>

namespace torvane {

// The exit statuses of a video's export; a file that is no replay or is damaged ends with
// kReplayUnreadable, a video's name refused with kOutputIsReplay or kOutputIsNoFile.
inline constexpr int kExportWritten = 0;
inline constexpr int kExportFailed = 1;
inline constexpr int kExportNotBuilt = 2;

// A video the command line asks for.
struct TerminalExport {
  QString replay;  // a file, or "last"
  QString video;
  int scale = 0;
  QFont font;
  QString programDir;  // where the cues' wave files lie
  QString scoreDir;    // where "last" is looked for
};

// Writes `request`'s video, telling its progress on standard error when that is a terminal
// and its result on standard output; Ctrl+C ends it cleanly, leaving no file. Returns the
// exit status.
int ExportOnTerminal(const TerminalExport& request);

}  // namespace torvane
