// Tchako's objects of the normals and the specials: the hit boxes, the slash, the
// diving wave, the bow, the arrows and their thunderbolts, the ice frog, shards,
// the ice pillars of the EX ice move and of the just-defence counter, the landing
// burst and the puff.
#include <cmath>

#include "fighters/common/debris.h"
#include "fighters/tchako/tchako.h"
#include "media/random.h"
#include "state/game_state.h"

using namespace chako;

namespace {

// Direction as a float, for mirroring horizontal scales and angles. Integer offsets multiply by
// o.Direction directly instead.
float Dir(const TBattleObject& o) { return F32(o.Direction); }

}  // namespace

// --- helpers ---------------------------------------------------------------------

void Tchako::DrawAt(const TBattleObject& o, int32_t sheet, uint32_t colour, const TRect& cell, int32_t dx,
                    int32_t dy, float sx, float sy, float angle, int32_t blend, int32_t layer, uint8_t bilinear) {
  // Only the camera is taken off here. dx is not mirrored, so a caller that wants an offset to
  // follow the facing must multiply it by Direction itself, as the bow does with 3 * d.
  DrawCell(sheet, colour, cell, o.X + dx - CameraX, o.Y + dy - CameraY, sx, sy, angle, blend, layer, bilinear);
}

void Tchako::DrawStage(int32_t sheet, uint32_t colour, const TRect& cell, int32_t x, int32_t y, float sx, float sy,
                       float angle, int32_t blend, int32_t layer, uint8_t bilinear) {
  // Takes a stage position instead of an object's. Bolts and ice use it because their pictures sit
  // at fixed heights whatever the object's own Y is.
  DrawCell(sheet, colour, cell, x - CameraX, y - CameraY, sx, sy, angle, blend, layer, bilinear);
}

// The common path for a hit. The spec comes by value, so filling it in and mirroring it below
// leaves the shared hit tables untouched. The result is empty when nothing connected; otherwise
// callers compare it with hrGuarded to tell a guarded contact from a clean one.
std::optional<uint8_t> Tchako::Strike(int32_t slot, THitSpec hit, const TContact& contact, const TRect* box) {
  TBattleObject& o = Object(slot);
  // FromObject marks a field that the table leaves open. It is filled from the object, so one spec
  // can serve boxes whose damage, stun or height is decided at spawn time.
  if (hit.Damage == FromObject) hit.Damage = o.Damage;
  if (hit.Stun == FromObject) hit.Stun = o.Stun;
  if (hit.HitY == FromObject) hit.HitY = o.Y;
  // Tables give the push for a fighter facing the positive way. A PushX of 4 becomes -4 when
  // Direction is -1.
  hit.PushX *= o.Direction;
  const std::optional<uint8_t> r = HitSequence(slot, hit, box);
  if (!r) return r;
  // A zero in the contact means "leave as it is", not "clear". These writes come after HitSequence
  // and so replace whatever pause was there before.
  if (contact.OwnPause != 0) Self().HitPause = contact.OwnPause;
  if (contact.OppPause != 0) Opp().HitPause = contact.OppPause;
  if (contact.Hold != 0) o.HoldFrames = contact.Hold;
  // Param1 becomes the wait before the next hit, but only for objects whose update counts it down.
  // Elsewhere Param1 means something else, such as a shard's look or a puff's lifetime.
  if (contact.Cooldown != 0) Param1(o).SetInt(contact.Cooldown);
  return r;
}

// Plain start for objects that need no placement row. P5 is copied as raw bits into both scales,
// so the caller must pass a float there for the scale to make sense. HitsLeft starts at 0, and an
// update that strikes has to raise it later, as UpdateBolt does at age 5.
void Tchako::InitGeneric(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.Color = 0;
  Param1(o).SetInt(0);
  o.X = a.X;
  o.Y = a.Y;
  Scale(o).Bits = a.P5.Bits;
  ScaleY(o).Bits = a.P5.Bits;
  o.HitsLeft = 0;
  o.FxAngle = 0.0f;
  VX(o).SetInt(0);
}

// Four or seven shards thrown where ice breaks out of the ground; each position's
// draw comes before the shard's own four.
void Tchako::Shards(const TBattleObject& from, int32_t count, int32_t kind) {
  const int32_t x = from.X;
  // The first three sit at heights 380, 360 and 340. A draw of 3 gives 12 * 3 - 36 = 0, right on
  // the centre. The position is drawn into a local before the spawn, which keeps the order of
  // random draws fixed.
  for (int32_t i = 0; i < 3 && i < count; ++i) {
    const int32_t sx = x + 12 * Random(7) - 36;
    SpawnObject(kind, sx, 380 - 20 * i, 1, 1.0f);
  }
  // Exactly four adds one higher shard at 300 and stops, so the draws of the larger burst are not
  // consumed.
  if (count == 4) {
    const int32_t sx = x + 11 * Random(5) - 33;
    SpawnObject(kind, sx, 300, 1, 1.0f);
    return;
  }
  // Counts of 5 or 6 get no more than the three from the loop. From 7 up the total is seven, since
  // the heights below are written out one by one.
  if (count < 7) return;
  const int32_t x3 = x + 11 * Random(7) - 33;
  SpawnObject(kind, x3, 320, 1, 1.0f);
  const int32_t x4 = x + 11 * Random(5) - 33;
  SpawnObject(kind, x4, 300, 1, 1.0f);
  const int32_t x5 = x + 10 * Random(5) - 30;
  SpawnObject(kind, x5, 280, 1, 1.0f);
  const int32_t x6 = x + 10 * Random(5) - 30;
  SpawnObject(kind, x6, 340, 1, 1.0f);
}

// Shards at fixed heights (the pillars): 360, 320, 300 and, with four, 280.
void Tchako::PillarShards(const TBattleObject& from, int32_t count) {
  // Three shards appear however small the count is; only the fourth depends on it. As in Shards,
  // each offset is drawn before its spawn.
  const int32_t x = from.X;
  const int32_t x0 = x + 12 * Random(7) - 36;
  SpawnObject(okShard, x0, 360, 1, 1.0f);
  const int32_t x1 = x + 11 * Random(7) - 33;
  SpawnObject(okShard, x1, 320, 1, 1.0f);
  const int32_t x2 = x + 11 * Random(5) - 33;
  SpawnObject(okShard, x2, 300, 1, 1.0f);
  if (count < 4) return;
  const int32_t x3 = x + 10 * Random(5) - 30;
  SpawnObject(okShard, x3, 280, 1, 1.0f);
}

// --- initialisers ------------------------------------------------------------------

namespace {

// Where a kind is placed and the box it strikes with (anchored at its centre): at the
// spawn point, or at (own X + Dx × Direction, own Y − Dy); the hits it starts with
// (−1: the common one).
struct TPlacement {
  // Key of the row, compared with the object's Kind by InitPlaced.
  int32_t Kind;
  bool FromOwner;
  // Read only when FromOwner is set. Dx is mirrored by Direction, and a positive Dy means above
  // the owner's Y.
  int32_t Dx, Dy;
  int32_t Width, Height;
  int32_t Hits;
};
// One row per kind. Kinds that start with 0 hits are placed unarmed, and an update such as
// UpdateSlash or UpdateIceFrog sets HitsLeft at a later age. A kind without a row gets neither
// position nor box from InitPlaced.
constexpr TPlacement kPlacements[] = {
    {okBox, false, 0, 0, 36, 30, -1},          {okSlash, true, 24, 56, 28, 20, 0},
    {okSpinKick, true, 12, 41, 36, 40, -1},    {okAirBox, true, -32, 10, 30, 30, -1},
    {okDiveWave, true, 4, 66, 46, 38, 0},      {okSlideBox, true, 27, 15, 46, 30, -1},
    {okDiveKickBox, true, 12, 41, 50, 30, -1}, {okHopKickBox, true, 8, 31, 28, 44, -1},
    {okArrow, false, 0, 0, 30, 24, -1},        {okExArrow, false, 0, 0, 36, 36, 6},
    {okPillar, false, 0, 0, 44, 100, 0},       {okSidePillar, false, 0, 0, 100, 36, 0},
    {okWeakSummon, false, 0, 0, 74, 74, 0},    {okMediumSummon, false, 0, 0, 30, 30, 0},
    {okBurst, false, 0, 0, 78, 78, 2},         {okBlade, false, 0, 0, 40, 40, 1},
    {okTornado, false, 0, 0, 130, 500, 8},     {okSuperPillar, false, 0, 0, 44, 100, 0},
    {okSuperBolt, false, 0, 0, 50, 500, 0},
};

}  // namespace

// Looks the object's Kind up in kPlacements and stops at the first match. Kind and Direction must
// therefore be set before this runs.
void Tchako::InitPlaced(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  for (const TPlacement& p : kPlacements) {
    if (p.Kind != o.Kind) continue;
    // A slash spawned by an owner at X 200 facing -1 starts at 200 + 24 * -1 = 176, and 56 above
    // the owner's Y. For such kinds the position in the spawn arguments is ignored.
    o.X = p.FromOwner ? Self().X + p.Dx * o.Direction : a.X;
    o.Y = p.FromOwner ? Self().Y - p.Dy : a.Y;
    SetHitBox(o, p.Width, p.Height, p.Width / 2, p.Height / 2);
    // A row with -1 leaves HitsLeft as it was, while 0 is a real value and disarms the object.
    if (p.Hits >= 0) o.HitsLeft = p.Hits;
    return;
  }
}

// Damage and stun are stored on the object, where Strike picks them up if the spec says
// FromObject. P4 carries the guard mask, cut to eight bits, and UpdateStrikeBox copies it into the
// spec.
void Tchako::InitStrikeBox(int32_t slot, const TSpawnArgs& a) {
  InitPlaced(slot, a);
  TBattleObject& o = Object(slot);
  o.Damage = Boxes.BoxDamage;
  o.Stun = 55;
  o.GuardMask = static_cast<uint8_t>(a.P4);
}

void Tchako::InitAirSlash(int32_t slot, const TSpawnArgs& a) {
  InitPlaced(slot, a);
  TBattleObject& o = Object(slot);
  // Starting tilt in turns, mirrored by the facing. UpdateAirSlash replaces it at age 3 and levels
  // it at age 5.
  o.FxAngle = 0.75f * Dir(o);
}

void Tchako::InitAirKickBox(int32_t slot, const TSpawnArgs& a) {
  InitPlaced(slot, a);
  // a.X carries the damage, not a position. That works because the air box's row is placed from
  // the owner and does not read a.X.
  Object(slot).Damage = a.X;
  SystemSound("wkaze1.wav", 3, Boxes.AirBoxPitch);
}

void Tchako::InitArrow(int32_t slot, const TSpawnArgs& a) {
  InitPlaced(slot, a);
  // The speed is chosen once from the move in progress and kept without a sign. UpdateArrow
  // multiplies it by Direction, so a later change of move does not alter an arrow in flight.
  VX(Object(slot)).SetInt(Self().Move == 24 ? 5 : 8);
}

void Tchako::InitGenericBolt(int32_t slot, const TSpawnArgs& a) {
  InitGeneric(slot, a);
  // A box 500 tall with its anchor halfway. An arrow's bolt is spawned at Y 250, so the box spans
  // stage heights 0 to 500.
  SetHitBox(Object(slot), 40, 500, 20, 250);
  SystemSound("wbom09.wav", 3, 1.0f);
}

void Tchako::InitShard(int32_t slot, const TSpawnArgs& a) { ThrowShard(Object(slot), a, 15.0f); }

// Makes four random draws in a fixed order: size, sideways speed, upward speed, look. Each goes
// through a local first; reordering them would give other results from the same random sequence.
void Tchako::ThrowShard(TBattleObject& o, const TSpawnArgs& a, float sizeDivisor) {
  o.X = a.X;
  o.Y = a.Y;
  const int32_t size = Random(5);
  // With the divisor 15, a size draw of 0 gives 5 / 15 = 0.33 and a draw of 4 gives 9 / 15 = 0.6.
  // A larger divisor makes smaller shards.
  Scale(o).SetFloat(F32(size + 5) / sizeDivisor);
  const int32_t vx = Random(7);
  // A draw of 3 sends the shard straight up, and smaller or larger draws send it to either side.
  // VY is negative because Y grows downwards.
  VX(o).SetInt(vx - 3);
  const int32_t vy = Random(3);
  VY(o).SetInt(vy - 8);
  const int32_t look = Random(2);
  Param1(o).SetInt(look);
  // The count that ShardFall hands to FallAndBounce, which has to start from zero.
  Param2(o).SetInt(0);
  o.HitsLeft = 0;
}

void Tchako::InitPuff(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  // P4 is the lifetime that UpdatePuff gives to FreeAfter. Zero is turned into 1.
  Param1(o).SetInt(a.P4 == 0 ? 1 : a.P4);
  Scale(o).SetFloat(a.P5.AsFloat());
  // Half as tall as wide. UpdatePuff grows the two scales by 0.1 and 0.05, which keeps this
  // proportion.
  ScaleY(o).SetFloat(a.P5.AsFloat() / 2.0f);
  o.HitsLeft = 0;
}

void Tchako::InitExArrow(int32_t slot, const TSpawnArgs& a) {
  InitPlaced(slot, a);
  TBattleObject& o = Object(slot);
  // Matches the starting speed: atan2(-9, 8) / 6.28 is about -0.13 turns. If VX or VY below
  // change, this has to change with them or the first picture points the wrong way.
  o.FxAngle = -0.13f;
  VX(o).SetInt(8);
  // Positive means up here, since UpdateExArrow subtracts it from Y. The shards use the opposite
  // sign.
  VY(o).SetInt(9);
}

// --- hit boxes of the normals -------------------------------------------------------

void Tchako::UpdateStrikeBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  FreeAfter(o, 3);
  // A copy, so this object's guard mask does not leak into the shared spec.
  THitSpec hit = Boxes.Box;
  hit.GuardMask = o.GuardMask;
  Strike(slot, hit, ContactBox);
}

void Tchako::UpdateAirKickBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  FreeAfter(o, 8);
  const TPlayerStatus& s = Self();
  // The box is pinned to the body again on each unfrozen update, so the offset from the placement
  // table lasts only until the first of them.
  o.X = s.X + 30 * o.Direction;
  o.Y = s.Y - 12;
  THitSpec hit = Boxes.AirBox;
  hit.Spark = Param1(o).AsInt();
  const std::optional<uint8_t> r = Strike(slot, hit, ContactAirBox);
  if (!r) return;
  // The extra scaling needs four things at once: the fighter's setting, an unguarded hit, Param1
  // equal to 1 and an opponent not yet juggled. The rank loss below applies to guarded contacts
  // too.
  if (Boxes.AirBoxScalesDamage && *r != hrGuarded && Param1(o).AsInt() == 1 && Opp().Juggled == 0) ScaleDamage(Opponent, 94);
  Ctl().ActionRank -= 2;
}

void Tchako::UpdateSlideBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  FreeAfter(o, 8);
  // Bit 1 of the age is set at 2, 3, 6 and 7, so the box creeps forward 8 in all over its eight
  // ages. It does not follow the body.
  if ((o.Age & 2) != 0) o.X += 2 * o.Direction;
  const std::optional<uint8_t> r = Strike(slot, HitSlideBox, ContactSlideBox);
  if (!r) return;
  // The upward nudge is kept for unguarded hits, while MoveHit below is set on a guarded contact
  // as well.
  if (*r != hrGuarded) Opp().JumpVelocity = -3;
  Self().MoveHit = 1;
}

// Has no age limit of its own: the box lasts as long as the owner stays in move 11 and rides on
// the body meanwhile.
void Tchako::UpdateDiveKickBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  const TPlayerStatus& s = Self();
  if (s.Move != 11) o.Kind = 0;
  // With this setting on, leaving the move or landing ends the box before it can strike in the
  // same update. With it off, being on the ground does not matter.
  if (Boxes.DiveKickBoxNeedsAir && (o.Kind == 0 || s.Airborne == 0)) {
    o.Kind = 0;
    return;
  }
  o.X = s.X + 20 * o.Direction;
  o.Y = s.Y - 19;
  if (Strike(slot, HitDiveKickBox, ContactDiveKickBox)) Self().MoveHit = 1;
}

void Tchako::UpdateUppercutBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  FreeAfter(o, 5);
  const TPlayerStatus& s = Self();
  // The same offset, 8 ahead and 31 up, as the okHopKickBox row in the placement table. Change
  // both together or the box jumps after its first frame.
  o.X = s.X + 8 * o.Direction;
  o.Y = s.Y - 31;
  Strike(slot, Boxes.HopKickBox, ContactHopKickBox);
}

// The slash of the standing C: grows, hits up to three times, fades.
void Tchako::UpdateSlash(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float d = Dir(o);
  // Drawing comes before the hold test, so the slash stays visible while it is held. It ends after
  // age 28 or as soon as the owner's Move returns to 0.
  if (o.Age <= 28 && Self().Move != 0) {
    if (o.Age <= 12) {
      // Shrinks while it turns: at age 12 the scale is 1.5 - 0.6 = 0.9 and the angle 12 / 15 = 0.8
      // of a turn.
      const float k = 1.5f - F32(o.Age) / 20.0f;
      const float angle = F32(o.Age) / 15.0f;
      DrawAt(o, 3, 0xFFFFFFFF, ChakoCell("slash 1"), 0, 0, k * d, k, angle, BlendAdd, 103);
      DrawAt(o, 3, 0xFFFFFFFF, ChakoCell("slash 1 tail"), 0, 0, k * d, k, angle, BlendAdd, 103);
    } else if (o.Age <= 16) {
      DrawAt(o, 3, 0xFFFFFFFF, ChakoCell("slash 2"), 0, 0, d, 1.0f, 0.0f, BlendAdd, 103);
    } else if (o.Age <= 20) {
      DrawAt(o, 3, 0xFFFFFFFF, ChakoCell("slash 3"), 0, 0, d, 1.0f, 0.0f, BlendAdd, 103);
    } else if (o.Age <= 24) {
      DrawAt(o, 3, 0xFFFFFFFF, ChakoCell("slash 4"), 0, 0, d, 1.0f, 0.0f, BlendAdd, 103);
      // From age 21 on the slash is only a picture.
      o.HitsLeft = 0;
    } else {
      DrawAt(o, 3, 0xFFFFFFFF, ChakoCell("slash 5"), 0, 0, d, 1.0f, 0.0f, BlendAdd, 103);
    }
  } else {
    o.Kind = 0;
  }
  if (HoldObject(slot)) return;
  // The placement row gave 0 hits, so this is what arms the slash after its start-up.
  if (o.Age == 3) {
    o.HitsLeft = 3;
    SystemSound("wslash01.wav", 3, 0.9f);
  }
  // Moves 1 on even ages and 2 on odd ones, an average of 1.5, and stops after age 16.
  if (o.Age < 17) o.X += o.Direction * (1 + (o.Age & 1));
  // Counts down and tests in the same update. A cooldown of 3 set by Strike goes 2, 1, 0 over the
  // next three updates, and the third may strike again.
  if (Param1(o).AsInt() > 0) Param1(o).SetInt(Param1(o).AsInt() - 1);
  if (Param1(o).AsInt() != 0) return;
  const std::optional<uint8_t> r = Strike(slot, HitSlash, ContactSlash);
  if (r && *r != hrGuarded) ScaleDamage(Opponent, 98);
}

// The spinning kick of the air B: it follows the body while the fighter is in the air.
void Tchako::UpdateAirSlash(int32_t slot) {
  TBattleObject& o = Object(slot);
  // With this setting a hold stops the whole update, pose and picture included. Without it the
  // kick still follows the body and is drawn, and the later test skips only the strike.
  if (Boxes.SpinKickHoldsWhole && HoldObject(slot)) return;
  const float d = Dir(o);
  // From age 6 the picture dims and can no longer hit. The colour is subtracted from the base, so
  // 0xCC - 0x66 leaves an alpha of 0x66 for the first layer, and ~Color leaves 0x99 for the
  // second.
  if (o.Age == 6) {
    o.Color = 0x66000000;
    o.HitsLeft = 0;
  }
  if (o.Age == 5) o.FxAngle = 0.0f;
  if (o.Age == 3) o.FxAngle = 0.87f * d;
  TPlayerStatus& s = Self();
  // The offset shrinks from 12 ahead and 43 up to 6 and 34 as the kick turns, so box and picture
  // keep to the leg.
  const int32_t reach = o.Age < 3 ? 12 : o.Age <= 4 ? 7 : 6;
  const int32_t rise = o.Age < 3 ? 43 : o.Age <= 4 ? 37 : 34;
  o.X = s.X + o.Direction * reach;
  o.Y = s.Y - rise;
  if (o.Age <= 8 && s.Airborne != 0) {
    DrawAt(o, 1, 0xCCFFFFFF - o.Color, ChakoCell("kick effect"), 0, -4, 1.2f * d, 1.2f, o.FxAngle, BlendAdd, 103);
    DrawAt(o, 1, ~o.Color, ChakoCell("kick effect"), 0, 0, d, 1.0f, o.FxAngle, BlendAlpha, 104);
  } else {
    o.Kind = 0;
  }
  if (HoldObject(slot)) return;
  // An explicit box instead of the centred one. With the table's 36 by 40 it reaches from 20
  // behind X to 16 past it, and from 10 above Y to 30 below, without mirroring.
  const TRect box{o.X - 20, o.Y - 10, o.X - 20 + o.Width, o.Y - 10 + o.Height};
  if (!Strike(slot, HitSpinKick, ContactSpinKick, &box)) return;
  // Taken off for a guarded contact too, but only while VelocityY is positive.
  if (s.VelocityY > 0) s.AirTime -= 2;
  Ctl().ActionRank -= 1;
}

// The diving wave of the air C and its trail.
void Tchako::UpdateDiveWave(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float d = Dir(o);
  FreeFrom(o, 20);
  if (o.Age <= 5) {
    DrawAt(o, 3, 0xFFFFFFFF, ChakoCell("wave 1"), 0, 0, d, 1.0f, 0.0f, BlendAdd, 103);
  } else if (o.Age <= 14) {
    DrawAt(o, 3, 0xFFFFFFFF, ChakoCell("wave 2"), 0, 0, d, 1.0f, 0.0f, BlendAdd, 103);
  } else if (o.Age <= 19) {
    // The fade runs from age 15 to 19: hits are cleared, alpha drops by 0x18 an update, and the
    // height shrinks from (25 - 15) / 10 = 1.0 to 0.6.
    o.HitsLeft = 0;
    o.Color += 0x18000000;
    DrawAt(o, 3, ~o.Color, ChakoCell("wave 2"), 0, 0, d, F32(25 - o.Age) / 10.0f, 0.0f, BlendAdd, 103);
  }
  if (FrozenOrHeld(o)) return;
  // Leaves a trail copy at ages 3, 7, 11, 15 and 19, at the position before this update's step.
  if ((o.Age & 3) == 3) SpawnObject(okWaveTrail, o.X, o.Y);
  // Arms the wave, which is placed with 0 hits. Together with the clearing at age 15 this bounds
  // its striking time.
  if (o.Age == 3) o.HitsLeft = 2;
  o.X += o.Direction * (1 + (o.Age & 1));
  o.Y += 4;
  if (Param1(o).AsInt() > 0) Param1(o).SetInt(Param1(o).AsInt() - 1);
  if (Param1(o).AsInt() == 0) Strike(slot, HitDiveWave, ContactDiveWave);
}

void Tchako::UpdateWaveTrail(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 6);
  // Flattens from (9 - 1) / 8 = 1.0 at age 1 to 0.375 at age 6.
  DrawAt(o, 3, 0x66FFFFFF, ChakoCell("wave 2"), 0, 0, Dir(o), F32(9 - o.Age) / 8.0f, 0.0f, BlendAdd, 103);
  // The result is dropped because no movement follows that would have to be skipped.
  FrozenTest(o);
}

// --- the arrow special ---------------------------------------------------------------

// The bow over her head while she draws; the EX bow (Param1 1) tilts and its string
// flies apart.
void Tchako::UpdateBow(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  const int32_t d = o.Direction;
  const bool ex = Param1(o).AsInt() == 1;
  // Pinned to the body on each update, so the bow follows if the fighter is moved. A Move of 0
  // ends it early.
  o.X = s.X;
  o.Y = s.Y - 88;
  if (o.Age <= 55 && s.Move != 0) {
    const int32_t a = o.Age;
    const float sd = F32(d);
    // Captures by reference, so a tilt written to o.FxAngle just before a call is used by that
    // call.
    auto bow = [&](const TRect& cell, int32_t dx, int32_t dy) {
      DrawAt(o, 4, 0xFFFFFFFF, cell, dx, dy, sd, 1.0f, o.FxAngle, BlendAdd, 103);
    };
    if (a <= 4) {
      o.Color = 0;
      bow(ChakoCell("bow 1"), 0, 0);
    } else if (a <= 8) {
      bow(ChakoCell("bow 2"), 3 * d, 2);
    } else if (a <= 11) {
      bow(ChakoCell("bow 1"), 5 * d, 5);
    } else if (a <= 15) {
      bow(ChakoCell("bow 3"), 5 * d, 10);
    } else if (a <= 21) {
      bow(ChakoCell("bow 4"), 5 * d, 23);
    } else if (a <= 24) {
      if (ex) o.FxAngle = -0.1f * sd;
      bow(ChakoCell("bow 5"), 0, 35);
    } else if (a <= 27) {
      if (ex) o.FxAngle = -0.12f * sd;
      bow(ChakoCell("bow 6"), 0, 35);
    } else if (a <= 30) {
      // Sets how far the two string pieces stand apart later on: they are drawn at -vx and +vx, 20
      // to either side. An ordinary bow leaves VX as it was.
      if (ex) VX(o).SetInt(20 * d);
      bow(ChakoCell("bow 5"), 0, 35);
    } else if (a <= 35) {
      bow(ChakoCell("bow 7"), 7 * d, 36);
    } else if (a <= 39) {
      bow(ChakoCell("bow 8"), 7 * d, 36);
    } else if (a <= 43) {
      // Lifts the EX bow by 6 for these four ages; the 88 set at the top applies again afterwards.
      if (ex) o.Y = s.Y - 94;
      const int32_t vx = VX(o).AsInt();
      // A vertical scale of -1 flips the same cell, so one picture serves as upper and lower half.
      DrawAt(o, 4, 0xFFFFFFFF, ChakoCell("bow string"), -vx, 11, sd, -1.0f, o.FxAngle, BlendAdd, 103);
      DrawAt(o, 4, 0xFFFFFFFF, ChakoCell("bow string"), vx, 61, sd, 1.0f, o.FxAngle, BlendAdd, 103);
    } else {
      // Twelve steps from age 44 to 55 add up to 0xD8, leaving an alpha of 0x27 at the end, so the
      // byte does not wrap. A longer life or a larger step would have to respect that.
      o.Color += 0x12000000;
      const int32_t vx = VX(o).AsInt();
      DrawAt(o, 4, ~o.Color, ChakoCell("bow spark"), -vx - 7 * d, 11, sd, -1.0f, o.FxAngle, BlendAdd, 103);
      DrawAt(o, 4, ~o.Color, ChakoCell("bow spark"), vx - 7 * d, 61, sd, 1.0f, o.FxAngle, BlendAdd, 103);
    }
  } else {
    o.Kind = 0;
  }
  FrozenOrHeld(o);
}

// The arrow: flies level, then drops ever faster; where it hits or lands a
// thunderbolt strikes.
void Tchako::UpdateArrow(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float d = Dir(o);
  // Falling below the ground line or reaching age 101 turns the arrow into a bolt 7 ahead of it.
  // The age limit makes sure an arrow that touches nothing still ends.
  if (o.Y > GroundY || o.Age >= 101) {
    SpawnObject(okBolt, o.X + 7 * o.Direction, 250);
    o.Kind = 0;
    return;
  }
  // Flickers through heights 1.0, 0.875 and 0.75 as the age runs modulo 3.
  ScaleY(o).SetFloat(1.0f - F32(o.Age % 3) / 8.0f);
  // Tips slightly upwards at first, passes level between ages 5 and 6 and then points ever further
  // down, in step with the fall below.
  o.FxAngle = -(0.04f - F32(o.Age) / 130.0f) * d;
  DrawAt(o, 4, 0xFFFFFFFF, ChakoCell("arrow"), 0, 0, d, ScaleY(o).AsFloat(), o.FxAngle, BlendAdd, 104);
  if (FrozenOrHeld(o)) return;
  if (o.Age % 4 == 0) {
    // SpawnObject returns the slot of the new object, which is used to give the trail the arrow's
    // tilt of this moment.
    const int32_t t = SpawnObject(okArrowTrail, o.X - 12 * o.Direction, o.Y);
    Object(t).FxAngle = o.FxAngle;
  }
  // A guarded contact also counts and calls the bolt. Clearing Kind ends the arrow, so it cannot
  // call a second one on a later update.
  if (Strike(slot, HitArrow, ContactArrow)) {
    SpawnObject(okBolt, o.X + 7 * o.Direction, 250);
    o.Kind = 0;
  }
  o.X += VX(o).AsInt() * o.Direction;
  // Integer division makes the steps: -1 for ages 0 to 2, 0 for 3 to 5, +1 for 6 to 8, and 9 an
  // update by age 30.
  o.Y += o.Age / 3 - 1;
}

void Tchako::UpdateArrowTrail(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 17);
  DrawAt(o, 4, ~o.Color, ChakoCell("arrow trail"), 0, 0, Dir(o), 1.0f, o.FxAngle, BlendAdd, 103);
  // The picture is drawn before this test, so a frozen trail stays visible but neither drifts nor
  // fades.
  if (FrozenTest(o)) return;
  o.X += o.Direction;
  o.Color += 0x08000000;
}

// The EX arrow: arcs up, turns back toward the opponent and falls, hitting up to six
// times.
void Tchako::UpdateExArrow(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float d = Dir(o);
  if (o.Y > GroundY || o.Age >= 101) {
    SpawnObject(okBolt, o.X + 2 * o.Direction, 250);
    o.Kind = 0;
    return;
  }
  // FxAngle is stored as if facing the positive way and mirrored at the draw, unlike the plain
  // arrow, which stores it already mirrored.
  DrawAt(o, 4, 0xCCFFFFFF, ChakoCell("arrow"), 0, 0, d, 1.0f, d * o.FxAngle, BlendScreen, 104);
  ScaleY(o).SetFloat((o.Age & 1) != 0 ? 1.0f : 0.6f);
  DrawAt(o, 4, 0xEEFFFFFF, ChakoCell("arrow sparkle"), 0, 0, d, ScaleY(o).AsFloat(), d * o.FxAngle, BlendScreen,
         104);
  if (FrozenOrHeld(o)) return;
  if (Param1(o).AsInt() > 0) Param1(o).SetInt(Param1(o).AsInt() - 1);
  // Narrows the box from 36 to 20 once the arrow is near its steep part. The anchor has to change
  // along with the width to keep the box centred.
  if (o.Age == 25) {
    o.Width = 20;
    o.AnchorX = 10;
  }
  int32_t vx = VX(o).AsInt();
  int32_t vy = VY(o).AsInt();
  // Trail and sparkle are spawned before the speed changes, so they carry the angle just drawn.
  // After age 22 the sparkle is squeezed to half height.
  if (o.Age % 4 == 0) {
    const int32_t px = o.X - (vx + 1) * o.Direction;
    const int32_t py = o.Y - vy;
    const int32_t trail = SpawnObject(okArrowTrail, px, py);
    Object(trail).FxAngle = d * o.FxAngle;
    const int32_t sparkle = SpawnObject(okExSparkle, px, py, 1, 1.0f);
    Object(sparkle).FxAngle = d * o.FxAngle;
    if (o.Age > 22) ScaleY(Object(sparkle)).SetFloat(0.5f);
  }
  if (Param1(o).AsInt() == 0) Strike(slot, HitExArrow, ContactExArrow);
  // From age 20 the arrow steers. On odd ages, if the opponent is more than 10 behind it and it is
  // still above 320, vx drops by 1 and can go negative, which turns it back. Multiplying both
  // sides by Direction makes one comparison serve both facings.
  if (o.Age >= 20) {
    if ((o.Age & 1) != 0 && Opp().X * o.Direction < (o.X - 10) * o.Direction && o.Y < 320) vx -= 1;
  } else if (o.Age % 5 == 1) {
    vx -= 1;
  }
  // Gravity of 1 on odd ages: the starting 9 reaches 0 at age 17, the top of the arc, and then
  // goes negative.
  if ((o.Age & 1) != 0) vy -= 1;
  VX(o).SetInt(vx);
  VY(o).SetInt(vy);
  // Dividing by 6.28 turns radians into turns, the unit the angles are drawn in. vy is negated
  // because Y grows downwards. atan2 also copes with a vx of zero or below, which the turning back
  // can produce.
  o.FxAngle = static_cast<float>(std::atan2(static_cast<double>(-vy), static_cast<double>(vx)) / 6.28);
  o.X += vx * o.Direction;
  o.Y -= vy;
}

void Tchako::UpdateExSparkle(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 14);
  DrawAt(o, 4, 0xEEFFFFFF - o.Color, ChakoCell("arrow sparkle"), 0, 0, Dir(o) * Scale(o).AsFloat(),
         ScaleY(o).AsFloat(), o.FxAngle, BlendScreen, 104);
  // Takes back one age during a freeze, so the sparkle's fourteen ages are not used up, and skips
  // growth and fade.
  if (Self().ObjectsFrozen != 0) {
    o.Age -= 1;
    return;
  }
  // Compounds to nearly double width over fourteen updates. The fade by then is 0x70 out of 0xEE,
  // so the subtraction above does not run below zero.
  Scale(o).SetFloat(Scale(o).AsFloat() * 1.05f);
  o.Color += 0x08000000;
}

// The picture of a thunderbolt: the strike, the splash at its foot and its glow.
// `big` is the finishing bolt of the super.
void Tchako::DrawBolt(const TBattleObject& o, bool big) {
  // The variants below are picked from the age alone, so drawing uses up no random numbers. Only X
  // and Direction come from the object; the heights are fixed on the stage.
  const int32_t a = o.Age;
  const int32_t di = o.Direction;
  const float d = Dir(o);
  const int32_t x = o.X;
  const TRect bolt = ChakoCell("bolt");
  const TRect thin = ChakoCell("bolt thin");
  // The opening flash starts wide and narrows: the width factor is (7 - 1) / 2 = 3 at age 1 and
  // 2.5 at age 2, while the alpha goes from 0x88 to 0xDD.
  if (a <= (big ? 3 : 2)) {
    DrawStage(5, 0x33FFFFFFu + static_cast<uint32_t>(a) * 0x55000000u, bolt, x, 240, d * F32(7 - a) / 2.0f, 1.0f,
              0.0f, BlendAdd, 109);
    if (big) {
      DrawStage(5, 0xEEFFFFFF, thin, x + 54 * di, 207, d, 1.4f, 0.03f * d, BlendAdd, 104);
      DrawStage(5, 0xEEFFFFFF, thin, x - 54 * di, 207, d, 1.4f, -0.03f * d, BlendAdd, 104);
    }
    // Leaves out the flicker and the splash while the opening flash is shown.
    return;
  }
  if (!big) {
    // A twelve-age cycle whose pictures change about every two ages. Negative horizontal scales
    // flip a cell to get more shapes out of two pictures.
    switch (a % 12) {
      case 0: case 1: case 4: case 5:
        DrawStage(5, 0xFFFFFFFF, bolt, x, 261, d, 1.0f, 0.0f, BlendAdd, 104);
        break;
      case 2: case 3:
        DrawStage(5, 0xFFFFFFFF, thin, x - 2 * di, 261, -d, 1.0f, 0.0f, BlendAdd, 104);
        DrawStage(5, 0xFFFFFFFF, thin, x - 29 * di, 201, 0.6f * d, 1.4f, -0.04f * d, BlendAdd, 104);
        break;
      case 6: case 7:
        DrawStage(5, 0xEEFFFFFF, thin, x + 24 * di, 207, d, 1.4f, 0.03f * d, BlendAdd, 104);
        break;
      case 8: case 9:
        DrawStage(5, 0xDDFFFFFF, bolt, x - 19 * di, 205, -1.4f * d, 1.4f, -0.025f * d, BlendAdd, 104);
        break;
      default:
        DrawStage(5, 0xAAFFFFFF, thin, x, 261, -0.7f * d, 1.0f, 0.0f, BlendAdd, 104);
        break;
    }
  } else {
    // The finishing bolt has its own fifteen-age cycle and layers two pictures at a time, which
    // makes it look thicker.
    switch (a % 15) {
      case 0: case 1:
        DrawStage(5, 0xFFFFFFFF, bolt, x + 13, 261, d, 1.0f, 0.0f, BlendAdd, 104);
        DrawStage(5, 0xAAFFFFFF, thin, x - 27, 261, -0.7f * d, 1.0f, 0.0f, BlendAdd, 104);
        break;
      case 2: case 3: case 4:
        DrawStage(5, 0xFFFFFFFF, thin, x + 5 * di, 261, -1.3f * d, 1.0f, 0.0f, BlendAdd, 104);
        DrawStage(5, 0xFFFFFFFF, thin, x - 29 * di, 201, d, 1.4f, -0.07f * d, BlendAdd, 104);
        break;
      case 5: case 6:
        DrawStage(5, 0xFFFFFFFF, bolt, x, 261, d, 1.0f, 0.0f, BlendAdd, 104);
        DrawStage(5, 0xFFFFFFFF, bolt, x - 13, 261, 1.2f * d, 1.0f, 0.04f * d, BlendAdd, 104);
        break;
      case 7: case 8: case 9:
        DrawStage(5, 0xEEFFFFFF, thin, x + 24 * di, 207, d, 1.4f, 0.07f * d, BlendAdd, 104);
        DrawStage(5, 0xAAFFFFFF, thin, x - 17, 261, -d, 1.0f, 0.0f, BlendAdd, 104);
        break;
      case 10: case 11:
        DrawStage(5, 0xDDFFFFFF, bolt, x - 19 * di, 205, -1.4f * d, 1.4f, -0.025f * d, BlendAdd, 104);
        DrawStage(5, 0xAAFFFFFF, thin, x + 37, 261, d, 1.0f, -0.04f, BlendAdd, 104);
        break;
      default:
        DrawStage(5, 0xAAFFFFFF, thin, x - 4, 261, -0.7f * d, 1.0f, 0.0f, BlendAdd, 104);
        DrawStage(5, 0xFFFFFFFF, bolt, x + 16, 261, d, 1.0f, 0.0f, BlendAdd, 104);
        break;
    }
  }
  // The splash at its foot.
  const float big1 = big ? 1.8f : 0.6f;
  const float big3 = big ? 1.6f : 0.6f;
  const TRect splash = ChakoCell("splash");
  // The splash runs on its own eight-age cycle, so it does not change in step with the bolt above
  // it.
  switch (a % 8) {
    case 0: case 1:
      DrawStage(3, 0xFFFFFFFF, splash, x, 356, d, 1.0f, 0.0f, BlendAdd, 104);
      break;
    case 2: case 3:
      DrawStage(3, 0xFFFFFFFF, splash, x, 370, -big1 * d, big ? 1.6f : 0.6f, 0.0f, BlendAdd, 104);
      break;
    case 4: case 5:
      DrawStage(3, 0xFFFFFFFF, splash, x, 356, -1.2f * d, 1.2f, 0.0f, BlendAdd, 104);
      break;
    default:
      DrawStage(3, 0xFFFFFFFF, splash, x, 370, big3 * d, big3, 0.0f, BlendAdd, 104);
      break;
  }
}

// The glow behind a bolt (its colour and width in the object's words).
void Tchako::DrawBoltGlow(TBattleObject& o, int32_t widthBase, int32_t widthDiv, uint32_t fadeStep) {
  const float d = Dir(o);
  // For the arrow's bolt this is (39 - 3) / 12 = 3.0 at age 3 and 1.25 at age 24.
  Scale(o).SetFloat(F32(widthBase - o.Age) / F32(widthDiv));
  o.Color = 0xAAFFFFFFu - static_cast<uint32_t>(o.Age) * fadeStep;
  const float w = Scale(o).AsFloat();
  if ((o.Age & 2) != 0) {
    DrawStage(5, o.Color, ChakoCell("bolt glow"), o.X, 249, d * w, 1.0f, 0.0f, BlendAdd, 103);
  } else {
    // Darkens the colour part from FFFFFF to BBBBBB. This does not borrow from the alpha as long
    // as fadeStep touches only the top byte.
    DrawStage(5, o.Color - 0x444444u, ChakoCell("bolt glow"), o.X, 249, 0.8f * d * w, 1.0f, 0.0f, BlendScreen, 103);
  }
}

// The thunderbolt where an arrow ends: strikes every 9 frames while it stands.
void Tchako::UpdateBolt(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age < 25) {
    DrawBolt(o, false);
    // Waits for age 3 because DrawBolt shows the opening flash before that.
    if (o.Age >= 3) DrawBoltGlow(o, 39, 12, 0x05000000);
  } else {
    o.Kind = 0;
  }
  if (o.Age == 5) o.HitsLeft = 9;
  ShakeByAge(o.Age, {5, 10, 5});
  StrikeFlash(o.Age, 0xAAFFFFFF, 0x44000000, BlendAdd);
  if (FrozenTest(o)) return;
  o.X += o.Direction;
  // The hold is counted here instead of through FrozenOrHeld, so a hold serves as the wait between
  // hits while the bolt goes on drifting. A hold of 8 skips eight updates and the ninth strikes.
  if (o.HoldFrames >= 1) {
    o.HoldFrames -= 1;
    return;
  }
  StrikeWithBoltSpark(slot, HitBolt, ContactBolt);
}

// The screen shakes up and down as ice or thunder strikes: on ages 2i + 1 and 2i + 2
// by amplitude i, up then down; and a flash of `colour`, fading by `step` an age, on
// ages 1 and 2.
void Tchako::ShakeByAge(int32_t age, std::initializer_list<int32_t> amplitudes) {
  const int32_t i = (age - 1) / 2;
  // The test for age below 1 is needed because (0 - 1) / 2 truncates to 0 and would pick the first
  // amplitude. Past the list ShakeY is left as it is. With {5, 10, 5} the ages 1 to 6 give 5, -5,
  // 10, -10, 5, -5.
  if (age < 1 || i >= static_cast<int32_t>(amplitudes.size())) return;
  const int32_t a = amplitudes.begin()[i];
  ShakeY = (age & 1) != 0 ? a : -a;
}

void Tchako::StrikeFlash(int32_t age, uint32_t colour, uint32_t step, int32_t blend) {
  // 0xAAFFFFFF with a step of 0x44000000 gives alpha 0x66, then 0x22. The step must be at most
  // half of the starting alpha or age 2 would wrap to a bright flash.
  if (age == 1 || age == 2) FillScreen(colour - static_cast<uint32_t>(age) * step, blend, 109);
}

// A bolt's hit: both sparks at the opponent's middle, and the hit's burst effect.
std::optional<uint8_t> Tchako::StrikeWithBoltSpark(int32_t slot, THitSpec hit, const TContact& contact) {
  TBattleObject& o = Object(slot);
  // Set on the local copy, since the height depends on the opponent's position at this moment.
  hit.SparkY = Opp().Y - Opp().HalfHeight;
  const std::optional<uint8_t> r = Strike(slot, hit, contact);
  if (r && *r != hrGuarded) BattleEffects->SpawnEffect(17, Opponent, 0, o.Direction);
  return r;
}

// --- ice -----------------------------------------------------------------------------

// The ice frog: a block that rises out of the ground, stands and melts.
void Tchako::UpdateIceFrog(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t a = o.Age;
  const int32_t di = o.Direction;
  const float d = Dir(o);
  if (a > 44) o.Kind = 0;
  const float f = F32(a) / 180.0f + 1.0f;
  const TRect pillar = ChakoCell("pillar");
  const TRect left = ChakoCell("ice block left");
  const TRect right = ChakoCell("ice block right");
  const TRect frost = ChakoCell("frost");
  if (a >= 1 && a <= 6) {
    const int32_t h = 13 * a;
    // The cell is cut to h, growing by 13 an age, and e is half of what is missing from 100. At
    // age 1 that is 43 and at age 6 it is 11, so the foot stays put while the top rises.
    const int32_t e = (100 - h) / 2;
    DrawStage(3, 0xCCFFFFFF, TRect{pillar.Left, pillar.Top, pillar.Right, h + 119}, o.X + di * (3 * a - 28), e + 315,
              d, 1.0f, 0.0f, BlendScreen, 104);
    DrawStage(3, 0xCCFFFFFF, TRect{left.Left, left.Top, left.Right, h + 154}, o.X - 37 * di, e + 329, d, 1.0f, 0.0f,
              BlendScreen, 104);
    DrawStage(3, 0xCCFFFFFF, TRect{right.Left, right.Top, right.Right, h + 154}, o.X + di * (11 * a - 53), e + 338, d,
              1.0f, 0.0f, BlendScreen, 104);
    DrawStage(3, 0xDDFFFFFF, frost, o.X - 8 * di, 347, f * d, f, 0.0f, BlendAdd, 105);
  } else if (a >= 7 && a <= 31) {
    DrawStage(3, 0xFFFFFFFF, pillar, o.X - 8 * di, 315, d, 1.0f, 0.0f, BlendScreen, 104);
    DrawStage(3, 0xFFFFFFFF, left, o.X - 37 * di, 329, d, 1.0f, 0.0f, BlendScreen, 104);
    DrawStage(3, 0xFFFFFFFF, right, o.X + 22 * di, 338, d, 1.0f, 0.0f, BlendScreen, 104);
    DrawStage(3, 0xFFFFFFFF, frost, o.X - 8 * di, 354 - a / 4, f * d, f, 0.0f, BlendScreen, 105);
    // Ends the striking time that age 7 opened; the block stays as a picture until it has melted.
    if (a == 24) o.HitsLeft = 0;
  } else if (a >= 32) {
    // Fades only while not held. Thirteen steps of 0x12 make 0xEA, which leaves alpha 0x15 at age
    // 44 without wrapping.
    if (o.HoldFrames == 0) o.Color += 0x12000000;
    const float u = F32(a - 32) / 80.0f + 1.0f;
    // The moving heights join on to the standing ones: 347 - 32 is the 315 used before. The other
    // pieces do the same with 361 and 370.
    DrawStage(3, ~o.Color, pillar, o.X - 8 * di, 347 - a, u * d, u, 0.0f, BlendAdd, 104);
    DrawStage(3, ~o.Color, left, o.X - 37 * di, 361 - a, u * d, u, 0.0f, BlendAdd, 104);
    DrawStage(3, ~o.Color, right, o.X + di * (a - 10), 370 - a, u * d, u, 0.0f, BlendAdd, 104);
    DrawStage(3, ~o.Color, frost, o.X - 8 * di, 354 - a / 4, f * d, f, 0.0f, BlendAdd, 105);
  }
  if (FrozenOrHeld(o)) return;
  if (a == 7) {
    // Box, hits and cleared fade colour are set together once the block stands. Before this age
    // the frog has no box of this size to strike with.
    SetHitBox(o, 86, 100, 43, 50);
    o.HitsLeft = 4;
    o.Color = 0;
    Shards(o, 7);
  }
  ShakeByAge(a, {5, 10, 8, 6});
  StrikeFlash(a, 0xAA8888FF, 0x44000000, BlendAdd);
  // Returns even on the update that brings the count to 0, so a cooldown of 3 strikes again on the
  // fourth update, one later than the slash's.
  if (Param1(o).AsInt() >= 1) {
    Param1(o).SetInt(Param1(o).AsInt() - 1);
    return;
  }
  Strike(slot, HitIceFrog, ContactIceFrog);
}

void Tchako::UpdateShard(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeFrom(o, 91);
  const float s = Scale(o).AsFloat();
  // Param1 holds the look drawn at random in ThrowShard.
  const TRect cell = Param1(o).AsInt() != 0 ? ChakoCell("shard 1") : ChakoCell("shard 2");
  DrawAt(o, 3, 0xFFFFFFFF, cell, 0, 0, s * Dir(o), s, o.FxAngle, BlendAdd, 103);
  ShardFall(o);
}

void Tchako::ShardFall(TBattleObject& o) {
  if (FrozenTest(o)) return;
  // VX, VY and Param2 carry the fall from one update to the next, so they must not be used for
  // anything else on a shard.
  FallAndBounce(o, VX(o), VY(o), Param2(o), {.LastBounce = 3, .Spin = 0.03f});
}

// The ice pillar of the just-defence counter.
void Tchako::UpdateRimePillar(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t a = o.Age;
  const int32_t di = o.Direction;
  const float d = Dir(o);
  if (a > 44) o.Kind = 0;
  const float g = F32(a) / 140.0f + 0.9f;
  const TRect block = ChakoCell("ice block left");
  const TRect frost = ChakoCell("frost");
  if (a >= 1 && a <= 6) {
    // Squat at first, then tall: from age 1 to 6 the width factor goes from 3.75 to 2.5 and the
    // height from 0.65 to 1.9, before settling at 2.4 by 1.6. The position rises from 370 - 12 =
    // 358 to 295, with 12.5 rounded to the even 12.
    const float m = F32(a) / 4.0f;
    DrawStage(3, 0xCCFFFFFF, block, o.X - 8 * di, 370 - RoundHalfEven(50.0f * m), (4.0f - m) * d, m + 0.4f, 0.0f,
              BlendScreen, 104);
    DrawStage(3, 0xDDFFFFFF, frost, o.X - 8 * di, 347, g * d, g, 0.0f, BlendScreen, 105);
  } else if (a >= 7 && a <= 31) {
    DrawStage(3, 0xEEFFFFFF, block, o.X - 8 * di, 299, 2.4f * d, 1.6f, 0.0f, BlendScreen, 104);
    DrawStage(3, 0xFFFFFFFF, frost, o.X - 8 * di, 354 - a / 4, g * d, g, 0.0f, BlendScreen, 105);
    if (a == 24) o.HitsLeft = 0;
  } else if (a >= 32) {
    if (o.HoldFrames == 0) o.Color += 0x12000000;
    const float u = F32(a - 32) / 40.0f + 1.0f;
    DrawStage(3, ~o.Color, block, o.X - 8 * di, 331 - a, 2.4f * u * d, 1.6f * u, 0.0f, BlendScreen, 104);
    DrawStage(3, ~o.Color, frost, o.X - 8 * di, 354 - a / 4, g * d, g, 0.0f, BlendAdd, 105);
  }
  if (FrozenOrHeld(o)) return;
  if (a == 7) {
    // Armed when the pillar stands, with a single hit, so no cooldown is kept here.
    SetHitBox(o, 64, 90, 32, 45);
    o.HitsLeft = 1;
    o.Color = 0;
    Shards(o, 4);
  }
  Strike(slot, HitRimePillar, ContactRimePillar);
}

// The emitter of the EX ice move: lays pillars along the ground and, past the stage
// edge, up the edge.
void Tchako::UpdateIceEmitter(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 60);
  if (FrozenOrHeld(o)) return;
  // The shared cooldown is counted down here, once per update, not in the pillars. That is why the
  // emitter outlives its laying: the last pillar appears at age 32 and loses its hits at its own
  // age 24, around the emitter's age 56, within the 60.
  if (Own.PillarCooldown > 0) Own.PillarCooldown -= 1;
  if (o.Age > 32) return;
  // Once X has left the range 0 to 500 it no longer changes, so the emitter keeps climbing at that
  // edge by 12 an update.
  if (o.X > 500 || o.X < 0) {
    o.Y -= 12;
    if (o.Age % 3 == 2) SpawnObject(okSidePillar, o.X, o.Y, 1, 0);
  } else {
    o.X += 11 * o.Direction;
    // Laid at ages 2, 5, 8 and so on up to 32, which puts the upright ones 33 apart. Their height
    // is the fixed 325, not the emitter's Y.
    if (o.Age % 3 == 2) SpawnObject(okPillar, o.X, 325, 1, 0);
  }
  if (o.Age % 5 == 2) SystemSound("wbom09.wav", 3, 1.4f);
}

// The pillars of the EX ice move: upright (kind 42) or lying against the stage edge
// (kind 43); one shared cooldown.
void Tchako::UpdatePillar(int32_t slot) {
  TBattleObject& o = Object(slot);
  const bool side = o.Kind == okSidePillar;
  const int32_t a = o.Age;
  const int32_t di = o.Direction;
  const float d = Dir(o);
  // A quarter turn lays the same picture on its side, mirrored with the facing.
  const float turn = side ? -0.25f * d : 0.0f;
  if (a > 48) o.Kind = 0;
  const TRect full = ChakoCell("pillar");
  if (a >= 1 && a <= 4) {
    // Here h is the part still missing: 82 at age 1 and 28 at age 4. Half of it shifts the draw
    // position, so the foot stays on the ground, or on the stage edge for a side pillar, while the
    // tip grows.
    const int32_t h = 100 - 18 * a;
    const TRect cell{full.Left, full.Top, full.Right, 219 - h};
    if (side) {
      DrawStage(3, 0xCCFFFFFF, cell, o.X - di * (58 - h / 2), o.Y + di * (3 * a - 28), d, 1.0f, turn, BlendScreen,
                104);
    } else {
      DrawStage(3, 0xCCFFFFFF, cell, o.X + di * (3 * a - 28), 312 + h / 2, d, 1.0f, 0.0f, BlendScreen, 104);
    }
  } else if (a >= 5 && a <= 37) {
    if (side) {
      DrawStage(3, 0xEEFFFFFF, full, o.X - 55 * di, o.Y - 8 * di, d, 1.0f, turn, BlendScreen, 104);
    } else {
      DrawStage(3, 0xEEFFFFFF, full, o.X - 8 * di, 315, d, 1.0f, 0.0f, BlendScreen, 104);
    }
    if (a == 24) o.HitsLeft = 0;
  } else if (a >= 38) {
    // Eleven steps of 0x0F from age 38 to 48 make 0xA5, which stays below the 0xEE it is
    // subtracted from.
    if (o.HoldFrames == 0) o.Color += 0x0F000000;
    const int32_t g = a - 38;
    const float s = F32(g) / 80.0f + 1.0f;
    if (side) {
      DrawStage(3, 0xEEFFFFFF - o.Color, full, o.X - di * (g + 58), o.Y - 8 * di, s * d, s, turn, BlendAdd, 104);
    } else {
      DrawStage(3, 0xEEFFFFFF - o.Color, full, o.X - 8 * di, 315 - g, s * d, s, 0.0f, BlendAdd, 104);
    }
  }
  if (FrozenOrHeld(o)) return;
  // Arms the pillar; age 24 disarms it again. Side pillars throw no shards, as PillarShards uses
  // heights near the ground.
  if (a == 7) {
    o.HitsLeft = 3;
    o.Color = 0;
    if (!side) PillarShards(o, 3);
  }
  StrikeFlash(a, 0x668888FF, 0x22000000, BlendScreen);
  // The screen shakes in the direction the pillar pushes out: sideways for those on the edge, up
  // and down for the upright ones.
  if (side) {
    if (a == 1) ShakeX = 5;
    if (a == 2) ShakeX = 0;
  } else {
    if (a == 1 || a == 2) ShakeY = 5;
    if (a == 3 || a == 4) ShakeY = -6;
  }
  // The pillars share one cooldown.
  Strike(slot, Gated(side ? HitSidePillar : HitPillar, {&Own.PillarCooldown, 7}), ContactPillar);
}

// --- effects -------------------------------------------------------------------------

// The burst where the dive kick lands (the battle driver's effect picture 0).
void Tchako::UpdateLandingBurst(int32_t slot) {
  // There is no freeze test here, so the burst plays on while other objects stand still.
  TBattleObject& o = Object(slot);
  o.Color += 0x07000000;
  FreeAfter(o, 7);
  const float d = Dir(o);
  // The ring grows by a sixth of its size an age, from about 1.67 at age 1 to 2.67 at age 7. The
  // flame below uses s and grows three times more slowly.
  const float r = F32(o.Age + 6) / 6.0f + 0.5f;
  const float s = F32(o.Age + 6) / 18.0f;
  TTexture* tex = EffectTextures[0];
  // Draws from the effect texture directly instead of through DrawCell, so the camera has to be
  // taken off here. dy is a stage offset.
  auto draw = [&](const TRect& c, uint32_t colour, int32_t dy, float sx, float sy, float angle) {
    BattleCanvas->Draw(tex, colour, F32(c.Left), F32(c.Top), F32(c.Right), F32(c.Bottom), F32(o.X - CameraX),
                       F32(o.Y + dy - CameraY), sx, sy, angle, BlendAdd, 120, 0);
  };
  draw(ChakoCell("burst ring"), ~o.Color, 0, r * d, r, o.FxAngle);
  if (o.Age > 3) {
    draw(ChakoCell("burst flame 2"), 0xEEFFFFFF - o.Color, -4, (s + 0.8f) * d, s + 0.6f, -0.25f * d);
  } else {
    draw(ChakoCell("burst flame 1"), 0xFFFFFFFF, 0, (s + 0.8f) * d, s + 0.6f, -0.25f * d);
  }
}

// A cloud at the feet (the battle driver's effect picture 1).
void Tchako::UpdatePuff(int32_t slot) {
  TBattleObject& o = Object(slot);
  // Comes before the drawing, so the cloud is not drawn on updates where this test returns.
  if (FrozenTest(o)) return;
  // Growth and fade stop at age 8. At most eight steps of 0x10 come off the alpha 0xCC, so it
  // stays above zero, and a longer-lived puff keeps its last look until Param1 runs out.
  if (o.Age < 8) {
    o.Color += 0x10000000;
    Scale(o).SetFloat(Scale(o).AsFloat() + 0.1f);
    ScaleY(o).SetFloat(ScaleY(o).AsFloat() + 0.05f);
  }
  FreeAfter(o, Param1(o).AsInt());
  const TRect c = ChakoCell("puff");
  BattleCanvas->Draw(EffectTextures[1], 0xCCFFFFBB - o.Color, F32(c.Left), F32(c.Top), F32(c.Right), F32(c.Bottom),
                     F32(o.X - CameraX), F32(o.Y - CameraY), Scale(o).AsFloat(), ScaleY(o).AsFloat(), 0.0f, BlendAdd,
                     120, 0);
}
