// Tchako2's objects of the special moves: the ice-fog clouds with their puffs.
#include "fighters/tchako2/tchako2.h"

#include "media/random.h"
#include "media/utils.h"
#include "state/game_state.h"

using namespace chako2;

void Tchako2::InitFogCloud(int32_t slot, const TSpawnArgs& a) {
  InitObject(slot, a);
  FogCount += 1;
  FogBurst = 0;
  Param1(Object(slot)).SetInt(a.P4);
}

// An ice-fog cloud (not drawn itself): it stays, creeps toward the opponent or drifts
// forward by its mode, puffs, and bursts into a pillar on request or after 360 frames:
// on the ground when it is low, hanging when it is high.
void Tchako2::UpdateFogCloud(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  const int32_t mode = Param1(o).AsInt();
  if (mode == 1) {
    o.X += Opp().X < o.X ? -1 : 1;
  } else if (mode == 2) {
    o.X += o.Direction;
  }
  const int32_t d = o.Direction;
  if (FogBurst != 0 || o.Age > 360) {
    if (o.Y > 339) {
      SpawnObject(okIcePillar, o.X, o.Y - 20, d, 1.0f);
    } else {
      SpawnObject(okHangingPillar, o.X, o.Y, d, 1.0f);
    }
    o.Kind = 0;
    FogCount -= 1;
  }
  if (o.Age % 5 == 1) {
    const int32_t r = Random(21);
    SpawnObject(okFogPuff, o.X + d * (3 * r - 40), o.Y + 8, d, 1.0f);
  }
  if (o.Age == 330) {
    SpawnObject(okFogPuff, o.X + 12 * d, o.Y - 10, d, 1.0f);
    SpawnObject(okFogPuff, o.X - 24 * d, o.Y - 12, d, 1.0f);
  } else if (o.Age == 345) {
    SpawnObject(okFogPuff, o.X - 4 * d, o.Y - 15, d, 1.0f);
  }
}

void Tchako2::InitFogPuff(int32_t slot, const TSpawnArgs& a) {
  InitObject(slot, a);
  Object(slot).Direction = a.P4;
}

// A puff or a mote: drawn screen-blended at its scale while younger than `life`,
// freed then; false while it is held.
bool Tchako2::DrawFadingWhile(int32_t slot, int32_t life, int32_t sheet, const TRect& cell) {
  TBattleObject& o = Object(slot);
  if (o.Age < life) {
    const float k = Scale(o).AsFloat();
    DrawAt(o, sheet, 0xFFFFFFFFu - o.Color, cell, 0, 0, F32(o.Direction) * k, k, 0.0f, BlendScreen, 102);
  } else {
    o.Kind = 0;
  }
  return !HoldObject(slot);
}

void Tchako2::UpdateFogPuff(int32_t slot) {
  if (!DrawFadingWhile(slot, 31, 3, Chako2Cell("fog puff"))) return;
  TBattleObject& o = Object(slot);
  if ((o.Age & 1) != 0) o.X += o.Direction;
  Scale(o).SetFloat(Scale(o).AsFloat() * 0.99f);
  o.Color += 0x08000000u;
}

// --- the pillars a cloud bursts into ------------------------------------------------

namespace {

constexpr TRect kPillar = Chako2Cell("pillar");
constexpr TRect kPillarFoot = Chako2Cell("pillar foot");
constexpr TRect kPillarSide = Chako2Cell("pillar side");

// The pillars' hits (push 3 in stage x whatever the direction); the ground pillar's
// stun falls with the clouds still on the stage.
constexpr THitSpec HitIcePillar = HitOf(bsLaunched, 142, 110, 3, chako::FromObject, 4, 18, 0, 0, 3);
constexpr THitSpec HitHangingPillar = HitOf(bsLaunched, 142, 91, 3, chako::FromObject, 4, 18, 2, 0, 3);
constexpr THitSpec HitMonolith = HitOf(bsLaunched, 178, 150, 5, chako::FromObject, 4, 18, 0, 0, 3);
constexpr THitSpec HitLightRay = HitOf(bsHitStun, 129, 70, 4, chako::FromObject, 4, 28, 0, 0, 3);

// A rectangle cut to `bottom`.
constexpr TRect Cut(TRect r, int32_t bottom) {
  r.Bottom = bottom;
  return r;
}

}  // namespace

// A pillar: facing `a`, its box by its kind (on the ground or hanging).
void Tchako2::InitPillar(int32_t slot, const TSpawnArgs& a) {
  InitObject(slot, a);
  TBattleObject& o = Object(slot);
  o.Direction = a.P4;
  if (o.Kind == okIcePillar) {
    SetHitBox(o, 84, 76, 42, 38);
  } else {
    SetHitBox(o, 62, 122, 31, 61);
  }
  SystemSound("wbom09.wav", 3, 1.4f);
}

// The screen shakes as a pillar breaks out, with a flash over the screen at first.
void Tchako2::PillarShake(TBattleObject& o, bool hanging) {
  const int32_t age = o.Age;
  if (age <= 2) {
    ShakeY = age == 2 ? -5 : 5;
    FillScreen(0xAA8888FFu - static_cast<uint32_t>(age) * 0x44000000u, BlendAdd, 109);
  } else if (age <= 8) {
    constexpr int32_t kShake[6] = {10, -10, 8, -8, 6, -6};
    ShakeY = kShake[age - 3];
    if (age == 4 && !hanging) SpawnObject(okFrostMote, o.X, 280, 1, 1.0f);
  }
}

// A pillar's hit: none while its cooldown runs; after a hit it is held 8 frames and
// then tests no hit for 4 more.
void Tchako2::PillarStrike(int32_t slot, THitSpec hit) {
  TBattleObject& o = Object(slot);
  if (Param1(o).AsInt() >= 1) {
    Param1(o).SetInt(Param1(o).AsInt() - 1);
    return;
  }
  hit.PushX *= o.Direction;  // Strike aims the push by Direction: this undoes it (3 whatever it faces)
  Strike(slot, hit, chako::TContact{0, 10, 8, 4});
}

// The ice pillar of a cloud that bursts low: it rises out of the ground, stands, fades.
void Tchako2::UpdateIcePillar(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t age = o.Age;
  const int32_t di = o.Direction;
  const float d = F32(di);
  const float f = F32(age) / 180.0f + 1.0f;
  if (age <= 6) {
    const int32_t h = 13 * age;
    const int32_t e = (100 - h) / 2;
    DrawStage(3, 0xCCFFFFFF, Cut(kPillar, 82 + h), o.X, e + 314, d, 1.0f, 0.0f, BlendAdd, 104);
    DrawStage(4, 0xCCFFFFFF, Cut(kPillarSide, h + 5), o.X + (8 * age - 11) * di, e + 335, d, 1.0f, 0.0f, BlendAdd,
              104);
    DrawStage(4, 0xCCFFFFFF, Cut(kPillarSide, h + 5), o.X - (8 * age - 11) * di, e + 335, -d, 1.0f, 0.0f, BlendAdd,
              104);
    DrawStage(3, 0xDDFFFFFF, kPillarFoot, o.X, 370, d * f, f, 0.0f, BlendAdd, 105);
  } else if (age <= 44) {
    const uint32_t colour = age >= 32 ? 0xFFFFFFFFu - o.Color : 0xFFFFFFFFu;
    DrawStage(3, colour, kPillar, o.X, 316, d, 1.0f, 0.0f, BlendAdd, 104);
    DrawStage(4, colour, kPillarSide, o.X + 45 * di, 335, d, 1.0f, 0.0f, BlendAdd, 104);
    DrawStage(4, colour, kPillarSide, o.X - 45 * di, 335, -d, 1.0f, 0.0f, BlendAdd, 104);
    DrawStage(3, colour, kPillarFoot, o.X, 371 - age / 5, d * f, f, 0.0f, BlendAdd, 105);
    if (age <= 31) {
      if (age == 24) o.HitsLeft = 0;
      if ((age & 7) == 7) SpawnObject(okFrostMote, o.X, 330 - 2 * age, 1, 1.0f);
    } else if (o.HoldFrames == 0) {
      o.Color += 0x12000000u;
    }
  } else {
    o.Kind = 0;
  }
  if (HoldObject(slot)) return;
  if (age == 7) {
    o.HitsLeft = 3;
    o.Color = 0;
    IceChips(o);
  }
  PillarShake(o, false);
  THitSpec hit = HitIcePillar;
  hit.Stun = FogCount < 4 ? 110 - 20 * FogCount : 30;
  PillarStrike(slot, hit);
}

// The hanging pillar of a cloud that bursts high: the same pillar drawn around its own
// Y, mirrored below it and cut at the ground.
void Tchako2::UpdateHangingPillar(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t age = o.Age;
  const float d = F32(o.Direction);
  const int32_t c = o.Y;
  const int32_t below = c + 104 > 370 ? c - 266 : 0;
  const float f = F32(age) / 180.0f + 1.0f;
  const int32_t h = 4 * below / 10;
  if (age <= 6) {
    const int32_t t = (100 - 12 * age) / 2;
    const TRect grown = Cut(kPillar, 12 * age + 82);
    DrawAt(o, 3, 0xCCFFFFFF, grown, 0, t - 46, d, 0.8f, 0.0f, BlendAdd, 104);
    DrawAt(o, 3, 0xCCFFFFFF, grown, 0, 46 - t, d, -0.8f, 0.0f, BlendAdd, 104);
    DrawAt(o, 3, 0xDDFFFFFF, kPillarFoot, 0, -8, d * f, f, 0.0f, BlendAdd, 105);
  } else if (age <= 44) {
    const uint32_t colour = age >= 32 ? 0xFFFFFFFFu - o.Color : 0xFFFFFFFFu;
    const TRect cut{kPillar.Left, kPillar.Top + below, kPillar.Right, kPillar.Bottom};
    DrawAt(o, 3, colour, kPillar, 0, -45, d, 0.8f, 0.0f, BlendAdd, 104);
    DrawAt(o, 3, colour, cut, 0, 45 - h, d, -0.8f, 0.0f, BlendAdd, 104);
    DrawAt(o, 3, colour, kPillarFoot, 0, 1 - age / 5, d * f, f, 0.0f, BlendAdd, 105);
    if (age == 24) o.HitsLeft = 0;
    if (age >= 32 && o.HoldFrames == 0) o.Color += 0x12000000u;
  }
  if (age >= 7 && below > 0) DrawStage(3, 0xFFFFFFFF, kPillarFoot, o.X, 368, d, -f, 0.0f, BlendAdd, 105);
  if (age > 44) o.Kind = 0;
  if (HoldObject(slot)) return;
  if (age == 7) {
    o.HitsLeft = 3;
    o.Color = 0;
  }
  PillarShake(o, true);
  PillarStrike(slot, HitHangingPillar);
}

// A frost mote: it sinks two pixels a frame, grows and fades.
void Tchako2::UpdateFrostMote(int32_t slot) {
  if (!DrawFadingWhile(slot, 11, 4, Chako2Cell("frost mote"))) return;
  TBattleObject& o = Object(slot);
  o.Y += 2;
  Scale(o).SetFloat(Scale(o).AsFloat() * 1.02f);
  o.Color += 0x11000000u;
}

// --- the light ------------------------------------------------------------------------

void Tchako2::InitLightColumn(int32_t slot, const TSpawnArgs& a) {
  InitObject(slot, a);
  TBattleObject& o = Object(slot);
  Scale(o).SetFloat(2.0f);
  ScaleY(o).SetFloat(0.6f);
}

// The column of light stretches up, then sinks and spreads, throwing sparkles; it
// deals no hit.
void Tchako2::UpdateLightColumn(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age < 29) {
    DrawAt(o, 3, 0xFFFFFFFFu - o.Color, Chako2Cell("light column"), 0, 0, F32(o.Direction) * Scale(o).AsFloat(),
           ScaleY(o).AsFloat(), 0.0f, BlendAdd, 103);
  } else {
    o.Kind = 0;
  }
  if (HoldObject(slot)) return;
  if (o.Age <= 16) {
    o.Y -= 2;
    Scale(o).SetFloat(Scale(o).AsFloat() * 0.98f);
    ScaleY(o).SetFloat(ScaleY(o).AsFloat() + 0.08f);
  } else {
    o.Y += 2;
    Scale(o).SetFloat(Scale(o).AsFloat() * 1.01f);
    ScaleY(o).SetFloat(ScaleY(o).AsFloat() - 0.09f);
  }
  if ((o.Age & 1) != 0 && o.Age < 22) {
    const int32_t dx = 4 * Random(21);
    TBattleObject& sparkle = Object(SpawnObject(okSparkle, o.X - 40 + dx, o.Y - 30, 0, 1.0f));
    const int32_t rise = Random(4);
    VY(sparkle).SetInt(-1 - rise);
  }
  if (o.Age > 18) o.Color += 0x19051111u;
}

// A light ray at `a` 256ths of a turn, forward (s 0) or backward (s 1) by her facing.
void Tchako2::InitLightRay(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.FxX = F32(a.X);
  o.Y = a.Y;
  o.FxY = F32(a.Y);
  SetHitBox(o, 24, 24, 12, 12);
  const int32_t facing = Self().Facing;
  o.Direction = a.P5.AsFloat() != 0.0f ? -facing : facing;
  Scale(o).SetFloat(1.0f);
  ScaleY(o).SetFloat(2.4f);
  o.FxVX = static_cast<float>(Cos256(a.P4) * 12.0 * o.Direction);
  o.FxVY = static_cast<float>(-Sin256(a.P4) * 12.0);
  o.FxAngle = F32(o.Direction * -a.P4) / 256.0f;
  SystemSound("mecha07.wav", 3, 1.2f);
}

// A light ray flies straight on, lengthening, for 50 frames.
void Tchako2::UpdateLightRay(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawAt(o, 3, 0xFFFFFFFF, Chako2Cell("light ray"), 0, 0, F32(o.Direction) * Scale(o).AsFloat(), ScaleY(o).AsFloat(),
         o.FxAngle, BlendAdd, 102);
  if (HoldObject(slot)) return;
  o.FxX += o.FxVX;
  o.FxY += o.FxVY;
  o.X = RoundHalfEven(o.FxX);
  o.Y = RoundHalfEven(o.FxY);
  Scale(o).SetFloat(Scale(o).AsFloat() + 0.1f);
  if (ScaleY(o).AsFloat() > 1.0f) ScaleY(o).SetFloat(ScaleY(o).AsFloat() * 0.9f);
  FreeAfter(o, 50);
  Strike(slot, HitLightRay, chako::TContact{0, 4, 0, 0});
}

// --- the ice monoliths of the counter --------------------------------------------------

// A monolith rises out of the ground in seven frames, throws chips, hits once and fades;
// it is drawn filtered.
void Tchako2::UpdateIceMonolith(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t age = o.Age;
  const float d = 1.5f * F32(o.Direction);
  const TRect block = Chako2Cell("monolith");
  if (age > 44) o.Kind = 0;
  if (age <= 6) {
    const TRect rising{block.Right - 10 * age, block.Top, block.Right, block.Top + 10 * age};
    DrawStage(4, 0xFFFFFFFF, rising, o.X - (49 - 7 * age) * o.Direction, 370 - 7 * age, d, 1.5f, 0.0f, BlendAdd,
              105, 1);
  } else {
    DrawStage(4, 0xFFFFFFFFu - o.Color, block, o.X, 324, d, 1.5f, 0.0f, BlendAdd, 105, 1);
    if (age == 24) o.HitsLeft = 0;
  }
  if (HoldObject(slot)) return;
  if (age == 7) {
    SetHitBox(o, 64, 90, 32, 45);
    o.HitsLeft = 1;
    o.Color = 0;
    Shards(o, 3, okIceChip);
  }
  if (age > 32) o.Color += 0x11000011u;
  Strike(slot, HitMonolith, chako::TContact{0, 9, 5, 0});
}
