// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace torvane {

// Qt makes itself a runtime folder, /tmp/runtime-<user>, where the session names none it can
// use. A file manager's sandbox holds none (GNOME's hands on the session's, which is not
// there), and the one folder it lets a thumbnailer write is the picture's, seen as /tmp,
// which it removes afterwards and cannot with Qt's folder left in it. The picture's folder
// serves as the runtime folder (XDG_RUNTIME_DIR) where it is private as one must be. Called
// before the application object exists.
void KeepQtsRuntimeFolderOut(const QString& picture);

}  // namespace torvane
