// Tsarah2's objects of her super: the finishing impact (44), the rapid box of the
// hold (48), the colour sparks (49) and gathering sparks (63), her portrait (61) and
// the light beams (62).
//
// Words: Param1 the rapid box's re-hit delay and a particle's colour index (Work);
// BaseColor a particle's colour.
#include <cmath>

#include "battle/effects.h"
#include "battle/services.h"
#include "fighters/tsarah2/tsarah2.h"
#include "media/random.h"
#include "media/utils.h"
#include "state/game_state.h"

namespace {
constexpr float kTurn = 6.283f;
}  // namespace

// Kind 44: never held, so it keeps drawing and fading through a flash; a flash over
// the whole screen for its first five frames and a debris piece every frame.
void Tsarah2::UpdateImpact(int32_t slot) {
  TBattleObject& o = Object(slot);
  Fade(o) += 0x03000000;
  FreeAfter(o, 34);
  const float d = F32(o.Direction);
  const float grow = F32(o.Age + 2) / 22.0f;
  const TRect& c = Tsarah2ImpactCell;
  BattleCanvas->Draw(EffectTextures[0], 0xAAFFFFFF - Fade(o), F32(c.Left), F32(c.Top), F32(c.Right), F32(c.Bottom),
                     F32(o.X + o.Age * o.Direction - CameraX), F32(o.Y - CameraY), (grow + 0.3f) * d, grow + 0.8f,
                     -0.1f * d, BlendAdd, 120, 1);
  if (o.Age < 6) FillScreen(0xBB4488FFu - static_cast<uint32_t>(o.Age) * 0x22000000u, BlendAdd, 102);
  const int32_t piece = BattleEffects->SpawnEffect(12, o.X, o.Y, o.Direction);
  const int32_t r = Random(21);
  BattleEffects->LaunchEffect(piece, 4.0f, -F32(r) * d / 40.0f, 0.4f, 0.06f);
}

void Tsarah2::InitRapidBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 60, 60, 30, 30);
  o.HitsLeft = 0;
}

// Kind 48: no hits-left gate and no clash test; while it overlaps the opponent it hits
// again on the seventh frame after a hit (two held frames, four counting its delay).
void Tsarah2::UpdateRapidBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age >= 24) {
    o.Kind = 0;
    return;
  }
  if ((o.Age & 7) > 3) {
    DrawAt(o, s2RapidFist2, 1, -10, {.Blend = BlendAlpha});
  } else {
    DrawAt(o, s2RapidFist1, 2, -5, {.Blend = BlendAlpha});
  }
  if (HoldObject(slot)) return;
  if (Param1(o).AsInt() >= 1) {
    Param1(o).SetInt(Param1(o).AsInt() - 1);
    return;
  }
  if (!HitsOpponentBody(o.Box())) return;
  DealHit(HitOf(bsHitStun, 99, 1, o.Direction, o.Y, 3, 34, 7, 1, 3));
  BattleEffects->SpawnEffect(3, o.X, o.Y - 15 + Random(30), o.Direction);
  Self().HitPause = 2;
  Opp().HitPause = 3;
  o.HoldFrames = 2;
  Param1(o).SetInt(4);
}

void Tsarah2::DrawParticle(TBattleObject& o) {
  const float scale = Scale(o).AsFloat();
  DrawCell(6, BaseColor(o).Bits, SC2(s2ColourSpark), RoundHalfEven(o.FxX) - CameraX, RoundHalfEven(o.FxY) - CameraY,
           scale * F32(o.Direction), scale, 0.0f, BlendAdd, 102, 1);
}

// Kind 49: thrown out from the finishing blow in one of ten colours. Draws: the
// scale, then the colour.
void Tsarah2::InitColourSpark(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  Fade(o) = 0;
  o.X = a.X;
  o.Y = a.Y;
  o.FxX = F32(o.X);
  o.FxY = F32(o.Y);
  o.FxAngle = F32(a.P4) / 256.0f;
  const float speed = a.P5.AsFloat();
  o.FxVX = static_cast<float>(Cos256(a.P4)) * speed;
  o.FxVY = static_cast<float>(Sin256(a.P4)) * speed;
  o.HitsLeft = 0;
  Scale(o).SetFloat(F32(Random(6)) / 5.0f + 2.5f);
  const int32_t colour = Random(10);
  Param1(o).SetInt(colour);
  BaseColor(o).Bits = Tsarah2ParticleColours[colour];
}

// It keeps moving while held; only its age stands still.
void Tsarah2::UpdateColourSpark(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawParticle(o);
  HoldObject(slot);
  FreeAfter(o, 42);
  if (o.Age > 14) {
    BaseColor(o).Bits -= 0x05000000;
    Scale(o).SetFloat(Scale(o).AsFloat() * 0.94f);
  }
  if ((o.Age & 3) == 3) {
    o.FxVX *= 0.66f;
    o.FxVY *= 0.66f;
  }
  o.FxX += o.FxVX;
  o.FxY += o.FxVY;
}

// Kind 61: her portrait slides in, stays and fades out.
void Tsarah2::UpdatePortrait(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawAt(o, s2Portrait, 0, 0, {.Colour = Fade(o) + 0x00FFFFFF, .ScaleX = -1.0f, .Blend = BlendAlpha, .Layer = 99});
  if (HoldObject(slot)) return;
  FreeAfter(o, 79);
  if (o.Age < 16) {
    o.X += o.Direction;
    o.Y -= 1;
    Fade(o) = static_cast<uint32_t>(o.Age) * 0x11000000u;
  } else if (o.Age > 64) {
    Fade(o) -= 0x11000000;
  }
}

// Kind 62: a still beam pointing at its spawn point from 155 pixels back.
void Tsarah2::InitLightBeam(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  const float c = a.P5.AsFloat();
  o.HitsLeft = 0;
  o.FxAngle = c;
  Scale(o).SetFloat(1.2f);
  ScaleY(o).SetFloat(1.6f);
  o.FxVX = -std::sin(kTurn * c);
  o.FxVY = std::cos(kTurn * c);
  o.X = a.X - RoundHalfEven(155.0f * o.FxVX);
  o.Y = a.Y - RoundHalfEven(155.0f * o.FxVY);
}

void Tsarah2::UpdateLightBeam(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 60);
  DrawAt(o, s2LightBeam, 0, 0,
         {.Colour = 0xCCFFFFFF - Fade(o), .ScaleX = Scale(o).AsFloat(), .ScaleY = ScaleY(o).AsFloat(),
          .Angle = o.FxAngle, .Layer = 104, .Filter = 1, .Mirror = false});
  if (!HoldObject(slot) && o.Age > 44) Fade(o) += 0x0C000000;
}

// Kind 63: starts 110 steps out and gathers in to its point, brightening, then fades.
// Draws: the scale, then the colour.
void Tsarah2::InitGatherSpark(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.HitsLeft = 0;
  o.X = a.X;
  o.Y = a.Y;
  o.FxAngle = F32(a.P4) / 256.0f;
  const float speed = a.P5.AsFloat();
  o.FxVX = static_cast<float>(Cos256(a.P4)) * speed;
  o.FxVY = static_cast<float>(Sin256(a.P4)) * speed;
  o.FxX = F32(o.X) - 110.0f * o.FxVX;
  o.FxY = F32(o.Y) - 110.0f * o.FxVY;
  Scale(o).SetFloat(F32(Random(12)) / 12.0f + 1.1f);
  const int32_t colour = Random(10);
  Param1(o).SetInt(colour);
  BaseColor(o).Bits = Tsarah2ParticleColours[colour] - 0xAA000000u;
}

void Tsarah2::UpdateGatherSpark(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawParticle(o);
  HoldObject(slot);
  FreeAfter(o, 25);
  if (o.Age < 12) {
    BaseColor(o).Bits += 0x04000000;
    o.FxVX *= 1.04f;
    o.FxVY *= 1.04f;
  } else if (o.Age > 19) {
    BaseColor(o).Bits -= 0x10000000;
    Scale(o).SetFloat(Scale(o).AsFloat() * 0.98f);
    o.FxVX *= 0.9f;
    o.FxVY *= 0.9f;
  }
  o.FxX += o.FxVX;
  o.FxY += o.FxVY;
}
