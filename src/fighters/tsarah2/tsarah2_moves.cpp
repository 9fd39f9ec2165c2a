// Tsarah2's normal attacks (moves 1-9 from their rows), the dive landing of a missed
// air C (move 11) and the move table.
#include "fighters/tsarah2/tsarah2.h"
#include "state/game_state.h"

std::span<const TMoveRow> Tsarah2::Sarah2Moves() {
  static constexpr TMoveRow kOwn[] = {
      NormalMoveRow(1, Tsarah2Normals[0]),
      NormalMoveRow(2, Tsarah2Normals[1]),
      MoveRow(3, Routine<&Tsarah2::MoveStandC>()),
      NormalMoveRow(4, Tsarah2Normals[3]),
      NormalMoveRow(5, Tsarah2Normals[4]),
      NormalMoveRow(6, Tsarah2Normals[5]),
      NormalMoveRow(7, Tsarah2Normals[6]),
      NormalMoveRow(8, Tsarah2Normals[7]),
      MoveRow(9, Routine<&Tsarah2::MoveAirC>()),
      MoveRow(10, Routine<&Tsarah2::MoveThrow>()),
      MoveRow(11, Routine<&Tsarah2::MoveDiveLanding>()),
      MoveRow(36, Routine<&Tsarah2::MoveThrowFollowUp>()),
      MoveRows(21, 23, Routine<&Tsarah2::MoveHirensou>()),
      MoveRows(24, 26, Routine<&Tsarah2::MoveGinsenkaSelect>()),
      // Nothing of hers starts 39: the low leap without the choice by mode.
      MoveRow(39, Routine<&Tsarah2::MoveGinsenka>()),
      MoveRows(27, 29, Routine<&Tsarah2::MoveGekkaHijin>()),
      MoveRow(66, Routine<&Tsarah2::SuperHSKnuckle>()),
      MoveRow(105, Routine<&Tsarah2::MoveYukiyanagi>()),
      MoveRow(106, Routine<&Tsarah2::MoveYukiyanagiAir>()),
      MoveRow(62, Routine<&Tsarah2::MoveAirJump>()),
      MoveRow(63, Routine<&Tsarah2::MoveBackLeap>()),
      // Nothing starts 101, whose routine does nothing (a started one holds her); 30-32
      // and 37 have no routine: they end at once.
      MoveRow(101, Routine<&Tsarah2::MoveHold>()),
      NoRoutine(30, 32),
      NoRoutine(37, 37),
  };
  static const std::vector<TMoveRow> rows = JoinRows<TMoveRow>(MoveTable(), kOwn);
  return rows;
}

// Stand C: the throw on its first frame when the test passes, else its row.
void Tsarah2::MoveStandC() {
  if (ThrowTest()) return;
  RunNormal(Tsarah2Normals[2]);
}

// The claw rush that the anti-air starts, from its frame 10.
void Tsarah2::MoveYukiyanagiAir() {
  if (MoveHeld()) return;
  ClawRush(Self().MoveFrame, true);
  Self().X += Self().VelocityX;  // also on the frame it ends
}

// Stand C's first frame: with a direction held and the opponent's body, not guarding,
// in the small box in front, the move becomes the throw and nothing else happens.
bool Tsarah2::ThrowTest() {
  TPlayerStatus& s = Self();
  if (s.HitPause > 0 || s.MoveFrame != 1 || Ctl().AxisX == 0) return false;
  const int32_t left = s.X + Tsarah2ThrowTestDx * s.Facing - 15;
  if (!HitsOpponentBody(Bounds(left, s.Y - Tsarah2ThrowTestH, Tsarah2ThrowTestW, Tsarah2ThrowTestH))) return false;
  if (Opp().GuardStance != 0) return false;
  s.Move = 10;
  s.MoveFrame = 0;
  Ctl().ActionRank = 30;
  return true;
}

// Air C: on landing after its box used its hit she lands plainly; otherwise the
// landing shock of move 11 follows.
void Tsarah2::MoveAirC() {
  if (MoveHeld(Tsarah2Normals[8].PauseBuffer)) return;
  TPlayerStatus& s = Self();
  if (s.Airborne == 0) {
    if (AirHeavyHit == 1) {
      s.Move = 0;
      SetBasicState(bsLanding);
      s.X += s.VelocityX;  // the air normals' step runs on the frame they land
    } else {
      s.VelocityX = 0;
      s.Move = 11;
      s.MoveFrame = 0;
    }
    return;
  }
  RunNormal(Tsarah2Normals[8]);
}

// Move 11: no hit-pause gate and no movement.
void Tsarah2::MoveDiveLanding() {
  TPlayerStatus& s = Self();
  switch (s.MoveFrame) {
    case 1:
      SetSpriteCell(SC(scTakeOff));
      s.DrawShiftY = 1;
      s.SheetIndex = 0;
      Hang.AirJumpCount = 0;
      SystemSound("wsto.wav", 3, 1.0f);
      break;
    case 14:
      SetSpriteCell(SC(scSettle));
      break;
    case 19:
      s.Move = 0;
      SetBasicState(bsStand);
      break;
    default:
      break;
  }
}

void Tsarah2::NormalFrame(int32_t move, int32_t frame, int32_t box) {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  switch (move) {
    case 3:
      if (frame <= 10) s.X += s.SpriteDir;
      if (frame == 6) PlayRandomVoice(Tsarah2VoicesStandC);
      if (frame == 16) SpawnObject(s2kTrailEmitter, s.X + 52 * s.SpriteDir, s.Y - 30);
      break;
    case 4:
      Tsarah::NormalFrame(move, frame, box);  // her crouch A narrows its box as Tsarah's does
      break;
    case 6:  // the jump cancel once the sweep connected, hit or guarded: Tsarah's
      Tsarah::NormalFrame(move, frame, box);
      break;
    case 7:
      if (frame == 5) {
        SpawnObject(s2kAirABox, 22, -14);
        c.BufferWindow = 10;
      } else if (frame == 13) {
        c.ActionRank -= 2;
      }
      break;
    case 8:
      if (frame == 10) SpawnObject(s2kAirBBox, 24, -49);
      if (frame == 11 || frame == 18) c.ActionRank -= 2;
      break;
    case 9:
      if (frame == 1) {
        SpawnObject(s2kAirCBox, 25, -38);
        s.DrawShiftY = -7;
        AirHeavyHit = 0;
      } else if (frame == 6) {
        PlayRandomVoice(Tsarah2VoicesAirC);
      } else if (frame == 12) {
        SpawnObject(s2kDiveFlash, 43, -38);
        s.DrawShiftY = -4;
      }
      break;
    default:
      break;
  }
}
