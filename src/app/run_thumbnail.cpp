#include "app/run_thumbnail.h"

#include <unistd.h>

#include <QFileInfo>
#include <cstdio>

#include "app/without_display.h"
#include "render/window_font.h"
#include "replay/replay_thumbnail.h"

namespace torvane {
namespace {

// Qt makes itself a runtime folder, /tmp/runtime-<user>, where the session names none. A
// file manager's sandbox names none, and the one folder it lets a thumbnailer write is the
// picture's, which it removes afterwards and cannot with Qt's folder left in it. The
// picture's folder serves as the runtime folder where it is private as one must be.
void KeepQtsRuntimeFolderOut(const QString& picture) {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  const QFileInfo folder(QFileInfo(picture).absolutePath());
  const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                 QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
  if (folder.isDir() && folder.ownerId() == geteuid() && folder.permissions() == own)
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.absoluteFilePath()));
}

}  // namespace

int RunThumbnail(char** argv, const ThumbnailRequest& request) {
  KeepQtsRuntimeFolderOut(request.picture);
  return RunWithoutDisplay(argv, [&request] {
    return WriteReplayThumbnail(request.replay, request.picture, request.size, WindowFont(),
                                stderr);
  });
}

}  // namespace torvane
