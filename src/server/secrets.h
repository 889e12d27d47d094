// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace torvane {

// `count` bytes from the system's random source (getrandom); aborts the program rather than
// hand out a guessable token.
QByteArray RandomBytes(int count);
// A random id: 16 bytes, as 32 lowercase hex digits.
QByteArray RandomId();
// A player's token: 32 bytes (256 bits), as 64 lowercase hex digits.
QByteArray RandomToken();
uint64_t RandomSeed();
// SHA-256 as 64 lowercase hex digits.
QByteArray Sha256Hex(QByteArrayView bytes);
// Whether two strings are equal, in a time that depends on their lengths only.
bool ConstantTimeEqual(QByteArrayView a, QByteArrayView b);
// Whether `text` is exactly `length` lowercase hex digits: the only form of an id.
bool IsHexId(QByteArrayView text, int length);

}  // namespace torvane
