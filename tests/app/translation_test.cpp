// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <map>
#include <set>
#include <utility>

#include "app/language.h"
#include "game/texts.h"
#include "support/qt_app.h"

namespace torvane {
namespace {

// Reads a file under TORVANE_SOURCE_DIR as UTF-8. When the file cannot be opened, the expectation
// fails and names the path, and an empty text is returned, so callers go on finding nothing rather
// than stopping.
QString SourceFile(const QString& path) {
  QFile file(QStringLiteral(TORVANE_SOURCE_DIR "/") + path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return QString::fromUtf8(file.readAll());
}

// The language codes of the translation files in translations/, by name.
QStringList TranslationFileLanguages() {
  // The directory listing is sorted by name, and each name loses its "torvane_" prefix and ".ts"
  // suffix, so "torvane_en.ts" gives "en". The order matters where this list is compared with
  // GameLanguages().
  const QString prefix = QStringLiteral("torvane_");
  QStringList languages;
  for (const QString& file :
       QDir(QStringLiteral(TORVANE_SOURCE_DIR "/translations"))
           .entryList({prefix + QStringLiteral("*.ts")}, QDir::Files, QDir::Name))
    languages << file.mid(prefix.size()).chopped(static_cast<int>(qstrlen(".ts")));
  return languages;
}

// The path is relative to the source directory, as SourceFile expects.
QString TranslationFile(const QString& language) {
  return QStringLiteral("translations/torvane_%1.ts").arg(language);
}

// A message of a translation: its source text and its disambiguation, empty where it has
// none.
using Message = std::pair<QString, QString>;

// The messages marked for translation in texts.h, as lupdate reads them; `marks` counts
// the marks, two of which make one message when they read alike.
std::set<Message> MarkedTexts(QString* context, int* marks = nullptr) {
  // Captures the context, then one or more adjacent string literals (whose escapes may include
  // quotes), then the optional third argument of QT_TRANSLATE_NOOP3 as the disambiguation. Capture
  // 3 is empty for the two-argument form.
  static const QRegularExpression marked(QStringLiteral(
      R"re(QT_TRANSLATE_NOOP3?\(\s*"([^"]*)"\s*,((?:\s*"(?:[^"\\]|\\.)*")+)\s*(?:,\s*"([^"]*)"\s*)?\))re"));
  // Takes the inside of each literal, so that adjacent literals can be joined as the compiler
  // joins them.
  static const QRegularExpression piece(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
  std::set<Message> texts;
  if (marks) *marks = 0;
  // Every match counts as a mark, even one whose text and disambiguation repeat an earlier one.
  for (const auto& m : marked.globalMatch(SourceFile(QStringLiteral("src/game/texts.h")))) {
    if (marks) ++*marks;
    *context = m.captured(1);
    QString text;
    for (const auto& p : piece.globalMatch(m.captured(2))) text += p.captured(1);
    // Only these four escapes become their characters; any other escape stays as written in the
    // source.
    text.replace(QStringLiteral("\\r"), QStringLiteral("\r"))
        .replace(QStringLiteral("\\n"), QStringLiteral("\n"))
        .replace(QStringLiteral("\\\""), QStringLiteral("\""))
        .replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    // Two marks with the same text and disambiguation fall into one element here, which is how the
    // first test finds them.
    texts.insert({text, m.captured(3)});
  }
  return texts;
}

// One <message> of a .ts file, as TsEntries reads it.
struct Entry {
  QString translation;
  QString type;  // "unfinished", "vanished", "obsolete" or empty when finished
};

// The messages of a .ts file; <byte value="xd"/> is a carriage return. Also gives the
// file's context and its language attribute.
std::map<Message, Entry> TsEntries(const QString& path, QString* context, QString* language) {
  // `into` points at the string that receives character data: the source or the translation while
  // inside those elements, and null elsewhere, so text in other elements is not gathered. A
  // message that appears twice keeps its last entry.
  std::map<Message, Entry> entries;
  QXmlStreamReader xml(SourceFile(path));
  QString source;
  QString disambiguation;
  QString* into = nullptr;
  Entry entry;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      if (xml.name() == QLatin1String("TS"))
        *language = xml.attributes().value(QLatin1String("language")).toString();
      // When a file holds several contexts, the last <name> read is the one given back.
      if (xml.name() == QLatin1String("name")) *context = xml.readElementText();
      if (xml.name() == QLatin1String("message"))
        source.clear(), disambiguation.clear(), entry = {};
      if (xml.name() == QLatin1String("comment")) disambiguation = xml.readElementText();
      if (xml.name() == QLatin1String("source")) into = &source;
      if (xml.name() == QLatin1String("translation")) {
        into = &entry.translation;
        entry.type = xml.attributes().value(QLatin1String("type")).toString();
      }
      // The value is "x" followed by hex digits, and mid(1) drops the "x": "xd" gives 13, a
      // carriage return, appended where the text is being gathered.
      if (xml.name() == QLatin1String("byte") && into)
        *into += QChar(xml.attributes().value(QLatin1String("value")).mid(1).toInt(nullptr, 16));
    } else if (xml.isCharacters() && into) {
      *into += xml.text();
    } else if (xml.isEndElement()) {
      if (xml.name() == QLatin1String("source") || xml.name() == QLatin1String("translation"))
        into = nullptr;
      // Keyed by source and disambiguation, the same pair MarkedTexts produces.
      if (xml.name() == QLatin1String("message")) entries[{source, disambiguation}] = entry;
    }
  }
  // A read error ends the loop early; the entries gathered so far are still returned.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return entries;
}

// Sorted, so a translation may reorder its placeholders: "%2 of %1" and "%1 of %2" both give
// {"%1", "%2"}. A repeated placeholder is kept twice, so counts must match too.
QStringList Placeholders(const QString& text) {
  static const QRegularExpression placeholder(QStringLiteral("%\\d+"));
  QStringList found;
  for (const auto& m : placeholder.globalMatch(text)) found << m.captured();
  found.sort();
  return found;
}

// Any character in the Han script counts, which finds untranslated Chinese left in a file of
// another language.
bool HasChinese(const QString& text) {
  for (QChar c : text)
    if (c.script() == QChar::Script_Han) return true;
  return false;
}

TEST(TranslationTest, EveryFileHoldsAFinishedTranslationOfEveryTextAndNothingElse) {
  QString markedContext;
  int marks = 0;
  const std::set<Message> marked = MarkedTexts(&markedContext, &marks);
  // At least 20 texts are expected; fewer means the pattern stopped matching texts.h.
  ASSERT_GE(marked.size(), 20u) << "the texts of texts.h were not found";
  // The sizes are equal only when no two marks read alike, since the set merges duplicates while
  // `marks` counts each one.
  EXPECT_EQ(marked.size(), static_cast<size_t>(marks))
      << "two texts read alike and would share one translation: give each a disambiguation";
  EXPECT_EQ(markedContext, QString::fromLatin1(texts::kContext));

  const QStringList languages = TranslationFileLanguages();
  ASSERT_FALSE(languages.isEmpty()) << "no translations/torvane_*.ts";
  for (const QString& language : languages) {
    const QString path = TranslationFile(language);
    SCOPED_TRACE(path.toStdString());
    QString tsContext;
    QString tsLanguage;
    const std::map<Message, Entry> entries = TsEntries(path, &tsContext, &tsLanguage);
    EXPECT_EQ(tsContext, QString::fromLatin1(texts::kContext));
    // The attribute must match the part of the file name between "torvane_" and ".ts".
    EXPECT_EQ(tsLanguage, language) << "the language attribute differs from the file's name";
    for (const Message& text : marked)
      EXPECT_TRUE(entries.count(text))
          << "missing (run the update_translations target): " << text.first.toStdString();
    for (const auto& [message, entry] : entries) {
      SCOPED_TRACE(message.first.toStdString());
      // Fails on texts removed from texts.h but left in the file.
      EXPECT_TRUE(marked.count(message)) << "a text no longer in texts.h";
      // Any type attribute fails, whether unfinished, vanished or obsolete; only a finished
      // message passes.
      EXPECT_TRUE(entry.type.isEmpty()) << "marked " << entry.type.toStdString();
      // A translation made only of whitespace counts as empty.
      EXPECT_FALSE(entry.translation.trimmed().isEmpty());
      // Files whose language starts with "zh" may hold Han characters; every other file may not.
      if (!language.startsWith(QLatin1String("zh"))) {
        EXPECT_FALSE(HasChinese(entry.translation)) << entry.translation.toStdString();
      }
    }
  }
}

TEST(TranslationTest, EveryCompiledTranslationKeepsEveryPlaceholderAndLineBreak) {
  testing::TestApp();
  QString context;
  const std::set<Message> marked = MarkedTexts(&context);
  for (const QString& language : TranslationFileLanguages()) {
    SCOPED_TRACE(language.toStdString());
    QTranslator translator;
    // Reads the compiled .qm from the resources rather than the .ts source, so a language whose
    // file exists but was not built in fails here.
    ASSERT_TRUE(translator.load(QStringLiteral(":/i18n/torvane_%1.qm").arg(language)))
        << "not compiled in: list it in TORVANE_TRANSLATIONS";
    for (const auto& [source, disambiguation] : marked) {
      SCOPED_TRACE(source.toStdString());
      // Held in a variable so its bytes stay valid during translate(). An empty disambiguation is
      // passed as null, matching a mark that has none.
      const QByteArray comment = disambiguation.toUtf8();
      const QString shown = translator.translate(texts::kContext, source.toUtf8().constData(),
                                                 comment.isEmpty() ? nullptr : comment.constData());
      // QTranslator returns an empty string when it has no translation for the key.
      ASSERT_FALSE(shown.isEmpty()) << "no compiled translation";
      // A translation identical to its source counts as untranslated.
      EXPECT_NE(shown, source);
      EXPECT_EQ(Placeholders(shown), Placeholders(source)) << shown.toStdString();
      // Counts "\r\n" pairs, so a translation that drops or adds a line break fails.
      EXPECT_EQ(shown.count(QStringLiteral("\r\n")), source.count(QStringLiteral("\r\n")));
      // The status lines and the entries keep their leading and trailing spaces.
      EXPECT_EQ(shown.startsWith(QLatin1Char(' ')), source.startsWith(QLatin1Char(' ')));
      EXPECT_EQ(shown.endsWith(QLatin1Char(' ')), source.endsWith(QLatin1Char(' ')));
    }
  }
}

TEST(TranslationTest, GameSpeaksItsOwnChineseAndTheLanguageOfEveryTranslationFile) {
  // The list must be zh_CN followed by every .ts language in name order, e.g. {"zh_CN", "en"} when
  // only torvane_en.ts exists.
  EXPECT_EQ(GameLanguages(), QStringList{QStringLiteral("zh_CN")} + TranslationFileLanguages());
}

TEST(TranslationTest, LanguageFollowsTheDesktopsFirstLanguageTheGameSpeaks) {
  const QStringList spoken{QStringLiteral("zh_CN"), QStringLiteral("en")};
  // Empty, "C" and "POSIX" give zh_CN, and any Chinese variant, zh-TW included, gives zh_CN. A
  // language the game lacks gives en, and the first entry the game speaks wins, so "fr" then
  // "zh-CN" gives zh_CN rather than en.
  const std::vector<std::pair<QStringList, const char*>> cases = {
      {{}, "zh_CN"},
      {{QStringLiteral("C")}, "zh_CN"},
      {{QStringLiteral("POSIX")}, "zh_CN"},
      {{QStringLiteral("zh-CN"), QStringLiteral("zh-Hans-CN"), QStringLiteral("zh")}, "zh_CN"},
      {{QStringLiteral("zh-TW"), QStringLiteral("zh-Hant-TW")}, "zh_CN"},
      {{QStringLiteral("en-US"), QStringLiteral("en-Latn-US"), QStringLiteral("en")}, "en"},
      {{QStringLiteral("en-GB")}, "en"},
      {{QStringLiteral("de-DE"), QStringLiteral("de")}, "en"},
      {{QStringLiteral("fr"), QStringLiteral("fr-FR"), QStringLiteral("zh-CN")}, "zh_CN"},
      {{QStringLiteral("ja"), QStringLiteral("en-US")}, "en"},
  };
  for (const auto& [ui, expected] : cases) {
    // Each case is labelled with its desktop list joined by commas.
    SCOPED_TRACE(ui.join(QLatin1Char(',')).toStdString());
    EXPECT_EQ(ChooseLanguage(ui, spoken), QString::fromLatin1(expected));
  }
  // Without the English translation, everyone gets the game's own texts.
  EXPECT_EQ(ChooseLanguage({QStringLiteral("de")}, {QStringLiteral("zh_CN")}),
            QStringLiteral("zh_CN"));
}

TEST(TranslationTest, GameAndQtTextsSpeakTheChosenLanguage) {
  testing::TestApp();
  // A Translations object changes the language for as long as it lives, both for the game's texts
  // and for Qt's own buttons in the QPlatformTheme context.
  const auto ok = [] { return QCoreApplication::translate("QPlatformTheme", "OK"); };
  {
    const Translations chinese(QStringLiteral("zh_CN"));
    EXPECT_EQ(texts::Tr(texts::kMenuGame), QStringLiteral("游戏"));
    EXPECT_EQ(ok(), QStringLiteral("确定"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
  }
  {
    const Translations english(QStringLiteral("en"));
    EXPECT_EQ(texts::Tr(texts::kMenuGame), QStringLiteral("Game"));
    EXPECT_EQ(ok(), QStringLiteral("OK"));
  }
  // With both objects gone, Tr gives the game's own Chinese text again.
  EXPECT_EQ(texts::Tr(texts::kMenuGame), QStringLiteral("游戏"));
}

}  // namespace
}  // namespace torvane
