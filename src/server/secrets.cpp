// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/secrets.h"

#include <sys/random.h>

#include <QCryptographicHash>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace torvane {

QByteArray RandomBytes(int count) {
  QByteArray out(count, Qt::Uninitialized);
  int done = 0;
  while (done < count) {
    const ssize_t got = getrandom(out.data() + done, static_cast<size_t>(count - done), 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      std::fprintf(stderr, "torvane-server: no random source: %s\n", std::strerror(errno));
      std::abort();
    }
    done += static_cast<int>(got);
  }
  return out;
}

QByteArray RandomId() {
  return RandomBytes(16).toHex();
}

QByteArray RandomToken() {
  return RandomBytes(32).toHex();
}

uint64_t RandomSeed() {
  const QByteArray bytes = RandomBytes(8);
  uint64_t seed = 0;
  std::memcpy(&seed, bytes.constData(), sizeof seed);
  return seed;
}

QByteArray Sha256Hex(QByteArrayView bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

bool ConstantTimeEqual(QByteArrayView a, QByteArrayView b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  // Read through a volatile so that the loop is not cut short at the first difference.
  volatile unsigned char result = diff;
  return result == 0;
}

bool IsHexId(QByteArrayView text, int length) {
  if (text.size() != length) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace torvane
