// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/score_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>

#include "store/output_file.h"
#include "store/regular_file.h"
#include "store/score_records.h"
#include "store/store_log.h"

namespace torvane {

namespace {

// An empty directory stands for a place that does not exist, never for the current one.
QString PathIn(const QString& dir) {
  return dir.isEmpty() ? QString() : QDir(dir).filePath(ScoreFile::kFileName);
}

bool IsFile(const QString& path) {
  return !path.isEmpty() && IsRegularFile(path);
}

// A table can be kept at `path` when its directory takes new files (a save puts a new
// file in the old one's place) and whatever lies there already is a file that can be
// read and replaced.
bool CanKeepAt(const QString& path) {
  if (path.isEmpty() || !IsWritableFolder(QFileInfo(path).path())) return false;
  return IsRegularFile(path) ? IsReadWritable(path) : !LeadsAnywhere(path);
}

// A pipe or a device in the table's place reads as nothing, at once.
QByteArray ReadTable(const QString& path) {
  QFile file;
  QString why;
  if (path.isEmpty() || !OpenRegularFile(path, file, why)) return {};
  return file.read(kScoreFileSize);
}

bool CreateEmpty(const QString& path) {
  QFile file;
  QString why;
  bool taken = false;
  return !path.isEmpty() && CreateNewFile(path, file, why, taken);
}

bool WriteWhole(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty()) return false;
  OutputFile file(path);
  QString why;
  if (!file.Open(why)) return false;
  // A write cut short leaves the old table in place.
  if (file.Device().write(bytes) != bytes.size()) return false;
  return file.Commit(why);
}

bool MakeDir(const QString& dir) {
  return !dir.isEmpty() && MakeFolders(dir);
}

}  // namespace

ScoreFile::ScoreFile(Home home, QString programDir, QString userDir)
    : programPath_(PathIn(programDir)),
      userDir_(std::move(userDir)),
      userPath_(PathIn(userDir_)),
      besideProgram_(home == Home::BesideProgram && CanKeepAt(programPath_)) {}

QString ScoreFile::DefaultUserDir() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

ScoreFile ScoreFile::ForCopy(bool installed, const QString& programDir) {
  return ScoreFile(installed ? Home::PerUser : Home::BesideProgram, programDir, DefaultUserDir());
}

QString ScoreFile::Directory() const {
  return besideProgram_ ? QFileInfo(programPath_).absolutePath() : userDir_;
}

ScoreTable ScoreFile::LoadScores() {
  if (besideProgram_) {
    // A table that cannot even be created here is one more that loads empty; a save
    // that fails here still reaches the per-user file.
    path_ = programPath_;
    if (!IsFile(path_)) CreateEmpty(path_);
    qCInfo(lcStore) << "leaderboard beside the program:" << path_;
    return DecodeScores(ReadTable(path_));
  }
  path_ = userPath_;
  if (IsFile(userPath_)) {
    qCInfo(lcStore) << "leaderboard in the user's folder:" << path_;
    return DecodeScores(ReadTable(userPath_));
  }
  const QByteArray taken = ReadTable(programPath_);
  qCInfo(lcStore) << "leaderboard in the user's folder:" << path_ << "starting from"
                  << (taken.isEmpty() ? QStringLiteral("an empty table") : programPath_);
  if (MakeDir(userDir_)) WriteWhole(userPath_, taken);
  return DecodeScores(taken);
}

void ScoreFile::SaveScores(const ScoreTable& scores) {
  const QByteArray bytes = EncodeScores(scores);
  if (WriteWhole(path_, bytes)) return;
  // The new entries are not lost with the directory that would not take them.
  if (!path_.isEmpty() && path_ == programPath_ && MakeDir(userDir_)) {
    qCInfo(lcStore) << "cannot save the leaderboard in" << path_ << "so it goes to" << userPath_;
    WriteWhole(userPath_, bytes);
  } else {
    qCInfo(lcStore) << "cannot save the leaderboard in" << path_;
  }
}

}  // namespace torvane
