/*
 * Checks how raw axis values and hat bits become directions of -1, 0 or 1, and what the calls
 * answer before, during and after the pads are open. The conversions work on plain numbers, so no
 * pad is needed, and the opening test accepts however many it finds.
 */
#include "platform/joystick.h"

#include <gtest/gtest.h>

namespace {

// The threshold itself already counts as a push, on either side; one step nearer the centre reads
// as 0.
TEST(Joystick, AxesAreThresholdedToThreeSteps) {
  struct Case { int value, sign; };
  const Case cases[] = {{-32768, -1}, {-joystick::kAxisThreshold, -1}, {-joystick::kAxisThreshold + 1, 0},
                        {-3000, 0},   {0, 0},                          {3000, 0},
                        {joystick::kAxisThreshold - 1, 0}, {joystick::kAxisThreshold, 1}, {32767, 1}};
  for (const auto& c : cases) EXPECT_EQ(joystick::AxisSign(c.value), c.sign) << c.value;
}

TEST(Joystick, HatStandsInWhileTheStickIsCentred) {
  // Hat bits: 1 up, 2 right, 4 down, 8 left.
  EXPECT_EQ(joystick::HatX(0), 0);
  // Diagonals combine two bits, and each axis picks out its own.
  EXPECT_EQ(joystick::HatX(2 | 1), 1);
  EXPECT_EQ(joystick::HatX(8 | 4), -1);
  EXPECT_EQ(joystick::HatY(1), -1);
  EXPECT_EQ(joystick::HatY(4 | 2), 1);

  PadState s = joystick::MakePadState(0x5, 0, 0, 8 | 4);
  EXPECT_EQ(s.Buttons, 0x5u);
  EXPECT_EQ(s.X, -1);
  EXPECT_EQ(s.Y, 1);
  s = joystick::MakePadState(0, 30000, -2000, 8 | 1);  // the stick wins on x, the hat gives y
  EXPECT_EQ(s.X, 1);
  EXPECT_EQ(s.Y, -1);
}

TEST(Joystick, NoPadsReadAsReleasedAndCentred) {
  EXPECT_EQ(joystick::Count(), 0);
  EXPECT_EQ(joystick::Name(0), "");
  PadState s = joystick::Read(0);
  EXPECT_EQ(s.Buttons, 0u);
  EXPECT_EQ(s.X, 0);
  EXPECT_EQ(s.Y, 0);
}

TEST(Joystick, OpensWhatIsThereAndClosesAgain) {
  ASSERT_TRUE(joystick::Open());
  const int n = joystick::Count();
  EXPECT_GE(n, 0);
  // Pads are numbered from 0, so n is never a valid index, even with none connected.
  const PadState missing = joystick::Read(n);  // one past the last pad
  EXPECT_EQ(missing.Buttons, 0u);
  EXPECT_EQ(missing.X, 0);
  joystick::Close();
  EXPECT_EQ(joystick::Count(), 0);
}

}  // namespace
