#include "store/score_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <utility>

#include "store/score_records.h"

namespace torvane {

namespace {

// An empty directory stands for a place that does not exist, never for the current one.
QString PathIn(const QString& dir) {
  return dir.isEmpty() ? QString() : QDir(dir).filePath(ScoreFile::kFileName);
}

bool IsFile(const QString& path) {
  return !path.isEmpty() && QFileInfo(path).isFile();
}

bool CreateEmpty(const QString& path) {
  if (path.isEmpty()) return false;
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

bool WriteWhole(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty()) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // The bytes must be on their way to the disk before the commit: a write that fails while
  // the buffer is flushed inside commit() goes unnoticed there and would replace the old
  // table with a cut-off one.
  if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

bool MakeDir(const QString& dir) {
  return !dir.isEmpty() && QDir().mkpath(dir);
}

}  // namespace

ScoreFile::ScoreFile(QString programDir, QString userDir, QString olderDir)
    : programPath_(PathIn(programDir)),
      userDir_(std::move(userDir)),
      userPath_(PathIn(userDir_)),
      olderPath_(PathIn(olderDir)),
      path_(programPath_) {}

QString ScoreFile::DefaultUserDir() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

ScoreTable ScoreFile::LoadScores() {
  const bool besideProgram = IsFile(programPath_);
  const bool perUser = IsFile(userPath_);
  if (besideProgram && perUser) {
    path_ = QFileInfo(userPath_).lastModified() > QFileInfo(programPath_).lastModified()
                ? userPath_
                : programPath_;
  } else if (besideProgram || perUser) {
    path_ = besideProgram ? programPath_ : userPath_;
  } else if (QFile older(olderPath_); IsFile(olderPath_) && older.open(QIODevice::ReadOnly)) {
    const QByteArray bytes = older.read(kScoreFileSize);
    path_ = userPath_;
    if (MakeDir(userDir_)) WriteWhole(userPath_, bytes);
    return DecodeScores(bytes);
  } else {
    path_ = programPath_;
    if (!CreateEmpty(programPath_) && MakeDir(userDir_) && CreateEmpty(userPath_))
      path_ = userPath_;
    return {};
  }

  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return DecodeScores(file.read(kScoreFileSize));
}

void ScoreFile::SaveScores(const ScoreTable& scores) {
  const QByteArray bytes = EncodeScores(scores);
  if (WriteWhole(path_, bytes)) return;
  const QString other = path_ == userPath_ ? programPath_ : userPath_;
  if (other == userPath_) MakeDir(userDir_);
  WriteWhole(other, bytes);
}

}  // namespace torvane
