// Tsoma's moves run alone (the move step only): a fixture that starts a move, runs it
// frame by frame and keeps every object it spawned (the row is emptied after every
// frame, so no object runs).
#pragma once

#include <vector>

#include "fakes/battle_fakes.h"
#include "fighters/tsoma/tsoma.h"
#include "state/game_state.h"

class TsomaScriptTest : public FighterPairTest<Tsoma> {
 protected:
  // A spawn as the frame that made it left its slot, relative to him at its end.
  struct Spawn {
    int32_t Frame;
    int32_t RelX, RelY;
    TBattleObject Obj;
  };
  void SetUp() override {
    FighterPairTest::SetUp();
    for (int p = 1; p <= 2; ++p) ResetPlayerRecord(p, true, 500, 0, 0);
    s.BasicState = o.BasicState = bsStand;
    Place(false);
  }
  // A fresh start at x 200 facing right (the opponent at 300), on the ground or in the air.
  void Place(bool air) {
    spawns.clear();
    s.HitPause = 0;
    s.X = 200;
    o.X = 300;
    s.VelocityX = 0;
    s.Facing = s.SpriteDir = 1;
    s.Airborne = air ? 1 : 0;
    s.Y = air ? 250 : GroundY;
    s.MoveHit = 0;
    c.KeyUp = 0;
  }
  // Starts `move` and runs it until it ends, its number changes or `frames` have run;
  // returns the last frame it ran.
  int32_t Run(int32_t move, int32_t frames = 400) {
    f1->StartMove(move);
    return Continue(frames);
  }
  int32_t Continue(int32_t frames = 400) {
    int32_t last = 0;
    const int32_t running = s.Move;
    for (int i = 0; i < frames && s.Move == running; ++i) {
      f1->UpdateMove();
      for (TBattleObject& b : BattleObjects[1]) {
        if (b.Kind != 0) spawns.push_back({s.MoveFrame, b.X - s.X, b.Y - s.Y, b});
        b = TBattleObject{};
      }
      last = s.MoveFrame;
    }
    return last;
  }
  std::vector<Spawn> Of(int32_t kind) const {
    std::vector<Spawn> out;
    for (const Spawn& sp : spawns)
      if (sp.Obj.Kind == kind) out.push_back(sp);
    return out;
  }
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerStatus& o = PlayerStatus[2];
  TPlayerControl& c = PlayerControl[1];
  std::vector<Spawn> spawns;
};
