// Tsarah2's effect objects of her basic states and her super release: the ice shard
// trail (18), the sparkle (37), the snow flake (40) and the dust puff (64).
#include <cmath>

#include "fighters/tsarah2/tsarah2.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {

constexpr float kTurn = 6.283f;

// The flake's velocity from its angle and speed (upward at angle 0).
void AimSnow(TBattleObject& o) {
  const float speed = Speed(o).AsFloat();
  o.FxVX = std::sin(kTurn * o.FxAngle) * speed;
  o.FxVY = -std::cos(kTurn * o.FxAngle) * speed;
}

}  // namespace

void Tsarah2::DrawAt(const TBattleObject& o, TSarah2Cell cell, int32_t dx, int32_t dy, const TPic& pic) {
  const float mirror = pic.Mirror ? F32(o.Direction) : 1.0f;
  DrawCell(Tsarah2CellTable[cell].Sheet, pic.Colour, SC2(cell), o.X + dx * o.Direction - CameraX, o.Y + dy - CameraY,
           pic.ScaleX * mirror, pic.ScaleY, pic.Angle, pic.Blend, pic.Layer, pic.Filter);
}

// Kind 18: stretched by its direction (ten times for the long trails), it fades out.
void Tsarah2::UpdateShardTrail(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 16);
  DrawAt(o, s2Shard, 0, 0, {.Colour = 0xFFFFFFFF - Fade(o), .Angle = o.FxAngle, .Layer = 104});
  if (!HoldObject(slot)) Fade(o) += 0x0A0A0000;
}

// Kind 37: two pictures, the older one fainter and turned; it lives twelve frames.
void Tsarah2::UpdateSparkle2(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age >= 13) {
    o.Kind = 0;
    return;
  }
  if (o.Age >= 9) {
    DrawAt(o, s2Sparkle2, 0, 0, {.Colour = 0x88FFFFFF, .Angle = 0.12f});
  } else {
    DrawAt(o, o.Age >= 5 ? s2Sparkle2 : s2Sparkle1, 0, 0);
  }
  HoldObject(slot);
}

// Kind 40: thrown out within an eighth of a turn of its angle, it slows, then drifts
// down swaying from side to side. Random draws: the angle's spread, then the speed.
void Tsarah2::InitSnow(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  TBattleObject& o = Object(slot);
  Scale(o).SetFloat(1.25f);
  o.FxX = F32(o.X);
  o.FxY = F32(o.Y);
  o.FxAngle = static_cast<float>(a.P5.AsFloat() - 0.125 + RandomFraction() * 0.25);
  Speed(o).SetFloat(F32(Random(3) + 4));
  AimSnow(o);
}

void Tsarah2::UpdateSnow(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  const float dir = F32(o.Direction);
  const int32_t cx = RoundHalfEven(o.FxX) - CameraX;
  const int32_t cy = RoundHalfEven(o.FxY) - CameraY;
  if (o.Age < 27) {
    DrawCell(6, 0xFFFFFFFF - Fade(o), SC2(s2Snow), cx, cy, scale * dir, scale, o.FxAngle, BlendAdd, 104, 1);
  } else {
    DrawCell(6, 0xEEFFFFFF - Fade(o), SC2(s2SnowDrift), cx, cy, dir, 1.0f, 0.0f, BlendAdd, 104, 1);
  }
  if (HoldObject(slot)) return;
  Scale(o).SetFloat(scale * 0.98f);
  o.FxX += o.FxVX;
  o.FxY += o.FxVY;
  if (o.Age <= 6) return;
  if (o.Age <= 25) {
    if ((o.Age & 1) != 0) {
      Speed(o).SetFloat(Speed(o).AsFloat() * 0.84f);
      AimSnow(o);
    }
    Fade(o) += 0x04010000;
    if (o.Age > 20) Fade(o) += 0x00777777;
  } else if (o.Age == 26) {
    Fade(o) = 0;
    o.FxAngle = static_cast<float>(RandomFraction());
  } else {
    o.FxAngle += 0.02f;
    const float target = std::sin(kTurn * o.FxAngle) * 2.0f;
    Speed(o).SetFloat(target);
    if (o.FxVX + 0.6f < target) {
      o.FxVX += 0.2f;
    } else if (o.FxVX - 0.6f > target) {
      o.FxVX -= 0.2f;
    } else {
      o.FxVX = target;
    }
    if (o.Age < 48) o.FxVY += 0.07f;
    Fade(o) += 0x16020200;
    FreeAfter(o, 62);
  }
}

// Kind 64: a puff that grows and slides out sideways along the ground.
void Tsarah2::InitDustPuff(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.HitsLeft = 0;
  o.X = a.X;
  o.Y = a.Y;
  Scale(o).SetFloat(5.0f);
  o.Direction = a.P4;
  OffsetX(o).SetInt(7 * a.P4);
}

void Tsarah2::UpdateDustPuff(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 29);
  DrawAt(o, s2Dust, 0, 0,
         {.Colour = 0xCCFFFFFF - Fade(o), .ScaleX = Scale(o).AsFloat(), .Layer = 99, .Filter = 1, .Mirror = false});
  if (HoldObject(slot)) return;
  if (o.Age > 18) Fade(o) += 0x12000000;
  o.X += OffsetX(o).AsInt();
  if (o.Age < 15) Scale(o).SetFloat(Scale(o).AsFloat() + 0.4f);
}
