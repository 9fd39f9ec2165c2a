// Tserto's specials (the roll switch 21-23, the neck-hanging throw 24-26, the thousand
// spear 27-29 with its follow-ups, the air slash 30-32), its guard cancel (105), its
// super (66) and the data of its release moves.
//
// While a move runs some of its own record's fields hold the move's scratch values:
// HitStunFrames and HitReaction the held opponent's offset or step (and HitStunFrames
// the quick mark of 105, the strike's target x of 30-32, the super's pass counter),
// HitReaction the strike's button, ReactionFrame the spear's thrust kind.
#include <algorithm>

#include "battle/services.h"
#include "fighters/tserto/tserto.h"
#include "fighters/tserto/tserto_data.h"
#include "state/game_state.h"

using namespace serto_rows;

namespace {

constexpr int32_t kMarkerLayer = 104;

}  // namespace

void Tserto::SetReleaseData() {
  TReleaseMoves& r = ReleaseMoves;
  r.ToggleKeys.assign(std::begin(ReleaseToggleKeys), std::end(ReleaseToggleKeys));
  r.ToggleFrame = 4;
  r.ToggleEndFrame = 16;
  r.SuperKeys.assign(std::begin(SuperReleaseKeys), std::end(SuperReleaseKeys));
  r.SuperVoiceFrame = 6;
  r.SuperVoice = 21;
  r.SuperStartFrame = 10;
  r.SuperFlashEndFrame = 40;
  r.SuperEndFrame = 49;
}

// Both release moves mark the opponent's HP when they switch the mode, so that only
// what it loses from then on drains its gauges.
void Tserto::ReleaseMoveFrame(int32_t move, int32_t frame) {
  if ((move == mvToggleRelease && frame == 4) || (move == mvSuperRelease && frame == 10)) HpMark = Opp().HP;
}

// The EX moves let the objects on screen move again while their flash still shows.
void Tserto::LiftFlashFreeze() {
  SuperFlashActive = 0;
  Self().ObjectsFrozen = 0;
  Opp().ObjectsFrozen = 0;
}

THitSpec Tserto::MoveHit(THitSpec h, int32_t dir) const {
  h.PushX *= dir;
  h.HitY = Self().Y;
  return h;
}

void Tserto::DashWave() { EffectSound(2, 3, 1.2f); }

void Tserto::AfterImage() {
  const TPlayerStatus& s = Self();
  SpawnObject(okAfterImage, s.X, s.Y - s.HalfHeight, 0, 0);
}


// --- 105: the guard cancel; its quick version (from the spear) skips 7-11 and 21-32 ------

void Tserto::MoveGuardCancel() {
  TPlayerStatus& s = Self();
  const bool quick = s.HitStunFrames == 1;
  const int32_t f = s.MoveFrame;
  KeyCells(f, GuardCancelKeys);
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Rank = 25, .Invulnerable = 1, .Name = SertoNameGuardCancel};
    OpenMove(kOpening);
  }
  if (f >= 1 && f <= 5) s.X -= 2 * s.SpriteDir;
  if (f == 6) {
    if (quick) {
      s.MoveFrame = 11;
      PlayRandomVoice({5, 8});
    } else {
      PlayRandomVoice({19, 19, 7});
    }
  }
  if (f == 16) {
    SpawnObject(serto::okGroundBlast, s.X + 15 * s.Facing, 333, 0, 0);
    SpawnObject(serto::okDust, s.X - 25 * s.Facing, 370, s.Facing, 1.0f);
  }
  if (f == 20 && quick) s.MoveFrame = 32;
  if (f == 47) s.Invulnerable = 0;
  if (f > 59) {
    EndMove();
    s.HitPause = 0;
  }
}

// --- 21-23: the roll switch ---------------------------------------------------------------

void Tserto::MoveRollSwitch() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerStatus& v = Opp();
  const int32_t move = s.Move;
  const int32_t f = s.MoveFrame;
  const int32_t dir = s.SpriteDir;
  KeyCells(f, RollKeys);
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 30, .Recovery = 14, .Name = SertoNameRollSwitch, .Charge = 20};
      OpenMove(kOpening);
      break;
    }
    case 2:
      s.Invulnerable = 1;
      if (move == 23) LiftFlashFreeze();
      if (v.Juggled != 0) {
        PlayRandomVoice({20, 20, 5, -1});
      } else {
        PlayRandomVoice({24, 30, -1});
      }
      break;
    case 7:
      if (move == 21) s.MoveFrame = 11;
      break;
    case 15:
      s.Invulnerable = 0;
      if (move == 21) {
        SetSpriteCellShifted(SertoCell("roll light"), -4);
        s.VelocityX = 2 * dir;
      } else {
        SetSpriteCellShifted(SertoCell("roll strong"), -4);
        s.VelocityX = 6 * dir;
      }
      if (s.Y < 360) {
        SpawnObject(serto::okDust, s.X - 28 * dir, s.Y - 32, dir, -1.0f);
      } else {
        SpawnObject(serto::okDust, s.X - 31 * dir, s.Y, dir, 1.0f);
      }
      GrabConnected = 0;
      s.JumpVelocity = -8;
      s.AirTime = -4;
      s.GravityDivisor = 52;
      s.Airborne = 1;
      s.X += 6 * dir;
      DashWave();
      break;
    default:
      break;
  }
  if (f >= 16 && f <= 100) {
    RollFrame(f);
    return;
  }
  if (f >= 101) SwitchFrame(f);
}

// The roll (16-100): the grab box on 20, the spin, the carry of a caught opponent; a
// catch turns the roll into the switch on 30.
void Tserto::RollFrame(int32_t f) {
  TPlayerStatus& s = Self();
  TPlayerStatus& v = Opp();
  const bool strong = s.Move != 21;
  const int32_t dir = s.SpriteDir;
  switch (f) {
    case 20:
      SpawnObject(serto::okRollGrab, 20, -75, 0, 0);
      break;
    case 25:
      if (strong) s.VelocityX = 4 * dir;
      break;
    case 30:
      if (GrabConnected != 0) {
        s.MoveFrame = 100;
      } else {
        s.SheetIndex = 0;
        SetSpriteCellShifted(SertoCell("roll land"), 0);
        s.DrawShiftY = -8;
      }
      if (strong) s.VelocityX = 3 * dir;  // a catch carries on into the switch at this speed
      break;
    case 35:
      s.VelocityX = 2 * dir;
      s.DrawShiftY = -16;
      s.SpriteAngle = 0.1f * F32(dir);
      break;
    case 38:
    case 41:
    case 44:
      s.DrawShiftY = -12 + 4 * ((f - 38) / 3);
      s.SpriteAngle = (0.28f + 0.18f * F32((f - 38) / 3)) * F32(dir);
      break;
    case 47:
      s.SpriteAngle = 0.82f * F32(dir);
      s.SpecialTimer = 99;
      break;
    case 50:
      s.SpriteAngle = 0.0f;
      break;
    default:
      break;
  }
  if (f <= 42 && GrabConnected != 0) {
    v.X = s.X + 22 * dir;
    v.Y = s.Y - 27;
  }
  s.X += s.VelocityX;
  if ((f & 3) == 3) AfterImage();
  if (f >= 43 && s.Airborne == 0) {
    EndMove(bsLanding);
  } else if (f > 99) {
    EndMove(s.Airborne == 0 ? bsLanding : bsStand);
  }
}

// The switch (101-127): the caught opponent swung over and thrown behind on 110.
void Tserto::SwitchFrame(int32_t f) {
  TPlayerStatus& s = Self();
  TPlayerStatus& v = Opp();
  const float dir = F32(s.SpriteDir);
  switch (f) {
    case 101:
      v.SpriteAngle = -0.2f * dir;
      s.HitStunFrames = 15;
      s.HitReaction = 34;
      break;
    case 106:
      v.SpriteAngle = -0.45f * dir;
      s.HitStunFrames = 0;
      s.HitReaction = 20;
      PlayRandomVoice({32, -1});
      break;
    case 110:
      Ctl().ActionRank = 8;
      PlayerControl[Opponent].InputLocked = 0;
      s.Invulnerable = 0;
      s.Facing = -s.Facing;
      DealHit(MoveHit(serto::HitSwitchThrow, s.SpriteDir));
      v.RecoveryDelay = 48;
      v.HitStunFrames = 0;
      v.JumpVelocity = 9;
      v.Airborne = 1;
      v.SpriteAngle = 0.35f * dir;
      s.HitStunFrames = -24;
      break;
    case 114:
      v.SpriteAngle = 0.25f * dir;
      break;
    case 118:
      v.SpriteAngle = 0.15f * dir;
      s.NoPush = 0;
      break;
    default:
      break;
  }
  if (f < 111) {
    v.X = s.X + s.HitStunFrames * s.SpriteDir;
    v.Y = s.Y - s.HitReaction;
  }
  s.X += s.VelocityX;
  if (f > 127) EndMove();
}

// --- 24-26: the neck-hanging throw ----------------------------------------------------------

void Tserto::MoveNeckThrow() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t move = s.Move;
  const int32_t f = s.MoveFrame;
  const int32_t dir = s.SpriteDir;
  KeyCells(f, NeckThrowKeys);
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 30, .Recovery = 14, .Name = SertoNameNeckHanging, .Charge = 25,
                                             .ExMove = 26};
      OpenMove(kOpening);
      break;
    }
    case 2:
      if (move == 26) LiftFlashFreeze();
      break;
    case 15:
      SpawnObject(serto::okNeckGrab, 28, -50, 0, 0);
      SpawnObject(serto::okDust, s.X - 15 * dir, s.Y, dir, 1.0f);
      DashWave();
      s.VelocityX = 9 * dir;
      FlingSpeed = 9 * dir;
      if (move != 26) s.MoveFrame = 25;  // the plain dashes skip 16-25
      break;
    default:
      break;
  }
  if (f >= 16 && f <= 60) {
    NeckDashFrame(f);
  } else if (f > 60 && f < 101) {
    EndMove();  // the dash caught nothing
  } else if (f >= 101 && f <= 155) {
    NeckLightFrame(f);
  } else if (f >= 201) {
    NeckHeavyFrame(f);
  }
}

// The dash (16-60): it slows down and ends unless the grab box catches.
void Tserto::NeckDashFrame(int32_t f) {
  TPlayerStatus& s = Self();
  const int32_t dir = s.SpriteDir;
  switch (f) {
    case 29:
      s.VelocityX = 6 * dir;
      FlingSpeed = 7 * dir;
      break;
    case 34:
      s.VelocityX = 4 * dir;
      FlingSpeed = 4 * dir;
      break;
    case 42:
      s.VelocityX = 2 * dir;
      break;
    case 48:
      s.VelocityX = 0;
      break;
    default:
      break;
  }
  s.X += s.VelocityX;
  if ((f & 3) == 3) AfterImage();
  if (f % 3 == 1) BattleEffects->SpawnEffect(8, s.X - 25 * dir, s.Y, s.Facing);
}

// The light throw (101-155): the opponent lifted by the neck, swung and slammed down
// for 225 on 138; the thrower turns round on 148.
void Tserto::NeckLightFrame(int32_t f) {
  TPlayerStatus& s = Self();
  TPlayerStatus& v = Opp();
  const int32_t dir = s.SpriteDir;
  const float facing = F32(s.Facing);
  // The opponent's step per frame (x per SpriteDir) until 135.
  auto step = [&s](int32_t dx, int32_t dy) {
    s.HitStunFrames = dx;
    s.HitReaction = dy;
  };
  switch (f) {
    case 101:
      v.X = s.X + 39 * dir;
      v.Y = 370;
      step(-1, -4);
      s.NoPush = 1;
      s.VelocityX = 4 * dir;
      break;
    case 105:
      v.HitStunFrames = 0;
      step(-2, -4);
      s.VelocityX = dir;
      FlingSpeed = 0;
      v.SpriteAngle = -0.07f * facing;
      break;
    case 110:
      step(0, 0);
      s.VelocityX = 0;
      v.SpriteAngle = -0.1275f * facing;
      break;
    case 123:
      v.X += 11 * dir;
      step(-7, -5);
      v.SpriteAngle = 0.66f * facing;
      PlayRandomVoice({31, -1});
      break;
    case 125:
      step(-11, 3);
      v.SpriteAngle = 0.4f * facing;
      v.X -= 4 * dir;
      v.Y -= 8;
      break;
    case 128:
      step(-6, 13);
      v.SpriteAngle = 0.23f * facing;
      v.X -= 4 * dir;
      v.Y -= 8;
      break;
    case 132:
      step(-5, 15);
      v.SpriteAngle = 0.16f * facing;
      v.X -= 8 * dir;
      v.Y += 12;
      break;
    case 135:
      BattleEffects->SpawnEffect(3, v.X - 20 * s.Facing, v.Y, s.Facing);
      break;
    case 138:
      DealHit(MoveHit(serto::HitNeckSlam, s.Facing));
      v.HitStunFrames = 0;
      v.Airborne = 1;
      v.JumpVelocity = -6;
      PlayerControl[Opponent].InputLocked = 0;
      s.NoPush = 0;
      s.Invulnerable = 0;
      v.SpriteAngle = 0.17f * facing;
      break;
    case 142:
      v.HitStunFrames = 1;
      break;
    case 148:
      v.HitStunFrames = 0;
      s.Facing = -s.Facing;
      s.SpriteDir = s.Facing;
      break;
    default:
      break;
  }
  if (f < 135) {
    v.X += s.HitStunFrames * dir;
    v.Y += s.HitReaction;
  }
  if (f >= 135 && f <= 137) ShakeY = 10;
  if (f >= 155) EndMove();
}

// The medium and EX throw (201-257): the opponent held up at an offset, flung for 171
// on 231 (the EX's stun is higher).
void Tserto::NeckHeavyFrame(int32_t f) {
  TPlayerStatus& s = Self();
  TPlayerStatus& v = Opp();
  const float facing = F32(s.Facing);
  auto offset = [&s](int32_t dx, int32_t dy) {
    s.HitStunFrames = dx;
    s.HitReaction = dy;
  };
  switch (f) {
    case 201:
      offset(44, 0);
      s.VelocityX = 4 * s.SpriteDir;
      break;
    case 205:
      v.HitStunFrames = 0;
      offset(34, 24);
      s.VelocityX = s.SpriteDir;
      FlingSpeed = 0;
      v.SpriteAngle = -0.07f * facing;
      PlayRandomVoice({29, -1});
      break;
    case 210:
      offset(24, 38);
      s.VelocityX = 0;
      v.SpriteAngle = -0.1275f * facing;
      break;
    case 231: {
      THitSpec h = MoveHit(serto::HitNeckFling, s.Facing);
      if (s.Move == 26) h.Stun = serto::NeckFlingExStun;
      DealHit(h);
      v.HitStunFrames = 0;
      v.JumpVelocity = -3;
      v.Airborne = 1;
      v.SpriteAngle = 0.55f * facing;
      s.HitStunFrames = 0;
      break;
    }
    case 235:
      PlayerControl[Opponent].InputLocked = 0;
      s.NoPush = 0;
      s.Invulnerable = 0;
      break;
    case 239:
      v.SpriteAngle = 0.42f * facing;
      break;
    case 245:
      v.SpriteAngle = 0.32f * facing;
      break;
    case 251:
      if (v.BasicState == bsThrown) v.SpriteAngle = 0.32f * facing;
      s.Facing = -s.Facing;
      s.SpriteDir = s.Facing;
      break;
    default:
      break;
  }
  if (f < 227) {
    v.X = s.X + s.HitStunFrames * s.SpriteDir;
    v.Y = 370 - s.HitReaction;
  }
  if (f > 257) EndMove();
}

// --- 27-29: the thousand spear, its follow-ups and the dual slash ----------------------------

// After frame 21, with meter and the spear's motion complete: C turns into the dual
// slash (charge above 500) or the quick guard cancel, B into the quick guard cancel,
// A starts the spear over from its dash. True when the move was left.
bool Tserto::SpearFollowUp() {
  TPlayerStatus& s = Self();
  const TPlayerControl& c = Ctl();
  if (s.MoveFrame <= 21 || s.Meter <= 0 || c.ActionRank >= 30 || s.MotionState[3] != 10) return false;
  const int32_t cost = s.SpecialCost[2][3];
  auto quickCounter = [this, &s, cost]() {
    StartMove(mvGuardCancel);
    s.HitStunFrames = 1;
    SpendMeter(cost);
  };
  if (c.ButtonHold[2] == 1) {
    if (s.Charge > 500) {
      s.MoveFrame = 101;
      SpendMeter(cost);
      StartExFlash();
      return false;
    }
    quickCounter();
    return true;
  }
  if (c.ButtonHold[1] == 1) {
    quickCounter();
    return true;
  }
  if (c.ButtonHold[0] == 1) {
    SpendMeter(s.SpecialCost[1][3]);
    s.MoveFrame = 4;
    PlayRandomVoice({20, -1});
  }
  return false;
}

void Tserto::MoveSpear() {
  if (SpearFollowUp()) return;
  if (MoveHeld(9)) return;
  TPlayerStatus& s = Self();
  const int32_t move = s.Move;
  const int32_t f = s.MoveFrame;
  const int32_t dir = s.SpriteDir;
  KeyCells(f, SpearKeys);
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 25, .Recovery = 15, .Name = SertoNameSpear, .Charge = 20,
                                             .CountUse = 1, .ExMove = 29, .ExName = SertoNameSpearEx};
      if (OpenMove(kOpening)) PlayRandomVoice({27, -1});
      break;
    }
    case 2:
      s.ReactionFrame = move == 29 ? serto::okExThrust : serto::okThrust;
      s.Invulnerable = 0;
      if (move == 29) LiftFlashFreeze();
      break;
    case 9:
    case 12:
      BattleEffects->SpawnEffect(8, s.X, s.Y, s.Facing);
      if (f == 12 && move == 27) s.MoveFrame = 17;
      break;
    case 35:
      if (move == 27) s.MoveFrame = 49;
      break;
    case 105:
      LiftFlashFreeze();
      Ctl().ActionRank = 25;
      MoveName = SertoNameDualSlash;
      PlayRandomVoice({33});
      break;
    case 110:
      SpawnObject(serto::okDualPillar, s.X + 55 * dir, s.Y, 0, 0);
      break;
    case 117:
      SpawnObject(serto::okDualPillar, s.X + 90 * dir, s.Y, 0, 0);
      break;
    default:
      break;
  }
  if (f >= 5 && f <= 8) {
    s.X += 6 * dir;
    if (f % 2 == 0) AfterImage();
  }
  for (const TSpearThrust& t : SpearThrusts) {
    if (t.Frame == f) SpawnObject(s.ReactionFrame, s.X + 45 * dir, s.Y - t.Rise, 0, t.Angle);
  }
  if (move == 29 && f % 6 == 0) AfterImage();
  if ((f > 69 && f < 101) || f > 151) EndMove();
}

// --- 30-32: the air slash ----------------------------------------------------------------------

// Move 30 slashes at once and drops a falling blade; 31 and 32 aim a strike while
// their button is held (a light column marks the target) and strike a pillar there;
// 32 adds two more on its fall.
void Tserto::MoveAirSlash() {
  if (MoveHeld(9)) return;
  TPlayerStatus& s = Self();
  const int32_t move = s.Move;
  const int32_t f = s.MoveFrame;
  const int32_t dir = s.SpriteDir;
  KeyCells(f, AirSlashKeys);
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Sheet = 2, .Rank = 99, .Recovery = 12, .Charge = 20};
      OpenMove(kOpening);  // each form sets its cell, name and (EX) flash below
      s.Airborne = 1;
      s.GravityDivisor = 64;
      if (s.VelocityY > 0) {
        s.AirTime = -2;
        s.JumpVelocity = s.VelocityY - 3;
      }
      if (move == 30) {
        SetSpriteCell(SertoCell("viper 1"));
        MoveName = SertoNameViper;
        PlayRandomVoice({24, 25, -1});
      } else if (move == 31) {
        SetSpriteCell(SertoCell("slash 0"));
        MoveName = SertoNameFall;
        PlayRandomVoice({24, 26, -1});
      } else {
        SetSpriteCell(SertoCell("slash 0"));
        StartExFlash();
        MoveName = SertoNameStardust;
        PlayRandomVoice({31, 33, -1});
      }
      break;
    }
    case 2:
      s.Invulnerable = 0;
      s.HitStunFrames = s.X + 80 * dir;
      if (move != 30) s.MoveFrame = 102;
      if (move == 32) LiftFlashFreeze();
      break;
    case 14:
      SystemSound("wkaze1.wav", 3, 1.0f);
      s.VelocityX = -3 * dir;
      s.AirTime = -4;
      s.JumpVelocity = -3;
      SpawnObject(serto::okFallingBlade, s.X - 25 * dir, s.Y + 8, 0, 0);
      break;
    case 19:
      s.VelocityX = -2 * dir;
      s.MoveFrame = 219;
      break;
    case 154:
      SystemSound("wkaze1.wav", 3, 1.0f);
      s.VelocityX = -2 * dir;
      s.AirTime = -4;
      s.JumpVelocity = -4;
      SpawnObject(serto::okPillar, s.HitStunFrames, s.Y, 0, 0);
      break;
    case 159:
      s.VelocityX = -dir;
      s.MoveFrame = 219;
      break;
    case 222:
    case 230:
      if (move == 32) SpawnObject(serto::okPillar, s.HitStunFrames + (f == 222 ? 50 : 110) * dir, s.Y, 0, 0);
      break;
    case 237:
      s.VelocityX = -dir;
      break;
    case 242:
      s.SpecialTimer = 99;
      break;
    default:
      break;
  }
  if (f >= 106 && f <= 129) AimFrame(f);
  if (f > 200 && s.Airborne == 0) {
    EndMove(bsLanding);
    return;
  }
  s.X += s.VelocityX;
  if (move == 32 && f % 6 == 0) AfterImage();
}

// The aim: the target moves on four pixels a frame under a narrowing light column,
// until the move's button is let go, frame 129, or the landing.
void Tserto::AimFrame(int32_t f) {
  TPlayerStatus& s = Self();
  s.HitStunFrames += 4 * s.SpriteDir;
  const float width = F32(138 - f) * 1.8f;
  BattleCanvas->Draw(nullptr, 0x33FFFF44, 0.0f, 0.0f, width, 240.0f, F32(s.HitStunFrames - CameraX), 120.0f, 1.0f, 1.0f,
                     0.0f, BlendAdd, kMarkerLayer, 0);
  const int32_t button = s.Move == 31 ? 1 : 2;
  if (Ctl().ButtonHold[button] == 0 || f == 129 || s.Airborne == 0) {
    SetSpriteCell(SertoCell("slash 1"));
    s.MoveFrame = 150;
  }
}

// --- 66: the super ------------------------------------------------------------------------------

// A flash with the cut-in, then five passes of frames 49-78, each with two blasts; the
// screen darkens at 45 and again at each pass's 75.
void Tserto::MoveSuper() {
  if (MoveHeld(7)) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t dir = s.SpriteDir;
  if (f == 1) s.DrawShiftX = -4 * dir;
  KeyCells(f, SuperKeys);
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 99, .Recovery = 8, .Name = SertoNameSuper};
      OpenMove(kOpening);
      s.HitStunFrames = 0;
      s.JumpVelocity = 0;
      PlayRandomVoice({34});
      break;
    }
    case 5:
      s.Charge /= 2;
      StartSuperFlash();
      SpawnObject(okCutIn, 0, 0, 0, 0);
      break;
    case 45:
      EndFlash();
      s.Invulnerable = 1;
      Flash(60, 0x88000000);
      PlayRandomVoice({35, 36});
      break;
    case 53:
      SpawnObject(serto::okSuperBlast, s.X + 130 * dir, 370, 0, 0);
      break;
    case 70:
      SpawnObject(serto::okSuperBlast, s.X + 140 * dir, 370, 0, 0);
      break;
    case 75:
      s.Invulnerable = 0;
      BattleInfo.FlashTimer = 60;
      s.SpecialTimer = 99;
      break;
    case 78:
      s.HitStunFrames += 1;
      if (s.HitStunFrames < 5) s.MoveFrame = 48;
      break;
    default:
      break;
  }
  if (f > 142) EndMove();
}
