// Tsarah2's hit boxes of the normals (kinds 1-9) and the effects around them: stand
// C's trail emitter (17) and its puffs (35), air C's flash (34), its landing shock's
// ring (36) and ice shards (38).
//
// Words of her boxes: Param1 the box's work flag (air C: shatter next), Param2 the
// shards' bounce count, OffsetX/OffsetY a follower's offset from her.
#include <optional>

#include "fighters/common/debris.h"
#include "fighters/tsarah2/tsarah2.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {

// The hits of kinds 1-9: TakeHit's arguments (push along the object's direction,
// height its Y), the hit spark, and her own and the opponent's pause after the
// strike, hit or guarded. The boxes of stand A, stand B and crouch A (1, 2, 9) count
// her HitBoxHits down.
constexpr THitSpec kBoxHits[10] = {
    {},
    CountingBoxHits(WithPauses(HitOf(bsHitStun, 67, 40, 3, 0, 2, 22, 0, 1, 4), 4, 7)),   // 1 (its own GuardMask)
    CountingBoxHits(WithPauses(HitOf(bsHitStun, 119, 66, 4, 0, 3, 29, 0, 1, 2), 5, 5)),  // 2 (its own GuardMask)
    WithPauses(HitOf(bsHitStun, 210, 103, 4, 0, 3, 35, 0, 1, 23), 8, 11),  // 3
    WithPauses(HitOf(bsHitStun, 83, 45, 2, 0, 2, 25, 2, 1, 1), 9, 11),     // 4
    WithPauses(HitOf(bsHitStun, 120, 65, 4, 0, 2, 22, 2, 1, 2), 9, 11),    // 5
    WithPauses(HitOf(bsHitStun, 239, 129, 4, 0, 3, 21, 2, 1, 3), 9, 22),   // 6
    [] {                                                                    // 7: connects hit or guarded
      THitSpec h = WithPauses(HitOf(bsLaunched, 102, 93, 2, 0, 2, 27, 5, 1, 2), 7, 10);
      h.SetsMoveHit = true;
      return h;
    }(),
    WithPauses(HitOf(bsHitStun, 127, 103, 3, 0, 3, 27, 5, 1, 2), 9, 10),  // 8
    CountingBoxHits(WithPauses(HitOf(bsHitStun, 77, 63, 3, 0, 2, 24, 5, 1, 4), 6, 9)),  // 9
};

// What differs between the boxes: the box, the age it goes past, the ages that open
// and close it, the frames it holds after its strike.
struct TBoxRow {
  int32_t W, H, AX, AY;
  int32_t Life;               // freed once Age > Life
  int32_t OpenAge, OpenHits;  // HitsLeft := OpenHits at OpenAge (0: never)
  int32_t CloseAge;           // HitsLeft := 0 at this age (0: never)
  int32_t Hold;               // HoldFrames after the strike (0: none)
  bool Follows;
};
constexpr TBoxRow kBoxes[10] = {
    {},
    {50, 28, 25, 14, 10, 0, 0, 3, 4, false},  // 1
    {44, 32, 22, 16, 3, 0, 0, 0, 0, false},   // 2
    {48, 40, 24, 20, 17, 5, 1, 9, 8, false},  // 3
    {18, 28, 9, 14, 3, 0, 0, 0, 0, true},     // 4
    {34, 34, 17, 17, 6, 0, 0, 0, 0, true},    // 5
    {60, 50, 30, 25, 38, 0, 0, 0, 5, true},   // 6
    {48, 34, 24, 17, 12, 2, 2, 8, 6, false},  // 7
    {30, 16, 15, 8, 7, 2, 1, 0, 9, false},    // 8
    {50, 28, 25, 14, 7, 0, 0, 4, 6, false},   // 9
};
// The boxes that start closed.
bool StartsClosed(int32_t kind) { return kind == 3 || kind == 6 || kind == 7 || kind == 8; }

}  // namespace

std::optional<uint8_t> Tsarah2::Strike(int32_t slot, THitSpec hit) {
  const TBattleObject& o = Object(slot);
  hit.PushX *= o.Direction;
  hit.HitY = o.Y;
  return HitSequence(slot, hit);
}

void Tsarah2::Follow(TBattleObject& o) {
  o.X = Self().X + OffsetX(o).AsInt();
  o.Y = Self().Y + OffsetY(o).AsInt();
}

// Followers take their spawn's x and y as the offset from her (x along Direction).
void Tsarah2::InitFollower(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  OffsetX(o).SetInt(a.X * o.Direction);
  OffsetY(o).SetInt(a.Y);
  Follow(o);
}

void Tsarah2::InitBox2(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  const TBoxRow& row = kBoxes[o.Kind];
  Fade(o) = 0;
  if (row.Follows) {
    InitFollower(slot, a);
  } else {
    o.X = a.X;
    o.Y = a.Y;
  }
  SetHitBox(o, row.W, row.H, row.AX, row.AY);
  if (StartsClosed(o.Kind)) o.HitsLeft = 0;
  if (o.Kind == s2kSweepBox) o.GuardMask = 5;
}

void Tsarah2::UpdateBox2(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t kind = o.Kind;
  const TBoxRow& row = kBoxes[kind];
  const uint32_t fade = 0xFFFFFFFF - Fade(o);
  switch (kind) {
    case s2kStandABox:
      if (o.Age < 4) {
        DrawAt(o, s2LightSlash1, 1, -6);
      } else {
        DrawAt(o, s2LightSlash2, 14, -12, {.Colour = fade});
      }
      break;
    case s2kStandCBox:
      if (o.Age >= 18) {
        o.Kind = 0;
        return;
      }
      if (o.Age >= 11) {
        DrawAt(o, s2HeavySlash4, -5, 4, {.Colour = fade});
      } else if (o.Age >= 8) {
        DrawAt(o, s2HeavySlash3, -6, -8);
      } else if (o.Age >= 4) {
        DrawAt(o, s2HeavySlash2, -4, -10);
      } else {
        DrawAt(o, s2HeavySlash1, -35, -29);
      }
      break;
    case s2kAirBBox:
      if (o.Age <= 3) {
        DrawAt(o, s2Kick1, 7, 8);
      } else {
        DrawAt(o, s2Kick2, 6, -1);
      }
      break;
    case s2kSweepBox: {
      // The flash, mirrored, and the swing over it at a slant.
      const float d = F32(o.Direction);
      if (o.Age >= 10) {
        DrawAt(o, s2SweepFlash2, 19, -13, {.Colour = 0xFF88FFFF, .ScaleX = -0.3f, .ScaleY = 1.5f});
      } else if (o.Age >= 7) {
        DrawAt(o, s2SweepFlash2, 18, -9, {.Colour = 0xFFBBFFFF, .ScaleX = -0.6f, .ScaleY = 1.3f});
      } else if (o.Age >= 4) {
        DrawAt(o, s2SweepFlash2, 13, -6, {.ScaleX = -1.0f});
      } else {
        DrawAt(o, s2SweepFlash1, 13, -6, {.ScaleX = -1.0f});
      }
      TPic swing{.ScaleX = -1.0f, .Angle = 0.45f * d, .Layer = 104, .Filter = 1};
      if (o.Age >= 9) {
        swing.Colour = 0xFF99FFFF;
        DrawAt(o, s2Swing3, -16, -14, swing);
      } else if (o.Age >= 5) {
        swing.Colour = 0xFFCCFFFF;
        DrawAt(o, s2Swing2, -18, -14, swing);
      } else {
        DrawAt(o, s2Swing1, -18, -14, swing);
      }
      break;
    }
    case s2kCrouchBBox:
      DrawAt(o, s2LowKick, -10, -12, {.Colour = fade, .Blend = BlendAlpha});
      break;
    case s2kCrouchABox:
      if (o.Age < 4) {
        DrawAt(o, s2LowSlash1, 6, 0);
      } else {
        DrawAt(o, s2LowSlash2, 11, -5);
      }
      break;
    default:
      break;
  }
  if (HoldObject(slot)) return;
  FreeAfter(o, row.Life);  // freed; the strike below still tests while it has hits
  if (row.Follows) Follow(o);
  if (row.OpenAge != 0 && o.Age == row.OpenAge) o.HitsLeft = row.OpenHits;
  if (row.CloseAge != 0 && o.Age == row.CloseAge) o.HitsLeft = 0;
  if (kind == s2kStandABox && o.Age >= 5 && o.Age <= 10) Fade(o) += 0x22000000;
  if (kind == s2kStandCBox && o.Age == 14) Fade(o) = 0x66AA0000;
  if (kind == s2kCrouchBBox) Fade(o) += 0x11080000;

  THitSpec hit = kBoxHits[kind];
  if (kind == s2kStandABox || kind == s2kStandBBox) hit.GuardMask = o.GuardMask;
  const std::optional<uint8_t> r = Strike(slot, hit);
  if (!r) return;
  if (row.Hold != 0) o.HoldFrames = row.Hold;
  if (kind == s2kAirABox || kind == s2kAirBBox) Ctl().ActionRank -= 2;
  if (kind == s2kSweepBox && *r != hrGuarded) {
    Opp().JumpVelocity = -5;
    ScaleDamage(Opponent, 85);
  }
}

// Kind 6, air C's box: drawn before its hold; it opens at Age 12 and swings lower;
// once its hit is used, or when she lands into move 11, it shatters into the landing
// shock (a ring and five shards) on its next update.
void Tsarah2::UpdateAirCBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age < 12) {
    DrawAt(o, s2IceArc1, -32, -34, {.Layer = 98});
  } else {
    DrawAt(o, s2IceArc2, 11, 6, {.Angle = o.FxAngle, .Filter = 1});
  }
  if (HoldObject(slot)) return;
  TPlayerStatus& s = Self();
  if (s.Move == 11) {
    Param1(o).SetInt(1);
    SpawnObject(s2kBurstRing, o.X, o.Y + 25, 0, 1.0f);
  } else if (o.Age > 38 || s.Move != 9) {
    o.Kind = 0;
    return;
  }
  Follow(o);
  if (o.Age == 12) {
    o.HitsLeft = 1;
    o.FxAngle += 0.04f * F32(o.Direction);
    OffsetX(o).SetInt(OffsetX(o).AsInt() - 6 * o.Direction);
    OffsetY(o).SetInt(OffsetY(o).AsInt() + 12);
  }
  if (Param1(o).AsInt() == 1) {
    Wave(swCrash, 1.0f);
    static constexpr int32_t kShards[5][2] = {{-15, 0}, {-5, -10}, {0, 10}, {5, -10}, {15, 0}};
    for (const auto& p : kShards) SpawnObject(s2kIceShard, o.X + p[0], o.Y + p[1]);
    o.Kind = 0;
    return;
  }
  const std::optional<uint8_t> r = Strike(slot, kBoxHits[s2kAirCBox]);
  if (!r) return;
  if (*r == hrLaunched) {
    Opp().JumpVelocity = 7;
    s.JumpVelocity = s.VelocityY - 3;  // she bounces
    s.AirTime = 0;
  }
  o.HoldFrames = 5;
  if (o.HitsLeft == 0) {
    Param1(o).SetInt(1);
    AirHeavyHit = 1;
  }
}

void Tsarah2::InitDiveFlash(int32_t slot, const TSpawnArgs& a) {
  InitFollower(slot, a);
  Object(slot).HitsLeft = 0;
}

// Kind 34, air C's flash: follows her and fades.
void Tsarah2::UpdateDiveFlash(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawAt(o, s2DiveFlash, 0, 0, {.Colour = 0xFFFFFFFF - Fade(o), .Layer = 104});
  if (HoldObject(slot)) return;
  FreeAfter(o, 8);
  Follow(o);
  if (o.Age > 2) Fade(o) += 0x24090000;
}

// Kind 17: runs back and up from stand C's slash, leaving puffs.
void Tsarah2::UpdateTrailEmitter(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  if (o.Age >= 9) {
    o.Kind = 0;
    return;
  }
  o.X -= 14 * o.Direction;
  o.Y -= 6;
  if ((o.Age & 1) != 0) SpawnObject(s2kTrailPuff, o.X, o.Y, o.Direction, -0.43f);
}

// Kind 35: a puff at its angle that fades out.
void Tsarah2::UpdateTrailPuff(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 18);
  DrawAt(o, s2Puff, 0, 0, {.Colour = 0xFFFFFFFF - Fade(o), .Angle = o.FxAngle, .Layer = 102});
  if (!HoldObject(slot)) Fade(o) += 0x09090000;
}

void Tsarah2::InitBurstRing(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  ScaleY(Object(slot)).SetFloat(2.0f);
}

// Kind 36: a ring that widens while its dot shrinks.
void Tsarah2::UpdateBurstRing(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 10);
  const float scale = Scale(o).AsFloat();
  const float scaleY = ScaleY(o).AsFloat();
  DrawAt(o, s2Ring, 0, 0, {.Colour = 0xBBFFFFFF - Fade(o), .ScaleX = scale, .ScaleY = scale, .Layer = 102, .Filter = 1});
  DrawAt(o, s2RingDot, 0, 0,
         {.Colour = 0xFFFFFFFF - Fade(o), .ScaleX = scaleY, .ScaleY = scaleY, .Layer = 102, .Filter = 1});
  if (HoldObject(slot)) return;
  Fade(o) += 0x08030900;
  Scale(o).SetFloat(scale + scaleY / 6.0f);
  ScaleY(o).SetFloat(scaleY * 0.96f);
}

// Kind 38: a shard thrown up that bounces three times on the ground. Six draws:
// scale, angle, x step, y step, picture, angle again.
void Tsarah2::InitIceShard(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  Fade(o) = 0;
  o.X = a.X;
  o.Y = a.Y;
  Scale(o).SetFloat(F32(Random(4) + 8) / 8.0f);
  o.FxAngle = static_cast<float>(RandomFraction());
  OffsetX(o).SetInt(Random(7) - 3);
  OffsetY(o).SetInt(Random(3) - 6);
  Param1(o).SetInt(Random(2));
  Param2(o).SetInt(0);
  o.HitsLeft = 0;
  o.FxAngle = static_cast<float>(RandomFraction());
}

void Tsarah2::UpdateIceShard(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age >= 63) {
    o.Kind = 0;
  } else {
    const float scale = Scale(o).AsFloat();
    if (Param1(o).AsInt() != 0) {
      DrawAt(o, s2Shard1, 0, 0, {.ScaleX = scale, .ScaleY = scale, .Angle = o.FxAngle, .Filter = 1});
    } else {
      DrawAt(o, s2Shard2, 0, 0, {.ScaleX = 1.3f * scale, .ScaleY = scale, .Angle = o.FxAngle, .Filter = 1});
    }
  }
  if (FrozenTest(o)) return;  // it never holds, but stands still while her objects are frozen
  if (o.Age > 32) Scale(o).SetFloat(Scale(o).AsFloat() * 0.95f);
  FallAndBounce(o, OffsetX(o), OffsetY(o), Param2(o), {.LastBounce = 3, .Spin = 0.04f});
}
