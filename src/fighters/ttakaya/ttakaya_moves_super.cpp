// Ttakaya's super "愛と感動のA･RA･SHI!": a lunging grab; a caught opponent is carried up
// out of the screen, both fall back under the panels, two heavy strikes follow, and
// the opponent is thrown off, or, knocked out by the strikes, stays down under the
// closing picture while he holds his pose until the round is reset.
#include "battle/effects.h"
#include "fighters/ttakaya/ttakaya.h"
#include "state/game_state.h"

using namespace takaya;

void Ttakaya::SuperArashi() {
  TPlayerStatus& s = Self();
  if (MoveHeld()) return;
  if (s.MoveFrame > 590) s.MoveFrame = 590;  // the knock-out pose holds
  const int32_t f = s.MoveFrame;
  if (f <= 200) {
    SuperLunge(f);
  } else if (f <= 400) {
    SuperCinematic(f);
  } else {
    SuperFinish(f);
  }
}

// Phase 1: the lunge with the grab box; a miss ends at frame 130.
void Ttakaya::SuperLunge(int32_t f) {
  TPlayerStatus& s = Self();
  const int32_t sd = s.SpriteDir;
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Sheet = 1, .Cell = TakayaCell("super start"), .Rank = 99,
                                             .Recovery = 8, .Name = TakayaNameSuper};
      OpenMove(kOpening);
      s.VelocityX = 0;
      s.HitStunFrames = 0;
      s.JumpVelocity = 0;
      break;
    }
    case 6:
      SetSpriteCell(TakayaCell("super crouch"));
      LeanForward(5);
      break;
    case 10:
      SetSpriteCell(TakayaCell("super flash"));
      s.Charge = s.Charge / 2;
      StartSuperFlash();
      SpawnObject(okCutIn, 0, 0);
      break;
    case 50:
      EndFlash();
      s.Invulnerable = 1;
      Flash(40, 0x44000000);
      break;
    case 56:
      SetSpriteCell(TakayaCell("super grab"));
      SpawnObject(okGrabBox, s.X, s.Y);
      s.SheetIndex = 2;
      LeanForward(14);
      s.VelocityX = 5 * sd;
      break;
    case 61:
      SetSpriteCell(TakayaCell("super dash 1"));
      s.VelocityX = 6 * sd;
      LeanForward(4);
      s.SheetIndex = 0;
      break;
    case 66:
      SetSpriteCell(TakayaCell("super dash 2"));
      s.VelocityX = 8 * sd;
      break;
    case 71:
      SetSpriteCell(TakayaCell("super dash 3"));
      s.Invulnerable = 0;
      break;
    case 82:
      s.VelocityX = 4 * sd;
      SetSpriteCell(TakayaCell("super reach"));
      s.SheetIndex = 1;
      break;
    case 87:
      SetSpriteCell(TakayaCell("super dive"));
      s.SheetIndex = 2;
      break;
    case 92:
      SetSpriteCell(TakayaCell("super slide"));
      s.VelocityX = 3 * sd;
      s.SheetIndex = 0;
      break;
    case 98:
      s.VelocityX = 2 * sd;
      break;
    case 113:
      s.VelocityX = 0;
      break;
    case 130:
      EndMove();  // the grab missed
      break;
    default:
      break;
  }
  s.X += s.VelocityX;
  if (f % 4 == 3 && s.VelocityX != 0) BattleEffects->SpawnEffect(8, s.X, s.Y, sd);
}

// Phases 2 and 3: up and out of the screen with the opponent, the fall back, the
// landing and the two strikes; a knock-out turns to the pose at frame 500.
void Ttakaya::SuperCinematic(int32_t f) {
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  const int32_t F = s.Facing;
  const int32_t sd = s.SpriteDir;
  // Sparks on both sides of him, a burst and the two flares flying apart.
  auto sparks = [&]() {
    BattleEffects->SpawnEffect(2, s.X + 5 * F, s.Y, F);
    BattleEffects->SpawnEffect(2, s.X - 5 * F, s.Y, -F);
  };
  auto flares = [&]() {
    SpawnObject(okFlare, s.X + 4 * sd, s.Y - 20);
    Object(SpawnObject(okFlare, s.X - 4 * sd, s.Y - 20)).Direction = -sd;
  };
  if (f >= 201 && f <= 206) {
    s.X += 5 * sd;
    o.Invulnerable = 1;
  }
  if (f == 207) {
    s.Airborne = 0;
    SetSpriteCell(TakayaCell("super carry"));
    LeanForward(10);
    s.SheetIndex = 2;
    o.X = s.X + 16 * F;
    o.DrawShiftX = 0;
    SystemSound(TakayaAscentWave, 3, 1.0f);
    Flash(220, 0x55000000);
  }
  if (f >= 208 && f <= 239) {
    s.Y -= 12;
    o.Y = s.Y - 15;
    if (f % 3 == 1) SpawnObject(okBurst, s.X, s.Y - 80);
  }
  if (f == 240) {
    s.Y = 0;
    s.DrawShiftY = -185;
    o.Y = 0;
    o.DrawShiftY = -200;
    SpawnObject(okPanels, 0, 0);
  }
  if (f >= 241 && f <= 276) {
    s.Y += 10;
    o.Y = s.Y;
    if (f >= 261) o.X -= F;
  }
  if (f == 277) {
    s.Y = 368;
    o.Y = 368;
    s.DrawShiftY = -255;
    o.DrawShiftY = -215;
    SetSpriteCell(TakayaCell("super landing"));
    s.DrawShiftX = 0;
    s.SheetIndex = 0;
    if (s.X < 160) s.X = 160;
    if (s.X > 340) s.X = 340;
    o.X = s.X;
    o.SpriteAngle = -0.25f * F32(o.Facing);
  }
  if (f >= 338 && f <= 352) {
    s.DrawShiftY += 13;
    o.DrawShiftY += 13;
    if (f % 2 != 0) SpawnObject(okBurst, s.X, s.Y + s.DrawShiftY);
  }
  switch (f) {
    case 353:  // the landing
      s.DrawShiftY = -20;
      LetVictimGo();
      o.Invulnerable = 0;
      sparks();
      o.HitStunFrames = 2;
      o.SpriteAngle = -0.25f * F32(o.Facing);
      o.DrawShiftY = 15;
      SystemSound(TakayaLandingWave, 3, 1.0f);
      SpawnObject(okBurst, s.X, s.Y - 45);
      flares();
      break;
    case 357: {
      // A person (or the training dummy) holding towards his front gets the other pose.
      const TPlayerControl& c = Ctl();
      const bool front = c.AxisX == sd && c.ControllerType <= 0;
      SetSpriteCell(front ? TakayaCell("super pose front") : TakayaCell("super pose"));
      s.SheetIndex = 2;
      SpawnObject(okBurst, s.X, s.Y - 35);
      break;
    }
    case 361:  // the strikes: both land even when the first knocks out
      SpawnObject(okBurst, s.X, s.Y - 25);
      o.HitStunFrames = 3;
      sparks();
      DealHit(AtHeight(HitSuperStrike1, s.Y));
      DealHit(AtHeight(HitSuperStrike2, s.Y));
      o.SpriteAngle = -0.25f * F32(o.Facing);
      o.DrawShiftY = 13;
      break;
    case 367:
      SpawnObject(okBurst, s.X, s.Y - 25);
      flares();
      break;
    case 387:
      o.HitStunFrames = 0;
      o.DrawShiftY = -5;
      break;
    case 392:
      o.HitStunFrames = 3;
      o.DrawShiftY = 15;
      break;
    case 399:
      o.HitStunFrames = 2;
      s.VelocityX = 0;
      if (KoState == koDown) s.MoveFrame = 500;
      break;
    default:
      break;
  }
  // The strikes shake the screen every second frame.
  if (f >= 353 && f <= 375 && f % 2 != 0) {
    const int32_t i = s.HitStunFrames;
    ShakeY = i >= 0 && i < static_cast<int32_t>(std::size(SuperShakeTable)) ? SuperShakeTable[i] : 0;
    s.HitStunFrames += 1;
  }
}

// Phase 4, the throw-off and his back flip; phase 5, the knock-out pose.
void Ttakaya::SuperFinish(int32_t f) {
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  const int32_t sd = s.SpriteDir;
  if (f <= 500) {
    if (f == 439) {
      s.SheetIndex = 0;
      SetSpriteCell(TakayaCell("squat"));
      ForceState(bsLaunched, Opponent);
      o.JumpVelocity = -6;
      o.AirTime = -2;
      o.VelocityX = 4 * sd;
      o.SpriteAngle = 0.0f;
    }
    if (f == 446) {
      SetSpriteCell(TakayaCell("airborne"));
      s.JumpVelocity = -7;
      s.AirTime = -3;
      s.VelocityX = -4 * sd;
      s.GravityDivisor = 39;
      s.Airborne = 1;
    }
    if (f == 469) EndMove();
    s.X += s.VelocityX;
    return;
  }
  if (f == 505) Flash(90, 0x55000000);
  if (f == 550) {
    o.HitStunFrames = 7;  // lying
    o.SpriteAngle = 0.0f;
    o.DrawShiftY = 0;
  }
  if (f == 580) {
    KoState = koSettled;
    SpawnObject(okClosing, s.X, s.Y);
  }
  if (f >= 501 && f <= 521) {
    s.DrawShiftY += 1;  // he rises a little while his sprite stays in place
    s.Y -= 1;
  }
}
