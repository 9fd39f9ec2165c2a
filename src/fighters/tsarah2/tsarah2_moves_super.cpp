// Tsarah2's super (move 66): after the flash a dash that grabs with a small box; the
// grabbed opponent stands frozen while sparks gather, then she passes behind it (on
// the far half of the stage), launches it with a slow, high blow, waits for it to
// fall and finishes with a blow whose stun is the charge she began with. A missed
// grab stops and stands.
#include <algorithm>

#include "battle/effects.h"
#include "fighters/tsarah2/tsarah2.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {
// The longest wait for the launched opponent to fall.
constexpr int32_t kSuperWaitLimit = 240;
}  // namespace

void Tsarah2::SuperHSKnuckle() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  if (f <= 100) {
    SuperStart(f);
    return;
  }
  if (f <= 150) {
    SuperApproach(f);
  } else if (f <= 200) {
    SuperApproach(f);
    if (s.Move != 66) return;
  } else if (f <= 300) {
    SuperHold(f);
    return;
  } else if (f <= 400) {
    SuperPass(f);
  } else if (f <= 450) {
    SuperWait(f);
  } else {
    SuperFinish(f);
    if (s.Move != 66) return;
  }
  s.X += s.VelocityX;
}

void Tsarah2::SuperStart(int32_t f) {
  TPlayerStatus& s = Self();
  const int32_t dir = s.SpriteDir;
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Sheet = 0, .Cell = SC2(s2ReleaseStart), .Shift = 0, .Rank = 99,
                                             .Recovery = 8, .Invulnerable = 1, .Name = "HSナックル"};
      OpenMove(kOpening);
      s.HitStunFrames = 0;
      PlayRandomVoice({35, 39});
      SuperCharge = s.Charge;
      SuperWaitFrames = 0;
      break;
    }
    case 5:
      s.Charge /= 2;
      StartSuperFlash();
      break;
    case 45:
      EndFlash();
      s.Invulnerable = 1;  // the flash's end cleared it
      Pose(s2ClawRecover);
      break;
    case 49:
      Pose(s2Super1, 0, 2);
      break;
    case 54:
      Pose(s2Super2);
      s.SpriteAngle = 0.7f * F32(dir);
      s.VelocityX = 3 * dir;
      s.DrawShiftY = 7;
      s.MoveFrame = 100;
      break;
    default:
      break;
  }
}

// Frames 101-200: the dash, the grab on frame 130 and, missed, the recovery.
void Tsarah2::SuperApproach(int32_t f) {
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  const int32_t dir = s.SpriteDir;
  const float d = F32(dir);
  switch (f) {
    case 105:
      s.SpriteAngle = 0.9f * d;
      break;
    case 109:
      s.SpriteAngle = 0.2f * d;
      break;
    case 113:
      Pose(s2Super3, 0, 1);
      s.DrawShiftY = 0;
      s.SpriteAngle = 0.0f;
      break;
    case 119:
      Pose(s2SuperDash1, 0, 2);
      s.VelocityX = 2 * dir;
      break;
    case 125:
      Pose(s2SuperDash2);
      s.VelocityX = dir;
      break;
    case 130:  // the grab: the opponent stops completely, and so do her objects
      Pose(s2SuperDash3);
      if (o.Juggled == 0 && HitsOpponentBody(Bounds(s.X + 7 * s.Facing - 13, s.Y - 30, 26, 40))) {
        s.MoveFrame = 200;
        s.VelocityX = 0;
        PlayVoice(40, 1.0f);
        BattleInfo.FlashTimer = 400;
        BattleInfo.FlashColor = 0x66000000;
        s.ObjectsFrozen = 1;
        FreezeVictim();
        Wave(swStatus, 1.0f);
      }
      break;
    case 135:  // missed
      s.VelocityX = 0;
      Pose(s2SuperDash2);
      s.MoveFrame = 150;
      break;
    case 156:
      Pose(s2SuperDash3);
      s.VelocityX = 0;
      break;
    case 161:
      Pose(s2SuperDash4);
      s.Invulnerable = 0;
      break;
    case 166:
      Pose(s2SuperDash5, -1);
      break;
    case 178:
      Pose(s2ReleaseStart, 2, 0);
      break;
    case 182:
      SetBasicState(bsStand);
      s.Move = 0;
      break;
    default:
      break;
  }
}

// Frames 201-230: the frozen hold with the gathering sparks and the fading flash.
void Tsarah2::SuperHold(int32_t f) {
  TPlayerStatus& s = Self();
  const int32_t dir = s.SpriteDir;
  switch (f) {
    case 205:
    case 215:
    case 225:
      Pose(s2SuperDash2);
      break;
    case 210:
    case 220:
      Pose(s2SuperDash3);
      break;
    case 230:
      Pose(s2SuperHold);
      SpawnObject(s2kRapidBox, s.X + 40 * dir, s.Y - 55);
      s.MoveFrame = 300;
      s.ObjectsFrozen = 0;
      UnfreezeVictim();
      break;
    default:
      break;
  }
  if (s.MoveFrame < 215) {
    const int32_t b = Random(256);
    const float c = F32(Random(8)) / 8.0f + 0.6f;
    SpawnObject(s2kGatherSpark, s.X, s.Y - 40, b, c);
  }
  if (s.MoveFrame < 210) {
    FillScreen(0xFF4488FFu - static_cast<uint32_t>(s.MoveFrame - 200) * 0x16000000u, BlendAdd, 102);
  }
}

// Frames 301-400: on the far half of the stage she passes behind the opponent and
// turns; then the second rapid box and the launching blow.
void Tsarah2::SuperPass(int32_t f) {
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  int32_t dir = s.SpriteDir;
  switch (f) {
    case 324:
      Pose(s2ReleaseStart, 0, 0);
      s.VelocityX = dir;
      break;
    case 328:
      Pose(s2SuperDash2, 0, 2);
      if ((dir > 0 && s.X > 250) || (dir < 0 && s.X < 250)) {
        s.VelocityX = 12 * dir;
        s.NoPush = 1;
        s.BodyColor = 0x88FFFFFF;
        s.HitStunFrames = 1;  // passing behind the opponent
      } else {
        s.VelocityX = 2 * dir;
      }
      break;
    case 335:
      if (s.HitStunFrames == 1) {
        s.HitStunFrames = 0;
        s.BodyColor = 0xFFFFFFFF;
        s.Facing = -s.Facing;
        s.SpriteDir = s.Facing;
        o.SpriteDir = -s.Facing;
        s.NoPush = 0;
        dir = s.SpriteDir;
      }
      Pose(s2SuperPass);
      SpawnObject(s2kRapidBox, s.X + 34 * dir, s.Y - 57);
      s.VelocityX = 0;
      BattleInfo.FlashColor = 0x66000000;
      break;
    case 359:  // the launch: a slow, high float
      Pose(s2SuperLaunch, 0, 1);
      DealHit(HitOf(bsLaunched, 111, 800, s.Facing, s.Y, 2, 17, 0, 1, 3));
      o.VelocityX = s.SpriteDir;
      o.JumpVelocity = -6;
      o.GravityDivisor = 110;
      BattleInfo.HitStop = 85;
      BattleInfo.CameraFreeze = 200;
      break;
    case 363:
      Pose(s2SuperAfter, 0, 0);
      s.DrawShiftY = 2;
      BattleInfo.FlashColor = 0x80000000;
      s.MoveFrame = 405;
      break;
    default:
      break;
  }
  if (s.HitStunFrames == 1) s.DrawLayer = -2;  // drawn behind the opponent
}

// Frames 401-450: her pose loops while the view drifts, until the opponent falls past
// y 259 — or is no longer in the air, or 240 frames have gone by.
void Tsarah2::SuperWait(int32_t f) {
  TPlayerStatus& s = Self();
  const TPlayerStatus& o = Opp();
  switch (f) {
    case 410:
      Pose(s2SuperWait1, 0, 3);
      break;
    case 418:
      Pose(s2SuperWait2);
      break;
    case 422:
      Pose(s2SuperWait3);
      break;
    case 427:
      Pose(s2SuperWait4);
      break;
    case 435:
      Pose(s2SuperWait3);
      break;
    case 439:
      Pose(s2SuperWait2);
      s.MoveFrame = 402;
      break;
    default:
      break;
  }
  if (o.VelocityY < 2) CameraX = std::clamp(CameraX + (s.MoveFrame & 1) * s.SpriteDir, 0, 180);
  SuperWaitFrames += 1;
  if ((o.VelocityY > 0 && o.Y > 259) || o.Airborne == 0 || SuperWaitFrames >= kSuperWaitLimit) s.MoveFrame = 450;
}

// Frames 451 on: the dash and the finishing blow, its stun from her starting charge.
void Tsarah2::SuperFinish(int32_t f) {
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  const int32_t dir = s.SpriteDir;
  switch (f) {
    case 451:
      Pose(s2SuperFinish1, 4, 1);
      s.VelocityX = 11 * dir;
      BattleInfo.CameraFreeze = 1;
      break;
    case 459:
      Pose(s2SuperDash1, 0, 2);
      s.VelocityX = 5 * dir;
      PlayRandomVoice({41, 42});
      BattleInfo.FlashTimer = 70;
      BattleInfo.FlashColor = 0x90000000;
      break;
    case 463:  // the finishing blow
      Pose(s2SuperFinish2);
      s.VelocityX = 0;
      SuperCharge = SuperCharge / 2 - 50;
      DealHit(HitOf(bsLaunched, 1150, SuperCharge, 2 * s.Facing, s.Y - 30, 2, 22, 7, 0, 3));
      Wave(swGun, 0.7f);
      o.HitPause = 61;
      o.JumpVelocity = -17;
      for (int32_t i = 0; i < 8; ++i) SpawnObject(s2kColourSpark, o.X, o.Y - 30, Random(256), F32(2 * i + 2));
      SpawnObject(s2kImpact, o.X, o.Y - 30);
      for (int32_t i = 0; i < 8; ++i) {
        SpawnObject(s2kLightBeam, s.X + 24 * dir, s.Y - 74, 0, F32(Random(45)) / 60.0f - 0.375f);
      }
      break;
    case 467:
      SpawnObject(s2kPortrait, o.X - 50 * dir, 280);
      for (int32_t i = 0; i < 7; ++i) SpawnObject(s2kColourSpark, o.X, o.Y - 40, Random(256), F32(i + 8));
      break;
    case 551:
      SetBasicState(bsStand);
      s.Move = 0;
      break;
    default:
      break;
  }
}
