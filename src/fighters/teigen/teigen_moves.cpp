// Teigen's move dispatcher and her normals: most run from their rows, with the steps,
// the follow boxes and the flips of the air normals added here; the standing heavy
// (which runs on through its own hit pause) and the tapped crouching medium are
// scripts of their own. She has no throw.
#include "fighters/teigen/teigen.h"
#include "state/game_state.h"

using namespace eigen;

std::span<const TMoveRow> Teigen::MoveTable() {
  static constexpr TMoveRow kRows[] = {
      NormalMoveRow(1, EigenStandA),
      NormalMoveRow(2, EigenStandB),
      MoveRow(3, Routine<&Teigen::MoveStandC>()),
      NormalMoveRow(4, EigenCrouchA),
      MoveRow(5, Routine<&Teigen::MoveCrouchB>()),
      NormalMoveRow(6, EigenCrouchC),
      NormalMoveRow(7, EigenAirA),
      NormalMoveRow(8, EigenAirB),
      NormalMoveRow(9, EigenAirC),
      MoveRows(21, 23, Routine<&Teigen::MoveEnshoKyaku>()),
      MoveRows(24, 26, Routine<&Teigen::MoveRekkoDan>()),
      MoveRows(27, 29, Routine<&Teigen::MoveHaganSho>()),
      MoveRows(30, 32, Routine<&Teigen::MoveRakuyoKyaku>()),
      MoveRow(mvSuper, Routine<&Teigen::SuperMessaiSohaDan>()),
      MoveRow(mvGuardCancel, Routine<&Teigen::MoveSoha>()),
  };
  return kRows;  // 111 and 112 are the framework's; any other number ends at once
}

void Teigen::NormalFrame(int32_t move, int32_t f, int32_t box) {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  switch (move) {
    case 2:  // she steps in as she kicks
      if (f == 4) {
        c.BufferWindow = 12;
        StepForward(2);
      } else if (f >= 5 && f <= 8) {
        StepForward(1);
      } else if (f == 9) {
        StepForward(2);
      }
      break;
    case 4:
      if (f == 5) Object(box).GuardMask = 5;
      break;
    case 6:  // a launcher that can be jump-cancelled once its box touched
      if (f >= 6 && f <= 9) StepForward(3);
      if (f >= 15 && HighJumpOut(true, 9)) s.JumpVelocity = -6;
      break;
    case 7:
      if (f == 4) {
        Param1(Object(SpawnObject(okFollowBox, 16, -36))).SetInt(1);
        c.BufferWindow = 10;
      } else if (f == 7) {
        c.ActionRank -= 13;
      }
      break;
    case 8:  // a spinning kick: drawn turned away for a moment, and again at its end
      if (f == 1) {
        s.DrawShiftY = -20;
      } else if (f == 5) {
        s.DrawShiftY = -4;
        s.SpriteDir = -s.SpriteDir;
        c.BufferWindow = 10;
      } else if (f == 9) {
        s.DrawShiftY = 0;
        s.SpriteDir = -s.SpriteDir;
        TBattleObject& o = Object(SpawnObject(okFollowBox, 26, -20));
        o.Height = 20;
        o.AnchorY = 10;
        Param1(o).SetInt(2);
        Param2(o).SetInt(2);
        o.Damage = 130;
        o.Stun = 75;
      } else if (f == 12) {
        c.ActionRank -= 2;
      } else if (f == 20) {
        c.ActionRank -= 2;
        s.SpriteDir = -s.SpriteDir;
        s.DrawShiftX = 3 * s.Facing;
      }
      break;
    case 9:
      if (f == 1 && s.VelocityY >= 0) {  // at the top or falling: a small lift
        s.AirTime = 0;
        s.JumpVelocity = s.VelocityY - 1;
      } else if (f == 7) {
        s.DrawShiftY = -12;
      } else if (f == 10) {
        TBattleObject& o = Object(SpawnObject(okFollowBox, 36, -43));
        Param1(o).SetInt(2);
        Param2(o).SetInt(7);
        o.Damage = 209;
        o.Stun = 89;
        s.DrawShiftY = -16;
      } else if (f == 14) {
        s.DrawShiftY = -19;
      }
      break;
    default:
      break;
  }
}

// Move 3: it does not hold in its hit pause; it runs on and clears the pause at its end.
void Teigen::MoveStandC() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  KeyCells(f, EigenStandCKeys);
  if (f == 1) {
    AddCharge(5);
    c.ActionRank = 12;
    s.RecoveryTimer = 18;
  } else if (f == 19) {
    TBattleObject& box = Object(SpawnObject(okHeavyBox, s.X + 52 * s.SpriteDir, s.Y - 47, 0));
    box.Height = 30;
    box.AnchorY = 15;
    StepForward(5);
    c.ActionRank = 7;
    SystemSound("wkaze1.wav", 3, 0.7f);
  } else if (f == 24) {
    c.ActionRank = 6;
  } else if (f >= 50) {
    EndMove();
    s.HitPause = 0;
  }
}

// Move 5: a low kick; B tapped again (held B does not count) on frames 13 to 24 kicks
// once more from frame 51, and a tap on frames 63 to 77 goes back to the first kick.
// The kick count is kept in HitStunFrames, which her hit reaction alone uses.
void Teigen::MoveCrouchB() {
  if (MoveHeld(10)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  KeyCells(f, EigenCrouchBKeys);
  const bool second = f >= 51;
  switch (f) {
    case 1:
    case 51:
      StepForward(second ? 2 : 1);
      c.BufferWindow = 1;
      AddCharge(4);
      c.ActionRank = 9;
      s.Crouching = 1;
      if (second) {
        s.HitStunFrames += 1;
      } else {
        s.HitStunFrames = 0;
        s.RecoveryTimer = 6;
      }
      break;
    case 3:
    case 53:
      StepForward(2);
      s.DrawShiftY = -2;
      break;
    case 5:
    case 55:
      s.DrawShiftY = 0;
      StepForward(2);
      break;
    case 7:
    case 57: {
      TBattleObject& box =
          Object(SpawnObject(okLightBox, s.X + 34 * s.SpriteDir, s.Y - 15, second ? 91 : 108));
      box.Height = 18;
      box.AnchorY = 9;
      box.Stun = second ? 71 : 81;
      SystemSound("wkaze1.wav", 3, 1.0f);
      c.BufferWindow = 10;
      c.ActionRank = 5;
      StepForward(2);
      break;
    }
    default:
      break;
  }
  const bool tapped = c.ButtonHold[1] == 1;
  if (f >= 13 && f <= 24 && tapped) {
    s.MoveFrame = 50;
    c.ActionRank = 99;
  } else if (f >= 63 && f <= 77 && tapped) {
    s.MoveFrame = 0;
    c.ActionRank = 99;
  }
  if ((f >= 25 && f <= 50) || f >= 78) ReturnToCrouch();
}
