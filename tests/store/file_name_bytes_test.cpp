// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/file_name_bytes.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Each case pairs a label with raw file-name bytes.
struct Name {
  const char* what;
  QByteArray bytes;
  // Whether the bytes are UTF-8, which decodes as Qt decodes it.
  bool utf8;
};

// Each byte sequence must survive Decode and then Encode unchanged, whether or not it is valid
// UTF-8.
TEST(FileNameBytes, EveryNameComesBackAsTheBytesItWas) {
  const std::vector<Name> names = {
      {"letters", "game.tvr", true},
      {"Chinese", "\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e.tvr", true},
      {"beyond the first plane", "\xf0\x9f\x98\x80", true},
      {"a pair whose second half looks like a byte kept", "\xf0\x90\x82\x80", true},
      {"a byte that starts nothing",
       "a\xff"
       "b",
       false},
      {"a sequence cut short", "\xe4\xb8", false},
      {"a sequence cut short before a letter", "\xe4\xb8x", false},
      {"an overlong slash", "\xc0\xaf", false},
      {"an encoded surrogate", "\xed\xa0\x80", false},
      {"beyond Unicode", "\xf4\x90\x80\x80", false},
      {"Latin-1", "caf\xe9.tvr", false},
      {"kept bytes beside a pair", "\xf0\x90\x82\x80\x80\xff", false},
  };
  for (const Name& n : names) {
    SCOPED_TRACE(n.what);
    const QString decoded = DecodeFileName(n.bytes);
    EXPECT_EQ(EncodeFileName(decoded), n.bytes);
    // Valid UTF-8 must decode exactly as Qt's fromUtf8 would, so ordinary names look the same as
    // elsewhere in Qt.
    if (n.utf8) {
      EXPECT_EQ(decoded, QString::fromUtf8(n.bytes));
    } else {
      // For the invalid names, the decoded string's plain UTF-8 differs from the bytes, so the
      // round trip above succeeds only through EncodeFileName and not through toUtf8.
      EXPECT_NE(decoded.toUtf8(), n.bytes);
    }
  }
}

}  // namespace
}  // namespace torvane
