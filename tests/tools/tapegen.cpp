// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Makes valid tapes: games played headless by a seeded random hand with the game's
// renderer, dealt from the seed or from a ticket, for tests and for loading a server.
//
//   torvane-tapegen --seed N --frames N [--ticket-id ID --ticket-seed HEX]
//                   [--end exit|gameover] [--check] --out FILE
//   torvane-tapegen --count N ... --out DIR       N tapes, seeds N, N+1, ... as DIR/SEED.tvr
//   torvane-tapegen --tickets FILE ... --out DIR  one tape per "ID HEX" line of FILE
//
// Prints a line per tape: "path frames=N score=N played_ms=N game_over=0|1"; with
// --check, each tape is also checked as a server checks it (its ticket's seeds included)
// and a refusal ends the run with status 1.

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <optional>
#include <vector>

#include "game/texts.h"
#include "game/translation_files.h"
#include "render/board_renderer.h"
#include "render/sprite_store.h"
#include "render/window_font.h"
#include "replay/submission_check.h"
#include "store/replay_file.h"
#include "support/random_game.h"
#include "tape/ticket_seeds.h"

namespace {

using torvane::Ticket;
using torvane::testing::RandomGame;

// One tape to make: the random hand's seed, the optional ticket its seeds come from, and the file
// it is written to.
struct Job {
  uint64_t seed = 0;
  std::optional<Ticket> ticket;
  QString path;
};

// Returns status 2, which covers bad arguments and failed reads or writes. A tape refused under
// --check returns 1 instead.
int Fail(const QString& why) {
  std::fprintf(stderr, "torvane-tapegen: %s\n", qPrintable(why));
  return 2;
}

// A ticket is returned only when both the id and the seed are valid. If either is bad the result
// is empty, and each caller then fails the run.
std::optional<Ticket> ReadTicket(const QString& id, const QString& seedHex) {
  const std::optional<uint64_t> seed = torvane::ParseTicketSeed(seedHex);
  if (!torvane::IsTicketId(id) || !seed) return std::nullopt;
  return Ticket{id, *seed};
}

}  // namespace

int main(int argc, char** argv) {
  // This must be set before QGuiApplication is constructed, so that rendering needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption seedOption("seed", "The hand's seed (default 1).", "N", "1");
  const QCommandLineOption framesOption(
      "frames", "Frames played before the exit, or before standing still (default 3000).", "N",
      "3000");
  const QCommandLineOption endOption("end", "exit (default) or gameover.", "HOW", "exit");
  const QCommandLineOption ticketIdOption("ticket-id", "The ticket's id.", "ID");
  const QCommandLineOption ticketSeedOption("ticket-seed", "The ticket's seed, 16 hex digits.",
                                            "HEX");
  const QCommandLineOption countOption("count", "Tapes made, into the folder --out.", "N");
  const QCommandLineOption ticketsOption("tickets", "A file of \"ID HEX\" lines: a tape each.",
                                         "FILE");
  const QCommandLineOption checkOption("check", "Check each tape as a server does.");
  const QCommandLineOption outOption("out", "The file, or the folder for several.", "PATH");
  parser.addOptions({seedOption, framesOption, endOption, ticketIdOption, ticketSeedOption,
                     countOption, ticketsOption, checkOption, outOption});
  parser.process(app);

  bool ok = true;
  const uint64_t seed = parser.value(seedOption).toULongLong(&ok);
  if (!ok) return Fail("--seed takes a number");
  RandomGame how;
  how.frames = parser.value(framesOption).toInt(&ok);
  // Frames are bounded to 1 through kMaxSubmissionFrames, so no tape made here runs past that
  // limit.
  if (!ok || how.frames < 1 || how.frames > torvane::kMaxSubmissionFrames)
    return Fail("--frames takes a number of frames");
  // Any value other than exit or gameover fails; exit leaves how.end at its default.
  if (parser.value(endOption) == "gameover")
    how.end = RandomGame::End::kGameOver;
  else if (parser.value(endOption) != "exit")
    return Fail("--end takes exit or gameover");
  const QString out = parser.value(outOption);
  if (out.isEmpty()) return Fail("--out is missing");

  std::vector<Job> jobs;
  // --tickets takes precedence over --count. With neither set, a single tape is written to the
  // --out path itself.
  if (parser.isSet(ticketsOption)) {
    QFile list(parser.value(ticketsOption));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) return Fail("cannot read --tickets");
    // Hand seeds start at --seed and rise by one for each ticket line: with --seed 5, the third
    // line gets seed 7.
    uint64_t next = seed;
    while (!list.atEnd()) {
      // simplified() trims the line and collapses runs of whitespace. A blank line therefore
      // splits into one empty word, which is skipped.
      const QStringList words = QString::fromUtf8(list.readLine()).simplified().split(' ');
      if (words.size() == 1 && words[0].isEmpty()) continue;
      const std::optional<Ticket> ticket =
          words.size() == 2 ? ReadTicket(words[0], words[1]) : std::nullopt;
      // A bad line stops the run before any tape is written.
      if (!ticket) return Fail("a line of --tickets is no \"ID HEX\"");
      // The file is named after the ticket id. IsTicketId allows only hex characters, so the name
      // stays inside the folder; two lines with the same id write the same path.
      jobs.push_back({next++, ticket, QDir(out).filePath(ticket->id + ".tvr")});
    }
  } else if (parser.isSet(countOption)) {
    const int count = parser.value(countOption).toInt(&ok);
    if (!ok || count < 1) return Fail("--count takes a number");
    // Jobs are seeded from seed to seed+count-1 and named by their seed: --seed 10 --count 3 gives
    // 10.tvr, 11.tvr and 12.tvr.
    for (int i = 0; i < count; ++i)
      jobs.push_back(
          {seed + static_cast<uint64_t>(i), std::nullopt,
           QDir(out).filePath(QString::number(seed + static_cast<uint64_t>(i)) + ".tvr")});
  } else {
    jobs.push_back({seed, std::nullopt, out});
  }
  // These options give every job the same ticket, replacing any ticket read from --tickets. Giving
  // only one of the two fails, because both must be valid.
  if (parser.isSet(ticketIdOption) || parser.isSet(ticketSeedOption)) {
    const std::optional<Ticket> ticket =
        ReadTicket(parser.value(ticketIdOption), parser.value(ticketSeedOption));
    if (!ticket) return Fail("--ticket-id takes lower-case hex, --ticket-seed 16 hex digits");
    for (Job& job : jobs) job.ticket = ticket;
  }
  // With several jobs, --out is a folder, and it is created along with any missing parents.
  if (jobs.size() > 1 && !QDir().mkpath(out)) return Fail("cannot make the folder " + out);

  // The font and the sprites are built once and shared by all jobs, while each job gets a new
  // renderer.
  const QFont font = torvane::WindowFont();
  const torvane::SpriteStore sprites;
  for (const Job& job : jobs) {
    torvane::BoardRenderer renderer(
        sprites, font, torvane::texts::BoardTextsIn(QString::fromLatin1(torvane::kNativeLanguage)));
    how.seed = job.seed;
    how.ticket = job.ticket;
    how.silhouette = &renderer;
    // The lambda captures the renderer by reference, so RecordRandomGame must finish within this
    // iteration, while the renderer is still alive.
    how.paint = [&renderer](const torvane::World& w) { renderer.PaintBoard(w); };
    const torvane::testing::RandomRecording made = torvane::testing::RecordRandomGame(how);
    // These same bytes are written to the file and passed to the check, so the check sees exactly
    // what was written.
    const QByteArray bytes = torvane::FormatReplay(made.tape);
    QFile file(job.path);
    // A short write or a failed flush counts as failure. The run stops there, and tapes written
    // earlier stay on disk.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush())
      return Fail("cannot write " + job.path);
    file.close();
    // Jobs without a ticket pass an empty optional, so the check has no ticket seed to compare
    // against.
    std::optional<uint64_t> ticketSeed;
    if (job.ticket) ticketSeed = job.ticket->seed;
    // The line is printed before the check, so a refused tape still has its line on stdout.
    std::printf("%s frames=%d score=%d played_ms=%lld game_over=%d\n", qPrintable(job.path),
                made.tape.end.frame, made.tape.end.summary.score,
                static_cast<long long>(torvane::PlayedMs(made.tape)), made.gameOver ? 1 : 0);
    if (parser.isSet(checkOption)) {
      const torvane::SubmissionResult checked = torvane::CheckSubmission(bytes, font, ticketSeed);
      if (!checked.ok()) {
        std::fprintf(stderr, "torvane-tapegen: %s is refused (%s): %s\n", qPrintable(job.path),
                     torvane::SubmissionCode(checked.fault).data(), qPrintable(checked.reason));
        return 1;
      }
    }
    // Each line is flushed as soon as its tape is done, even when stdout is a pipe.
    std::fflush(stdout);
  }
  // Reached only when every job was written and, under --check, every tape was accepted.
  return 0;
}
