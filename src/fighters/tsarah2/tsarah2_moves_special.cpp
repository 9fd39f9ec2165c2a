// Tsarah2's motion moves, the air jump (62) and the back leap (63), and her specials:
// the claw rush (21-23), the low leap or ice-blade dash by mode (24-26) and the
// leaping slash (27-29).
#include <algorithm>

#include "battle/effects.h"
#include "fighters/tsarah2/tsarah2.h"
#include "state/game_state.h"

// Move 62: a turn in the air, then the airborne state takes off as an air jump.
void Tsarah2::MoveAirJump() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  if (s.MoveFrame == 1) {
    static constexpr TMoveOpening kOpening{.Sheet = 0, .Cell = SC2(s2Slam6), .Shift = 0, .Rank = 15,
                                           .SpecialTimer = 6};
    OpenMove(kOpening);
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
    if (f > 60) {  // the frame still takes its step
      s.Move = 0;
      SetBasicState(bsStand);
    } else if (s.Airborne == 0) {
      s.MoveFrame = 100;
    }
  } else if (f == 101) {
    SetSpriteCellShifted(SC(scBrake), 0);
    s.SheetIndex = 1;
    s.DrawShiftY = 0;
    s.VelocityX = 2 * s.SpriteDir;
    s.SpriteDir = -s.SpriteDir;  // facing the opponent again
    s.SpriteAngle = 0.0f;
    Ctl().ActionRank = 9;
    SystemSound("wsto.wav", 3, 1.0f);
  } else if (f >= 107) {  // the frame still takes its step
    s.Move = 0;
    SetBasicState(bsStand);
  }
  s.X += s.VelocityX;
}

// --- her specials ------------------------------------------------------------------------

void Tsarah2::Pose(TSarah2Cell cell, int32_t shift, int32_t sheet) {
  SetSpriteCellShifted(SC2(cell), shift);
  if (sheet >= 0) Self().SheetIndex = sheet;
}

void Tsarah2::DashDust() {
  const TPlayerStatus& s = Self();
  if ((s.MoveFrame & 3) == 3 && s.VelocityX * s.SpriteDir > 2) {
    BattleEffects->SpawnEffect(8, s.X, s.Y + 3, s.SpriteDir);
  }
}

// Moves 21-23, the claw rush: two claw swipes on the ground (the light version skips
// the first), then a rising slash with the column; the EX version's column hits four
// times.
void Tsarah2::MoveHirensou() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t dir = s.SpriteDir;
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Sheet = 3, .Cell = SC2(s2Claw1), .Shift = 0, .Rank = 30, .Recovery = 4,
                                             .Name = "悲恋爪", .Charge = 15, .ExMove = 23};
      OpenMove(kOpening);
      if (s.Move == 21) {
        s.MoveFrame = 9;
        PlayRandomVoice({28, 33, 33, 3, -1, -1});
      }
      break;
    }
    case 2:
      s.VelocityX = 2 * dir;
      if (s.Move == 23) ThawFlashObjects();
      s.Invulnerable = 0;
      break;
    case 4:
      Pose(s2Claw2);
      s.VelocityX = dir;
      PlayRandomVoice({28, 33, 33, 3, -1});
      break;
    case 7:
      Pose(s2Claw3);
      s.VelocityX = 3 * dir;
      SpawnObject(s2kClaw, s.X + 35 * dir, s.Y - 62, dir, -0.09f * F32(dir));
      SpawnObject(s2kClawBox, s.X + 15 * dir, s.Y - 32, dir);
      Wave(swChari, 1.1f);
      break;
    default:
      break;
  }
  if (f >= 10) ClawRush(f, false);
  s.X += s.VelocityX;  // also on the frame it ends
}

// The claw rush from frame 10 on; the anti-air counter (106) runs it too, with a
// single-hit column, no sweep on the rise, frost blades on the way down and its
// invulnerability ending at frame 59.
void Tsarah2::ClawRush(int32_t f, bool antiAir) {
  TPlayerStatus& s = Self();
  const int32_t dir = s.SpriteDir;
  const float d = F32(dir);
  switch (f) {
    case 10:
      Pose(s2Claw4);
      SpawnObject(s2kSweep, s.X + 5 * dir, s.Y - 32, dir);
      break;
    case 13:
      Pose(s2Claw5);
      SpawnObject(s2kClaw, s.X + 35 * dir, s.Y - 62, dir, 0.02f * d);
      SpawnObject(s2kClaw, s.X + 35 * dir, s.Y - 32, dir, 0.02f * d);
      SpawnObject(s2kClawBox, s.X + 15 * dir, s.Y - 32, dir);
      Wave(swChari, 1.1f);
      break;
    case 16:
      Pose(s2Claw2);
      break;
    case 18:
      Pose(s2Claw3);
      s.VelocityX = 4 * dir;
      break;
    case 22:  // the rise
      Pose(s2ClawRise);
      s.JumpVelocity = -10;
      s.AirTime = 0;
      s.GravityDivisor = 44;
      s.Airborne = 1;
      s.VelocityX = 2 * dir;
      if (!antiAir) SpawnObject(s2kSweep, s.X + 5 * dir, s.Y - 32, dir);
      SpawnObject(s2kClaw, s.X + 35 * dir, s.Y - 52, dir, -0.27f);
      Wave(swChari, 1.1f);
      break;
    case 24:
      s.VelocityX = 2 * dir;
      SpawnObject(s2kClaw, s.X + 35 * dir, s.Y - 58, dir, -0.31f);
      SpawnObject(s2kColumn, s.X + 34 * dir, s.Y - 20, s.Move - 21);
      SpawnObject(s2kRisingFlash, s.X + 41 * dir, s.Y - 22, 0, 1.0f);
      break;
    case 28:
      SpawnObject(s2kClaw, s.X + 35 * dir, s.Y - 64, dir, -0.35f);
      break;
    case 33:
      s.VelocityX = dir;
      break;
    case 45:
      Pose(s2StandC1, 0, 1);
      s.VelocityX = 0;
      break;
    case 50:
      Pose(s2ClawFall1, 0, 3);
      break;
    case 53:
      Pose(s2ClawFall2);
      break;
    case 56:
      Pose(s2Claw5);
      break;
    case 59:
      Pose(s2ClawFall3);
      break;
    case 65:
      Pose(s2ClawFall4);
      break;
    case 209:
      Pose(s2ClawRecover, 0, 0);
      break;
    default:
      break;
  }
  if (antiAir) {
    // The counter's frost blades on the way down: (frame, y offset, starting age, angle).
    static constexpr struct {
      int32_t Frame, Dy, Age;
      float Angle;
    } kBlades[] = {{28, 10, 0, 0.0f}, {33, 2, 1, -0.03f}, {37, -10, 2, -0.06f}, {41, -25, 3, -0.09f},
                   {45, -45, 4, -0.12f}};
    for (const auto& b : kBlades) {
      if (f == b.Frame) SpawnObject(s2kFrostBlade, s.X + 52 * dir, s.Y + b.Dy, b.Age, b.Angle);
    }
    if (f == 59) s.Invulnerable = 0;
  }
  if (f >= 25 && f <= 200 && s.Airborne == 0) {
    Pose(s2ClawLanding, 0, 3);
    s.MoveFrame = 200;
    SystemSound("wsto.wav", 3, 1.0f);
  }
  if (f >= 215) {
    s.Move = 0;
    SetBasicState(bsStand);
  }
}

// Moves 24-26: the mode at the first frame picks the form for the whole move.
void Tsarah2::MoveGinsenkaSelect() {
  TPlayerStatus& s = Self();
  if (s.MoveFrame == 1 && s.HitPause == 0) s.HitReaction = s.ReleaseMode == 0 ? 0 : 1;
  if (s.HitReaction == 0) {
    MoveGinsenka();
  } else {
    MoveFalsion();
  }
}

// Outside release mode: the low leap with flash rings (24), or the rising slash (25,
// 26; started in the air it skips its first frames), both leaving frost blades.
void Tsarah2::MoveGinsenka() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t dir = s.SpriteDir;
  const float d = F32(dir);
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Sheet = 0, .Cell = SC(scTakeOff), .Rank = 15, .Recovery = 9,
                                           .Name = "銀盞花", .Charge = 15};
    OpenMove(kOpening);
    s.VelocityX = 0;
  } else if (f == 2) {
    PlayRandomVoice({25, 27, 32, 32, 6, -1});
  } else if (f == 5) {
    if (s.Move == 24) {
      Pose(s2Ginsenka1, 0, 2);
    } else {
      Pose(s2GinsenkaRise);
      s.MoveFrame = 100;
      s.AirTime = -2;
      if (s.Airborne == 0) {
        s.JumpVelocity = -8;
        s.GravityDivisor = 25;
        s.Airborne = 1;
      } else {
        s.JumpVelocity = -1;
        s.AirTime = -2;
        s.MoveFrame = 106;
      }
    }
  } else if (f >= 6 && f <= 15) {  // the low leap
    if (f == 8) {
      Pose(s2Ginsenka2, 14);
      s.DrawShiftY = -25;
      s.SpriteAngle = -0.15f * d;
      Wave(swIce, 1.0f);
      s.JumpVelocity = -8;
      s.AirTime = -1;
      s.GravityDivisor = 32;
      s.Airborne = 1;
      SpawnObject(s2kFlashRing, s.X + 51 * dir, s.Y - 43, 0, 0.04f * d);
      SpawnObject(s2kFlashRing, s.X + 48 * dir, s.Y - 75, 0, -0.06f * d);
    } else if (f == 11) {
      s.SpriteAngle = -0.25f * d;
      s.DrawShiftX = 11 * dir;
      s.DrawShiftY = -14;
    } else if (f == 14) {
      s.SpriteAngle = -0.35f * d;
      s.DrawShiftX = 4 * dir;
      s.DrawShiftY = -14;
      SpawnObject(s2kFrostBlade, s.X + 58 * dir, s.Y - 20, 0, -0.05f);
      SpawnObject(s2kFlashRing, s.X + 14 * dir, s.Y - 73, 0, -0.16f * d);
    }
    s.X += dir;
  } else if (f >= 16 && f <= 100) {
    // The end first; the frame still takes its step.
    if (s.Airborne == 0) {
      s.Move = 0;
      SetBasicState(bsLanding);
    } else if (f > 50) {
      s.Move = 0;
      SetBasicState(bsStand);
    } else if (f == 18) {
      s.DrawShiftX = 0;
      s.DrawShiftY = -2;
      s.SpriteAngle = -0.45f * d;
      SpawnObject(s2kFrostBlade, s.X + 46 * dir, s.Y - 20, 0, -0.095f);
    } else if (f == 22) {
      Pose(s2Ginsenka3);
      s.SpriteAngle = 0.0f;
      SpawnObject(s2kFrostBlade, s.X + 33 * dir, s.Y - 30, 0, -0.14f);
    } else if (f == 27 || f == 37) {
      Pose(s2Ginsenka4);
    } else if (f == 33 || f == 42) {
      Pose(s2Ginsenka5);
      s.SpecialTimer = 99;
    }
    s.X += dir;
  } else if (f > 100) {  // the rising slash
    if (f > 135 || s.Airborne == 0) {
      s.Move = 0;
      SetBasicState(bsStand);
      return;
    }
    switch (f) {
      case 104:
        Pose(s2GinsenkaUp1);
        break;
      case 108:
        Pose(s2GinsenkaUp2, 0, 2);
        Wave(swIce, 1.0f);
        break;
      case 113:
        Pose(s2GinsenkaUp3, 14);
        SpawnObject(s2kFrostBlade, s.X + 52 * dir, s.Y - 42, 0, 0.05f);
        break;
      case 117:
        Pose(s2GinsenkaUp4, 18);
        SpawnObject(s2kFrostBlade, s.X + 44 * dir, s.Y - 25, 0, 0.09f);
        break;
      case 121:
        Pose(s2GinsenkaUp5, 13);
        SpawnObject(s2kFrostBlade, s.X + 36 * dir, s.Y - 20, 0, 0.13f);
        break;
      case 126:
        Pose(s2GinsenkaUp6);
        break;
      default:
        break;
    }
  }
}

// In release mode: a leaping dash with the ice blade (the third strength's blade
// comes on frame 19, where it ends in the air).
void Tsarah2::MoveFalsion() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t dir = s.SpriteDir;
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Sheet = 2, .Cell = SC2(s2DashStart), .Shift = 0, .Rank = 15,
                                             .Recovery = 9, .Name = "ファルシオン", .Charge = 20};
      OpenMove(kOpening);
      break;
    }
    case 2:
      if (s.Move == 26) ThawFlashObjects();
      PlayRandomVoice({24, 29, 24, 29, 4, -1});
      break;
    case 6:  // the leap; its first two trails take no direction
      Pose(s2FollowUp1);
      s.Airborne = 1;
      s.JumpVelocity = -10;
      s.AirTime = 0;
      s.GravityDivisor = 14;
      s.VelocityX = 5 * dir;
      Opp().FacingLock = 18;
      SpawnObject(s2kShardTrail, s.X, s.Y - 35, 0, -0.13f);
      break;
    case 10:
      Pose(s2FollowUp2);
      s.VelocityX = 9 * dir;
      Wave(swChari, 1.0f);
      SpawnObject(s2kShardTrail, s.X, s.Y - 20, 0, -0.06f);
      break;
    case 13:
      Pose(s2FollowUp3);
      s.VelocityX = 7 * dir;
      SpawnObject(s2kShardTrail, s.X, s.Y - 20, dir);
      break;
    case 16:
      Pose(s2Falsion1);
      s.VelocityX = 6 * dir;
      if (s.Move != 26) SpawnObject(s2kIceBlade, s.X, s.Y);
      SpawnObject(s2kShardTrail, s.X, s.Y - 20, dir, 0.07f);
      break;
    default:
      break;
  }
  if (f >= 17 && f <= 100) {
    if (f > 60) {  // the frame still takes its step
      s.Move = 0;
      SetBasicState(bsStand);
    } else if (f == 19) {
      if (s.Move == 26) {
        Pose(s2Falsion3);
        SpawnObject(s2kIceBlade, s.X, s.Y);
        s.MoveFrame = 200;
      } else {
        Pose(s2Falsion2);
      }
      SpawnObject(s2kShardTrail, s.X, s.Y - 20, dir, 0.12f);
      s.VelocityX = 4 * dir;
    } else if (f == 23) {
      Pose(s2Falsion3);
    }
    if (s.Move != 0 && s.Airborne == 0) s.MoveFrame = 100;
  } else if (f > 100) {
    if (f >= 114) {  // the frame still takes its step
      s.Move = 0;
      SetBasicState(bsStand);
    } else if (f == 101) {
      SystemSound("wsto.wav", 3, 1.0f);
      Pose(s2FalsionLanding1, 0, 1);
      s.DrawShiftY = 5;
      s.VelocityX = 4 * dir;
      Ctl().ActionRank = 9;
      s.SpecialTimer = 15;
    } else if (f == 104) {
      Pose(s2FalsionLanding2);
      s.DrawShiftY = 2;
      s.VelocityX = 3 * dir;
      Ctl().ActionRank = 4;
    } else if (f == 109) {
      s.VelocityX = dir;
    }
  }
  s.X += s.VelocityX;
}

// Moves 27-29, the leaping slash: a jump back and a slash that throws falling ice and
// a slash carrier; the EX version throws two ice lances and, started outside release
// mode, dives into an ice strike.
void Tsarah2::MoveGekkaHijin() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t dir = s.SpriteDir;
  const float d = F32(dir);
  const bool ex = s.Move == 29;
  if (f <= 20) {
    switch (f) {
      case 1: {
        static constexpr TMoveOpening kOpening{.Sheet = 3, .Cell = SC2(s2Gekka1), .Shift = 0, .Rank = 15,
                                               .Name = "月下緋刃", .Charge = 15, .ExMove = 29, .ExName = "月下氷刃"};
        OpenMove(kOpening);
        if (ex) {
          s.Armour = 1;
          s.HitStunFrames = s.ReleaseMode;
        }
        break;
      }
      case 2:
        s.MoveFrame = 6;
        if (ex) {
          ThawFlashObjects();
          PlayRandomVoice({31, 31, 26});
        } else {
          PlayRandomVoice({30, 30, 27, -1});
        }
        break;
      case 8:  // the jump back
        Pose(s2Gekka2);
        s.SpriteAngle = 0.1f * d;
        s.VelocityX = -dir;
        s.JumpVelocity = s.Move == 27 ? -9 : -12;
        s.AirTime = 0;
        s.GravityDivisor = s.Move == 27 ? 33 : 28;
        s.Airborne = 1;
        Opp().WallPushBack = 0;
        break;
      case 10:
        s.SpriteAngle = 0.0f;
        s.VelocityX -= dir;
        break;
      case 12:
        s.SpriteAngle = -0.15f * d;
        s.DrawShiftY = -5;
        s.Armour = 0;
        break;
      case 14:
        Pose(s2Gekka3);
        s.DrawShiftY = 8;
        s.SpriteAngle = 0.0f;
        s.RecoveryTimer = 9;
        break;
      case 17:
        Pose(s2Gekka4);
        s.DrawShiftY = -10;
        break;
      default:
        break;
    }
  } else if (f <= 100) {
    // The end first; the frame still takes its step and its dust.
    if (s.Airborne == 0) {
      s.Move = 0;
      SetBasicState(bsLanding);
    } else if (f > 55) {
      s.Move = 0;
      SetBasicState(bsStand);
    }
    switch (s.Move != 0 ? f : 0) {
      case 22:
        Pose(s2Gekka5);
        s.DrawShiftY = 7;
        break;
      case 25:  // the slashes
        Pose(s2GekkaSlash);
        s.DrawShiftY = 5;
        if (ex) {
          SpawnObject(s2kIceLance, s.X + 25 * dir, s.Y - 50, 1, 0.47f * d - 0.25f);
          SpawnObject(s2kIceLance, s.X - 15 * dir, s.Y - 40, 1, 0.4f * d - 0.25f);
          s.GravityDivisor = 64;
        } else {
          SpawnObject(s2kFallingIce, s.X + 25 * dir, s.Y - 50, 1, 0.47f * d - 0.25f);
          SpawnObject(s2kFallingIce, s.X - 15 * dir, s.Y - 40, 1, 0.4f * d - 0.25f);
          SpawnObject(s2kSlashCarrier, s.X + 5 * dir, s.Y - 40, 1, 0.43f * d - 0.25f);
          s.GravityDivisor = 40;
        }
        Wave(swHit, 1.0f);
        s.JumpVelocity = -3;
        s.AirTime = 0;
        break;
      case 30:
        Pose(s2Gekka6);
        s.DrawShiftY = -4;
        break;
      case 38:
        Pose(s2Gekka7);
        s.DrawShiftY = 5;
        if (ex) {
          Pose(s2GekkaDive);
          s.JumpVelocity = 0;
          s.MoveFrame = s.HitStunFrames == 0 ? 200 : 100;
        }
        break;
      default:
        break;
    }
  } else {
    GekkaDive(f);
  }
  s.X += s.VelocityX;
  DashDust();
}

// The EX slash's dives: the plain one (started in release mode) strikes nothing; the
// ice dive lands with a flash and the ice strike behind her.
void Tsarah2::GekkaDive(int32_t f) {
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  const int32_t dir = s.SpriteDir;
  if (f <= 200) {
    s.AirTime = 0;
    if (f == 105) {
      s.JumpVelocity = 16;
      s.VelocityX = 8 * dir;
    } else if (f == 180) {
      s.MoveFrame = 120;
    }
    if (s.Airborne == 0) {
      s.Move = 0;
      SetBasicState(bsLanding);
    }
    return;
  }
  if (f <= 250) {
    s.AirTime = 0;
    if (f == 207) {
      s.JumpVelocity = 11;
      s.VelocityX = 11 * dir;
      s.NoPush = 1;
    } else if (f == 213) {
      Pose(s2GekkaIceDive);
      o.FacingLock = 50;
    } else if (f == 240) {
      s.MoveFrame = 215;
    }
    if (s.Airborne == 0) {
      FillScreen(0x8822AAFF, BlendAdd, 110);
      Wave(swCrash, 1.0f);
      Pose(s2GekkaImpact1, 0, 1);
      s.VelocityX = 6 * dir;
      s.MoveFrame = 250;
      o.FacingLock = 5;
    }
    return;
  }
  if (f <= 256) FillScreen(0x8822AAFFu - static_cast<uint32_t>(f - 250) * 0x11000000u, BlendAdd, 110);
  switch (f) {
    case 252:
      SpawnObject(s2kShardTrail, s.X - 52 * dir, s.Y - 55, 10 * dir);
      SpawnObject(s2kShardTrail, s.X - 52 * dir, s.Y - 75, 10 * dir, 0.015f);
      SpawnObject(s2kShardTrail, s.X - 52 * dir, s.Y - 75, 10 * dir, -0.015f);
      break;
    case 253:  // the ice strike
      if (HitsOpponentBody(Bounds(s.X - 50 * dir - 50, s.Y - 100, 100, 80))) {
        s.HitBoxHits -= 1;
        const uint8_t r = DealHit(HitOf(bsLaunched, 421, 65, -s.Facing, s.Y, 4, 29, 2, 0, 3));
        if (r == hrGuarded) {
          BattleEffects->SpawnEffect(6, o.X, s.Y - 70, Opponent);
        } else {
          BattleEffects->SpawnEffect(3, o.X, s.Y - 70, s.Facing);
        }
        s.HitPause = 10;
        o.HitPause = 21;
      }
      s.NoPush = 0;
      break;
    case 255:
      Pose(s2GekkaImpact2);
      s.VelocityX = 3 * dir;
      break;
    case 256:
      s.VelocityX = dir;
      break;
    case 267:
      Pose(s2GekkaRecover, 0, 0);
      s.VelocityX = 0;
      break;
    case 278:
      s.Move = 0;
      SetBasicState(bsStand);
      break;
    default:
      break;
  }
}
