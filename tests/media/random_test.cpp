/*
 * Pins the exact number sequence of the shared generator and of separate ones. Each draw first
 * steps the seed to seed × 134775813 + 1, wrapping at 32 bits, then scales the new seed to the
 * range asked for.
 */
#include "media/random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, FirstDrawsFromSeedZero) {
  RandSeed = 0;
  // seed 1: high bits of 1 × 100 are 0.
  EXPECT_EQ(Random(100), 0);
  EXPECT_EQ(RandSeed, 1u);
  // seed 134775814.
  EXPECT_EQ(Random(1000), static_cast<int32_t>((134775814ull * 1000ull) >> 32));
  EXPECT_EQ(RandSeed, 134775814u);
  uint32_t next = 134775814u * 134775813u + 1u;
  EXPECT_EQ(Random(256), static_cast<int32_t>((uint64_t(next) * 256u) >> 32));
  EXPECT_EQ(RandSeed, next);
}

TEST(Random, RangesAndFraction) {
  RandSeed = 12345;
  for (int i = 0; i < 1000; ++i) {
    int32_t r = Random(7);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 7);
    int32_t s = RandomSigned(3);
    ASSERT_GE(s, -3);
    // The upper end is excluded: 3 allows -3 to 2.
    ASSERT_LT(s, 3);
  }
  RandSeed = 0;
  // The fraction is the stepped seed over 2^32, so it stays below 1.
  EXPECT_DOUBLE_EQ(RandomFraction(), 1.0 / 4294967296.0);
  for (int i = 0; i < 100; ++i) {
    double f = RandomFraction();
    ASSERT_GE(f, 0.0);
    ASSERT_LT(f, 1.0);
  }
}

TEST(Random, OwnGeneratorRepeatsTheSharedOneWithoutTouchingIt) {
  RandSeed = 777;
  const int32_t a = Random(300);
  const double f = RandomFraction();
  RandSeed = 5;
  TRandomGenerator own{777};
  EXPECT_EQ(own.Random(300), a);
  EXPECT_DOUBLE_EQ(own.Fraction(), f);
  EXPECT_EQ(RandSeed, 5u);
}

}  // namespace
