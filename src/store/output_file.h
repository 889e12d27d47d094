// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFile>
#include <QString>
#include <optional>

namespace torvane {

// Why a picture or a video made from the replay at `source` may not be written to `path`:
// it is the replay itself under any name (another spelling, a symbolic or a hard link), or
// something there is no regular file nor a link to one (a folder, a pipe, a device), which
// is never replaced. None when it may. Both names are read as their bytes
// (file_name_bytes.h).
struct OutputRefusal {
  bool isSource = false;  // else: no file
  QString why;            // in a few words, after the name
};
std::optional<OutputRefusal> RefuseOutput(const QString& path, const QString& source);

// A file written whole or not at all: under a name of its own beside `path`, put in
// `path`'s place only by Commit(). A symbolic link to a file keeps leading there and the
// file it leads to is replaced, with its permissions. Its name is used as its bytes, so a
// name that is no UTF-8 is written as given. Dropped unless committed.
class OutputFile {
 public:
  explicit OutputFile(QString path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Starts the file; false, with why in a few words, when it cannot or `path` names
  // something that is no file.
  bool Open(QString& why);
  QIODevice& Device() { return file_; }
  // Puts the written file in `path`'s place; false, with why, when it cannot, and then
  // nothing is left.
  bool Commit(QString& why);
  // Drops what has been written.
  void Cancel();

 private:
  QString path_;
  QString target_;  // where the file goes: `path`, or the file its link leads to
  QString partial_;
  QFile file_;
};

}  // namespace torvane
