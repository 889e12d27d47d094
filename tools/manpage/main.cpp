// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a manual page from its template, with the options the program describes in
// app/program_options.h in place of the template's line `.\" torvane-options`:
//   torvane_manpage en|zh_CN TEMPLATE PAGE LANGUAGE...
// The LANGUAGEs are the ones the game speaks, for --language.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_options.h"
#include "chinese_options.h"
#include "server/server_options.h"

namespace {

using torvane::ProgramOption;

constexpr std::string_view kMarker = ".\\\" torvane-options";
// The columns a source line of Chinese text may fill: an option's text starts 14 columns
// in on a page of 80, and groff breaks Chinese text only between source lines.
constexpr int kChineseColumns = 62;

// Columns on a terminal: two for a character of East Asian width, one for the rest.
int Columns(std::string_view utf8) {
  int columns = 0;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    columns += length >= 3 ? 2 : 1;
    i += length;
  }
  return columns;
}

std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  return out;
}

std::string Bold(std::string_view text) {
  return "\\fB\\%" + Escaped(text) + "\\fP";
}

std::string Italic(std::string_view text) {
  return "\\fI" + Escaped(text) + "\\fP";
}

bool IsOptionCharacter(char c) {
  return (c >= 'a' && c <= 'z') || c == '-';
}

// A description's marks set in type: <value> in italics, --option and "word" in bold.
// Hyphens stay hyphens outside the marks, so that words may break at them.
std::string Typeset(std::string_view text, std::string_view languages) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    const std::string_view rest = text.substr(i);
    size_t end = std::string_view::npos;
    if (c == '<' && (end = rest.find('>')) != std::string_view::npos) {
      out += Italic(rest.substr(1, end - 1));
      i += end + 1;
    } else if (c == '"' && (end = rest.find('"', 1)) != std::string_view::npos) {
      out += Bold(rest.substr(1, end - 1));
      i += end + 1;
    } else if (rest.starts_with("--") && rest.size() > 2 && IsOptionCharacter(rest[2]) &&
               (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\n')) {
      size_t length = 2;
      while (length < rest.size() && IsOptionCharacter(rest[length])) ++length;
      out += Bold(rest.substr(0, length));
      i += length;
    } else if (rest.starts_with("%1")) {
      out += languages;
      i += 2;
    } else {
      out += c == '\\' ? std::string("\\e") : std::string(1, c);
      ++i;
    }
  }
  return out;
}

// The source lines of a description: a sentence a line in English, the lines as written
// in Chinese. A line that would read as a request is protected.
std::vector<std::string> SourceLines(std::string_view description, bool chinese) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < description.size(); ++i) {
    const char c = description[i];
    const bool sentenceEnds = !chinese && c == ' ' && i > 0 && description[i - 1] == '.' &&
                              i + 1 < description.size() && description[i + 1] >= 'A' &&
                              description[i + 1] <= 'Z';
    if (c == '\n' || sentenceEnds) {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The Chinese words for `option`, or null.
const ChineseOption* ChineseOf(const ProgramOption& option) {
  for (const ChineseOption& words : kChineseOptions)
    if (words.names == option.names) return &words;
  return nullptr;
}

// Whether every option has its Chinese words, and every Chinese entry an option.
bool ChineseCoversTheOptions() {
  bool covered = true;
  for (const ProgramOption& option : torvane::kProgramOptions) {
    const ChineseOption* words = ChineseOf(option);
    if (!words || words->value.empty() != option.value.empty()) {
      std::cerr << "torvane_manpage: chinese_options.h lacks --" << option.names
                << " or its value's name\n";
      covered = false;
    }
  }
  for (const ChineseOption& words : kChineseOptions) {
    bool known = false;
    for (const ProgramOption& option : torvane::kProgramOptions)
      known = known || option.names == words.names;
    if (!known) {
      std::cerr << "torvane_manpage: chinese_options.h names " << words.names
                << ", which is no option\n";
      covered = false;
    }
  }
  return covered;
}

std::string Tag(const ProgramOption& option, bool chinese) {
  std::string tag;
  std::string_view names = option.names;
  while (!names.empty()) {
    const size_t comma = names.find(',');
    const std::string_view name = names.substr(0, comma);
    if (!tag.empty()) tag += ", ";
    tag += Bold(std::string(name.size() == 1 || option.qt ? "-" : "--") + std::string(name));
    names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
  }
  const std::string_view value = chinese ? ChineseOf(option)->value : option.value;
  if (!value.empty()) tag += " " + Italic(value);
  return tag;
}

// The options section's body, or an empty string after telling why there is none.
std::string Options(const std::vector<ProgramOption>& options, bool chinese,
                    std::string_view languages) {
  std::string out;
  for (const ProgramOption& option : options) {
    out += ".TP\n" + Tag(option, chinese) + "\n";
    const std::string_view description =
        chinese ? ChineseOf(option)->description : option.description;
    for (const std::string& line : SourceLines(description, chinese)) {
      if (chinese && Columns(line) > kChineseColumns) {
        std::cerr << "torvane_manpage: a line of --" << option.names
                  << "'s Chinese description is too long for the page: " << line << "\n";
        return {};
      }
      const std::string set = Typeset(line, languages);
      if (set.starts_with('.') || set.starts_with('\'')) out += "\\&";
      out += set + "\n";
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || (argc < 5 && std::string_view(argv[1]) != "server")) {
    std::cerr << "usage: torvane_manpage en|zh_CN TEMPLATE PAGE LANGUAGE...\n"
                 "       torvane_manpage server TEMPLATE PAGE\n";
    return 2;
  }
  const std::string_view pageLanguage = argv[1];
  const bool chinese = pageLanguage.starts_with("zh");
  // torvane-server's page, in English, from its own table.
  const bool server = pageLanguage == "server";
  std::vector<ProgramOption> table(torvane::kProgramOptions.begin(),
                                   torvane::kProgramOptions.end());
  if (server) {
    table.clear();
    for (const torvane::ServerOption& o : torvane::kServerOptions)
      table.push_back({.names = o.names, .description = o.description, .value = o.value});
  }
  std::string languages;
  for (int i = 4; i < argc; ++i) {
    if (!languages.empty()) languages += chinese ? "、" : ", ";
    languages += Bold(argv[i]);
  }

  std::ifstream in(argv[2]);
  if (!in) {
    std::cerr << "torvane_manpage: cannot read " << argv[2] << "\n";
    return 1;
  }
  if (chinese && !ChineseCoversTheOptions()) return 1;
  const std::string options = Options(table, chinese, languages);
  if (options.empty()) return 1;
  std::ostringstream page;
  int markers = 0;
  for (std::string line; std::getline(in, line);) {
    if (line == kMarker) {
      page << options;
      ++markers;
    } else {
      page << line << "\n";
    }
  }
  if (markers != 1) {
    std::cerr << "torvane_manpage: " << argv[2] << " holds " << markers << " lines " << kMarker
              << " instead of one\n";
    return 1;
  }
  std::ofstream out(argv[3], std::ios::binary);
  out << page.str();
  return out.good() ? 0 : 1;
}
