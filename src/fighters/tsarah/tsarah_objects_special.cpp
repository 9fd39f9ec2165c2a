// Tsarah's objects of the specials: the dash slash's close box (16), the streak (17),
// the ground wave (19), the rolling and falling emitters and their blades (30, 31, 41),
// the thrown petal (32), the double slash's boxes and glint (33-35), the fan's burst
// with its sparkles and pieces (36-38) and the bolts of move 29 (39, 40).
//
// Words: Param1 the kind's Work (a wait before hits, the piece's picture), Param2 the
// piece's bounces, Speed the blade's work angle, OffsetX/OffsetY the piece's and the
// emitters' steps.
#include <cmath>

#include "battle/effects.h"
#include "fighters/common/debris.h"
#include "fighters/tsarah/tsarah.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {

constexpr float kTurn = 6.283f;  // the game's 2π

// Keeps an angle in turns within 0..1.
float Wrap(float a) {
  if (a > 1.0f) a -= 1.0f;
  if (a < 0.0f) a += 1.0f;
  return a;
}

// The blade's offset from its point at ages 2, 7, 12 and 17: angle added to FxAngle and
// radius.
struct TBladeStep {
  int32_t Age;
  float Turn, Radius;
};
constexpr TBladeStep kBladeSteps[] = {{2, 0.0f, 0.0f}, {7, 0.5f, 2.0f}, {12, 0.4312f, 14.3178f}, {17, 0.408f, 23.8537f}};

void AimBlade(TBattleObject& o, float turn, float radius) {
  o.FxVX = std::cos(kTurn * turn) * radius;
  o.FxVY = std::sin(kTurn * turn) * radius * F32(o.Direction);
}

}  // namespace

std::optional<uint8_t> Tsarah::OwnHit(int32_t slot, const THitSpec& hit) {
  TBattleObject& o = Object(slot);
  if (Param1(o).AsInt() != 0) return std::nullopt;
  THitSpec h = hit;
  h.PushX *= o.Direction;
  h.HitY = o.Y;
  return HitSequence(slot, h);
}

// --- kind 16: the dash slash's close box ------------------------------------------------

void Tsarah::InitCloseBox(int32_t slot, const TSpawnArgs& a) {
  PlaceBox(slot, a, 52, 52, 26, 26, 0);
}

// Follows its owner even on a held frame.
void Tsarah::UpdateCloseBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  o.X = s.X + 5 * o.Direction;
  o.Y = s.Y - 40;
  if (HoldObject(slot)) return;
  FreeAfter(o, 16);
  if (o.Age == 2) o.HitsLeft = 1;
  if (o.Age >= 13) o.HitsLeft = 0;
  if (o.Age % 2 != 0) SpawnNear(o, skParticle, 20, -10, 1);
  OwnHit(slot, tsarah_hits::Close);
}

// --- kinds 17 and 35: the streak and the small glint ------------------------------------

void Tsarah::UpdateStreak(int32_t slot) {
  UpdateFading(slot, TFadingSprite{8, SC(scStreak), -40, 0.8f, 104, 18, 0x0A0A0000});
}

void Tsarah::UpdateSmallGlint(int32_t slot) {
  UpdateFading(slot, TFadingSprite{6, SC(scGlintSmall), 0, 1.0f, 102, 18, 0x09090000});
}

// --- kind 19: the ground wave ------------------------------------------------------------

void Tsarah::UpdateGroundWave(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  const float scale = Scale(o).AsFloat();
  if (o.Age <= 5) {
    DrawCell(8, 0xFFFFFFFF, SC(scGroundWave1), o.X + 5 * d - CameraX, o.Y - 3 - CameraY, scale * F32(d), scale, 0.0f,
             BlendAdd, 103);
  } else {
    DrawCell(8, 0xFFFFFFFF - Fade(o), SC(scGroundWave2), o.X - d - CameraX, o.Y - 7 - CameraY, scale * F32(d), scale,
             0.0f, BlendAdd, 103);
  }
  if (HoldObject(slot)) return;
  FreeAfter(o, 18);
  Fade(o) += 0x09090000;
  Scale(o).SetFloat(scale + 0.03f);
  o.X -= d;
  if (o.Age % 2 != 0) o.Y -= 1;
}

// --- kinds 30, 41 and 31: the blade emitters and their blades -----------------------------

void Tsarah::InitRoller(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = PlaceBox(slot, a, 26, 26, 13, 13, 1);
  o.FxAngle = a.P5.AsFloat();
}

// Rolls forward and throws a blade every six frames; it slows on the opponent's body.
void Tsarah::UpdateRoller(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  FreeAfter(o, 35);
  const int32_t d = o.Direction;
  o.X += 9 * d;
  o.FxAngle = Wrap(o.FxAngle + 0.11f);
  if (o.Age % 6 == 2) SpawnObject(skBlade, o.X, o.Y - 22 + static_cast<int32_t>(FightFrame % 39), 1, o.FxAngle);
  if (o.Age % 5 == 3) BattleEffects->SpawnEffect(fxPuff, o.X, 373, d);
  if (HitsOpponentBody(o.Box())) o.X -= 5 * d;
}

// Falls 8 pixels a frame throwing blades; at the floor it splashes and goes.
void Tsarah::UpdateFaller(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  if (o.Age >= 100) {  // its work is that of its younger frames: at 100 it only goes
    o.Kind = 0;
    return;
  }
  const int32_t d = o.Direction;
  o.FxAngle = Wrap(o.FxAngle + 0.11f * F32(d));
  if (o.Age % 6 == 2) SpawnObject(skBlade, o.X + static_cast<int32_t>(FightFrame % 31) - 15, o.Y, 1, o.FxAngle);
  if (o.Y < 361) {
    o.Y += 8;
    return;
  }
  o.Y += 2;
  if (Param1(o).AsInt() == 0) {
    SpawnObject(skSplash, o.X + 35 * d, 340);
    Object(SpawnObject(skSplash, o.X - 35 * d, 340)).Direction = -d;
    o.Kind = 0;
  }
}

void Tsarah::InitBlade(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = PlaceBox(slot, a, 50, 40, 25, 20, 0);
  o.FxAngle = a.P5.AsFloat();
  Speed(o).SetFloat(o.FxAngle + 0.625f);
  AimBlade(o, Speed(o).AsFloat(), 12.728f);
  Wave(swSlash, 1.1f);
}

void Tsarah::UpdateBlade(int32_t slot) {
  TBattleObject& o = Object(slot);
  static constexpr TSarahCell kCells[] = {scBlade1, scBlade2, scBlade3, scBlade4, scBlade5};
  const int32_t stage = o.Age <= 2 ? 0 : o.Age <= 7 ? 1 : o.Age <= 12 ? 2 : o.Age <= 17 ? 3 : 4;
  const float scale = stage == 0 || stage == 4 ? 1.2f : 1.0f;
  DrawCell(8, 0xFFFFFFFF - Fade(o), SC(kCells[stage]), RoundHalfEven(F32(o.X) + o.FxVX) - CameraX,
           RoundHalfEven(F32(o.Y) + o.FxVY) - CameraY, scale * F32(o.Direction), scale, o.FxAngle, BlendAdd, 103, 1);
  if (HoldObject(slot)) return;
  FreeFrom(o, 32);
  for (const TBladeStep& st : kBladeSteps) {
    if (o.Age == st.Age) AimBlade(o, o.FxAngle + st.Turn, st.Radius);
  }
  if (o.Age >= 18) Fade(o) += 0x0A0A0000;
  if (o.Age == 4) o.HitsLeft = 1;
  if (o.Age == 12) o.HitsLeft = 0;
  const std::optional<uint8_t> r = OwnHit(slot, tsarah_hits::Blade);
  if (!r) return;
  if (*r != hrGuarded) ScaleDamage(Opponent, 95);
  o.HoldFrames = 5;
}

// --- kinds 32 and 40: the thrown petal and the bolt ----------------------------------------

void Tsarah::AimBack(TBattleObject& o, float angle) {
  o.FxAngle = angle;
  o.FxVX = std::cos(kTurn * angle);
  o.FxVY = std::sin(kTurn * angle);
  o.X -= RoundHalfEven(52.0f * o.FxVX);
  o.Y -= RoundHalfEven(52.0f * o.FxVY);
  o.FxX = F32(o.X);
  o.FxY = F32(o.Y);
}

void Tsarah::Fly(TBattleObject& o, float step) {
  o.FxX += step * o.FxVX;
  o.FxY += step * o.FxVY;
  o.X = RoundHalfEven(o.FxX);
  o.Y = RoundHalfEven(o.FxY);
}

void Tsarah::InitPetal(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  Scale(o).SetFloat(0.2f);
  ScaleY(o).SetFloat(0.9f);
  AimBack(o, a.P5.AsFloat());
  SetHitBox(o, 24, 24, 12, 12);
  o.HitsLeft = 0;
}

// Flies out, stands, then shrinks away. Its hit is never live: nothing raises its
// HitsLeft above 0.
void Tsarah::UpdatePetal(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  DrawCell(8, 0xFFFFFFFF - Fade(o), SC(scPetal), o.X - CameraX, o.Y - CameraY, scale * F32(o.Direction),
           ScaleY(o).AsFloat(), o.FxAngle, BlendAdd, 103, 1);
  if (HoldObject(slot)) return;
  FreeFrom(o, 22);
  if (o.Age <= 3) {
    Scale(o).SetFloat(scale + 0.26f);
    Fly(o, 25.0f);
  } else if (o.Age >= 9) {
    Fade(o) += 0x0C0C0000;
    Scale(o).SetFloat(scale * 0.92f);
    Fly(o, 4.0f * Scale(o).AsFloat());
  }
  if (o.Age == 8) o.HitsLeft = 0;
  if (o.HitsLeft >= 1) OwnHit(slot, tsarah_hits::Petal);
}

void Tsarah::InitBolt(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  Scale(o).SetFloat(0.4f);
  ScaleY(o).SetFloat(1.0f);
  AimBack(o, a.P5.AsFloat());
  SetHitBox(o, 50, 46, 25, 23);
  o.HitsLeft = 0;
  Wave(swSlash, 1.1f);
}

void Tsarah::UpdateBolt(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  DrawCell(8, 0xFFFFFFFF - Fade(o), SC(scPetal), RoundHalfEven(F32(o.X) + o.FxVX) - CameraX,
           RoundHalfEven(F32(o.Y) + o.FxVY) - 10 - CameraY, scale * F32(o.Direction), ScaleY(o).AsFloat(), o.FxAngle,
           BlendAdd, 103, 1);
  if (HoldObject(slot)) return;
  FreeFrom(o, 22);
  if (o.Age <= 2) {
    Scale(o).SetFloat(scale + 0.4f);
    Fly(o, 40.0f);
    SpawnObject(skParticle, o.X, o.Y);
  } else if (o.Age >= 9) {
    Fade(o) += 0x0C0C0000;
    Scale(o).SetFloat(scale * 0.92f);
    Fly(o, 4.0f * Scale(o).AsFloat());
  }
  if (o.Age == 3) o.HitsLeft = 1;
  if (o.Age == 8) o.HitsLeft = 0;
  const std::optional<uint8_t> r = OwnHit(slot, tsarah_hits::Bolt);
  if (!r) return;
  TPlayerStatus& opp = Opp();
  if (*r != hrGuarded && opp.Juggled != 0) {
    opp.JumpVelocity = -1;
    opp.GravityDivisor = 30;
  }
  opp.HitPause = 2;
  Own.ObjectPauseFrames = 4;
}

// --- kind 39: the bolt emitter --------------------------------------------------------------

void Tsarah::InitBoltEmitter(int32_t slot, const TSpawnArgs& a) {
  PlaceBox(slot, a, 40, 38, 20, 19, 3);
}

// Runs ahead firing bolts; it stands still for the frames a bolt's hit asks.
void Tsarah::UpdateBoltEmitter(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  if (Own.ObjectPauseFrames > 0) {
    Own.ObjectPauseFrames -= 1;
    o.Age -= 1;
    return;
  }
  FreeAfter(o, 35);
  const int32_t d = o.Direction;
  const float fd = F32(d);
  o.X += 7 * d;
  if (o.Age % 14 == 2) {
    SpawnObject(skBolt, o.X, o.Y - 5, 1, 0.2f * fd + 0.75f);
  } else if (o.Age % 7 == 2) {
    SpawnObject(skBolt, o.X, o.Y + 11, 0, 0.3f * fd + 0.75f);
  }
  if (o.Age % 5 == 3) BattleEffects->SpawnEffect(fxPuff, o.X, 373, d);
}

// --- kinds 33 and 34: the double slash's boxes ------------------------------------------------

void Tsarah::InitFollowBox(int32_t slot, const TSpawnArgs& a) {
  PlaceBox(slot, a, 48, 38, 24, 19, 0);
}

// Both boxes ride in front of the body from age 3 (after a hold check), and go when
// past their life (that frame still strikes); false on a held frame.
bool Tsarah::FollowBoxStep(int32_t slot, int32_t dx, int32_t dy, int32_t life, int32_t openHits) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return false;
  const TPlayerStatus& s = Self();
  o.X = s.X + dx * o.Direction;
  o.Y = s.Y + dy;
  FreeAfter(o, life);
  if (o.Age == 3) o.HitsLeft = openHits;
  return true;
}

void Tsarah::UpdateForwardBox(int32_t slot) {
  if (!FollowBoxStep(slot, 25, -46, 10, 2)) return;
  TBattleObject& o = Object(slot);
  if (o.Age % 3 == 1) SpawnObject(skSmallGlint, o.X, o.Y, 0, 0.25f * F32(o.Direction) + 0.75f);
  if (OwnHit(slot, tsarah_hits::Forward)) o.HoldFrames = 8;
}

void Tsarah::UpdateLowBox(int32_t slot) {
  if (!FollowBoxStep(slot, 12, -19, 11, 1)) return;
  TBattleObject& o = Object(slot);
  if (o.Age % 2 != 0) SpawnNear(o, skSmallGlint, 14, 0, 0, 0.25f * F32(o.Direction) + 0.75f);
  const std::optional<uint8_t> r = OwnHit(slot, tsarah_hits::Low);
  if (!r) return;
  if (*r != hrGuarded) {
    TPlayerStatus& opp = Opp();
    opp.JumpVelocity = -5;
    opp.GravityDivisor = 40;
    ScaleDamage(Opponent, 92);
  }
  o.HoldFrames = 5;
}

// --- kinds 36-38: the fan's burst, its sparkles and pieces ------------------------------------

void Tsarah::UpdateBigBurst(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawCell(9, 0xFFFFFFFF - Fade(o), SC(scBigBurst), o.X - CameraX, o.Y - CameraY, 1.3f * F32(o.Direction), 1.3f, 0.0f,
           BlendAdd, 102, 1);
  if (HoldObject(slot)) return;
  FreeAfter(o, 36);
  if (o.Age >= 28) Fade(o) += 0x07030900;
  const auto around = [&](int32_t kind, int32_t rowStep, int32_t dy) {
    const int32_t h = Random(21);
    const int32_t m = Random(21);
    SpawnObject(kind, o.X + 5 * m - 50, o.Y + rowStep * h - dy);
  };
  if (o.Age >= 35) {
    for (int i = 0; i < 4; ++i) around(skPiece, 6, 60);
  }
  if ((o.Age & 3) == 3) around(skSparkle, 7, 70);
}

void Tsarah::UpdateSparkle(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float dir = F32(o.Direction);
  if (o.Age <= 4) {
    DrawCell(6, 0xFFFFFFFF, SC(scSparkle1), o.X - CameraX, o.Y - CameraY, dir, 1.0f, 0.0f, BlendAdd, 103);
  } else if (o.Age <= 8) {
    DrawCell(6, 0xFFFFFFFF, SC(scSparkle2), o.X - CameraX, o.Y - CameraY, dir, 1.0f, 0.0f, BlendAdd, 103);
  } else {
    DrawCell(6, 0x88FFFFFF, SC(scSparkle2), o.X - CameraX, o.Y - CameraY, dir, 1.0f, 0.12f, BlendAdd, 103);
  }
  if (HoldObject(slot)) return;
  FreeAfter(o, 12);
}

void Tsarah::InitPiece(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  Fade(o) = 0;
  const int32_t dx = Random(7);
  OffsetX(o).SetInt(dx - 3);
  const int32_t dy = Random(3);
  OffsetY(o).SetInt(dy - 6);
  const int32_t scale = Random(5);
  Scale(o).SetFloat(F32(scale + 8) / 8.0f);
  const int32_t variant = Random(2);
  Param1(o).SetInt(variant);
  Param2(o).SetInt(0);
  o.HitsLeft = 0;
  o.FxAngle = 0.0f;
}

// Flies out and bounces on the floor; the third bounce ends it. It waits while its
// owner's objects are frozen.
void Tsarah::UpdatePiece(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  if (o.Age < 61) {
    DrawCell(9, 0xFFFFFFFF, SC(Param1(o).AsInt() == 1 ? scPieceA : scPieceB), o.X - CameraX, o.Y - CameraY,
             scale * F32(o.Direction), scale, o.FxAngle, BlendScreen, 103, 1);
  }
  FreeFrom(o, 61);
  if (Self().ObjectsFrozen != 0) {
    o.Age -= 1;
    return;
  }
  Scale(o).SetFloat(scale * 0.93f);
  FallAndBounce(o, OffsetX(o), OffsetY(o), Param2(o), {.LastBounce = 3, .Spin = 0.04f, .SpinOnOddFrames = true});
}
