// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/board_page.h"

#include <QStringList>
#include <QTranslator>

#include "build_config.h"
#include "game/translation_files.h"
#include "replay/replay_clock.h"
#include "server/page_texts.h"
#include "server/server_clock.h"

namespace torvane {

namespace {

// The page's texts in one language, looked up once for each.
struct PageTexts {
  // lang goes into the html element's lang attribute; the rest are the page's visible texts, and
  // week keeps a %1 that BoardPage fills with the week's date.
  QString lang, title, allTime, week, rank, name, score, date, length, picture, replay, video,
      empty, note;
};

// Loads the server's translation file for `language` from the resources. Each text is looked up in
// page_texts::kContext, and the English source text is used when the file is not there or has no
// translation for it.
PageTexts TextsIn(const char* language, const char* lang) {
  QTranslator translator;
  const bool translated = translator.load(
      QStringLiteral(":/i18n/torvane-server_%1.qm").arg(QString::fromLatin1(language)));
  // An empty translation counts as missing, so a text is never shown blank.
  const auto in = [&](const char* source) {
    const QString text =
        translated ? translator.translate(page_texts::kContext, source) : QString();
    return text.isEmpty() ? QString::fromUtf8(source) : text;
  };
  namespace t = page_texts;
  return {QString::fromLatin1(lang),
          in(t::kTitle),
          in(t::kAllTime),
          in(t::kWeek),
          in(t::kRank),
          in(t::kName),
          in(t::kScore),
          in(t::kDate),
          in(t::kLength),
          in(t::kPicture),
          in(t::kReplay),
          in(t::kVideo),
          in(t::kEmpty),
          in(t::kNote)};
}

// Built once, on first use; a function-local static is initialised exactly once, even with several
// threads.
const PageTexts& English() {
  static const PageTexts texts = TextsIn("en", "en");
  return texts;
}

// Translated from the file named by kNativeLanguage, and marked zh-CN in the page.
const PageTexts& Chinese() {
  static const PageTexts texts = TextsIn(kNativeLanguage, "zh-CN");
  return texts;
}

// Weight of one trimmed, lowercased Accept-Language item. It is 1.0 with no parameters or when the
// first parameter is not q=, and 0 when the number cannot be read. Example: "zh-cn;q=0.8" gives
// 0.8, "zh; q=0.5" gives 0.5 because the parameters are trimmed, and "en;q=x" gives 0.
double WeightOf(const QString& part) {
  const int semicolon = part.indexOf(u';');
  if (semicolon < 0) return 1.0;
  const QString params = part.mid(semicolon + 1).trimmed();
  if (!params.startsWith(QLatin1String("q="))) return 1.0;
  bool ok = false;
  const double q = params.mid(2).toDouble(&ok);
  return ok ? q : 0.0;
}

// No entries give a single "empty" paragraph instead of a table. The seventh header cell joins the
// replay and video labels with " / ".
QString BoardTable(const std::vector<BoardEntry>& entries, const PageTexts& t) {
  if (entries.empty()) return QStringLiteral("<p class=\"empty\">%1</p>\n").arg(t.empty);
  QString html = QStringLiteral(
                     "<table>\n<thead><tr><th>%1</th><th>%2</th><th>%3</th><th>%4</th>"
                     "<th>%5</th><th>%6</th><th>%7</th></tr></thead>\n<tbody>\n")
                     .arg(t.rank, t.name, t.score, t.date, t.length, t.picture,
                          t.replay + QStringLiteral(" / ") + t.video);
  for (const BoardEntry& e : entries) {
    // The game's id builds all three links: /games/<id>.png for the thumbnail, .tvr for the replay
    // (served with the replay MIME type), and .webm for the video.
    const QString id = QString::fromLatin1(e.game.id);
    // Built by concatenation: a name is never a format that later arguments fill in.
    html += QStringLiteral("<tr><td class=\"rank\">") + QString::number(e.rank) +
            QStringLiteral("</td><td class=\"name\">") + EscapeHtml(e.game.playerName) +
            QStringLiteral("</td><td class=\"score\">") + QString::number(e.game.score) +
            QStringLiteral("</td><td>") + IsoDate(e.game.submittedMs) +
            QStringLiteral("</td><td>") + MinutesSeconds(e.game.playMs) +
            QStringLiteral("</td><td><img src=\"/games/") + id +
            QStringLiteral(".png\" alt=\"\" width=\"120\"></td><td><a href=\"/games/") + id +
            QStringLiteral(".tvr\" type=\"" TORVANE_REPLAY_MIME_TYPE "\">") + t.replay +
            QStringLiteral("</a> · <a href=\"/games/") + id + QStringLiteral(".webm\">") + t.video +
            QStringLiteral("</a></td></tr>\n");
  }
  html += QStringLiteral("</tbody>\n</table>\n");
  return html;
}

}  // namespace

// Keeps, for each of the two languages, the highest weight among the items starting with "zh" or
// "en"; other items, "*" included, count for neither. Example: "en-US,en;q=0.9,zh-CN;q=0.8" gives
// English 1.0 and Chinese 0.8, so English.
PageLanguage LanguageOf(std::string_view acceptLanguage) {
  double english = 0;
  double chinese = 0;
  const QStringList parts =
      QString::fromLatin1(acceptLanguage.data(), static_cast<qsizetype>(acceptLanguage.size()))
          .split(u',', Qt::SkipEmptyParts);
  for (const QString& raw : parts) {
    const QString part = raw.trimmed().toLower();
    const double q = WeightOf(part);
    if (part.startsWith(QLatin1String("zh")))
      chinese = std::max(chinese, q);
    else if (part.startsWith(QLatin1String("en")))
      english = std::max(english, q);
  }
  // Strictly greater, so a tie, including neither language being named, gives English.
  return chinese > english ? PageLanguage::Chinese : PageLanguage::English;
}

QString EscapeHtml(const QString& text) {
  QString out;
  // The output is at least as long as the input, so this is a lower bound on its size.
  out.reserve(text.size());
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '&':
        out += QLatin1String("&amp;");
        break;
      case '<':
        out += QLatin1String("&lt;");
        break;
      case '>':
        out += QLatin1String("&gt;");
        break;
      case '"':
        out += QLatin1String("&quot;");
        break;
      case '\'':
        out += QLatin1String("&#39;");
        break;
      default:
        out += c;
    }
  }
  return out;
}

QByteArray BoardPage(const std::vector<BoardEntry>& allTime, const std::vector<BoardEntry>& week,
                     int64_t weekMs, int32_t rules, PageLanguage language) {
  const PageTexts& t = language == PageLanguage::Chinese ? Chinese() : English();
  // Several arguments in one arg call fill %1 to %3 in a single pass, so a % inside a translated
  // title or note is not filled in again. %2 appears twice: in the title and in the heading.
  QString html = QStringLiteral(
                     "<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
                     "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                     "<title>%2</title>\n<link rel=\"stylesheet\" href=\"/style.css\">\n</head>\n"
                     "<body>\n<h1>%2</h1>\n<p class=\"note\">%3</p>\n")
                     .arg(t.lang, t.title, t.note);
  html += QStringLiteral("<section id=\"all-time\">\n<h2>%1</h2>\n").arg(t.allTime);
  html += BoardTable(allTime, t) + QStringLiteral("</section>\n");
  // The week's heading text has its own %1, which takes weekMs as an ISO date.
  html += QStringLiteral("<section id=\"week\">\n<h2>%1</h2>\n").arg(t.week.arg(IsoDate(weekMs)));
  html += BoardTable(week, t) + QStringLiteral("</section>\n");
  // The footer shows the rules number and links to the JSON form of the boards.
  html += QStringLiteral(
              "<footer>rules %1 · <a href=\"/api/v1/boards/all\">JSON</a></footer>\n"
              "</body>\n</html>\n")
              .arg(rules);
  // Encoded as UTF-8 to match the page's meta charset.
  return html.toUtf8();
}

// One fixed style sheet; image-rendering: pixelated keeps the thumbnails sharp at their 120-pixel
// width.
QByteArray PageStyle() {
  return QByteArrayLiteral(
      "body{font-family:sans-serif;margin:2em auto;max-width:60em;padding:0 1em;color:#123;"
      "background:#eef4f8}\n"
      "h1{color:#035}\nh2{border-bottom:2px solid #035}\n"
      "table{border-collapse:collapse;width:100%;margin-bottom:2em}\n"
      "th,td{padding:.3em .6em;text-align:left;border-bottom:1px solid #ccd}\n"
      "td.score,td.rank{text-align:right;font-variant-numeric:tabular-nums}\n"
      "td.name{max-width:16em;overflow-wrap:anywhere}\n"
      "img{image-rendering:pixelated;display:block}\n.note{color:#456}\n"
      "footer{color:#678;font-size:small}\n");
}

}  // namespace torvane
