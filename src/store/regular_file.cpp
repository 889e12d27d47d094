// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/regular_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "store/file_name_bytes.h"

namespace torvane {
namespace {

// What a file that is no regular file is, to say so.
QString KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return QStringLiteral("a folder");
  if (S_ISFIFO(mode)) return QStringLiteral("a pipe");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("a device");
  if (S_ISSOCK(mode)) return QStringLiteral("a socket");
  return QStringLiteral("no regular file");
}

// Two names are one file when device and inode match, whatever path or link led there.
bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

QString SystemError(int error) {
  return QString::fromLocal8Bit(std::strerror(error));
}

QString NotAFile(mode_t mode) {
  // A link's own mode only arrives here from lstat, when following the link failed.
  if (S_ISLNK(mode)) return QStringLiteral("it is a link that leads to no file");
  return QStringLiteral("it is %1, not a file").arg(KindOf(mode));
}

bool OpenRegularFile(const QString& path, QFile& file, QString& why) {
  const QByteArray name = EncodeFileName(path);
  struct stat before {};
  if (::stat(name.constData(), &before) != 0) {
    why = QStringLiteral("cannot open it: %1").arg(SystemError(errno));
    return false;
  }
  if (!S_ISREG(before.st_mode)) {
    why = NotAFile(before.st_mode);
    return false;
  }
  // O_NONBLOCK keeps open from waiting on a pipe or device swapped in after the stat; O_NOCTTY
  // keeps a terminal from becoming the controlling one.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    why = QStringLiteral("cannot open it: %1").arg(SystemError(errno));
    return false;
  }
  struct stat opened {};
  // Checked again on the open descriptor, since the name may have been given to something else
  // between stat and open.
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    why = NotAFile(opened.st_mode);
    ::close(fd);
    return false;
  }
  // AutoCloseHandle makes the QFile close the descriptor when the file is closed.
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    why = QStringLiteral("cannot open it: %1").arg(file.errorString());
    return false;
  }
  return true;
}

bool CreateNewFile(const QString& path, QFile& file, QString& why, bool& taken) {
  taken = false;
  // O_EXCL fails on any name that is there, a symbolic link included, dangling or not.
  const int fd = ::open(EncodeFileName(path).constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    // Only EEXIST marks the name taken, so callers try another name; any other error ends their
    // tries.
    taken = errno == EEXIST;
    why = SystemError(errno);
    return false;
  }
  // Unbuffered sends each write straight to the descriptor rather than holding it in QFile's
  // buffer.
  if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
    why = file.errorString();
    return false;
  }
  return true;
}

bool NameTaken(const QString& path) {
  struct stat st {};
  // Any lstat error but ENOENT, such as a denied search, counts as taken, so a name that cannot be
  // checked is never treated as free.
  return ::lstat(EncodeFileName(path).constData(), &st) == 0 || errno != ENOENT;
}

bool IsOwnRegularFile(const QString& path) {
  struct stat st {};
  // lstat, not stat: a symbolic link to a regular file gives false.
  return ::lstat(EncodeFileName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool LeadsAnywhere(const QString& path) {
  struct stat st {};
  return ::stat(EncodeFileName(path).constData(), &st) == 0;
}

bool IsRegularFile(const QString& path) {
  struct stat st {};
  return ::stat(EncodeFileName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsWritableFolder(const QString& path) {
  const QByteArray name = EncodeFileName(path);
  struct stat st {};
  // access tests the folder only after stat has shown it is one; creating files in it needs both
  // write and search rights.
  return ::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
         ::access(name.constData(), W_OK | X_OK) == 0;
}

bool IsReadWritable(const QString& path) {
  return ::access(EncodeFileName(path).constData(), R_OK | W_OK) == 0;
}

bool MakeFolders(const QString& path) {
  const QByteArray name = EncodeFileName(path);
  struct stat st {};
  // An empty path names nothing and is never created.
  if (name.isEmpty()) return false;
  // Something already there is success only when it is a folder; a file in the way gives false.
  if (::stat(name.constData(), &st) == 0) return S_ISDIR(st.st_mode);
  // Each folder on the way, from the top.
  for (qsizetype slash = name.indexOf('/', 1); slash > 0; slash = name.indexOf('/', slash + 1))
    ::mkdir(name.left(slash).constData(), 0777);
  ::mkdir(name.constData(), 0777);
  return ::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

QStringList NamesIn(const QString& path) {
  QStringList names;
  DIR* folder = ::opendir(EncodeFileName(path).constData());
  if (!folder) return names;
  while (const dirent* entry = ::readdir(folder)) {
    const QByteArrayView name(entry->d_name);
    // Each entry is decoded so that EncodeFileName gives back its exact bytes.
    if (name != "." && name != "..") names << DecodeFileName(name);
  }
  ::closedir(folder);
  return names;
}

bool RemoveName(const QString& path) {
  return ::unlink(EncodeFileName(path).constData()) == 0;
}

void RemoveOpenFile(const QString& path, const QFile& file) {
  const QByteArray name = EncodeFileName(path);
  struct stat named {};
  struct stat open {};
  // lstat, not stat: a link now standing at the name differs from the open file, so nothing is
  // unlinked.
  if (::lstat(name.constData(), &named) == 0 && ::fstat(file.handle(), &open) == 0 &&
      SameFile(named, open))
    ::unlink(name.constData());
}

}  // namespace torvane
