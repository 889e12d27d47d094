// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/file_name_bytes.h"

namespace torvane {
namespace {

// Base of the escape range: an undecodable byte b becomes U+DC00 + b, e.g. 0xE9 becomes U+DCE9; a
// byte below 0x80 is always valid, so only U+DC80 to U+DCFF occur.
constexpr char16_t kEscapes = 0xDC00;

// The length of the well-formed UTF-8 sequence at `at`, or 0.
qsizetype SequenceAt(QByteArrayView bytes, qsizetype at, char32_t& code) {
  const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  qsizetype length = 0;
  char32_t min = 0;
  // Leads 0xC0 and 0xC1 are refused here, since they could only begin overlong two-byte forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    // Leads above 0xF4 could only encode code points past U+10FFFF.
    length = 4, code = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the name is invalid, so its bytes are escaped one by one.
  if (at + length > bytes.size()) return 0;
  for (qsizetype i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // Overlong forms, surrogates and code points beyond Unicode are no UTF-8.
  if (code < min || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

}  // namespace

QString DecodeFileName(QByteArrayView bytes) {
  QString name;
  name.reserve(bytes.size());
  for (qsizetype at = 0; at < bytes.size();) {
    char32_t code = 0;
    const qsizetype length = SequenceAt(bytes, at, code);
    // Only the first byte is escaped; decoding restarts at the next byte, which may itself begin a
    // valid sequence.
    if (length == 0) {
      name += QChar(static_cast<char16_t>(kEscapes + static_cast<unsigned char>(bytes[at])));
      ++at;
      continue;
    }
    name += QString::fromUcs4(&code, 1);
    at += length;
  }
  return name;
}

QByteArray EncodeFileName(const QString& name) {
  QByteArray bytes;
  bytes.reserve(name.size());
  qsizetype plainFrom = 0;
  // Encodes the run since the last escape in one call, so surrogate pairs inside it stay whole and
  // become one four-byte sequence.
  const auto flushPlain = [&](qsizetype upTo) {
    bytes += QStringView(name).sliced(plainFrom, upTo - plainFrom).toUtf8();
  };
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t unit = name[i].unicode();
    // A low surrogate right after a high one is half of a real character, not an escape, and goes
    // through toUtf8 with its pair.
    const bool pairsWithHigh = i > 0 && name[i - 1].isHighSurrogate();
    if (unit >= kEscapes + 0x80 && unit <= kEscapes + 0xFF && !pairsWithHigh) {
      flushPlain(i);
      bytes += static_cast<char>(unit - kEscapes);
      plainFrom = i + 1;
    }
  }
  flushPlain(name.size());
  return bytes;
}

}  // namespace torvane
