// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/torvane_main.h"

#include <QApplication>
#include <QLocale>
#include <QProcessEnvironment>

#include "app/app_context.h"
#include "app/command_line.h"
#include "app/language.h"
#include "app/run_export.h"
#include "app/run_online.h"
#include "app/run_play.h"
#include "app/run_replay.h"
#include "app/run_thumbnail.h"
#include "app/run_verify.h"
#include "build_config.h"
#include "platform/installation.h"
#include "platform/socket_repaints.h"
#include "platform/start_notification.h"
#include "render/window_font.h"
#include "sound/sound_stream.h"
#include "store/file_name_bytes.h"

namespace torvane {

int RunTorvane(int argc, char** argv) {
  // --help, --version, a mistyped option and a missing display answer before any window,
  // lock or bus.
  const CommandLine command = RequireDisplay(ParseCommandLine(ArgumentsOf(argc, argv)),
                                             QProcessEnvironment::systemEnvironment());
  if (command.exitStatus) {
    PrintAnswer(command);
    return *command.exitStatus;
  }
  const CommandLineOptions& options = command.options;
  switch (options.mode) {
    case RunMode::kVerify:
      return RunVerify(argv, options.verify);
    case RunMode::kThumbnail:
      return RunThumbnail(argv, *options.thumbnail);
    case RunMode::kExport:
      return RunExport(argv, options);
    case RunMode::kJoinOnline:
    case RunMode::kSubmit:
    case RunMode::kLeaveOnline:
      return RunOnlineErrand(argc, argv, options);
    case RunMode::kPlay:
    case RunMode::kReplay:
      break;
  }

  PinSessionBusAddress();
  DescribeSoundStream(TORVANE_APP_ID);
  SocketRepaints socketRepaints;
  QApplication app(argc, argv);
  socketRepaints.Connected();
  const QString language = options.language.isEmpty()
                               ? ChooseLanguage(QLocale::system().uiLanguages(), GameLanguages())
                               : options.language;
  const Translations translations(language);
  QApplication::setApplicationName(QStringLiteral(TORVANE_PROGRAM));
  QApplication::setApplicationVersion(QStringLiteral(TORVANE_VERSION));
  // Lets a Wayland compositor match the window to the menu entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(TORVANE_APP_ID));
  QApplication::setQuitOnLastWindowClosed(false);

  const QString programDir = DecodeFileName(ProgramDirBytes());
  const AppContext context{
      .language = language,
      .programDir = programDir,
      .font = WindowFont(),
      // An installed game leaves the package's directory as the package made it, even run
      // as root: its table and its replays live with the player. Any other copy keeps its
      // own beside itself while it may write there.
      .installed = IsInstalledProgram(programDir),
  };
  QApplication::setFont(context.font);

  if (options.mode == RunMode::kReplay) return RunReplay(options, context);
  return RunPlay(options, context);
}

}  // namespace torvane
