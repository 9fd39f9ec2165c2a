// Tlucy's objects of the specials and the super: the rising burst, the strike, the ice
// crystals and their spikes, the shards and the crystal emitters, the glints, the grab
// of moves 24-26 and the super's throw-through hit.
//
// Words: Param1 the lock (no new hit while it is above 0; a crystal hands its lock to
// its spike); the burst's strength and life in Param2 and Param3; a crystal's start
// angle (float) in Param2 and its spike's slot in Param3; a spike's drawing steps in
// VX and VY; Scale the sprite's scale.
#include <algorithm>
#include <cmath>

#include "fighters/tlucy/tlucy.h"
#include "state/game_state.h"

namespace {

constexpr float kTurn = 6.283f;  // the game's 2π

constexpr THitSpec kBurstHit = WithPauses(HitOf(bsLaunched, 142, 77, 4, 0, 4, 25, 0, 0, 23), 4, 5);
constexpr THitSpec kStrikeHit = WithPauses(HitOf(bsHitStun, 331, 99, 4, 0, 4, 29, 0, 0, 23), 8, 11);
constexpr THitSpec kSpikeHit = [] {
  THitSpec h = HitOf(bsHitStun, 143, 60, 4, 0, 4, 29, 0, 0, 23);
  h.TargetPause = 11;
  return h;
}();
constexpr THitSpec kGrabHit = HitOf(bsHitStun, 185, 129, 1, 0, 4, 29, 0, 0, 23);
constexpr THitSpec kThrowThroughHit = [] {
  THitSpec h = HitOf(bsLaunched, 311, 115, 0, 0, 2, 22, 0, 1, 3);
  h.TargetPause = 3;
  return h;
}();

// A hit of the object's own values with its push times its direction, at its y.
THitSpec Aimed(THitSpec h, const TBattleObject& o) {
  h.PushX *= o.Direction;
  h.HitY = o.Y;
  return h;
}

int32_t Lock(TBattleObject& o) { return Param1(o).AsInt(); }
void CountDownLock(TBattleObject& o) {
  if (Lock(o) > 0) Param1(o).SetInt(Lock(o) - 1);
}

}  // namespace

// --- kind 10: the rising burst ------------------------------------------------------------

void Tlucy::InitRisingBurst(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = PlaceBox(slot, a, 28, 68, 14, 34, 0);
  const int32_t strength = std::clamp(a.P4, 0, 2);
  Param2(o).SetInt(a.P4);
  Param3(o).SetInt(TlucyBurstLife[strength]);
}

void Tlucy::UpdateRisingBurst(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  DrawCell(7, 0xAAFFFFFF - Fade(o), LC("Trail"), o.X + 6 * d - CameraX, o.Y - 20 - CameraY, -F32(d), 1.0f, 0.0f,
           BlendAdd, 104);
  if (HoldObject(slot)) return;
  CountDownLock(o);
  BurstHit = 0;
  const int32_t life = Param3(o).AsInt();
  FreeAfter(o, life);
  if (o.Age >= 3) {
    if (o.Age > life - 7) {
      Fade(o) += 0x0D110000;
    } else if (o.Age % 5 == 1) {
      SpawnNear(o, lkSpark, 6, -20, d, 0.0f);
    }
    if (o.Age < life - 11) {
      o.X += 3 * d;
      o.Y -= 9;
    } else {
      o.X += d;
      o.Y -= 3;
    }
  }
  if (o.Age == 6) SpawnNear(o, lkSparkBurst, -25, 23, d, 0.0f);
  if (o.Age == 4) {
    o.HitsLeft = TlucyBurstHits[std::clamp(Param2(o).AsInt(), 0, 2)];
    SpawnNear(o, lkSparkBurst, -28, 12, d, 0.0f);
  }
  if (o.Age % 3 == 1) SpawnObject(lkParticle, o.X, o.Y - 10, 0);
  if (o.HitsLeft < 1 || Lock(o) != 0) return;
  const std::optional<uint8_t> r = HitSequence(slot, Aimed(kBurstHit, o));
  if (!r) return;
  if (*r != hrGuarded) {
    Opp().JumpVelocity = -8;
    ScaleDamage(Opponent, 96);
  }
  o.HoldFrames = 4;
  BurstHit = 1;
  Param1(o).SetInt(TlucyLock);
}

// --- kind 16: the strike of moves 24 and 25 -----------------------------------------------

void Tlucy::InitStrike(int32_t slot, const TSpawnArgs& a) { PlaceBox(slot, a, 56, 56, 28, 28, 0); }

void Tlucy::UpdateStrike(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  const TRect cell = o.Age <= 5 ? LC("Strike1") : o.Age <= 9 ? LC("Strike2") : LC("Strike3");
  const uint32_t colour = 0xFFFFFFFF - Fade(o);
  DrawCell(5, colour, cell, o.X + 10 * d - CameraX, o.Y - 20 - CameraY, F32(d), -1.0f, 0.0f, BlendAdd, 104);
  DrawCell(5, colour, cell, o.X - 20 * d - CameraX, o.Y + 1 - CameraY, F32(d), -1.0f, -0.25f * F32(d), BlendAdd, 104);
  if (HoldObject(slot)) return;
  CountDownLock(o);
  BurstHit = 0;
  FreeAfter(o, 14);
  const TPlayerStatus& s = Self();
  o.X = s.X + 5 * d;
  o.Y = s.Y - 26;
  if (o.Age == 4) o.HitsLeft = 1;
  if (o.Age == 11) {
    o.HitsLeft = 0;
    Fade(o) = 0x66BB0000;
  }
  if (o.Age % 2 != 0) SpawnObject(lkParticle, o.X, o.Y - 10, 1);
  if (o.HitsLeft < 1 || Lock(o) != 0) return;
  if (!HitSequence(slot, Aimed(kStrikeHit, o))) return;
  o.HoldFrames = 8;
  Param1(o).SetInt(TlucyLock);
}

// --- kinds 18 and 19: the ice crystal and its spike -----------------------------------------

void Tlucy::InitCrystal(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  TBattleObject& o = Object(slot);
  o.FxAngle = F32(o.Direction) * a.P5.AsFloat();
  Param2(o).SetFloat(o.FxAngle);
  o.Age = a.P4;  // a head start
}

void Tlucy::UpdateCrystal(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawCell(6, 0xFFFFFFFF - Fade(o), LC("Crystal"), o.X - CameraX, o.Y - CameraY, F32(o.Direction), 1.0f, o.FxAngle,
           BlendAdd, 103, 1);
  FreeAfter(o, 50);
  o.FxAngle -= 0.01f;
  if (o.Age == TlucySpikeAge) {
    const int32_t lock = Lock(o);
    const int32_t spike = SpawnObject(lkSpike, o.X, o.Y, o.Direction, Param2(o).AsFloat());
    Param3(Object(slot)).SetInt(spike);
    Param1(Object(spike)).SetInt(lock);
  }
  if (o.Age > 32) Fade(o) += 0x0A0A0000;
}

void Tlucy::InitSpike(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.Direction = a.P4;
  const float c = a.P5.AsFloat();
  o.FxAngle = c;
  int32_t vx = RoundHalfEven(std::cos(kTurn * c) * 40.0f * F32(o.Direction));
  int32_t vy = RoundHalfEven(std::sin(kTurn * c) * 40.0f * F32(o.Direction));
  o.X = a.X + vx;
  o.Y = a.Y + vy;
  VX(o).SetInt(vx / 3);
  VY(o).SetInt(vy / 3);
  SetHitBox(o, 40, 26, 20, 13);
  o.HitsLeft = 0;
  EffectSound(lwFreeze, 3, 1.0f);
}

void Tlucy::UpdateSpike(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  const int32_t vx = VX(o).AsInt(), vy = VY(o).AsInt();
  const int32_t step = o.Age <= 2 ? 2 : o.Age <= 4 ? 1 : 0;
  const TRect cell = o.Age <= 2 ? LC("Spike1") : o.Age <= 4 ? LC("Spike2") : LC("Spike3");
  DrawCell(6, 0xFFFFFFFF - Fade(o), cell, o.X - step * vx * d - CameraX, o.Y - step * vy - CameraY, F32(d), 1.0f,
           o.FxAngle, BlendAdd, 104, 1);
  if (HoldObject(slot)) return;
  FreeAfter(o, 33);
  if (CheckObjectClash(slot)) return;  // every frame, also without hits left
  if (o.Age == 5 && Lock(o) == 0) o.HitsLeft = 1;
  if (o.Age > 20) {
    o.HitsLeft = 0;
    Fade(o) += 0x10080500;
  }
  if (o.Age < 30 && (o.Age & 7) == 7) {
    const int32_t y = o.Y - 30 + 3 * Random(21);
    const int32_t x = o.X - 30 + 3 * Random(21);
    SpawnObject(lkGlint, x, y, 0, 1.0f);
  }
  if (o.HitsLeft < 1) return;
  THitSpec hit = Aimed(kSpikeHit, o);
  hit.BodyTestOnly = true;  // its clash test ran above
  if (HitSequence(slot, hit)) o.HoldFrames = 2;
}

// --- kinds 30-32, 38: shards, emitters, glints ---------------------------------------------

void Tlucy::InitShard(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  TBattleObject& o = Object(slot);
  Scale(o).SetFloat(1.0f);
  o.FxAngle = a.P5.AsFloat();
}

void Tlucy::UpdateShard(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  const float scale = Scale(o).AsFloat();
  if (o.Age <= 5) {
    DrawCell(7, 0xFFFFFFFF, LC("Shard1"), o.X - CameraX, o.Y - CameraY, F32(d), 1.0f, o.FxAngle, BlendAdd, 103, 1);
  } else {
    DrawCell(7, 0xFFFFFFFF - Fade(o), LC("Shard2"), o.X + 6 * d - CameraX, o.Y - CameraY, F32(d) * scale, 1.0f,
             o.FxAngle, BlendAdd, 103, 1);
  }
  FreeAfter(o, 16);
  Scale(o).SetFloat(scale * 0.95f);
  if (o.Age > 9) Fade(o) += 0x1B100000;
}

// Kind 31 flies ahead and up; kind 38 stays on the body. On odd ages each drops a
// crystal, tilting a little further each time.
void Tlucy::UpdateShardEmitter(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 16);
  const int32_t d = o.Direction;
  o.X += 8 * d;
  o.Y -= 3;
  const float scale = Scale(o).AsFloat() + 0.006f;
  Scale(o).SetFloat(scale);
  if (o.Age % 2 == 0) return;
  if ((o.Age & 3) == 3) {
    SpawnObject(lkCrystal, o.X - 10 * d, o.Y - 3, 0, -0.16f + scale);
  } else {
    SpawnObject(lkCrystal, o.X + 20 * d, o.Y, 0, 0.06f - scale);
  }
}

void Tlucy::UpdateSuperEmitter(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 20);
  const TPlayerStatus& s = Self();
  const int32_t d = o.Direction;
  o.X = s.X;
  o.Y = s.Y - 26;
  const float scale = Scale(o).AsFloat() + 0.01f;
  Scale(o).SetFloat(scale);
  if (o.Age % 2 == 0) return;
  if ((o.Age & 3) == 3) {
    SpawnObject(lkCrystal, o.X - 2 * d, o.Y - 3, 0, -0.28f - scale);
  } else {
    SpawnObject(lkCrystal, o.X + 2 * d, o.Y, 0, -0.24f + scale);
  }
}

void Tlucy::UpdateIceGlint(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t x = o.X - CameraX, y = o.Y - CameraY;
  const float sx = F32(o.Direction);
  if (o.Age <= 4) {
    DrawCell(6, 0xFFFFFFFF, LC("Glint1"), x, y, sx, 1.0f, 0.0f, BlendAdd, 103);
  } else if (o.Age <= 8) {
    DrawCell(6, 0xFFFFFFFF, LC("Glint2"), x, y, sx, 1.0f, 0.0f, BlendAdd, 103);
  } else {
    DrawCell(6, 0x88FFFFFF, LC("Glint2"), x, y, sx, 1.0f, 0.12f, BlendAdd, 103);
  }
  FreeAfter(o, 12);
}

// --- kinds 33 and 37: the grab and the throw-through -----------------------------------------

// Rides the leap of moves 24-26; a hit that leaves the opponent juggled catches it, held
// in the thrown state until the move lets go.
void Tlucy::UpdateGrab(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  FreeAfter(o, 4);
  TPlayerStatus& s = Self();
  const int32_t d = o.Direction;
  o.X = s.X + 5 * d;
  o.Y = s.Y - 26;
  if (Lock(o) != 0) return;
  const std::optional<uint8_t> r = HitSequence(slot, Aimed(kGrabHit, o));
  if (!r || *r == hrGuarded || Opp().Juggled == 0) return;
  GrabCaught = 1;
  ForceState(bsThrown, Opponent);
  TPlayerStatus& opp = Opp();
  opp.SpriteDir = -d;
  opp.HitStunFrames = 0;
  opp.SpriteAngle = 0.14f * F32(d);
  s.NoPush = 1;
  s.Invulnerable = 1;
  HoldVictim(TlucyCatchRelease);
}

void Tlucy::UpdateThrowThrough(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  FreeAfter(o, 4);
  o.X += 15 * o.Direction;
  o.Y -= 4;
  const std::optional<uint8_t> r = HitSequence(slot, Aimed(kThrowThroughHit, o));
  if (!r || *r == hrGuarded) return;
  ForceState(bsThrown, Opponent);
  Opp().HitStunFrames = 0;
}
