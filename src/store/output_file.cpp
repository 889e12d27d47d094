// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "store/file_name_bytes.h"
#include "store/regular_file.h"

namespace torvane {
namespace {

// Names tried for the file being written before giving up.
constexpr int kPartialNamesTried = 100;

// Whether what has the name `name`, if anything, can be replaced by a file: nothing, a
// regular file, or a link that leads to one (`leadsTo` then holds that file's state).
// `why` says why not.
bool Replaceable(const QByteArray& name, bool& exists, struct stat& leadsTo, QString& why) {
  struct stat own {};
  exists = ::lstat(name.constData(), &own) == 0;
  if (!exists) return true;
  if (::stat(name.constData(), &leadsTo) != 0) {
    why = NotAFile(own.st_mode);
    return false;
  }
  if (!S_ISREG(leadsTo.st_mode)) {
    why = NotAFile(leadsTo.st_mode);
    return false;
  }
  return true;
}

}  // namespace

std::optional<OutputRefusal> RefuseOutput(const QString& path, const QString& source) {
  bool exists = false;
  struct stat file {};
  QString why;
  if (!Replaceable(EncodeFileName(path), exists, file, why)) return OutputRefusal{false, why};
  struct stat read {};
  if (exists && !source.isEmpty() && ::stat(EncodeFileName(source).constData(), &read) == 0 &&
      read.st_dev == file.st_dev && read.st_ino == file.st_ino)
    return OutputRefusal{true,
                         QStringLiteral("it is the replay itself, which is never written over")};
  return std::nullopt;
}

OutputFile::OutputFile(QString path) : path_(std::move(path)) {}

OutputFile::~OutputFile() {
  Cancel();
}

bool OutputFile::Open(QString& why) {
  Cancel();
  target_ = path_;
  const QByteArray name = EncodeFileName(path_);
  bool exists = false;
  struct stat replaced {};
  if (!Replaceable(name, exists, replaced, why)) return false;
  if (exists) {
    // The file a link leads to is the one replaced; the link stays.
    char* real = ::realpath(name.constData(), nullptr);
    if (!real) {
      why = SystemError(errno);
      return false;
    }
    target_ = DecodeFileName(real);
    std::free(real);
  }
  // Beside its target: the rename that puts it in place stays within one file system.
  const QString folder = target_.left(target_.lastIndexOf(QLatin1Char('/')) + 1);
  for (int tries = 0; tries < kPartialNamesTried; ++tries) {
    partial_ = folder + QStringLiteral(".torvane-%1.part")
                            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    bool taken = false;
    if (CreateNewFile(partial_, file_, why, taken)) {
      if (exists) ::fchmod(file_.handle(), replaced.st_mode & 07777);
      return true;
    }
    partial_.clear();
    if (!taken) return false;
  }
  return false;
}

bool OutputFile::Commit(QString& why) {
  if (!file_.isOpen() || partial_.isEmpty()) {
    why = QStringLiteral("nothing was written");
    return false;
  }
  if (!file_.flush() || ::fsync(file_.handle()) != 0) {
    why = file_.error() != QFileDevice::NoError ? file_.errorString() : SystemError(errno);
    Cancel();
    return false;
  }
  // Whatever took the name meanwhile and is no file stays as it is.
  bool exists = false;
  struct stat replaced {};
  if (!Replaceable(EncodeFileName(target_), exists, replaced, why)) {
    Cancel();
    return false;
  }
  file_.close();
  if (::rename(EncodeFileName(partial_).constData(), EncodeFileName(target_).constData()) != 0) {
    why = SystemError(errno);
    Cancel();
    return false;
  }
  partial_.clear();
  return true;
}

void OutputFile::Cancel() {
  if (file_.isOpen()) file_.close();
  if (!partial_.isEmpty()) ::unlink(EncodeFileName(partial_).constData());
  partial_.clear();
}

}  // namespace torvane
