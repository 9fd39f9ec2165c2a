// Tsoma's move table and his normals: they run from their rows, with the voices
// after the first frame, the relative boxes of the air normals, the crouching heavy's
// jump cancel and the air knife toss added here. He has no throw.
#include "fighters/tsoma/tsoma.h"
#include "state/game_state.h"

using namespace soma;

// 111 and 112 are the framework's release moves; 30 to 32 (nothing starts them) hold
// him; any other (10, 101) ends at once.
std::span<const TMoveRow> Tsoma::MoveTable() {
  static constexpr TMoveRow kRows[] = {
      NormalMoveRow(1, SomaStandA),
      NormalMoveRow(2, SomaStandB),
      NormalMoveRow(3, SomaStandC),
      NormalMoveRow(4, SomaCrouchA),
      NormalMoveRow(5, SomaCrouchB),
      NormalMoveRow(6, SomaCrouchC),
      NormalMoveRow(7, SomaAirA),
      NormalMoveRow(8, SomaAirB),
      NormalMoveRow(9, SomaAirC),
      NormalMoveRow(11, SomaAirKnife),
      MoveRows(21, 23, Routine<&Tsoma::Move21>()),
      MoveRows(24, 26, Routine<&Tsoma::MoveAimingKnife>()),
      MoveRows(27, 29, Routine<&Tsoma::Move27>()),
      MoveRows(30, 32, Routine<&Tsoma::MoveHold>()),
      MoveRow(mvGuardCancel, Routine<&Tsoma::MoveJackknife>()),
      MoveRow(mvSuper, Routine<&Tsoma::SuperDesperadoDance>()),
  };
  return kRows;
}

void Tsoma::NormalFrame(int32_t move, int32_t f, int32_t box) {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  switch (move) {
    case 1:
      if (f == 5) PlayRandomVoice({1, 2, -1, -1});
      break;
    case 2:
      if (f == 8) PlayRandomVoice({3, 2, 7, -1});
      break;
    case 3:  // he steps in as he throws the bomb
      if (f == 5) {
        StepForward(1);
        PlayRandomVoice({4, 6, -1});
      } else if (f == 15) {
        StepForward(1);
      }
      break;
    case 4:  // the low slash must be guarded crouching (and is not drawn)
      if (f == 5) {
        Object(box).Damage = 83;
        Object(box).GuardMask = 5;
        PlayRandomVoice({1, 2, -1, -1});
      }
      break;
    case 5:
      if (f == 7) PlayRandomVoice({3, 6, -1, -1});
      break;
    case 6:  // the launcher: its touch opens a high jump with up, to the end
      if (f == 5) PlayRandomVoice({7, 7, 5, -1});
      if (f >= 17 && HighJumpOut(false, 9)) {
        s.JumpVelocity = -6;
        Object(SpawnObject(okAfterImageEmitter, 999, 0)).Color = SomaEmitterColour;
        return;
      }
      if (f == SomaCrouchC.EndFrame) ReturnToCrouch();
      break;
    case 7:
      if (f == 7) {
        SpawnObject(okAirABox, 28, -59);
        c.BufferWindow = 10;
      } else if (f == 8) {
        c.ActionRank -= 12;
      }
      break;
    case 8:
      if (f == 4) {
        PlayRandomVoice({3, 5, 7, -1});
      } else if (f == 8) {
        SpawnObject(okAirBBox, 38, -18);
      } else if (f == 9 || f == 17) {
        c.ActionRank -= 2;
      }
      break;
    case 9:
      AirCFrame(f);
      break;
    case 11:
      AirKnifeFrame(f);
      break;
    default:
      break;
  }
}

// Air C; with up held on its first frame it turns into the air knife toss (move 11),
// counting on from frame 1.
void Tsoma::AirCFrame(int32_t f) {
  TPlayerStatus& s = Self();
  if (f == 1) {
    s.DrawShiftY = 4;
    if (Ctl().KeyUp > 0) {
      s.Move = 11;
      s.SheetIndex = 1;
      SetSpriteCellShifted(SomaCell("air knife 0"), 0);
      s.JumpVelocity = -2;
      s.AirTime = 0;
      s.X += s.VelocityX;  // the air normals' drift, which the row skips once the move changed
    }
  } else if (f == 3 || f == 26) {
    s.DrawShiftY = -4;
  } else if (f == 6) {
    s.DrawShiftY = 0;
    PlayRandomVoice({4, 5, -1, -1});
  } else if (f == 14) {
    SpawnObject(okAirCBox, 10, -20);
  } else if (f == 19) {
    s.SpriteAngle = 0.0f;
  } else if (f == 29) {
    s.DrawShiftY = 4;
  }
}

// The air knife toss: two knives of which only the first can hit, with a relative box;
// it lasts until he lands.
void Tsoma::AirKnifeFrame(int32_t f) {
  TPlayerStatus& s = Self();
  if (f == 11) {
    s.DrawShiftY = 7;
    PlayRandomVoice({4, 5, -1, -1});
  } else if (f == 15) {
    const float dir = F32(s.SpriteDir);
    SpawnObject(okAirBBox, 28, -58);
    ThrowKnife(okKnife, 8, -54, 11, -0.05f * dir, true);
    ThrowKnife(okKnife, 4, -58, 9, -0.02f * dir, false);
    SystemSound(SomaWaveKnives, 3, 1.2f);
    Sparks({{6, -60}, {11, -50}});
    s.DrawShiftY = 0;
  } else if (f == 18) {
    Sparks({{6, -60}, {11, -50}});
  }
}
