// Tsarah2's normal attacks (moves 1-9 from their rows), the dive landing of a missed
// air C (move 11) and the move dispatcher.
#include "fighters/tsarah2/tsarah2.h"
#include "state/game_state.h"

bool Tsarah2::RunMove(int32_t move) {
  switch (move) {
    case 3:
      if (ThrowTest()) return true;
      RunNormal(Tsarah2Normals[2]);
      return true;
    case 9:
      MoveAirC();
      return true;
    case 10:
      MoveThrow();
      return true;
    case 11:
      MoveDiveLanding();
      return true;
    case 36:
      MoveThrowFollowUp();
      return true;
    case 21:
    case 22:
    case 23:
      MoveHirensou();
      return true;
    case 24:
    case 25:
    case 26:
      MoveGinsenkaSelect();
      return true;
    case 39:  // nothing of hers starts it: the low leap without the choice by mode
      MoveGinsenka();
      return true;
    case 27:
    case 28:
    case 29:
      MoveGekkaHijin();
      return true;
    case 66:
      SuperHSKnuckle();
      return true;
    case 105:
      MoveYukiyanagi();
      return true;
    case 106:
      if (MoveHeld()) return true;
      if (!ClawRush(Self().MoveFrame, true)) Self().X += Self().VelocityX;
      return true;
    case 62:
      MoveAirJump();
      return true;
    case 63:
      MoveBackLeap();
      return true;
    case mvToggleRelease:
    case mvSuperRelease:
      return RunCommonMove(move);
    default:
      if (move >= 1 && move <= 9) {
        RunNormal(Tsarah2Normals[move - 1]);
        return true;
      }
      return false;  // move 101 is empty, and 30-32 have no routine: they end at once
  }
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
    case 6:
      if (frame == 5) PlayRandomVoice(Tsarah2VoicesCrouchC);
      // The jump cancel once the sweep connected, hit or guarded.
      if (frame >= 14 && HighJumpOut(true, 9, 999)) s.JumpVelocity = -6;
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
