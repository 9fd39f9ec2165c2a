// Tsarah2's motion moves: the air jump (62) and the back leap (63).
#include <algorithm>

#include "fighters/tsarah2/tsarah2.h"
#include "state/game_state.h"

// Move 62: a turn in the air, then the airborne state takes off as an air jump.
void Tsarah2::MoveAirJump() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  if (s.MoveFrame == 1) {
    SetSpriteCellShifted(SC2(s2Slam6), 0);
    s.SheetIndex = 0;
    Ctl().ActionRank = 15;
    s.SpecialTimer = 6;
  } else if (s.MoveFrame == 5) {
    s.Move = 0;
    SetBasicState(bsAirborne);
    s.HitStunFrames = 3;  // the air jump
    Hang.AirJumpCount += 1;
  }
}

// Move 63: she turns away and leaps off in the follow-up dash's leap, four frames
// later, and lands facing the opponent again.
void Tsarah2::MoveBackLeap() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  if (f == 1) {
    LeapStart();
    s.Charge = std::max(s.Charge - 20, 0);
    s.SpecialTimer = 99;
  }
  LeapStep(f - 4, 25);
  if (f == 6) Opp().WallPushBack = 0;
  if (f > 20 && f <= 100) {
    if (f > 60) {
      s.Move = 0;
      SetBasicState(bsStand);
      return;
    }
    if (s.Airborne == 0) s.MoveFrame = 100;
  } else if (f == 101) {
    SetSpriteCellShifted(SC(scBrake), 0);
    s.SheetIndex = 1;
    s.DrawShiftY = 0;
    s.VelocityX = 2 * s.SpriteDir;
    s.SpriteDir = -s.SpriteDir;  // facing the opponent again
    s.SpriteAngle = 0.0f;
    Ctl().ActionRank = 9;
    SystemSound("wsto.wav", 3, 1.0f);
  } else if (f >= 107) {
    s.Move = 0;
    SetBasicState(bsStand);
    return;
  }
  s.X += s.VelocityX;
}
