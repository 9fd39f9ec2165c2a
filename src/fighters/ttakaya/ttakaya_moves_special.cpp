// Ttakaya's special moves: the twin fang (and the EX's thrown rock), the ground waves
// of "Let's the Rock!!", the moon scratch with its EX passes, the confetti, and the
// guard cancel's strike. The release moves are the framework's with his cells.
#include "battle/effects.h"
#include "fighters/ttakaya/ttakaya.h"
#include "state/game_state.h"

using namespace takaya;
using namespace takaya_rows;

// The landing of a special that ends in the air, from its frame 42 to 80: the move
// skips to frame 81 on the ground.
void Ttakaya::SpecialLanding() {
  TPlayerStatus& s = Self();
  if (s.MoveFrame < 42 || s.MoveFrame > 80 || s.Airborne != 0) return;
  SetSpriteCell(TakayaCell("special landing"));
  BattleEffects->SpawnEffect(8, s.X, s.Y, s.SpriteDir);
  s.SpriteAngle = 0.0f;
  s.MoveFrame = 81;
}

void Ttakaya::MoveTwinFang() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  DrawSpans(s.MoveFrame, TwinFangTrail);
  if (MoveHeld(9)) return;
  const bool ex = s.Move == 23;
  const int32_t f = s.MoveFrame;
  switch (f) {
    case 1: {
      // The flash bursts at the height of the cell she had: her own cell comes after it.
      static constexpr TMoveOpening kOpening{.Rank = 99, .Name = TakayaNameTwinFang, .Charge = 20, .ExMove = 23,
                                             .ExName = TakayaNameArkFang};
      OpenMove(kOpening);
      SetSpriteCell(TakayaCell("fang 1"));
      s.SheetIndex = 1;
      s.VelocityX = 0;
      s.HitStunFrames = 1;
      s.RecoveryTimer = 15;
      break;
    }
    case 2:
      s.Invulnerable = 0;
      if (ex) ThawFlashObjects();
      break;
    case 6:
      SetSpriteCell(TakayaCell("stand C 2"));
      s.SheetIndex = 0;
      break;
    case 11:
      SetSpriteCell(TakayaCell("fang 2"));
      s.SheetIndex = 1;
      LeanForward(12);
      s.VelocityX = 3 * s.SpriteDir;
      s.JumpVelocity = ex ? -8 : -5;
      s.AirTime = -4;
      s.GravityDivisor = ex ? 60 : 50;
      s.Airborne = 1;
      break;
    case 16:
      SetSpriteCell(TakayaCell("fang 3"));
      SpawnObject(okFang, 0, 133);
      SystemSound("wkaze1.wav", 3, 0.9f);
      LeanForward(6);
      break;
    case 21:
      SetSpriteCell(TakayaCell("fang 4"));
      s.VelocityX = s.SpriteDir;
      s.DrawShiftX = 0;
      break;
    case 25:
      SetSpriteCell(TakayaCell("fang 5"));
      s.VelocityX = 2 * s.SpriteDir;
      break;
    case 29:
      SetSpriteCell(TakayaCell("fang 6"));
      LeanForward(-5);
      if (ex) {  // the EX throws the rock instead of the second fang
        s.Move = mvArkFollowUp;
        s.MoveFrame = 0;
      }
      break;
    case 33:
      SetSpriteCell(TakayaCell("fang 3"));
      SpawnObject(okFang2, 1, 133, 1);
      SystemSound("wkaze1.wav", 3, 0.9f);
      PlayRandomVoice({1, -1, -1});
      LeanForward(6);
      break;
    case 37:
      SetSpriteCell(TakayaCell("fang 7"));
      s.SpecialTimer = 99;
      break;
    default:
      break;
  }
  if (f >= 24 && f > 65) {
    EndMove();
    return;
  }
  s.X += s.VelocityX;
  if (f >= 24 && s.Airborne == 0) {
    EndMove(bsLanding);
    c.ActionRank = 25;
  }
}

// The EX twin fang's follow-up: the rock thrown from the top of the jump, which
// carries on under gravity where it is.
void Ttakaya::MoveArkFollowUp() {
  TPlayerStatus& s = Self();
  if (MoveHeld()) return;
  const int32_t f = s.MoveFrame;
  if (f == 10) {
    SetSpriteCellShifted(TakayaCell("rock throw"), 6);
    SpawnObject(okRock, s.X + 20 * s.SpriteDir, s.Y - 40);
    SystemSound("wkaze1.wav", 3, 0.9f);
    PlayRandomVoice({1, -1, -1});
  }
  if (f >= 13 && s.Airborne == 0) EndMove(bsLanding);
}

// "Let's the Rock!!": a windup (shortest in the EX), a slam that sends the ground wave
// (longest in the EX) and shakes the screen.
void Ttakaya::MoveLetsTheRock() {
  TPlayerStatus& s = Self();
  if (MoveHeld()) return;
  const int32_t variant = s.Move - 24;
  constexpr int32_t kWindup[3] = {14, 21, 12};
  constexpr int32_t kWaveLife[3] = {37, 55, 72};
  const int32_t w = kWindup[variant];
  const int32_t sd = s.SpriteDir;
  const int32_t f = s.MoveFrame;
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Sheet = 0, .Cell = TakayaCell("squat"), .Rank = 14, .Recovery = 13,
                                           .Name = TakayaNameRock, .Charge = 20, .ExMove = 26, .ExRecovery = 11};
    OpenMove(kOpening);
    s.JumpVelocity = 0;
    s.VelocityY = 0;
    s.HitStunFrames = w;
    return;
  }
  if (f == 2) ThawFlashObjects();  // in all three variants
  if (f == 5) SetSpriteCell(TakayaCell("stand C 2"));
  if (f == 8) {
    SetSpriteCell(TakayaCell("rock windup"));
    LeanForward(3);
    s.SheetIndex = 1;
  }
  if (f == w) {
    SetSpriteCell(TakayaCell("stand C 2"));
    s.SheetIndex = 0;
    s.DrawShiftX = 0;
  }
  if (f == w + 4) {
    SetSpriteCell(TakayaCell("rock slam"));
    TBattleObject& wave = Object(SpawnObject(okWave, s.X, s.Y - 14, 1, 1.0f));
    wave.HitsLeft = 2;
    Param1(wave).SetInt(kWaveLife[variant]);
    SystemSound(TakayaBlastWave, 3, 1.0f);
    ShakeX = -5 * sd;
    ShakeY = -5;
    LeanForward(9);
    s.SheetIndex = 1;
  }
  if (f == w + 6) {
    ShakeX = 5 * sd;
    ShakeY = 5;
  }
  if (f == w + 8) {
    ShakeX = -2 * sd;
    ShakeY = -2;
  }
  if (f == 65) {
    SetSpriteCell(TakayaCell("stand C 3"));
    s.SheetIndex = 0;
    s.DrawShiftX = 0;
  }
  if (f > 70) {
    EndMove();
    s.HitPause = 0;
    return;
  }
  // The arm, after the frame's step.
  const TSpriteSpan arm[] = {
      Trail(5, 7, TakayaPiece("trail arm"), 0, -22, -0.07f),
      Trail(8, w - 1, TakayaPiece("trail fist"), -20, -62, 0.05f),
      Trail(w, w + 3, TakayaPiece("trail fist"), 0, -22, -0.07f),
      Trail(w + 4, w + 8, TakayaPiece("trail rock 1"), 17, -22, 0.0f),
      Trail(w + 9, 64, TakayaPiece("trail rock 2"), 37, -24, 0.0f),
  };
  DrawSpans(f, arm);
}

// "ムーンスクラッチ": a leap with a rising scratch; the EX ("ﾀﾞﾌﾞﾙﾑｰﾝｽｸﾗｯﾁ") adds two
// passes of two scratches each, with armour until its first scratch is done.
void Ttakaya::MoveMoonScratch() {
  TPlayerStatus& s = Self();
  DrawSpans(s.MoveFrame, MoonScratchTrail);
  if (MoveHeld(9)) return;
  const bool ex = s.Move == 29;
  const int32_t sd = s.SpriteDir;
  const float dir = F32(sd);
  int32_t& passes = s.HitStunFrames;  // the scratch passes still to run
  const int32_t f = s.MoveFrame;
  switch (f) {
    case 1: {
      // As the twin fang: the flash before her own cell.
      static constexpr TMoveOpening kOpening{.Rank = 99, .Name = TakayaNameMoonScratch, .Charge = 20, .ExMove = 29,
                                             .ExName = TakayaNameDoubleMoon};
      OpenMove(kOpening);
      SetSpriteCell(TakayaCell("moon start"));
      s.SheetIndex = 0;
      s.VelocityX = 0;
      passes = 1;
      s.RecoveryTimer = 20;
      if (ex) {
        passes = 3;
        s.Armour = 1;
      }
      break;
    }
    case 2:
      if (ex) ThawFlashObjects();
      break;
    case 7:
      SetSpriteCell(TakayaCell("moon leap"));
      s.SheetIndex = 1;
      s.Invulnerable = 0;
      LeanForward(10);
      s.VelocityX = (s.Move == 27 ? 4 : 5) * sd;
      s.JumpVelocity = ex ? -4 : -5;
      s.AirTime = ex ? -5 : -4;
      s.GravityDivisor = ex ? 192 : 62;
      s.Airborne = 1;
      SystemSound("wkaze1.wav", 3, 1.0f);
      break;
    case 16:
      SetSpriteCell(TakayaCell("moon leap"));
      s.SheetIndex = 1;
      break;
    case 18:
      SetSpriteCell(TakayaCell("moon 1"));
      s.SheetIndex = 2;
      s.DrawShiftY = -12;
      s.VelocityX -= sd;
      SystemSound("wsrash.wav", 3, 1.2f);
      PlayRandomVoice({2, 5, -1, -1});
      break;
    case 22:
      SetSpriteCell(TakayaCell("moon 2"));
      s.DrawShiftY = -8;
      SpawnObject(okScratch, 257, 150, 0, 0.0f);  // the rising scratch
      break;
    case 26:
      SetSpriteCell(TakayaCell("moon 3"));
      s.DrawShiftY = -5;
      s.Armour = 0;
      if (passes > 1) {
        passes -= 1;
        s.MoveFrame = 100;
      }
      break;
    case 31:
      SetSpriteCell(TakayaCell("moon 4"));
      s.VelocityX -= sd;
      s.DrawShiftY = 0;
      s.SpecialTimer = 180;
      break;
    case 41:
      SetSpriteCell(TakayaCell("moon 5"));
      break;
    // A further pass.
    case 103:
      SetSpriteCell(TakayaCell("moon 4"));
      s.SpriteAngle = 0.0f;
      s.DrawShiftY = 0;
      break;
    case 106:
      SetSpriteCell(TakayaCell("moon 5"));
      s.SpriteAngle = 0.12f * dir;
      SystemSound("wsrash.wav", 3, 1.2f);
      break;
    case 109:
      SetSpriteCell(TakayaCell("moon 4"));
      s.SpriteAngle = 0.25f * dir;
      SpawnObject(okScratch, 103, 40, 0, 0.5f);  // upside down
      break;
    case 112:
      s.SpriteAngle = 0.375f * dir;
      break;
    case 115:
      SetSpriteCell(TakayaCell("moon 1"));
      s.DrawShiftY = -12;
      s.SpriteAngle = 0.0f;
      SystemSound("wsrash.wav", 3, 1.2f);
      break;
    case 118:
      SetSpriteCell(TakayaCell("moon 2"));
      s.DrawShiftY = -8;
      SpawnObject(okScratch, 141, 50, 0, 0.0f);
      break;
    default:
      break;
  }
  if (f >= 122) {
    SetSpriteCell(TakayaCell("moon 3"));
    s.DrawShiftY = -5;
    if (passes < 2) {
      s.MoveFrame = 30;  // back to the end of the first pass
    } else {
      passes -= 1;
      s.MoveFrame = 100;
    }
  }
  SpecialLanding();
  if (f > 90 && f < 101) {
    EndMove();
    return;
  }
  if (ex && s.MoveFrame % 6 == 0) SpawnObject(okAfterImage, s.X, s.Y - s.HalfHeight);
  s.X += s.VelocityX;
}

// The confetti: three handfuls thrown into the air.
void Ttakaya::Confetti(std::initializer_list<std::pair<int32_t, int32_t>> offsets) {
  const TPlayerStatus& s = Self();
  for (const auto& [dx, dy] : offsets) SpawnObject(okConfetti, s.X + dx, s.Y + dy);
}

void Ttakaya::MoveConfetti() {
  TPlayerStatus& s = Self();
  if (MoveHeld()) return;
  const int32_t f = s.MoveFrame;
  switch (f) {
    case 1:
      s.SheetIndex = 2;
      s.DrawShiftY = 3;
      SetSpriteCell(TakayaCell("confetti pose"));
      Ctl().ActionRank = 25;
      break;
    case 22:
      SetSpriteCell(TakayaCell("confetti throw"));
      Confetti({{12, -70}, {-6, -70}, {6, -60}, {-12, -65}, {0, -75}});
      break;
    case 26:
      Confetti({{5, -75}, {13, -68}, {-5, -65}, {-13, -78}, {0, -75}});
      break;
    case 30:
      Confetti({{12, -70}, {-6, -70}, {6, -60}, {-12, -65}, {0, -75}});
      AddCharge(20);
      break;
    case 100:
      SetSpriteCell(TakayaCell("confetti pose"));
      break;
    default:
      break;
  }
  if (f >= 107) EndMove();
}

// "星になれ", the guard cancel: an invulnerable strike that launches, with a hop.
void Ttakaya::MoveHoshiNiNare() {
  TPlayerStatus& s = Self();
  DrawSpans(s.MoveFrame, HoshiTrail);
  if (MoveHeld(9)) return;
  const int32_t sd = s.SpriteDir;
  const int32_t f = s.MoveFrame;
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Sheet = 2, .Cell = TakayaCell("hoshi 1"), .Shift = 10, .Rank = 99,
                                             .Invulnerable = 1, .Name = TakayaNameHoshi, .Charge = 10};
      OpenMove(kOpening);
      s.VelocityX = 0;
      break;
    }
    case 5:
      SetSpriteCell(TakayaCell("hoshi 2"));
      break;
    case 10:
      SetSpriteCell(TakayaCell("hoshi 3"));
      break;
    case 16:
      SetSpriteCell(TakayaCell("hoshi strike"));
      s.SheetIndex = 1;
      SpawnObject(okStrike, s.X + 35 * sd, s.Y - 40);
      SystemSound("wkaze1.wav", 3, 0.9f);
      PlayRandomVoice({2, 5, -1, -1});
      s.VelocityX = sd;
      s.JumpVelocity = -4;
      s.AirTime = -4;
      s.GravityDivisor = 56;
      s.Airborne = 1;
      break;
    case 20:
      SetSpriteCell(TakayaCell("hoshi flip"));
      s.SpriteAngle = -0.125f * F32(sd);
      s.SheetIndex = 2;
      s.Invulnerable = 0;
      break;
    case 41:
      s.VelocityX = 0;
      break;
    default:
      break;
  }
  SpecialLanding();
  if (f > 90) {
    EndMove();
    return;
  }
  s.X += s.VelocityX;
}
