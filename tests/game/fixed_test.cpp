// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "game/fixed.h"

namespace torvane {
namespace {

// Raw units are ten-thousandths, as FromInt(6) equaling FromRaw(60000) shows. 0.0005 / 1.1 ≈
// 0.000455 is 4.55 raw, which rounds to 5.
TEST(Fixed, ProductsAndQuotientsRoundToFourPlaces) {
  EXPECT_EQ(Fixed::FromRaw(15000).Times(1.06).Raw(), 15900);  // 1.5 x 1.06 = 1.59
  EXPECT_EQ(Fixed::FromRaw(15900).Times(1.06).Raw(), 16854);  // 1.59 x 1.06 = 1.6854
  EXPECT_EQ(Fixed::FromRaw(5).DividedBy(1.1).Raw(), 5);       // 0.0005 / 1.1 stays 0.0005
  EXPECT_EQ(Fixed::FromRaw(-5).DividedBy(1.1).Raw(), -5);
  EXPECT_EQ(Fixed::FromRaw(-10000).Times(1.06).Raw(), -10600);
}

TEST(Fixed, ComparisonsAreExact) {
  // Comparison works on raw values, so −1.0001 falls below −1.
  EXPECT_TRUE(Fixed::FromRaw(-10000) >= Fixed::FromInt(-1));
  EXPECT_FALSE(Fixed::FromRaw(-10001) >= Fixed::FromInt(-1));
  EXPECT_TRUE(Fixed::FromInt(6) == Fixed::FromRaw(60000));
}

struct RoundCase {
  double value;
  int64_t rounded;
  int64_t intPart;
};

class RealConversion : public ::testing::TestWithParam<RoundCase> {};

// RoundHalfEven sends halves to the even neighbour (−2.5 gives −2), while IntPart takes the floor
// (−0.5 gives −1). A Fixed built from the same double must round the same way.
TEST_P(RealConversion, RoundsHalfToEvenAndFloorsIntegerPart) {
  const RoundCase c = GetParam();
  EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
  EXPECT_EQ(IntPart(c.value), c.intPart) << c.value;
  const Fixed f = Fixed::FromDouble(c.value);
  EXPECT_EQ(f.Rounded(), c.rounded) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Examples, RealConversion,
                         ::testing::Values(RoundCase{26.5, 26, 26}, RoundCase{27.5, 28, 27},
                                           RoundCase{-2.5, -2, -3}, RoundCase{-0.5, 0, -1},
                                           RoundCase{2.7, 3, 2}, RoundCase{0.4999, 0, 0},
                                           RoundCase{-1.5, -2, -2}, RoundCase{200.5, 200, 200},
                                           RoundCase{201.5, 202, 201}));

}  // namespace
}  // namespace torvane
