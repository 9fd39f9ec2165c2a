// The step a normal takes on the frame it ends: a case of a fighter's table and the run
// that checks it, for any fighter's fixture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "state/game_state.h"

struct TNormalEndCase {
  int32_t Move;
  int32_t EndFrame;  // the frame the move ends on
  bool Lands;        // on landing rather than past its last frame
  int32_t Step;      // how far it moves on that frame with VelocityX 3
  int32_t VelocityAfter;
};

// Starts the normal (`start`(move, in the air) for moves 7 to 9), runs it without speed to
// the frame before its end (`frame` runs one), then with VelocityX 3 (and landed, when
// the case lands) its end frame: it ends there, having moved `Step`, at `VelocityAfter`.
template <class Start, class Frame>
void ExpectNormalEndStep(const TNormalEndCase& c, TPlayerStatus& s, Start start, Frame frame) {
  SCOPED_TRACE(testing::Message() << "move " << c.Move << " end " << c.EndFrame);
  start(c.Move, c.Move >= 7);
  s.VelocityX = 0;
  for (int32_t f = 1; f < c.EndFrame; ++f) frame();
  ASSERT_EQ(s.Move, c.Move);
  if (c.Lands) s.Airborne = 0;
  s.VelocityX = 3;
  const int32_t x = s.X;
  frame();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.X - x, c.Step);
  EXPECT_EQ(s.VelocityX, c.VelocityAfter);
}
