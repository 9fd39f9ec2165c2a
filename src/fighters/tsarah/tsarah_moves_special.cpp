// Tsarah's specials: the rising slash (21-23) and its follow-ups (36, 37, 39), the blade
// wave (24-26) and the double slash (27-29). Every special pays its life first.
#include <cstdlib>

#include "battle/effects.h"
#include "fighters/tsarah/tsarah.h"
#include "state/game_state.h"

void Tsarah::Cell(TSarahCell role, int32_t shift) { SetSpriteCellShifted(SC(role), shift); }

// The offsets are added as given, without mirroring, so callers multiply dx by dir or face
// themselves. The result is the new object's slot, which lets a caller adjust the object after the
// spawn.
int32_t Tsarah::SpawnAt(int32_t kind, int32_t dx, int32_t dy, int32_t p4, TSpawnWord p5) {
  const TPlayerStatus& s = Self();
  return SpawnObject(kind, s.X + dx, s.Y + dy, p4, p5);
}

// The start of a rising slash: sheet 2, its first cell, rank 30, the life it costs, no
// speed, six frames of startup.
void Tsarah::SlashStart() {
  static constexpr TMoveOpening kOpening{.Sheet = 2, .Cell = SC(scSlashStart), .Shift = 0, .Rank = 30, .Recovery = 6};
  OpenMove(kOpening);
  PayLifeCost();
  Self().VelocityX = 0;
}

// The three versions differ in how they reach frame 29, where RisingSlash takes over: 21 jumps
// close to it, 22 dashes a fixed distance and 23 chases the opponent. Writes to MoveFrame select
// the path, so the frame numbers here and in RisingSlash have to change together.
void Tsarah::MoveHarujion() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t move = s.Move;
  const int32_t dir = s.SpriteDir;
  const int32_t f = s.MoveFrame;
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Name = "ﾊﾙｼﾞｵﾝ", .Charge = 15};
    SlashStart();
    // A second opening on top of the one in SlashStart: it adds the name and the charge, which
    // moves 36 and 37 go without because they call SlashStart alone.
    OpenMove(kOpening);
    PlayRandomVoice({37, 5, -1});
    if (move == 21) {
      // This also skips the step of frame 2, so VelocityX stays at the zero from SlashStart until
      // RisingSlash sets it at frame 29.
      s.MoveFrame = 21;  // no approach
    } else if (move == 22) {
      s.BodyColor = 0xBBFFAAFF;
      BodyAfterImage();
    } else {
      StartExFlash();  // after the voice
    }
  } else if (f == 2) {
    s.VelocityX = dir;
    if (move == 23) {
      ThawFlashObjects();
      // The next frame is 19, the first of ten chase frames that end just before the slash at 29.
      s.MoveFrame = 18;
    }
    s.Invulnerable = 0;
  } else if (move == 22 && f == 6) {
    // Frames 6 to 10 each move 13, so the dash covers 65 pixels before frame 11 slows it and jumps
    // ahead to 24.
    s.VelocityX = 13 * dir;
    s.BodyColor = 0x33FF88FF;
  } else if (move == 22 && f == 11) {
    s.VelocityX = dir;
    s.BodyColor = 0xAAFF88FF;
    s.MoveFrame = 24;
  } else if (move == 23 && f >= 19 && f <= 28) {
    const TPlayerStatus& o = Opp();
    // Fast while more than 80 away, then half as fast; the drift of VelocityX comes on top at the
    // end of the frame. With a still opponent 100 pixels ahead, the gap runs 100, 83, 66, 57.
    const int32_t step = std::abs(o.X - s.X) > 80 ? 16 : 8;
    if (o.X > s.X) {
      s.X += step;
    } else if (o.X < s.X) {
      s.X -= step;
    }
    if (o.Y > s.Y) {
      s.Y += 10;
    } else if (o.Y < s.Y) {
      s.Y -= 11;
    }
  }
  if (s.Move != move) return;
  // A follow-up started in the air part still takes this frame's step.
  if (s.MoveFrame >= 29 && RisingSlash(false) && s.Move == move) return;
  if (s.MoveFrame <= 100) s.X += s.VelocityX;
}

void Tsarah::Move36() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  if (s.MoveFrame == 1) {
    SlashStart();
    // Joins the shared script six frames before the slash at 29; the frames between have no step
    // of their own here.
    s.MoveFrame = 23;
    PlayRandomVoice({4, 39, -1});
  }
  // With second set, RisingSlash returns true only past frame 100, so the horizontal step is left
  // out during the landing alone.
  if (s.MoveFrame >= 29 && RisingSlash(true)) return;
  if (s.MoveFrame <= 100) s.X += s.VelocityX;
}

// From frame 29: the slash, the rise, the air part with its follow-ups and the landing.
// True when the move ended or changed this frame.
bool Tsarah::RisingSlash(bool second) {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t move = s.Move;
  const int32_t dir = s.SpriteDir;
  const int32_t face = s.Facing;
  const int32_t f = s.MoveFrame;
  if (f == 29) {
    Cell(scRisingSlash, 2);
    if (!second) s.BodyColor = 0xFFFFFFFF;
    s.GravityDivisor = second ? 42 : 43;
    s.JumpVelocity = -7;
    s.AirTime = 0;
    s.Airborne = 1;
    s.VelocityX = 3 * dir;
    Wave(swChari, 1.0f);
    SpawnAt(skRing, 10 * dir, -30);
    SpawnAt(skTrail, 24 * face, -52, dir);
    SpawnAt(skBurst, 5 * dir, -32, dir);
  }
  // Eight frames of 6 pixels lift her 48, written straight to Y and separate from the JumpVelocity
  // set at frame 29.
  if (f >= 29 && f <= 36) {
    s.Y -= 6;
    if (f % 3 == 1) SpawnAt(skParticle, 0, -10);
  }
  if (f == 32) {
    SpawnAt(skTrail, 26 * face, -50, dir);
    if (second) {
      SpawnAt(skRisingBox, 10 * dir, -15, 0);
    } else {
      // InitBox reads this argument: 23 gives the box two hits, any other value one. The second
      // slash passes 0 and so gets one.
      SpawnAt(skRisingBox, 20 * dir, 10, move);
    }
  } else if (f == 34) {
    s.SheetIndex = 1;
    Cell(scSlashFall, 0);
    s.VelocityX = 2 * dir;
    if (!second) {
      SpawnAt(skSplash, 41 * dir, -54, 1, 1.0f);
      if (move == 23) SpawnAt(skPetal, 35 * dir, -35, 1, 0.05f * F32(dir) + 0.75f);
    }
  } else if (f == 36) {
    SpawnAt(skTrail, 32 * face, -50, dir);
  }
  if (f >= 37 && f <= 100) {
    switch (f) {
      case 43:
        s.SheetIndex = 2;
        Cell(scSlashAir1, 0);
        break;
      case 50:
        Cell(scSlashAir2, 0);
        s.VelocityX = dir;
        break;
      case 56:
        Cell(scSlashAir3, 2);
        break;
      case 61:
        Cell(scSlashAir2, 0);
        s.SpecialTimer = 99;
        break;
      case 65:
        // Frames 56 to 65 repeat, alternating two cells, for as long as she stays in the air.
        s.MoveFrame = 55;
        break;
      default:
        break;
    }
    // Tested from frame 37 on, so the rise itself can't be cut short. Landing comes before the
    // buttons: a press on the landing frame starts no follow-up.
    if (s.Airborne == 0) {
      s.MoveFrame = 100;
    } else if (!second) {
      // The follow-ups on a just-pressed button, with no meter test; the move changes
      // (true), and the frame still takes its step.
      if (c.ButtonHold[1] == 1) {
        StartMove(37);
        SpendMeter(5000);
        return true;
      }
      if (c.ButtonHold[0] == 1) {
        StartMove(36);
        SpendMeter(6000);
        return true;
      }
      if (c.ButtonHold[2] == 1) {
        StartMove(39);
        // Move39 has no opening step of its own, so its cell, hop and gravity have to be set here.
        PlungeStart(-2);
        SpendMeter(5000);
        return true;
      }
    }
    return false;
  }
  if (f > 100) {
    SlashLanding();
    return true;
  }
  return false;
}

// Frames 101-110 of the rising and dashing slashes.
void Tsarah::SlashLanding() {
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  if (f == 101) {
    Cell(scSpecialLanding1, 0);
    // Move37 can touch the ground while still tilted and shifted, up to 1.1 and -19 at frame 31,
    // so the landing has to clear both.
    s.SpriteAngle = 0.0f;
    s.DrawShiftY = 0;
    SystemSound("wsto.wav", 3, 1.0f);
  } else if (f == 106) {
    s.SheetIndex = 0;
    Cell(scSpecialLanding2, 0);
  } else if (f > 110) {
    EndMove(bsStand);
  }
}

// The entry of the plunging strike from its callers: air B's first cell, a small hop.
void Tsarah::PlungeStart(int32_t jumpVelocity) {
  // Airborne is not set here. Both callers are already in the air, and Move39 ends at once when it
  // finds Airborne at zero.
  TPlayerStatus& s = Self();
  s.SheetIndex = 1;
  Cell(scAirB1, 1);
  s.VelocityX = s.SpriteDir;
  s.JumpVelocity = jumpVelocity;
  s.AirTime = 0;
  s.GravityDivisor = 46;
}

// The dash slash follow-up. It steers VelocityX by frame, falls in a loop until she lands, then
// jumps to frame 100 so that SlashLanding, shared with the rising slash, finishes it.
void Tsarah::Move37() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t dir = s.SpriteDir;
  const int32_t face = s.Facing;
  const float fdir = F32(dir);
  const int32_t f = s.MoveFrame;
  if (f > 100) {
    SlashLanding();
    return;
  }
  switch (f) {
    case 1:
      SlashStart();
      SpawnAt(skBurst, -15 * dir, -33, face, 0.25f * fdir);
      break;
    case 6:
      Cell(scDashSlash, 3);
      s.DrawShiftY = -15;
      s.GravityDivisor = 52;
      s.JumpVelocity = 0;
      s.AirTime = 0;
      s.Airborne = 1;
      // Five frames at 14 and four at 8 carry her 102 pixels before frame 15 slows her to 3.
      s.VelocityX = 14 * dir;
      s.NoPush = 1;
      Wave(swChari, 1.0f);
      PlayRandomVoice({44, 39, -1});
      SpawnAt(skCloseBox, 34 * face, -42, dir);
      SpawnAt(skBurst, 5 * dir, -33, face, 0.25f * fdir);
      break;
    case 7:
      SpawnAt(skStreak, 14 * face, -42, dir);
      break;
    case 9:
      SpawnAt(skStreak, 26 * face, -42, dir);
      break;
    case 11:
      s.VelocityX = 8 * dir;
      SpawnAt(skStreak, 38 * face, -42, dir);
      break;
    case 15:
      s.SheetIndex = 2;
      Cell(scDashSpin1, 0);
      s.DrawShiftY = -8;
      s.VelocityX = 3 * dir;
      break;
    case 19:
      Cell(scDashSpin2, 0);
      s.DrawShiftY = -8;
      s.SpriteAngle = 0.5f * fdir;
      s.NoPush = 0;
      break;
    case 23:
      s.SpriteAngle = 0.7f * fdir;
      s.DrawShiftY = -12;
      break;
    case 27:
      s.SpriteAngle = 0.9f * fdir;
      s.DrawShiftY = -16;
      break;
    case 31:
      s.SpriteAngle = 1.1f * fdir;
      s.DrawShiftY = -19;
      break;
    case 35:
      Cell(scDashFall1, 0);
      s.SpriteAngle = 0.0f;
      s.DrawShiftY = 0;
      s.SpecialTimer = 99;
      break;
    case 39:
      Cell(scDashFall2, 2);
      break;
    case 43:
      Cell(scDashFall1, 0);
      // Loops frames 36 to 43. Frame 35 stays outside, so its resets run once.
      s.MoveFrame = 35;
      break;
    default:
      break;
  }
  if (f >= 7 && f <= 13) {  // no fall
    // Clearing both on each of these frames keeps a fall from building up, so the drop starts from
    // rest after frame 13.
    s.JumpVelocity = 0;
    s.AirTime = 0;
  }
  s.X += s.VelocityX;
  // Comes last so that it overrides the loop's own write to MoveFrame. It also applies in the
  // startup: touching the ground before frame 6 leads to the landing without a slash.
  if (s.Airborne == 0) s.MoveFrame = 100;
}

void Tsarah::Move39() {
  if (MoveHeld(9)) return;
  TPlayerStatus& s = Self();
  const int32_t dir = s.SpriteDir;
  const float fdir = F32(dir);
  if (s.Airborne == 0) {  // the landing ends it; the frame still takes its step
    EndMove(bsLanding);
    s.X += s.VelocityX;
    return;
  }
  switch (s.MoveFrame) {
    case 5:
      PlayRandomVoice({6, 18, 44, -1});
      break;
    case 10:
      Cell(scPlunge1, 1);
      Wave(swHit, 1.2f);
      break;
    case 15:
      Cell(scPlunge2, 1);
      // A second small hop with AirTime restarted; with VelocityX at zero from here on, she comes
      // straight down.
      s.JumpVelocity = -3;
      s.AirTime = 0;
      s.VelocityX = 0;
      SpawnAt(skFaller, 25 * dir, -49, 0, -0.13f * fdir);
      SpawnAt(skPetal, 25 * dir, -50, 1, 0.53f * fdir + 0.75f);
      break;
    case 38:
      Cell(scPlunge1, 1);
      break;
    case 43:
      s.SheetIndex = 2;
      Cell(scPlungeFall1, 0);
      break;
    case 48:
      Cell(scPlungeFall2, -3);
      // Frames 45 to 48 repeat until the landing test above ends the move. Frame 43 is not reached
      // again, so the second fall cell stays up.
      s.MoveFrame = 44;
      break;
    default:
      break;
  }
  s.X += s.VelocityX;
}

void Tsarah::MoveGekkaHijin() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t dir = s.SpriteDir;
  const float fdir = F32(dir);
  const int32_t f = s.MoveFrame;
  // HitStunFrames serves as storage that lasts between frames. The value is signed by dir, so it
  // is added to X without mirroring.
  int32_t& distance = s.HitStunFrames;  // the wave's distance ahead
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Sheet = 3, .Cell = SC(scWave1), .Shift = 0, .Rank = 15, .Recovery = 15,
                                           .Name = "ｹﾞｯｶﾋｼﾞﾝ", .Charge = 20};
    OpenMove(kOpening);
    PayLifeCost();
    distance = 0;
    if (s.Airborne != 0) {  // in the air it is the plunging strike
      // Move is written directly and MoveFrame runs on from 1, so Move39 picks up at frame 2.
      // Returning here also skips the extra life payments below.
      s.Move = 39;
      PlungeStart(-1);
      return;
    }
    // Together with the payment above, 24 pays once, 25 twice and 26 three times.
    if (s.Move >= 25) PayLifeCost();
    if (s.Move == 26) PayLifeCost();
    return;
  }
  switch (f) {
    case 2:
      PlayRandomVoice({16, 18, 38, -1});
      break;
    case 5:
      Cell(scWave2, -2);
      s.X += 2 * dir;
      break;
    case 12:
      Cell(scWave3, 16);
      s.X += 2 * dir;
      break;
    case 15: {
      Cell(scWave4, 26);
      s.X += 3 * dir;
      distance = 40 * dir;
      SpawnObject(skGroundWave, s.X + 40 * dir, 355, 0, 1.0f);
      Object(SpawnAt(skSplash, -25 * dir, -30, 0, 1.0f)).Direction = -dir;
      BattleEffects->SpawnEffect(fxShake, 0, 5, 10);
      Wave(swHit, 1.2f);
      break;
    }
    case 19:
      Cell(scWave5, 26);
      SpawnAt(skBurst, 65 * dir, -33, s.Facing, 0.25f * fdir);
      SpawnAt(skRoller, 35 * dir, -49, 0, Own.SpinAngle);
      // Kept in Own, so each use of the move gives the roller the next eighth. The test is strict:
      // 1.0 is still handed out, and the step after it, 1.125, wraps to 0.125.
      Own.SpinAngle += 0.125f;
      if (Own.SpinAngle > 1.0f) Own.SpinAngle -= 1.0f;
      break;
    case 24:
      Cell(scWave6, 26);
      SpawnAt(skPetal, 85 * dir, -35, 1, 0.19f * fdir + 0.75f);
      break;
    case 43:
      Cell(scWave7, 6);
      break;
    default:
      break;
  }
  if (f >= 16 && f <= 20) {
    // From the 40 set at frame 15, the waves appear at 90, 140, 190, 240 and 290 ahead, six in
    // all, at a fixed height instead of her own.
    distance += 50 * dir;
    SpawnObject(skGroundWave, s.X + distance, 355, 0, 1.0f);
  }
  if (f > 48) EndMove(bsStand);
}

// Moves 27 and 29 run the double slash below, while 28 leaves for LowSlash at frame 101. Both
// scripts only set VelocityX; the single step at the end applies it, so neither may move X itself.
void Tsarah::MoveHirensou() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t move = s.Move;
  const int32_t dir = s.SpriteDir;
  const float fdir = F32(dir);
  const int32_t f = s.MoveFrame;
  int32_t& loops = s.HitStunFrames;
  if (f > 100) {
    LowSlash();
  } else {
    switch (f) {
      case 1: {
        static constexpr TMoveOpening kOpening{.Sheet = 3, .Cell = SC(scDouble1), .Shift = 7, .Rank = 15,
                                               .Recovery = 6, .Name = "ﾋﾚﾝｿｳ", .Charge = 15, .ExMove = 29};
        const bool ex = OpenMove(kOpening);
        PayLifeCost();
        s.VelocityX = -dir;
        loops = 0;
        if (move == 28) {
          Cell(scLowSlashStart, 0);
          s.VelocityX = -3 * dir;
          // The backward speed of 3 holds for this frame and 102 to 109, drawing her back 27
          // pixels before the low slash.
          s.MoveFrame = 101;
        } else if (ex) {
          s.Armour = 1;
        }
        break;
      }
      case 2:
        if (move == 29) {
          ThawFlashObjects();
          PlayRandomVoice({37, 19, -1});
        } else {
          PlayRandomVoice({5, 18, -1});
        }
        break;
      case 10:
        Cell(scDouble2, 17);
        SpawnAt(skForwardBox, 25 * dir, -46);
        s.VelocityX = 11 * dir;
        Wave(swChari3, 1.0f);
        break;
      case 20:
        Cell(scDouble3, 8);
        SpawnAt(skPetal, 25 * dir, -46, 0, 0.25f * fdir + 0.75f);
        s.VelocityX = 4 * dir;
        break;
      case 25:
        Cell(scDouble4, 7);
        s.VelocityX = dir;
        if (move == 29) {
          SpawnAt(skBoltEmitter, 5 * dir, -46);
          s.Armour = 0;
          loops = 0;
        }
        break;
      case 30:
        Cell(scDouble5, 8);
        // Move 27 skips the repeated cells and ends at frame 47.
        if (move != 29) s.MoveFrame = 41;
        break;
      case 35:
        Cell(scDouble4, 7);
        break;
      case 40:
        Cell(scDouble5, 8);
        loops += 1;
        // Move 29 plays frames 31 to 40 twice: loops goes 0, 1, 2, and the second pass runs on to
        // the end.
        if (loops < 2) s.MoveFrame = 30;
        break;
      default:
        break;
    }
    if (f > 46) EndMove(bsStand);  // the frame still takes its step
  }
  s.X += s.VelocityX;
  // Multiplying by dir makes forward speed positive on either side, so the steps back raise no
  // dust.
  if ((s.MoveFrame & 3) == 3 && s.VelocityX * dir > 2) BattleEffects->SpawnEffect(fxPuff, s.X, s.Y + 3, dir);
}

// Move 28's own script, frames 101-154.
void Tsarah::LowSlash() {
  TPlayerStatus& s = Self();
  const int32_t dir = s.SpriteDir;
  switch (s.MoveFrame) {
    case 110:
      Cell(scLowSlash1, 0);
      s.VelocityX = -dir;
      break;
    case 113:
      s.VelocityX = 0;
      break;
    case 116:
      Cell(scLowSlash2, 14);
      // Seven frames at 15 and four at 11 carry her 149 pixels by frame 126, with NoPush held
      // until 127.
      s.VelocityX = 15 * dir;
      s.NoPush = 1;
      SpawnAt(skLowBox, 25 * dir, -29);
      Wave(swChari3, 1.0f);
      break;
    case 123:
      s.VelocityX = 11 * dir;
      break;
    case 127:
      s.SheetIndex = 1;
      Cell(scLowSlash3, 20);
      s.VelocityX = 5 * dir;
      s.NoPush = 0;
      break;
    case 131:
      s.SheetIndex = 3;
      Cell(scLowSlash4, 16);
      s.VelocityX = 2 * dir;
      break;
    case 137:
      s.VelocityX = 0;
      break;
    case 142:
      Cell(scLowSlash5, 10);
      break;
    case 148:
      s.SheetIndex = 0;
      Cell(scLowSlashEnd, 0);
      break;
    default:
      break;
  }
  // The dash may have carried her past the opponent, so she is turned on every frame from here to
  // the end.
  if (s.MoveFrame >= 129) FaceOpponent();
  if (s.MoveFrame > 154) EndMove(bsStand);
}
