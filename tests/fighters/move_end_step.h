// A move's last frame: every frame's step of a move (X += VelocityX, or a fixed step)
// also runs on the frame the move ends or changes on. Shared by the tests of the
// fighters whose moves say so.
#pragma once

#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "battle/records.h"
#include "state/game_state.h"

struct MoveEndStep {
  const char* Name;
  int32_t Move;
  bool Air;
  int32_t VelocityX;  // times Facing, at the start
  int32_t LandOn;     // the frame on which the fighter has landed (0: never)
  int32_t Delta;      // the step of the frame it ends on, times the starting Facing
  int32_t Extra = 0;  // the test's own word (a button's frame, a mode)
};

// Runs k.Move for player 1 from X 250, on the ground or in the air, facing left with
// the opponent at 100, until the move ends or changes; `before(next)` runs before
// each frame (next: the frame about to run). The objects are cleared after each frame.
template <class F>
void ExpectEndStep(F& f, const MoveEndStep& k, const std::function<void(int32_t)>& before = {}) {
  SCOPED_TRACE(k.Name);
  TPlayerStatus& s = PlayerStatus[1];
  s.Move = 0;
  s.HitPause = 0;
  s.X = 250;
  s.Y = k.Air ? 250 : 370;
  s.Airborne = k.Air ? 1 : 0;
  s.SpriteDir = s.Facing = -1;
  PlayerStatus[2].X = 100;
  const int32_t facing = s.Facing;  // the move may pass the opponent
  f.StartMove(k.Move);
  s.VelocityX = k.VelocityX * s.Facing;
  int32_t x = s.X;
  for (int i = 0; i < 400 && s.Move == k.Move; ++i) {
    const int32_t next = s.MoveFrame + 1;
    if (next == k.LandOn) s.Airborne = 0;
    if (before) before(next);
    x = s.X;
    f.UpdateMove();
    for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
  }
  ASSERT_NE(s.Move, k.Move);
  EXPECT_EQ(s.X - x, k.Delta * facing);
}
