// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cmath>
#include <compare>
#include <cstdint>

namespace torvane {

// Rounds to the nearest integer, ties to even (26.5 -> 26, 27.5 -> 28, -2.5 -> -2).
// std::nearbyint honours the default rounding mode, which is round-half-even.
inline int64_t RoundHalfEven(double v) {
  return static_cast<int64_t>(std::nearbyint(v));
}

// The integer part of a value is the value rounded down (-0.5 -> -1).
inline int64_t IntPart(double v) {
  return static_cast<int64_t>(std::floor(v));
}

// The whole numbers first .. first + count - 1, one of them picked by a draw in [0, 1) as
// the integer part of count * draw + first.
struct DrawRange {
  double first;
  double count;
  int64_t Pick(float draw) const { return IntPart(count * draw + first); }
};

// A value with exactly four decimal places, held as value x 10 000.
// Sums with integers are exact; products and quotients with real constants are
// formed in double precision and stored rounded half-to-even to four places.
class Fixed {
 public:
  static constexpr int64_t kScale = 10000;

  constexpr Fixed() = default;
  // The value given in ten-thousandths, as exact constants such as 1.5 (15000) are written.
  static constexpr Fixed FromRaw(int64_t raw) {
    Fixed f;
    f.raw_ = raw;
    return f;
  }
  static constexpr Fixed FromInt(int64_t v) { return FromRaw(v * kScale); }
  static Fixed FromDouble(double v) { return FromRaw(RoundHalfEven(v * kScale)); }

  constexpr int64_t Raw() const { return raw_; }
  constexpr double ToDouble() const { return static_cast<double>(raw_) / kScale; }

  Fixed Times(double c) const { return FromDouble(ToDouble() * c); }
  Fixed DividedBy(double c) const { return FromDouble(ToDouble() / c); }

  // Nearest integer, ties to even, computed exactly on the scaled value.
  constexpr int64_t Rounded() const {
    int64_t q = raw_ / kScale;
    int64_t r = raw_ % kScale;
    if (r < 0) {
      r += kScale;
      --q;
    }
    if (r > kScale / 2 || (r == kScale / 2 && (q % 2 != 0))) ++q;
    return q;
  }

  constexpr Fixed operator+(Fixed o) const { return FromRaw(raw_ + o.raw_); }
  constexpr Fixed operator-(Fixed o) const { return FromRaw(raw_ - o.raw_); }
  constexpr Fixed operator-() const { return FromRaw(-raw_); }
  constexpr auto operator<=>(const Fixed&) const = default;

 private:
  int64_t raw_ = 0;
};

}  // namespace torvane
