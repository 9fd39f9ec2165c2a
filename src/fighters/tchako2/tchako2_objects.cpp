// Tchako2's objects of the normals and the small effects many moves share: the frost
// breath, the ice blade, the ice shard, the ice spike, sparkles, ice dust, the frost
// wave and the ice chips. The strike box, the air slash, the air kick's, the dive
// kick's and the uppercut's boxes are Tchako's with her values.
#include "fighters/tchako2/tchako2.h"

#include "media/random.h"
#include "state/game_state.h"

using namespace chako;
using namespace chako2;

namespace {

float Dir(const TBattleObject& o) { return F32(o.Direction); }

// Hits, push per Direction; the hit y is the object's.
constexpr THitSpec HitFrostBreath = HitOf(bsHitStun, 62, 62, 4, FromObject, 3, 24, 0, 1, 1);  // mask: the object's
constexpr THitSpec HitIceBlade = HitOf(bsHitStun, 208, 110, 4, FromObject, 4, 28, 0, 0, 23);
constexpr THitSpec HitIceShard = HitOf(bsHitStun, 121, 70, 4, FromObject, 4, 28, 2, 0, 2);
constexpr THitSpec HitIceSpike = HitOf(bsLaunched, 103, 70, 2, FromObject, 2, 17, 5, 1, 2);
constexpr THitSpec HitGreatIceSpike = HitOf(bsLaunched, 155, 90, 2, FromObject, 2, 17, 0, 1, 2);

// Hit pauses (own, opponent's) and the object's hold after a contact.
constexpr TContact ContactFrostBreath{5, 7, 8, 0};
constexpr TContact ContactIceBlade{6, 9, 6, 0};
constexpr TContact ContactIceShard{0, 3, 6, 0};
constexpr TContact ContactIceSpike{5, 8, 11, 0};
constexpr TContact ContactGreatIceSpike{0, 10, 11, 0};

// The ice blade's swing by age: cell and where it is drawn (x per Direction).
struct TBladeBand {
  int32_t To;
  TRect Cell;
  int32_t Dx, Dy;
};
constexpr TBladeBand kBladeBands[] = {
    {4, Chako2Cell("ice blade 1"), -49, -20}, {7, Chako2Cell("ice blade 2"), -30, -5},
    {11, Chako2Cell("ice blade 3"), -13, 1},  {14, Chako2Cell("ice blade 4"), -12, 4},
    {17, Chako2Cell("ice blade 5"), 13, 3},   {20, Chako2Cell("ice blade 6"), 16, 3}};

}  // namespace

// --- initialisers ------------------------------------------------------------------

// The plain initialiser: at the spawn point, scale s, no hits, still.
void Tchako2::InitObject(int32_t slot, const TSpawnArgs& a) {
  InitGeneric(slot, a);
  VY(Object(slot)).SetInt(0);
}

void Tchako2::InitFrostBreath(int32_t slot, const TSpawnArgs& /*a*/) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  o.X = s.X + 26 * o.Direction;
  o.Y = s.Y - 49;
  SetHitBox(o, 40, 20, 20, 10);
  o.HitsLeft = 0;
}



void Tchako2::InitIceSpike(int32_t slot, const TSpawnArgs& /*a*/) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  o.X = s.X + 45 * o.Direction;
  o.Y = s.Y - 31;
  SetHitBox(o, 36, 42, 18, 21);
  o.HitsLeft = 0;
}

namespace {

// The kinds placed at the spawn point with a box around it (anchored at its centre),
// and whether they start with their hit.
struct TSpawnBox {
  int32_t Kind, Width, Height;
  bool Armed;
};
constexpr TSpawnBox kSpawnBoxes[] = {
    {okIceBlade, 50, 36, false}, {okIceShard, 20, 30, true}, {okMonolith, 40, 62, false},
    {okGreatIceSpike, 40, 62, false}, {okKamikazeBomb, 28, 28, false}, {okKamikazeFlier, 28, 28, false}};

}  // namespace

void Tchako2::InitIceBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  for (const TSpawnBox& b : kSpawnBoxes) {
    if (b.Kind != o.Kind) continue;
    SetHitBox(o, b.Width, b.Height, b.Width / 2, b.Height / 2);
    if (!b.Armed) o.HitsLeft = 0;
  }
}

void Tchako2::InitDiveKickBox(int32_t slot, const TSpawnArgs& a) {
  InitPlaced(slot, a);
  SetHitBox(Object(slot), 30, 30, 15, 15);
}

void Tchako2::InitIceChip(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.Color = 0;
  ThrowShard(o, a, 12.0f);
  o.FxAngle = 0.0f;
}

// --- updates -----------------------------------------------------------------------

// The frost breath follows her mouth while move 2 runs: it swells, hits twice from
// its third frame and thins out.
void Tchako2::UpdateFrostBreath(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  const float d = Dir(o);
  const int32_t age = o.Age;
  Scale(o).SetFloat(F32(age) / 9.0f + 0.5f);
  o.X = s.X + 26 * o.Direction;
  o.Y = s.Y - 49;
  if (age < 9) {
    const float k = Scale(o).AsFloat();
    DrawAt(o, 3, 0xFFFFFFFFu - static_cast<uint32_t>(age) * 0x11111100u, Chako2Cell("breath puff"),
           (14 - 2 * age) * o.Direction, -2, d * k, k, 0.0f, BlendScreen, 103);
  }
  if (age == 1) {
    Scale(o).SetFloat(0.5f);
    ScaleY(o).SetFloat(3.0f);
    VX(o).SetInt(-13);
  } else if (age == 2) {
    Scale(o).SetFloat(0.7f);
    ScaleY(o).SetFloat(2.0f);
    VX(o).SetInt(-9);
  } else if (age <= 13) {
    Scale(o).SetFloat(1.0f);
    ScaleY(o).SetFloat(1.0f);
    VX(o).SetInt(0);
  } else {
    Scale(o).SetFloat(1.0f);
    ScaleY(o).SetFloat(F32(24 - age) / 9.0f);
    VX(o).SetInt(0);
    o.HitsLeft = 0;
  }
  DrawAt(o, 3, 0xFFFFFFFFu - o.Color, Chako2Cell("breath"), (VX(o).AsInt() + 6) * o.Direction, 0,
         d * Scale(o).AsFloat(), ScaleY(o).AsFloat(), 0.0f, BlendScreen, 102);
  if (HoldObject(slot)) return;
  if (age > 20 || s.Move != 2) {
    o.Kind = 0;
  } else if (age > 13) {
    o.Color += 0x22000000u;
  }
  if (age == 3) o.HitsLeft = 2;
  if (age >= 6 && (age & 3) == 3) {
    const int32_t dy = Random(21);
    const int32_t dx = 2 * Random(21);
    SpawnObject(okIceDust, o.X - 20 + dx, o.Y - 10 + dy, 0, 1.0f);
  }
  THitSpec hit = HitFrostBreath;
  hit.GuardMask = o.GuardMask;
  Strike(slot, hit, ContactFrostBreath);
}

// The ice blade stays where it was swung; it hits once, from its eighth frame.
void Tchako2::UpdateIceBlade(int32_t slot) {
  TBattleObject& o = Object(slot);
  bool drawn = false;
  for (const TBladeBand& b : kBladeBands) {
    if (o.Age > b.To) continue;
    DrawAt(o, 3, 0xFFFFFFFF, b.Cell, b.Dx * o.Direction, b.Dy, Dir(o), 1.0f, 0.0f, BlendAlpha, 103);
    drawn = true;
    break;
  }
  if (!drawn) o.Kind = 0;
  if (HoldObject(slot)) return;
  if (o.Age == 8) o.HitsLeft = 1;
  Strike(slot, HitIceBlade, ContactIceBlade);
}

// A shard lands or strikes: it bounces off, spinning, with no hits left.
void Tchako2::ShardLands(TBattleObject& o) {
  o.Age = 100;
  VY(o).SetInt(5 - VY(o).AsInt());
  SystemSound("freeze04.wav", 3, 0.95f);
}

// The ice shard of the air heavy (drawn filtered): falls, leaves ice dust, bounces once and goes.
void Tchako2::UpdateIceShard(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float d = Dir(o);
  DrawAt(o, 3, 0xFFFFFFFF, Chako2Cell("breath"), 0, 0, 1.1f * d, d, d * o.FxAngle, BlendScreen, 102, 1);
  if (HoldObject(slot)) return;
  o.X += VX(o).AsInt();
  o.Y += VY(o).AsInt();
  if (o.Y > 370 && o.Age < 100) {
    o.HitsLeft = 0;
    ShardLands(o);
  }
  if (o.Age >= 117) {
    o.Kind = 0;
  } else if (o.Age >= 101) {
    o.FxAngle += d * 0.11f;
  } else if (o.Age < 100 && o.Age % 3 == 1) {
    SpawnObject(okIceDust, o.X - 10 + Random(21), o.Y, 0, 1.0f);
  }
  if (Strike(slot, HitIceShard, ContactIceShard)) ShardLands(o);
}

// Four ice chips thrown up where ice breaks out of the ground.
void Tchako2::IceChips(const TBattleObject& from) {
  const int32_t x0 = from.X - 36 + 12 * Random(7);
  SpawnObject(okIceChip, x0, 360, 1, 1.0f);
  const int32_t x1 = from.X - 36 + 12 * Random(7);
  SpawnObject(okIceChip, x1, 340, 1, 1.0f);
  const int32_t x2 = from.X - 33 + 11 * Random(7);
  SpawnObject(okIceChip, x2, 320, 1, 1.0f);
  const int32_t x3 = from.X - 33 + 11 * Random(5);
  SpawnObject(okIceChip, x3, 300, 1, 1.0f);
}

// The ice spike grows out of the ground in front of her, shakes the screen, throws
// ice chips, hits twice and melts.
void Tchako2::UpdateIceSpike(int32_t slot) { UpdateSpike(slot, false); }

// The great ice spike of the fog move in release mode: the ice spike a fifth larger,
// with one hit and a stronger shake.
void Tchako2::UpdateGreatIceSpike(int32_t slot) { UpdateSpike(slot, true); }

void Tchako2::UpdateSpike(int32_t slot, bool great) {
  TBattleObject& o = Object(slot);
  const int32_t age = o.Age;
  const float k = great ? 1.2f : 1.0f;
  const float d = Dir(o) * k;
  const TRect spike = Chako2Cell("spike");
  if (age <= 4) {
    const int32_t h = 70 - 14 * age;
    Param1(o).SetInt(h);
    Param2(o).SetInt(h / 2);
    const TRect grown{spike.Left, spike.Top, spike.Right, spike.Bottom - h};
    DrawAt(o, 3, 0xFFFFFFFF, grown, (5 * age - 25) * o.Direction, h / 2 - 3, d, k, 0.0f, BlendAdd, 102);
  } else {
    DrawAt(o, 3, 0xFFFFFFFFu - o.Color, spike, 0, 0, d, k, 0.0f, BlendScreen, 102);
  }
  if (age < 15) {
    DrawAt(o, 4, 0xFFFFFFFF, Chako2Cell("spike flash"), (2 * age - 10) * o.Direction, 10 - 2 * age, d, k, 0.0f,
           BlendAdd, 102);
  }
  if (HoldObject(slot)) return;
  if (age >= 26) {
    o.Kind = 0;
  } else if (age >= 19) {
    o.Color += 0x22111100u;
  } else if (age == 14) {
    o.HitsLeft = 0;
  } else if (age == 5) {
    ShakeY = 0;
    o.HitsLeft = great ? 1 : 2;
    IceChips(o);
  } else if (age == 3) {
    ShakeY = great ? 5 : 3;
  }
  if (age >= 6 && (age & 3) == 3) {
    const int32_t dy = 3 * Random(21);
    const int32_t dx = 2 * Random(21);
    SpawnObject(okIceDust, o.X - 20 + dx, o.Y - 30 + dy, 0, 1.0f);
  }
  if (great) {
    Strike(slot, HitGreatIceSpike, ContactGreatIceSpike);
    return;
  }
  const std::optional<uint8_t> r = Strike(slot, HitIceSpike, ContactIceSpike);
  if (!r) return;
  if (*r != hrGuarded) ScaleDamage(Opponent, 92);
  Self().MoveHit = 1;
}

void Tchako2::UpdateSparkle(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 13);
  const float k = Scale(o).AsFloat();
  DrawAt(o, 3, 0xFFFFFFFFu - o.Color, Chako2Cell("sparkle"), 0, 0, Dir(o) * k, k, 0.0f, BlendAdd, 103);
  o.X += VX(o).AsInt() * o.Direction;
  o.Y += VY(o).AsInt();
  o.Color += 0x11000000u;
  Scale(o).SetFloat(k * 0.93f);
}

void Tchako2::UpdateIceDust(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t age = o.Age;
  if (age >= 13) {
    o.Kind = 0;
  } else {
    const bool late = age >= 9;
    const TRect cell = age >= 5 ? Chako2Cell("dust 2") : Chako2Cell("dust 1");
    DrawAt(o, 3, late ? 0x88FFFFFFu : 0xFFFFFFFFu, cell, 0, 0, Dir(o), 1.0f, late ? 0.12f : 0.0f, BlendAdd, 103);
  }
  HoldObject(slot);  // a held speck only keeps its age
}

// The frost wave rises along the ground, then spreads and fades; it deals no hit.
void Tchako2::UpdateFrostWave(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t age = o.Age;
  const float d = Dir(o);
  if (age >= 32) {
    o.Kind = 0;
  } else if (age < 16) {
    Scale(o).SetFloat(1.0f);
    ScaleY(o).SetFloat(age < 8 ? F32(age) / 8.0f : 1.0f);
    Param1(o).SetInt(age < 8 ? 16 - 2 * age : 0);
    DrawAt(o, 3, 0xFFFFFFFF, Chako2Cell("frost wave 1"), 0, Param1(o).AsInt(), d, ScaleY(o).AsFloat(), 0.0f,
           BlendAdd, 103);
  } else {
    Scale(o).SetFloat(age < 23 ? 1.0f : F32(31 - age) / 8.0f);
    DrawAt(o, 3, 0xFFFFFFFFu - o.Color, Chako2Cell("frost wave 2"), 0, 0, d * Scale(o).AsFloat(), 1.0f, 0.0f,
           BlendAdd, 103);
  }
  if (HoldObject(slot)) return;
  o.X += 2 * o.Direction;
  if (age >= 19) o.Color += 0x11111111u;
}

// An ice chip: Tchako's shard fall with her own pictures.
void Tchako2::UpdateIceChip(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age < 91) {
    const float k = Scale(o).AsFloat();
    const TRect cell = Param1(o).AsInt() == 1 ? Chako2Cell("chip 2") : Chako2Cell("chip 1");
    DrawAt(o, 3, 0xFFFFFFFF, cell, 0, 0, Dir(o) * k, k, o.FxAngle, BlendScreen, 103);
  } else {
    o.Kind = 0;
  }
  ShardFall(o);
}
