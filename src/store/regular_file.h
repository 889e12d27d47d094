// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <sys/types.h>

#include <QFile>
#include <QString>
#include <QStringList>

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

// Whether `path` names anything, following a symbolic link: a dangling one leads nowhere.
bool LeadsAnywhere(const QString& path);
// Whether `path` is a regular file, or a link to one.
bool IsRegularFile(const QString& path);
// Whether `path` is a folder, or a link to one, that this process may create files in.
bool IsWritableFolder(const QString& path);
// Whether `path` may be read and written by this process.
bool IsReadWritable(const QString& path);
// Makes the folder `path` and those it lies in; true when it is there afterwards.
bool MakeFolders(const QString& path);
// The names in the folder `path`, but "." and "..": whatever their bytes, each opens.
QStringList NamesIn(const QString& path);
// Removes the name `path`.
bool RemoveName(const QString& path);

// Why what has the file type of `mode` is refused as no file: "it is a pipe, not a file".
QString NotAFile(mode_t mode);
// The system's words for the error `error`.
QString SystemError(int error);

// Removes the file `file` has open, unless something else has taken its name meanwhile.
void RemoveOpenFile(const QString& path, const QFile& file);

}  // namespace torvane
