// Tsarah2's objects of her specials: the claw rush's column (10), claw slashes (11),
// sweep (12), rising flash (13), ice sparks (14), ground bursts (15) and claw box (16);
// the flash rings (31) of the low leap; the falling ice (32), slash carrier (33) and
// its flying claws (41) of the leaping slash; the ice blade (39) of the release-mode
// leap; the ice lance (42) and its ice block (43); the counter's box (45) and ice
// spears (46).
//
// Words: Param1 the re-hit delay or the once-only budget (Work), Param2 a column's
// extra life (Work2); OffsetX/OffsetY a lance's position before its step; Scale and
// ScaleY a spear's trail point.
#include <cmath>
#include <optional>

#include "battle/effects.h"
#include "fighters/tsarah2/tsarah2.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {

constexpr float kTurn = 6.283f;

// A flyer along angle c (turns) from one step back of (x, y), its float position on it.
void StartAlong(TBattleObject& o, int32_t x, int32_t y, float c) {
  o.FxAngle = c;
  o.FxVX = std::cos(kTurn * c);
  o.FxVY = std::sin(kTurn * c);
  o.X = x - RoundHalfEven(o.FxVX);
  o.Y = y - RoundHalfEven(o.FxVY);
  o.FxX = F32(o.X);
  o.FxY = F32(o.Y);
}

constexpr THitSpec kColumnHit = HitOf(bsLaunched, 212, 84, 4, 0, 4, 25, 0, 0, 23);
constexpr THitSpec kClawBoxHit = WithPauses(HitOf(bsHitStun, 82, 70, 3, 0, 4, 29, 0, 0, 23), 6, 8);
constexpr THitSpec kFallingIceHit = [] {
  THitSpec h = HitOf(bsHitStun, 61, 29, 2, 0, 4, 29, 0, 0, 23);
  h.TargetPause = 7;
  return h;
}();
constexpr THitSpec kLanceHit = HitOf(bsHitStun, 91, 59, 2, 0, 4, 29, 0, 0, 23);
constexpr THitSpec kIceBladeHit = WithPauses(HitOf(bsHitStun, 331, 99, 4, 0, 4, 29, 0, 0, 23), 8, 11);
constexpr THitSpec kFlyingClawHit = [] {
  THitSpec h = HitOf(bsHitStun, 161, 65, 3, 0, 4, 29, 0, 0, 23);
  h.TargetPause = 7;
  return h;
}();
// The counter's box: knocks down, no push, its own budget of one hit, no clash test.
constexpr THitSpec kCounterHit = [] {
  THitSpec h = HitOf(bsDown, 166, 415, 0, 0, 2, 34, 0, 1, 23);
  h.TargetPause = 7;
  return h;
}();
constexpr THitSpec kSpearHit = [] {
  THitSpec h = HitOf(bsHitStun, 85, 40, -2, 0, 4, 29, 0, 0, 23);
  h.TargetPause = 6;
  return h;
}();

}  // namespace

void Tsarah2::ClawStep(TBattleObject& o, int32_t k) {
  const TClawStep& step = Tsarah2ClawSteps[k];
  const float angle = o.FxAngle + step.Angle;
  Speed(o).SetFloat(angle);
  o.FxVX = std::cos(kTurn * angle) * step.Radius;
  o.FxVY = std::sin(kTurn * angle) * step.Radius * F32(o.Direction);
}

void Tsarah2::DrawOffset(const TBattleObject& o, TSarah2Cell cell, float dx, float dy, const TPic& pic) {
  const float mirror = pic.Mirror ? F32(o.Direction) : 1.0f;
  DrawCell(Tsarah2CellTable[cell].Sheet, pic.Colour, SC2(cell), RoundHalfEven(F32(o.X) + dx) - CameraX,
           RoundHalfEven(F32(o.Y) + dy) - CameraY, pic.ScaleX * mirror, pic.ScaleY, pic.Angle, pic.Blend, pic.Layer,
           pic.Filter);
}

// --- kind 10: the rising column ------------------------------------------------------

// Spawned with her move − 21: the EX rush's column (2) hits four times and lives 16
// frames longer; the others hit once.
void Tsarah2::InitColumn(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  OffsetY(o).SetInt(0);
  SetHitBox(o, 30, 68, 15, 34);
  Param2(o).SetInt(a.P4 == 2 ? 16 : 0);
  o.HitsLeft = a.P4 == 2 ? 4 : 1;
}

void Tsarah2::UpdateColumn(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  if (Param1(o).AsInt() > 0) Param1(o).SetInt(Param1(o).AsInt() - 1);
  if (o.Age > Param2(o).AsInt() + 14) {
    o.Kind = 0;
    return;
  }
  o.X += o.Direction;
  o.Y -= 6;
  OffsetY(o).SetInt(OffsetY(o).AsInt() + 5);
  if (o.Age < 20) {
    o.Height += 4;
    o.AnchorY += 2;
  }
  if ((o.Age & 1) != 0) SpawnObject(s2kTrailPuff, o.X, o.Y - OffsetY(o).AsInt(), o.Direction, -0.23f);
  if (Param1(o).AsInt() != 0) return;  // the re-hit delay
  const std::optional<uint8_t> r = Strike(slot, kColumnHit);
  if (!r) return;
  if (*r != hrGuarded) {
    Opp().JumpVelocity = -7;
    ScaleDamage(Opponent, 70);
  }
  Self().HitPause = 3;
  Opp().HitPause = o.HitsLeft < 1 ? 11 : 4;
  o.HoldFrames = 3;
  Param1(o).SetInt(6);
}

// --- kind 11: a claw slash --------------------------------------------------------------

// Drawn only; it stands still (Age still counting) while her claw box's pause runs.
void Tsarah2::UpdateClaw(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float fx = o.FxVX, fy = o.FxVY;
  TPic pic{.ScaleX = 1.5f, .ScaleY = 0.8f, .Angle = o.FxAngle, .Filter = 1};
  if (o.Age >= 14) {
    pic.Colour = 0xFFFFFFFF - Fade(o);
    pic.ScaleX = 1.7f;
    pic.ScaleY = 1.0f;
    DrawOffset(o, s2ClawSlash4, fx, fy, pic);
  } else if (o.Age >= 9) {
    DrawOffset(o, s2ClawSlash3, fx, fy, pic);
  } else if (o.Age >= 4) {
    DrawOffset(o, s2ClawSlash2, fx, fy, pic);
  } else {
    DrawOffset(o, s2ClawSlash1, 0.0f, 0.0f, pic);
  }
  if (HoldObject(slot) || Own.ObjectPauseFrames > 0) return;
  if (o.Age > 26) {
    o.Kind = 0;
    return;
  }
  if (o.Age > 13) Fade(o) += 0x0A0A0000;
  if (o.Age == 3) ClawStep(o, 2);
  if (o.Age == 8) {
    ClawStep(o, 3);
    o.HitsLeft = 0;
  }
  if (o.Age == 13) ClawStep(o, 4);
}

// --- kind 16: the claw box ---------------------------------------------------------------

void Tsarah2::InitClawBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 82, 52, 41, 26);
  o.HitsLeft = 0;
}

// Opens at Age 5; a strike, hit or guarded, pauses her claw slashes for six frames.
void Tsarah2::UpdateClawBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  if (o.Age >= 9) {
    o.Kind = 0;
    return;
  }
  if (o.Age == 5) o.HitsLeft = 1;
  o.X += 2 * o.Direction;
  if (Strike(slot, kClawBoxHit)) Own.ObjectPauseFrames = 6;
}

// --- kind 31: a flash ring ---------------------------------------------------------------

void Tsarah2::InitFlashRing(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  TBattleObject& o = Object(slot);
  Scale(o).SetFloat(1.0f);
  o.FxAngle = a.P5.AsFloat();
}

void Tsarah2::UpdateFlashRing(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 16);
  if (o.Age < 6) {
    DrawAt(o, s2FlashRing1, 0, 0, {.Angle = o.FxAngle, .Filter = 1});
  } else {
    DrawAt(o, s2FlashRing2, 6, 0,
           {.Colour = 0xFFFFFFFF - Fade(o), .ScaleX = Scale(o).AsFloat(), .Angle = o.FxAngle, .Filter = 1});
  }
  if (HoldObject(slot)) return;
  Scale(o).SetFloat(Scale(o).AsFloat() * 0.95f);
  if (o.Age > 9) Fade(o) += 0x1B100000;
}

// --- kinds 32, 33, 42: the flyers of the leaping slash ----------------------------------

// Along its angle from one step back of its spawn point; its speed word a random phase.
void Tsarah2::InitFlyer(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  StartAlong(o, a.X, a.Y, a.P5.AsFloat());
  SetHitBox(o, 24, 34, 12, 17);
  Speed(o).SetFloat(static_cast<float>(RandomFraction() * 0.25));
}

bool Tsarah2::FlyerLanded(TBattleObject& o) {
  if (o.Y <= 360) return false;
  o.Age = 60;
  SpawnObject(s2kGroundBurst, o.X + 20 * o.Direction, 354, 0, 1.0f);
  return true;
}

// Kind 32: unseen, it falls fast along its angle leaving puffs.
void Tsarah2::UpdateFallingIce(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  FlyerLanded(o);
  if (o.Age >= 51) {
    o.Kind = 0;
    return;
  }
  o.FxX += 17.0f * o.FxVX;
  o.FxY += 17.0f * o.FxVY;
  o.X = RoundHalfEven(o.FxX);
  o.Y = RoundHalfEven(o.FxY);
  if ((o.Age & 1) != 0) SpawnObject(s2kTrailPuff, o.X, o.Y, o.Direction, F32(o.Direction) * o.FxAngle);
  Strike(slot, kFallingIceHit);
}

// Kind 33: unseen and harmless, it sheds a flying claw every fifth frame.
void Tsarah2::UpdateSlashCarrier(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  if (o.Age > 60 || o.Y > 360) {
    o.Kind = 0;
    return;
  }
  o.FxX += 8.0f * o.FxVX;
  o.FxY += 8.0f * o.FxVY;
  float phase = Speed(o).AsFloat() + 0.11f;
  if (phase > 1.0f) phase -= 1.0f;
  Speed(o).SetFloat(phase);
  if (o.Age % 5 == 2 && o.Age > 5) SpawnObject(s2kFlyingClaw, o.X - 19 + Mod(FightFrame, 39), o.Y, 1, phase);
  o.X = RoundHalfEven(o.FxX);
  o.Y = RoundHalfEven(o.FxY);
}

// Kind 42: the EX slash's lance; its first hit traps the opponent in the ice block
// (one block at a time), every hit holds the opponent 45 frames.
void Tsarah2::UpdateIceLance(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawAt(o, s2Lance, 0, 0,
         {.Colour = 0xFFFFFFFF - Fade(o), .ScaleX = 1.2f, .ScaleY = 1.2f, .Angle = o.FxAngle, .Filter = 1,
          .Mirror = false});
  if (HoldObject(slot)) return;
  FlyerLanded(o);
  if (o.Age >= 51) {
    o.Kind = 0;
    return;
  }
  o.FxX += 16.0f * o.FxVX;
  o.FxY += 16.0f * o.FxVY;
  const int32_t lastX = o.X, lastY = o.Y;
  OffsetX(o).SetInt(lastX);
  OffsetY(o).SetInt(lastY);
  o.X = RoundHalfEven(o.FxX);
  o.Y = RoundHalfEven(o.FxY);
  if ((o.Age & 1) != 0) {
    SpawnObject(s2kTrailPuff, lastX, lastY, o.Direction, F32(o.Direction) * o.FxAngle);
    SpawnObject(s2kSnow, lastX, lastY, 0, -0.124f * F32(o.Direction));
  }
  const std::optional<uint8_t> r = Strike(slot, kLanceHit);
  if (!r) return;
  if (*r == hrGuarded) {
    Opp().HitPause = 7;
    return;
  }
  if (IceBlockActive == 0 && SpawnObject(s2kIceBlock, o.X, Opp().Y - 145, 1, 0.0f) != NoSlot) IceBlockActive = 1;
  Opp().HitPause = 45;
}

// Kind 43: the ice block over the trapped opponent; it thaws from Age 38, sheds shards
// from Age 45 and frees the way for the next block at Age 47.
void Tsarah2::UpdateIceBlock(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age >= 47) {
    o.Kind = 0;
    IceBlockActive = 0;
    return;
  }
  o.X = Opp().X;
  o.Y = Opp().Y - 50;
  DrawAt(o, s2IceBlock, 0, 0,
         {.Colour = 0xFFFFFFFF - Fade(o), .ScaleX = 1.3f, .ScaleY = 1.3f, .Layer = 102, .Filter = 1});
  if (HoldObject(slot)) return;
  if (o.Age > 37) Fade(o) += 0x07030900;
  if (o.Age > 44) {
    for (int i = 0; i < 4; ++i) {
      const int32_t r1 = Random(21);
      const int32_t r2 = Random(21);
      SpawnObject(s2kIceShard, o.X - 50 + 5 * r2, o.Y - 60 + 6 * r1);
    }
  }
  if ((o.Age & 3) == 3) {
    const int32_t r1 = Random(21);
    const int32_t r2 = Random(21);
    SpawnObject(s2kSparkle, o.X - 50 + 5 * r2, o.Y - 70 + 7 * r1);
  }
}

// --- kind 39: the ice blade ----------------------------------------------------------------

void Tsarah2::InitIceBlade(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  o.X = Self().X + 5 * o.Direction;
  o.Y = Self().Y - 26;
  SetHitBox(o, 56, 56, 28, 28);
  o.HitsLeft = 0;
}

// Follows her; while it lives her claw slashes never pause.
void Tsarah2::UpdateIceBlade(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TSarah2Cell cell = o.Age >= 10 ? s2IceBlade3 : o.Age >= 6 ? s2IceBlade2 : s2IceBlade1;
  const float d = F32(o.Direction);
  const uint32_t fade = 0xFFFFFFFF - Fade(o);
  DrawAt(o, cell, 10, -20, {.Colour = fade, .ScaleY = -1.0f, .Layer = 104});
  DrawAt(o, cell, -20, 1, {.Colour = fade, .ScaleX = -1.0f, .ScaleY = -1.0f, .Angle = -0.25f * d, .Layer = 104});
  if (HoldObject(slot)) return;
  if (Param1(o).AsInt() > 0) Param1(o).SetInt(Param1(o).AsInt() - 1);
  Own.ObjectPauseFrames = 0;
  if (o.Age >= 15) {
    o.Kind = 0;
    return;
  }
  o.X = Self().X + 5 * o.Direction;
  o.Y = Self().Y - 26;
  if (o.Age == 4) o.HitsLeft = 1;
  if (o.Age == 11) {
    o.HitsLeft = 0;
    Fade(o) = 0x66BB0000;
  }
  if ((o.Age & 1) != 0) SpawnObject(s2kIceSpark, o.X, o.Y - 10, 0, -0.125f * d);
  if (Param1(o).AsInt() != 0) return;
  if (!Strike(slot, kIceBladeHit)) return;
  o.HoldFrames = 8;
  Param1(o).SetInt(3);
}

// --- kind 41: a flying claw ----------------------------------------------------------------

void Tsarah2::InitFlyingClaw(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  o.FxAngle = a.P5.AsFloat();
  ClawStep(o, 0);
  SetHitBox(o, 50, 40, 25, 20);
  o.HitsLeft = 0;
  Wave(swSlash, 1.1f);
}

void Tsarah2::UpdateFlyingClaw(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float fx = o.FxVX, fy = o.FxVY;
  TPic pic{.Angle = o.FxAngle, .Filter = 1};
  if (o.Age >= 18) {
    pic.Colour = 0xFFFFFFFF - Fade(o);
    pic.ScaleX = pic.ScaleY = 1.2f;
    DrawOffset(o, s2ClawSlash4, fx, fy, pic);
  } else if (o.Age >= 13) {
    DrawOffset(o, s2ClawSlash3, fx, fy, pic);
  } else if (o.Age >= 8) {
    DrawOffset(o, s2ClawSlash2, fx, fy, pic);
  } else if (o.Age >= 3) {
    DrawOffset(o, s2ClawSlash1, 0.0f, 0.0f, pic);
  } else {
    pic.ScaleX = pic.ScaleY = 1.2f;
    DrawOffset(o, s2ClawOpen, fx, fy, pic);
  }
  if (HoldObject(slot)) return;
  if (o.Age >= 32) {
    o.Kind = 0;
    return;
  }
  if (o.Age > 17) Fade(o) += 0x0A0A0000;
  if (o.Age == 2) ClawStep(o, 1);
  if (o.Age == 4) o.HitsLeft = 1;
  if (o.Age == 7) ClawStep(o, 2);
  if (o.Age == 12) {
    ClawStep(o, 3);
    o.HitsLeft = 0;
  }
  if (o.Age == 17) ClawStep(o, 4);
  const std::optional<uint8_t> r = Strike(slot, kFlyingClawHit);
  if (!r) return;
  if (*r != hrGuarded) ScaleDamage(Opponent, 95);
  o.HoldFrames = 5;
}

// --- kinds 45 and 46: the counter's box and ice spears ---------------------------------

void Tsarah2::InitCounterBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 50, 38, 25, 19);
}

// Unseen; rushes ahead and hits once from Age 3, ignoring clashes; a hit that is not
// guarded shoves the opponent on and tells the counter to follow up.
void Tsarah2::UpdateCounterBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  FreeAfter(o, 11);
  o.X += 14 * o.Direction;
  if ((o.Age & 1) != 0) SpawnObject(s2kTrailPuff, o.X, o.Y, o.Direction, 0.0f);
  if (o.Age == 3) Param1(o).SetInt(1);
  if (Param1(o).AsInt() < 1) return;
  THitSpec hit = kCounterHit;
  hit.HitY = o.Y;
  const std::optional<uint8_t> r = StrikeWithoutClash(slot, hit);
  if (!r) return;
  Param1(o).SetInt(Param1(o).AsInt() - 1);
  if (*r != hrGuarded) {
    Opp().X += 4 * o.Direction;
    GuardCancelHit = 1;
  }
}

void Tsarah2::InitIceSpear(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  StartAlong(o, a.X, a.Y, a.P5.AsFloat());
  Scale(o).SetFloat(o.FxX);  // the trail point
  ScaleY(o).SetFloat(o.FxY);
  SetHitBox(o, 44, 24, 22, 12);
  Speed(o).SetFloat(14.0f);
  Wave(swIce, 1.1f);
}

// Kind 46: flies fast along its angle and slows from Age 14, its trail point keeping
// the first speed and shedding snow; a clash removes it.
void Tsarah2::UpdateIceSpear(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawAt(o, s2Lance, 0, 0, {.Colour = 0xFFFFFFFF - Fade(o), .Angle = o.FxAngle, .Filter = 1, .Mirror = false});
  if (HoldObject(slot)) return;
  if (o.Age >= 32) {
    o.Kind = 0;
    return;
  }
  float speed = Speed(o).AsFloat();
  if (o.Age > 13) {
    speed *= 0.88f;
    Speed(o).SetFloat(speed);
    Fade(o) += 0x0A040000;
  }
  o.FxX += o.FxVX * speed;
  o.FxY += o.FxVY * speed;
  Scale(o).SetFloat(Scale(o).AsFloat() + o.FxVX * 14.0f);
  ScaleY(o).SetFloat(ScaleY(o).AsFloat() + o.FxVY * 14.0f);
  o.X = RoundHalfEven(o.FxX);
  o.Y = RoundHalfEven(o.FxY);
  if (o.Age % 3 == 1) {
    SpawnObject(s2kSnow, RoundHalfEven(Scale(o).AsFloat()), RoundHalfEven(ScaleY(o).AsFloat()), 0,
                0.2f * F32(o.Direction));
  }
  Strike(slot, kSpearHit);
}
