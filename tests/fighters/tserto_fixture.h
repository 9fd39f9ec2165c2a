// Two Tserto fighters (of class F: Tserto or a recording one) for the move tests:
// player 1 at x 200 facing right on the ground, player 2 200 further on.
#pragma once

#include "fakes/battle_fakes.h"
#include "state/game_state.h"

template <class F>
class TsertoPairTest : public FighterPairTest<F> {
 protected:
  void SetUp() override {
    FighterPairTest<F>::SetUp();
    s.X = 200;
    s.Y = 370;
    s.SpriteDir = 1;
    s.Facing = 1;
    s.HalfHeight = 50;
    o.X = 400;
    o.Y = 370;
    o.HalfHeight = 50;
  }
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerStatus& o = PlayerStatus[2];
};
