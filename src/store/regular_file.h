// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFile>
#include <QString>

namespace torvane {

// Opens `path` to read only when it is a regular file, following a symbolic link, and
// never waits: a folder, a pipe, a device or a socket is refused before it is opened, and
// the file is opened without blocking in case one was put in its place meanwhile. `path`
// is read as its bytes (file_name_bytes.h). False, with `why` in a few words, when not.
bool OpenRegularFile(const QString& path, QFile& file, QString& why);

// Creates `path` as a new, empty file to write: never through a symbolic link, never over
// anything that already has that name. False, with `why`, when not; `taken` says whether
// the name was taken.
bool CreateNewFile(const QString& path, QFile& file, QString& why, bool& taken);

// Whether anything has the name `path`, be it a dangling symbolic link.
bool NameTaken(const QString& path);
// Whether `path` names a regular file itself, not a symbolic link to one.
bool IsOwnRegularFile(const QString& path);

// Removes the file `file` has open, unless something else has taken its name meanwhile.
void RemoveOpenFile(const QString& path, const QFile& file);

}  // namespace torvane
