// Tserto's objects of its specials and super: the dust burst and its sparks (11, 31),
// the spear's thrusts (12, 13), the pillar blows with their flames (14, 15, 16), the
// falling blade and the ground blast with its flame columns (17, 18, 19) and the
// super's blast (30).
//
// Every one of them draws first and then takes the pause test, so that it stays on
// screen while paused. The big ground blows (14, 16, 18) own the impact pause: they
// count it down and set it when they hit; while it runs the flames (15, 19) hold their
// animation.
#include <algorithm>

#include "battle/services.h"
#include "fighters/tserto/tserto.h"
#include "fighters/tserto/tserto_data.h"
#include "media/random.h"
#include "state/game_state.h"

using namespace serto;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int32_t kFlameLayer = 102;
constexpr int32_t kBladeLayer = 103;
constexpr int32_t kFlashLayer = 109;
constexpr TRect kFlameA = SertoCell("flame A");
constexpr TRect kFlameB = SertoCell("flame B");

// One age band of a drawn prop: the first age it starts on, its picture and colour,
// its scales (times Dir for x) and its offset (x times Dir).
struct TPropBand {
  int32_t From;
  TRect Cell;
  uint32_t Colour;
  float ScaleX, ScaleY;
  float DX, DY;
};

// The props (the dust burst, the pillars' flames, the flame columns) go at this age,
// with no picture on that frame.
constexpr int32_t kPropEnd = 25;

// The band that holds `age` (bands from the oldest down), or nullptr.
const TPropBand* BandOf(std::span<const TPropBand> bands, int32_t age) {
  if (age >= kPropEnd) return nullptr;
  for (const TPropBand& b : bands) {
    if (age >= b.From) return &b;
  }
  return nullptr;
}

// The dust burst: its x and y offsets are per Dir and per its size f.
constexpr TPropBand kDustBands[] = {
    {21, SertoCell("dust 4"), 0x66FFFFFF, 1.6f, 1.6f, -34, -71}, {18, SertoCell("dust 4"), 0xAAFFFFFF, 1.5f, 1.5f, -31, -66},
    {15, SertoCell("dust 4"), kWhite, 1.4f, 1.4f, -28, -61},     {11, SertoCell("dust 3"), kWhite, 1.4f, 1.4f, -25, -56},
    {7, SertoCell("dust 2"), kWhite, 1.0f, 1.0f, -16, -49},      {4, SertoCell("dust 1"), kWhite, 1.0f, 1.0f, -9, -41},
    {0, SertoCell("dust 0"), kWhite, 1.0f, 1.0f, 0, -25}};

// The rising flame of the pillars: x offsets per Dir, y scale 1.
constexpr TPropBand kFlameBands[] = {
    {22, kFlameA, 0x88FFDD66, 0.2f, 1.0f, -23, 0}, {19, kFlameB, 0x99FFEE99, 0.35f, 1.0f, -20, 0},
    {16, kFlameA, 0xAAFFFFCC, 0.55f, 1.0f, -16, 0}, {13, kFlameB, 0xDDFFFFFF, 0.65f, 1.0f, -12, 0},
    {10, kFlameA, 0xDDFFFFFF, 0.85f, 1.0f, -9, 0},  {7, kFlameB, kWhite, 1.0f, 1.0f, 2, 0},
    {4, kFlameA, kWhite, 1.0f, 1.0f, 0, 0},         {0, kFlameB, kWhite, 1.0f, 1.0f, 8, 0}};

// The flame column of the ground blast and the super: x offsets per Dir, y as given.
constexpr TPropBand kColumnBands[] = {
    {22, kFlameA, 0x88FFDD66, 0.3f, 0.6f, 18, 50}, {19, kFlameB, 0x99FFEE99, 0.6f, 0.8f, 10, 41},
    {16, kFlameA, 0xAAFFFFCC, 1.0f, 1.0f, 4, 35},  {13, kFlameB, 0xDDFFFFFF, 1.2f, 0.9f, 0, 16},
    {10, kFlameA, 0xDDFFFFFF, 1.5f, 0.8f, 0, 17},  {7, kFlameB, kWhite, 2.0f, 0.7f, 0, -5},
    {4, kFlameA, kWhite, 1.5f, 0.6f, 0, 15},       {0, kFlameB, kWhite, 1.0f, 0.4f, 0, 30}};

}  // namespace

void Tserto::DrawAt(int32_t sheet, const TRect& cell, uint32_t colour, float cx, float cy, float scaleX, float scaleY,
                    float angle, int32_t layer, uint8_t bilinear) {
  BattleCanvas->Draw(Sheet(sheet), colour, F32(cell.Left), F32(cell.Top), F32(cell.Right), F32(cell.Bottom), cx, cy,
                     scaleX, scaleY, angle, BlendAdd, layer, bilinear);
}

// The full-screen flash of the big blows on their first four ages: an untextured
// quad that fades by a quarter a frame.
void Tserto::DrawImpactFlash(const TBattleObject& o) {
  if (o.Age < 0 || o.Age > 3) return;
  const uint32_t colour = 0x88FFFF88u - static_cast<uint32_t>(o.Age) * 0x22000000u;
  DrawAt(-1, TRect{0, 0, 320, 240}, colour, 160.0f, 120.0f, F32(o.Direction), 1.0f, 0.0f, kFlashLayer);
}

void Tserto::CountImpactPause() {
  if (ImpactPause > 0) ImpactPause -= 1;
}

// The props (dust, flames, sparks) start as the cut-in does: placed, unfaded, the
// spawn's float as their scale, no hits.
void Tserto::InitProp(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  Fade(o) = 0;
  Scale(o) = a.P5;
  o.HitsLeft = 0;
}

// --- kind 11: the dust burst, and kind 31: its sparks ------------------------------------

void Tserto::InitDust(int32_t slot, const TSpawnArgs& a) {
  InitProp(slot, a);
  TBattleObject& o = Object(slot);
  o.Direction = a.P4;
  ScaleY(o) = a.P5;
  o.HitsLeft = 0;
}

void Tserto::UpdateDust(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeFrom(o, kPropEnd);
  const float f = ScaleY(o).AsFloat();
  const float dir = F32(o.Direction);
  if (const TPropBand* b = BandOf(kDustBands, o.Age)) {
    DrawAt(5, b->Cell, b->Colour, F32(o.X - CameraX) + dir * b->DX, F32(o.Y - CameraY) + f * b->DY,
           dir * b->ScaleX, f * b->ScaleY, 0.0f, kFlameLayer);
  }
  if (HoldObject(slot)) return;
  if (o.Age >= 11 && o.Age <= 21 && o.Age % 2 == 1) {
    // Two draws per spark, in this order: a replay repeats them.
    const int32_t r1 = Random(8);
    const int32_t r2 = Random(7);
    SpawnObject(okSpark, o.X - (r2 * 7 + 10) * o.Direction, 370 - r1 * 12, -2 * o.Direction, 0);
  }
}

void Tserto::InitSpark(int32_t slot, const TSpawnArgs& a) {
  InitProp(slot, a);
  TBattleObject& o = Object(slot);
  VX(o).SetInt(a.P4);
  VY(o).SetInt(Random(2) - 2);
}

// A spark drifts, fades and slows once; it is drawn on its last frame too.
void Tserto::UpdateSpark(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 24);
  DrawAt(0, SertoCell("spark"), kWhite - Fade(o), F32(o.X - CameraX), F32(o.Y - CameraY), F32(o.Direction), 1.0f,
         0.0f, kFlameLayer);
  if (HoldObject(slot)) return;
  o.X += VX(o).AsInt();
  o.Y += VY(o).AsInt();
  Fade(o) += 0x0A000000u;
  if (o.Age == 11) {
    const int32_t vx = VX(o).AsInt();
    if (vx > 1) VX(o).SetInt(vx - 1);
    if (vx < -1) VX(o).SetInt(vx + 1);
    VY(o).SetInt(-1);
  }
}

// --- kinds 12 and 13: the spear's thrusts --------------------------------------------------

// The spawn's float is the thrust's angle in turns; the blade's picture is lifted by it.
void Tserto::InitThrust(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  const float angle = a.P5.AsFloat();
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 68, 20, 34, 10);
  VY(o).SetInt(RoundHalfEven(angle * 170.0f));
  o.FxAngle = F32(o.Direction) * angle;
  Scale(o).SetFloat(1.15f);
  ScaleY(o).SetFloat(1.05f);
  SystemSound("wkaze1.wav", 3, 1.1f);
}

void Tserto::InitExThrust(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  const float angle = a.P5.AsFloat();
  o.X = a.X + o.Direction * 20;
  o.Y = a.Y;
  SetHitBox(o, 92, 20, 46, 10);
  VY(o).SetInt(RoundHalfEven(angle * 110.0f));
  o.FxAngle = F32(o.Direction) * angle;
  Scale(o).SetFloat(1.2f);
  ScaleY(o).SetFloat(1.0f);
  SystemSound("wkaze1.wav", 3, 1.0f);
}

// The thrust can hit on ages 1 to 4; it thins while it lives.
void Tserto::UpdateThrust(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float dir = F32(o.Direction);
  const float sx = Scale(o).AsFloat();
  const float sy = ScaleY(o).AsFloat();
  const float x = F32(o.X - CameraX);
  const float y = F32(o.Y - CameraY);
  DrawAt(5, SertoCell("thrust"), kWhite, x - dir * 10.0f, y - F32(VY(o).AsInt()), dir * sx, sy, o.FxAngle,
         kBladeLayer);
  if (o.Age < 8) {
    DrawAt(5, SertoCell("thrust tip"), kWhite, x + dir * F32(30 - o.Age), y, dir * sy * sy, 1.0f, o.FxAngle,
           kBladeLayer);
  }
  if (HoldObject(slot)) return;
  FreeFrom(o, 19);
  if (o.Age == 5) {
    o.HitsLeft = 0;
  } else {
    Scale(o).SetFloat(sx * 1.03f);
    ScaleY(o).SetFloat(sy * 0.88f);
  }
  HitSequence(slot, Aimed(HitThrust, o));
}

void Tserto::UpdateExThrust(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float dir = F32(o.Direction);
  const float sx = Scale(o).AsFloat();
  const float sy = ScaleY(o).AsFloat();
  const float y = F32(o.Y - CameraY + VY(o).AsInt());
  const float x = F32(o.X - CameraX);
  if (o.Age >= 9) {
    DrawAt(6, SertoCell("ex thrust 3"), kWhite, x + dir * F32(54 - 3 * o.Age), y, dir * sx, sy, o.FxAngle, kBladeLayer);
  } else if (o.Age >= 5) {
    DrawAt(6, SertoCell("ex thrust 2"), kWhite, x + dir * 5.0f, y, dir * sx, sy, o.FxAngle, kBladeLayer);
  } else {
    DrawAt(6, SertoCell("ex thrust 1"), kWhite, x + dir * 2.0f, y, dir * sx, sy, o.FxAngle, kBladeLayer);
  }
  if (HoldObject(slot)) return;
  FreeFrom(o, 19);
  if (o.Age == 5) o.HitsLeft = 0;
  if (o.Age > 8) {
    Scale(o).SetFloat(sx * 1.07f);
    ScaleY(o).SetFloat(sy * 0.84f);
  }
  HitSequence(slot, Aimed(HitExThrust, o));
}

// --- kinds 14 and 16: the pillar blows, and kind 15: their flames ------------------------

// A pillar stands over the whole stage height at its x.
void Tserto::InitPillar(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = 250;
  SetHitBox(o, 40, 256, 20, 128);
  Scale(o).SetFloat(1.0f);
  ScaleY(o).SetFloat(1.0f);
  o.HitsLeft = 0;
  o.FxAngle = 0.0f;
  SystemSound("wsrash.wav", 3, 1.0f);
}

// The air slash's pillar (14) hits twice from age 12 and slams an airborne opponent
// down; the dual slash's (16) hits once from age 14 and throws a launched opponent
// down hard. Their flames rise a frame later on the dual slash.
void Tserto::UpdatePillar(int32_t slot) {
  TBattleObject& o = Object(slot);
  const bool dual = o.Kind == okDualPillar;
  const int32_t dir = o.Direction;
  DrawImpactFlash(o);
  if (o.Age >= 0 && o.Age <= 3) {
    DrawAt(7, SertoCell("blade"), kWhite, F32(o.X - CameraX), F32(75 - CameraY), F32(dir), 1.0f, 0.0f, kBladeLayer);
  } else if (o.Age >= 4 && o.Age <= 10) {
    DrawAt(6, SertoCell("pillar glow"), 0xDDFFFFFF, F32(o.X + dir * 6 - CameraX), F32(210 - CameraY), F32(dir) * 3.0f,
           3.0f, 0.0f, kBladeLayer);
  }
  CountImpactPause();
  if (HoldObject(slot)) return;
  const int32_t age = o.Age;
  if (age == 3) SpawnObject(okFlame, o.X - dir * 14, 135, 0, F32(dir) * -0.04f);
  if (age == (dual ? 7 : 6)) {
    SpawnObject(okFlame, o.X + dir * 2, 220, 0, F32(dir) * -0.02f);
    ShakeY = -10;
  }
  if (age == (dual ? 11 : 10)) {
    SpawnObject(okFlame, o.X + dir * 10, 310, 0, 0);
    ShakeY = 5;
  }
  if (age == (dual ? 14 : 12)) {
    o.HitsLeft = dual ? 1 : 2;
    SpawnObject(okDust, o.X - dir * 5 - 9, 370, 1, 1.0f);
    SpawnObject(okDust, o.X - dir * 5 + 9, 370, -1, 1.0f);
    ShakeY = 0;
  }
  if (age == 22) o.HitsLeft = 0;
  FreeFrom(o, 45);
  // Both hit sparks stand 40 above the opponent's feet; the pillar's guard spark too,
  // the dual slash's at the pillar's own height.
  THitSpec h = Aimed(dual ? HitDualPillar : HitPillar, o);
  if (dual) {
    h.HitSpark = false;
  } else {
    h.SparkY = Opp().Y - 40;
  }
  const std::optional<uint8_t> r = HitSequence(slot, h);
  if (!r) return;
  TPlayerStatus& v = Opp();
  if (dual && *r != hrGuarded) BattleEffects->SpawnEffect(h.Spark, v.X - 5 * dir, v.Y - 40, dir);
  if (!dual && *r != hrGuarded && v.Y < 335) v.JumpVelocity = 8;
  if (dual && *r == hrLaunched) {
    v.JumpVelocity = 10;
    v.Airborne = 1;
    v.Y -= 11;
    v.BasicState = bsThrown;
    v.RecoveryDelay = 32;
    v.SpriteAngle = F32(v.Facing) * -0.1f;
  }
  o.HoldFrames = dual ? 11 : 9;
  ImpactPause = dual ? 5 : 4;
  v.HitPause = 7;
}

void Tserto::InitFlame(int32_t slot, const TSpawnArgs& a) {
  InitProp(slot, a);
  Object(slot).FxAngle = a.P5.AsFloat();
}

void Tserto::UpdateFlame(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeFrom(o, kPropEnd);
  const float dir = F32(o.Direction);
  if (const TPropBand* b = BandOf(kFlameBands, o.Age)) {
    DrawAt(7, b->Cell, b->Colour, F32(o.X - CameraX) + dir * b->DX, F32(o.Y - CameraY), dir * b->ScaleX, 1.0f,
           o.FxAngle, kFlameLayer, 1);
  }
  if (HoldObject(slot)) return;
  if (ImpactPause > 0) o.Age -= 1;
  if (o.Age >= 13 && o.Age <= 19 && o.Age % 2 == 1) {
    const int32_t r1 = Random(9);
    const int32_t r2 = Random(5);
    SpawnObject(okSpark, o.X + (r2 * 5 - 25) * o.Direction, o.Y + r1 * 5 - 20, -o.Direction, 0);
  }
}

// --- kind 17: the falling blade, kind 18: the ground blast, kind 19: its flame columns -----

void Tserto::InitFallingBlade(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  VX(o).SetInt(0);
  VY(o).SetInt(0);
  o.FxAngle = 0.0f;
  Scale(o).SetFloat(0.6f);
  ScaleY(o).SetFloat(1.0f);
  o.HitsLeft = 0;
  SystemSound("wsrash.wav", 3, 1.0f);
}

// The blade falls forward; its picture trails behind the falling point. On the ground
// it leaves a blast and dust; it never hits itself.
void Tserto::UpdateFallingBlade(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t dir = o.Direction;
  DrawAt(7, SertoCell("blade"), kWhite, F32(o.X - CameraX - VX(o).AsInt()), F32(o.Y - CameraY - VY(o).AsInt()),
         -F32(dir) * Scale(o).AsFloat(), ScaleY(o).AsFloat(), F32(dir) * -0.16f, kBladeLayer);
  if (HoldObject(slot)) return;
  const int32_t before = o.X;
  ScaleY(o).SetFloat(ScaleY(o).AsFloat() * 1.07f);
  Scale(o).SetFloat(Scale(o).AsFloat() * 0.9f);
  VX(o).SetInt(VX(o).AsInt() + dir * 7);
  VY(o).SetInt(VY(o).AsInt() + 4);
  o.X += dir * 14;
  o.Y += 8;
  if (o.Age >= 101) {
    o.Kind = 0;
  } else if (o.Y >= 371) {
    SpawnObject(okGroundBlast, before + dir * 29, 330, 0, 0);
    SpawnObject(okDust, o.X - dir * 15, 370, dir, 1.0f);
    o.Kind = 0;
  }
}

void Tserto::InitGroundBlast(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 60, 80, 30, 40);
  Scale(o).SetFloat(1.0f);
  ScaleY(o).SetFloat(1.0f);
  o.HitsLeft = 0;
  SystemSound("wsrash.wav", 3, 1.0f);
}

// The blast shakes the screen, raises three flame columns, slides forward on ages 8 to
// 20 and hits twice from age 7; age 21 frees it and tests its hit where it stopped.
// Its glow's colour wraps: nearly clear on age 4, then bright.
void Tserto::UpdateGroundBlast(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t dir = o.Direction;
  DrawImpactFlash(o);
  if (o.Age >= 4 && o.Age <= 10) {
    const uint32_t colour = 0x52FFFFFFu - static_cast<uint32_t>(o.Age) * 0x14000000u;
    DrawAt(6, SertoCell("blast glow"), colour, F32(o.X - CameraX), F32(295 - CameraY), F32(dir) * 2.4f, -1.8f, 0.0f,
           kBladeLayer);
  }
  CountImpactPause();
  if (HoldObject(slot)) return;
  const int32_t age = o.Age;
  FreeFrom(o, 21);
  if (age >= 8 && age <= 20) o.X += dir * 6;
  if (age == 7) {
    SpawnObject(okFlameColumn, o.X - dir * 20, 315, 0, 0);
    o.HitsLeft = 2;
    ShakeX = 0;
    ShakeY = 0;
  }
  if (age == 4) {
    SpawnObject(okFlameColumn, o.X + dir * 5, 315, 0, 0);
    ShakeY = -4;
  }
  if (age == 1) {
    SpawnObject(okFlameColumn, o.X + dir * 30, 315, 0, 0);
    ShakeX = 6;
    ShakeY = 8;
  }
  if (!HitSequence(slot, Aimed(HitGroundBlast, o))) return;
  o.HoldFrames = 11;
  ImpactPause = 5;
  Opp().HitPause = 6;
}

void Tserto::InitFlameColumn(int32_t slot, const TSpawnArgs& a) {
  InitProp(slot, a);
  TBattleObject& o = Object(slot);
  o.FxAngle = F32(o.Direction) * -0.25f;
  Scale(o).SetFloat(1.0f);
  ScaleY(o).SetFloat(F32(o.Direction));
}

void Tserto::UpdateFlameColumn(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeFrom(o, kPropEnd);
  const float dir = F32(o.Direction);
  if (const TPropBand* b = BandOf(kColumnBands, o.Age)) {
    DrawAt(7, b->Cell, b->Colour, F32(o.X - CameraX) + dir * b->DX, F32(o.Y - CameraY) + b->DY, dir * b->ScaleX,
           b->ScaleY, o.FxAngle, kFlameLayer);
  }
  if (HoldObject(slot)) return;
  if (ImpactPause > 0) o.Age -= 1;
  o.X += o.Direction * 3;
}

// --- kind 30: the super's blast -------------------------------------------------------------

void Tserto::InitSuperBlast(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = 370;
  SetHitBox(o, 60, 180, 30, 90);
  Scale(o).SetFloat(0.5f);
  ScaleY(o).SetFloat(0.2f);
  Fade(o) = 0;
  o.HitsLeft = 0;
  SystemSound("wsrash.wav", 3, 1.0f);
}

// The blast grows upward while it slides on, hits once from age 5, launches low and
// fades from age 14.
void Tserto::UpdateSuperBlast(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t dir = o.Direction;
  const float sx = Scale(o).AsFloat();
  const float sy = ScaleY(o).AsFloat();
  DrawImpactFlash(o);
  const TRect cell = SertoCell("super blast");
  const float x = F32(o.X - CameraX);
  const float y = F32(o.Y - CameraY + 8);
  DrawAt(7, cell, kWhite - Fade(o), x, y - sx * 82.5f, F32(dir) * 1.2f, sx, 0.0f, kBladeLayer);
  DrawAt(7, cell, 0xDDFFFFFFu - Fade(o), x - F32(dir * 30), y - sy * 82.5f, F32(dir), sy, 0.0f, kBladeLayer);
  if (o.Age < 3) ShakeY = -8;
  if (HoldObject(slot)) return;
  o.X += dir * 7;
  if (o.Age > 8) {
    Scale(o).SetFloat(sx * 1.03f);
    ScaleY(o).SetFloat(sy * 1.1f);
  } else {
    Scale(o).SetFloat(sx * 1.1f);
    ScaleY(o).SetFloat(sy * 1.22f);
  }
  const int32_t age = o.Age;
  FreeFrom(o, 24);
  if (age >= 14) Fade(o) += 0x14000008u;
  if (age >= 6 && age <= 13) {
    o.Height += 30;
    o.AnchorY += 15;
  }
  if (age == 5) {
    o.HitsLeft = 1;
    ShakeY = 0;
    SpawnObject(okFlameColumn, o.X - dir * 50, 315, 0, 0);
  }
  if (age == 2) SpawnObject(okDust, o.X - dir * 35, 370, dir, 1.0f);
  THitSpec h = Aimed(HitSuperBlast, o);
  h.SparkY = Opp().Y - 40;
  const std::optional<uint8_t> r = HitSequence(slot, h);
  if (!r) return;
  TPlayerStatus& v = Opp();
  if (*r != hrGuarded) {
    v.JumpVelocity = std::max(v.JumpVelocity, -3);
    v.RecoveryDelay = 40;
  }
  v.HitPause = 4;
}
