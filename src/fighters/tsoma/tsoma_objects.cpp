// Tsoma's object kinds of the normals and the knives: the hit boxes, the thrown bomb
// and its burst, the knives with their trails and the spark particles.
//
// Words of the kinds: OffsetX/OffsetY a relative box's offset from him (4, 5, 6), a
// knife's speed (OffsetX, 9) or a trail's (11); KnifeEntry a knife's registry entry;
// Scale, ScaleY drawing scales; Speed a spark's speed (float); Fade the colour taken
// from white.
#include <cmath>

#include "fighters/tsoma/tsoma.h"
#include "media/random.h"
#include "state/game_state.h"

using namespace soma;

namespace {

constexpr float kTurn = 6.283f;  // one turn in radians, as every angle here uses it
constexpr int32_t kFloorY = 370;

// A box centred on its point.
void CentredBox(TBattleObject& o, int32_t w, int32_t h) { SetHitBox(o, w, h, w / 2, h / 2); }

// The spark's velocity from its angle and speed.
void AimSpark(TBattleObject& o) {
  const float speed = Speed(o).AsFloat();
  o.FxVX = std::sin(o.FxAngle * kTurn) * speed;
  o.FxVY = -std::cos(o.FxAngle * kTurn) * speed;
}

}  // namespace

const TKindRow Tsoma::KindTable[] = {
    {okSlashBox, Init<&Tsoma::InitBox>(), Update<&Tsoma::UpdateSlashBox>(), &ClashOwnerPause},
    {okKickBox, Init<&Tsoma::InitBox>(), Update<&Tsoma::UpdateKickBox>(), &ClashOwnerPause},
    {okBurst, Init<&Tsoma::InitBurst>(), Update<&Tsoma::UpdateBurst>(), &ClashOwnerPause},
    {okAirABox, Init<&Tsoma::InitRelativeBox>(), Update<&Tsoma::UpdateAirABox>(), &ClashOwnerPause},
    {okAirBBox, Init<&Tsoma::InitRelativeBox>(), Update<&Tsoma::UpdateAirBBox>(), &ClashOwnerPause},
    {okAirCBox, Init<&Tsoma::InitRelativeBox>(), Update<&Tsoma::UpdateAirCBox>(), &ClashOwnerPause},
    {okLauncherBox, Init<&Tsoma::InitLauncherBox>(), Update<&Tsoma::UpdateLauncherBox>(), &ClashOwnerPause},
    {okSweepBox, Init<&Tsoma::InitSweepBox>(), Update<&Tsoma::UpdateSweepBox>(), &ClashOwnerPause},
    // A knife that meets an opponent's object is gone (its entry given back in AfterClash).
    {okKnife, Init<&Tsoma::InitKnife>(), Update<&Tsoma::UpdateKnife>(), &ClashDestroy},
    {okSpark, Init<&Tsoma::InitSpark>(), Update<&Tsoma::UpdateSpark>(), &ClashOwnerPause},
    {okTrail, Init<&Tsoma::InitKnifeTrail>(), Update<&Tsoma::UpdateKnifeTrail>()},
    {okThrownBomb, Init<&Tsoma::InitBox>(), Update<&Tsoma::UpdateThrownBomb>()},
    {okFloatingBomb, Init<&Tsoma::InitFloatingBomb>(), Update<&Tsoma::UpdateFloatingBomb>()},
    {okSmoke, Init<&Tsoma::InitSmoke>(), Update<&Tsoma::UpdateSmoke>()},
    {okTwinkle, Init<&Tsoma::InitTwinkle>(), Update<&Tsoma::UpdateTwinkle>()},
    {okExplosion, Init<&Tsoma::InitExplosion>(), Update<&Tsoma::UpdateExplosion>(), &ClashObjectPause},
    {okFlame, Init<&Tsoma::InitFlame>(), Update<&Tsoma::UpdateFlame>()},
    {okDashSlash, Init<&Tsoma::InitBox>(), Update<&Tsoma::UpdateDashSlash>()},
    // The super's knife holds 5 frames and is gone (its entry given back in AfterClash).
    {okSuperKnife, Init<&Tsoma::InitKnife>(), Update<&Tsoma::UpdateSuperKnife>(), &ClashPauseAndDestroy},
    {okTimedBomb, Init<&Tsoma::InitTimedBomb>(), Update<&Tsoma::UpdateTimedBomb>()},
    {okSuperExplosion, Init<&Tsoma::InitExplosion>(), Update<&Tsoma::UpdateExplosion>()},
};
const size_t Tsoma::KindCount = std::size(Tsoma::KindTable);

void Tsoma::AfterClash(int32_t kind, int32_t slot) {
  if (kind == okKnife || kind == okSuperKnife) ReleaseKnifeSlot(KnifeEntry(Object(slot)).AsInt());
}

// --- helpers -------------------------------------------------------------------------------

void Tsoma::InitPlainObject(TBattleObject& o, const TSpawnArgs& a) {
  o.Color = 0;
  o.X = a.X;
  o.Y = a.Y;
  Scale(o) = a.P5;
  o.HitsLeft = 0;
  o.FxAngle = 0.0f;
}

void Tsoma::DrawScaled(const TBattleObject& o, int32_t sheet, const TRect& cell, int32_t dx, int32_t dy,
                       uint32_t colour) {
  const float scale = Scale(const_cast<TBattleObject&>(o)).AsFloat();
  DrawCell(sheet, colour, cell, o.X + dx * o.Direction - CameraX, o.Y + dy - CameraY, scale * F32(o.Direction), scale,
           0.0f, 1, 103);
}

std::optional<uint8_t> Tsoma::Strike(int32_t slot, THitSpec hit) {
  TBattleObject& o = Object(slot);
  hit.PushX *= o.Direction;
  hit.HitY = o.Y;
  if (hit.Damage == FromObject) hit.Damage = o.Damage;
  if (hit.Stun == FromObject) hit.Stun = o.Stun;
  if (hit.GuardMask == MaskFromObject) hit.GuardMask = static_cast<uint8_t>(o.GuardMask);
  return HitSequence(slot, hit);
}

void Tsoma::Follow(TBattleObject& o) {
  o.X = Self().X + OffsetX(o).AsInt();
  o.Y = Self().Y + OffsetY(o).AsInt();
}

void Tsoma::DrawAt(const TBattleObject& o, int32_t sheet, const TRect& cell, int32_t dx, int32_t dy, uint32_t colour,
                   int32_t blend, int32_t layer) {
  DrawCell(sheet, colour, cell, o.X + dx * o.Direction - CameraX, o.Y + dy - CameraY, F32(o.Direction), 1.0f, 0.0f,
           blend, layer);
}

void Tsoma::Sparks(std::initializer_list<std::pair<int32_t, int32_t>> at) {
  const TPlayerStatus& s = Self();
  for (const auto& [dx, dy] : at) SpawnObject(okSpark, s.X + dx * s.SpriteDir, s.Y + dy, s.SpriteDir, 1.0f);
}

void Tsoma::ThrowKnife(int32_t kind, int32_t dx, int32_t dy, int32_t speed, float angle, bool hits) {
  const TPlayerStatus& s = Self();
  const int32_t slot = SpawnObject(kind, s.X + dx * s.SpriteDir, s.Y + dy, speed, angle);
  if (!hits) Object(slot).HitsLeft = 0;
}

// --- the hit boxes ---------------------------------------------------------------------------

// Kinds 1 and 2, and the thrown bomb: at the spawn point, 77 damage and 65 stun
// (crouch A changes its box's values after the spawn).
void Tsoma::InitBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  o.Damage = 77;
  o.Stun = 65;
  o.GuardMask = 0;
  if (o.Kind == okKickBox) {
    SetHitBox(o, 50, 30, 25, 15);
  } else {
    CentredBox(o, 30, 30);
  }
}

// Kinds 4, 5 and 6: the spawn point is an offset from him, kept.
void Tsoma::InitRelativeBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  OffsetX(o).SetInt(a.X * o.Direction);
  OffsetY(o).SetInt(a.Y);
  Follow(o);
  if (o.Kind == okAirABox) {
    CentredBox(o, 24, 28);
  } else if (o.Kind == okAirBBox) {
    CentredBox(o, 34, 34);
  } else {
    CentredBox(o, 54, 28);
  }
}

void Tsoma::InitLauncherBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  CentredBox(o, 48, 34);
  o.GuardMask = 5;
  o.Color = 0;
}

// Its hit comes at age 2.
void Tsoma::InitSweepBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  CentredBox(o, 30, 16);
  o.HitsLeft = 0;
  Scale(o).SetFloat(1.0f);
  ScaleY(o).SetFloat(1.0f);
}

// Stand A's slash (drawn) and crouch A's (guard mask 5: must be guarded crouching,
// and not drawn).
void Tsoma::UpdateSlashBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.GuardMask != 5) {
    if (o.Age <= 2) {
      DrawAt(o, 5, SomaCell("stand A slash 1"), -1, 3);
    } else {
      DrawAt(o, 5, SomaCell("stand A slash 2"), 8, -1);
    }
  }
  if (HoldObject(slot)) return;
  FreeAfter(o, 5);
  THitSpec hit = HitSlash;
  hit.Spark = Self().Crouching != 0 ? 1 : 4;
  Strike(slot, hit);
}

void Tsoma::UpdateKickBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age <= 3) {
    DrawAt(o, 4, SomaCell("stand B slash 1"), -12, 4);
  } else if (o.Age <= 6) {
    DrawAt(o, 4, SomaCell("stand B slash 2"), -4, 5);
  } else if (o.Age <= 8) {
    DrawAt(o, 4, SomaCell("stand B slash 3"), 6, 3);
  } else {
    DrawAt(o, 4, SomaCell("stand B slash 4"), 11, -7);
  }
  if (HoldObject(slot)) return;
  FreeAfter(o, 11);
  if (o.Age == 5) o.HitsLeft = 0;
  Strike(slot, HitKick);
}

void Tsoma::UpdateAirABox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age <= 3) {
    DrawAt(o, 4, SomaCell("air A slash 1"), -10, 0);
  } else if (o.Age <= 6) {
    DrawAt(o, 4, SomaCell("air A slash 2"), -3, 0);
  } else {
    DrawAt(o, 4, SomaCell("air A slash 3"), 5, 0);
  }
  if (HoldObject(slot)) return;
  Follow(o);
  FreeAfter(o, 9);
  if (Strike(slot, HitAirA)) Ctl().ActionRank -= 2;
}

void Tsoma::UpdateAirBBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  Follow(o);
  FreeAfter(o, 6);
  if (Strike(slot, HitAirB)) Ctl().ActionRank -= 2;
}

void Tsoma::UpdateAirCBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  Follow(o);
  if (o.Age <= 3) {
    DrawAt(o, 5, SomaCell("air C slash 1"), 1, 4);
  } else if (o.Age <= 5) {
    DrawAt(o, 5, SomaCell("air C slash 2"), 1, 2);
  } else if (o.Age <= 8) {
    DrawAt(o, 5, SomaCell("air C slash 3a"), 38, -8);
    DrawAt(o, 5, SomaCell("air C slash 3b"), -40, -8);
  }
  if (HoldObject(slot)) return;
  Follow(o);
  FreeAfter(o, 8);
  if (Strike(slot, HitAirC)) o.HoldFrames = 9;
}

// Crouch C's launcher: it stands still only while his objects are frozen; touching
// the opponent, hit or guarded, opens the jump cancel.
void Tsoma::UpdateLauncherBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  FreeAfter(o, 8);
  THitSpec hit = HitLauncher;
  hit.HitSpark = false;
  const auto r = Strike(slot, hit);
  if (r && *r != hrGuarded) {
    BattleEffects->SpawnEffect(2, Opp().X - 5 * o.Direction, o.Y, o.Direction);
    Opp().JumpVelocity = -5;
  }
}

void Tsoma::UpdateSweepBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age <= 4) {
    DrawAt(o, 5, SomaCell("crouch B slash 1"), -10, 0);
  } else if (o.Age <= 7) {
    DrawAt(o, 5, SomaCell("crouch B slash 2"), -9, 0);
  } else if (o.Age == 8) {
    DrawAt(o, 5, SomaCell("crouch B slash 3"), 3, -1, 0xEEFFFFFF);
  }
  if (HoldObject(slot)) return;
  FreeAfter(o, 7);
  if (o.Age == 2) o.HitsLeft = 1;
  if (Strike(slot, HitSweep)) o.HoldFrames = 9;
}

// --- the thrown bomb and its burst -----------------------------------------------------------

// The stand C bomb (and the win pose's): it flies back over his shoulder and drops; it
// only bursts when it touches the opponent's body in its first 8 frames.
void Tsoma::UpdateThrownBomb(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t age = o.Age;
  const uint32_t fade = 0xFFFFFFFFu - o.Color;
  const int32_t layer = age >= 18 ? 103 : 99;
  if (age <= 12) {
    DrawAt(o, 2, SomaCell("bomb hand"), 0, 0, 0xFFFFFFFF, 0, layer);
  } else if (age <= 17) {
    DrawAt(o, 2, SomaCell("spin A"), 0, 0, 0xFFFFFFFF, 0, layer);
  } else if (age <= 22) {
    DrawAt(o, 2, SomaCell("spin B"), 0, 0, 0xFFFFFFFF, 0, layer);
  } else if (age <= 27) {
    DrawAt(o, 2, SomaCell("spin C"), 0, 0, fade, 0, layer);
  } else {
    DrawAt(o, 2, SomaCell("spin E"), 0, 0, fade, 0, layer);
  }
  if (HoldObject(slot)) return;
  if (o.Age >= 33) {
    o.Kind = 0;
  } else if (o.Age == 9) {
    o.HitsLeft = 0;
  } else if (o.Age == 4) {
    o.X -= 2 * o.Direction;
  }
  if (o.Age >= 9) {
    o.Y += 1;
    if (o.Age >= 13 && o.Age <= 16) {
      o.X -= o.Direction;
    } else if (o.Age >= 17 && o.Age <= 21) {
      o.X -= 2 * o.Direction;
    } else if (o.Age >= 22 && o.Age <= 26) {
      o.X -= o.Direction;
    } else if (o.Age >= 27) {
      o.X += o.Direction;
    }
  }
  if (o.Age >= 25) o.Color += 0x11000000u;
  if (o.HitsLeft < 1 || o.Age < 1 || o.Age > 8 || CheckObjectClash(slot) || !HitsOpponentBody(o.Box())) return;
  o.HitsLeft -= 1;
  const int32_t x = o.X;
  const int32_t y = o.Y;
  SpawnObject(okBurst, x, y);
  SpawnObject(okSpark, x + 10, y, 1);
  SpawnObject(okSpark, x + 10, y, 1);
  SpawnObject(okSpark, x - 10, y, -1);
  SpawnObject(okSpark, x - 10, y, -1);
}

void Tsoma::InitBurst(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 70, 28, 35, 14);
  o.HitsLeft = 0;
  Scale(o).SetFloat(1.0f);
  ScaleY(o).SetFloat(1.0f);
}

// Hits twice at most: from age 2 to 8, held 9 frames after the first.
void Tsoma::UpdateBurst(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 17);
  if (o.Age >= 2) DrawAt(o, 4, SomaCell("burst"), 4, -1, 0xFFFFFF88u - o.Color, 1);
  if (HoldObject(slot)) return;
  o.Color += 0x0A000C07u;
  if (o.Age == 9) o.HitsLeft = 0;
  if (o.Age == 2) o.HitsLeft = 2;
  if (Strike(slot, HitBurst)) o.HoldFrames = 9;
}

// --- knives, trails, sparks -----------------------------------------------------------------

// A knife: extra1 its speed, extra2 its aim in turns (the mover multiplied it by his
// facing where it should). It takes a registry entry so that his bombs can find it.
void Tsoma::InitKnife(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  o.FxX = F32(a.X);
  o.FxY = F32(a.Y);
  CentredBox(o, 26, 26);
  OffsetX(o).SetInt(a.P4);
  o.FxAngle = a.P5.AsFloat();
  const float speed = F32(a.P4) * F32(o.Direction);
  o.FxVX = std::cos(o.FxAngle * kTurn) * speed;
  o.FxVY = std::sin(o.FxAngle * kTurn) * speed;
  KnifeEntry(o).SetInt(AllocKnifeSlot(slot));
}

void Tsoma::DrawKnife(const TBattleObject& o) {
  DrawCell(0, 0xFFFFFFFF, SomaCell("knife"), RoundHalfEven(F32(o.X - CameraX) + o.FxVX),
           RoundHalfEven(F32(o.Y - CameraY) + o.FxVY), F32(o.Direction), 1.0f, o.FxAngle, 0, 104, 1);
}

void Tsoma::FlyKnife(TBattleObject& o) {
  o.FxX += o.FxVX;
  o.FxY += o.FxVY;
  o.X = RoundHalfEven(o.FxX);
  o.Y = RoundHalfEven(o.FxY);
  if (o.Y > kFloorY) {  // off the floor, the picture flipped
    o.FxVY = -o.FxVY;
    o.FxAngle = -o.FxAngle;
  }
  if ((o.Age & 7) == 7) {
    const int32_t trail = SpawnObject(okTrail, o.X, o.Y, OffsetX(o).AsInt(), o.FxAngle);
    Object(trail).Direction = o.Direction;
  }
}

void Tsoma::UpdateKnife(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawKnife(o);
  if (HoldObject(slot)) return;
  if (o.Age > 44) {
    o.Kind = 0;
    ReleaseKnifeSlot(KnifeEntry(o).AsInt());
  }
  FlyKnife(o);
  if (Strike(slot, HitKnife)) o.HoldFrames = 11;
}

// A trail: extra1 the knife's speed, extra2 its angle; it flies on 5 slower, fading.
void Tsoma::InitKnifeTrail(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  InitPlainObject(o, a);
  o.FxX = F32(o.X);
  o.FxY = F32(o.Y);
  Scale(o).SetFloat(0.4f);
  ScaleY(o).SetFloat(1.1f);
  o.FxAngle = a.P5.AsFloat();
  OffsetX(o).SetInt(a.P4 - 5);
  const float speed = F32(a.P4 - 5) * F32(Self().SpriteDir);
  o.FxVX = std::cos(o.FxAngle * kTurn) * speed;
  o.FxVY = std::sin(o.FxAngle * kTurn) * speed;
}

void Tsoma::UpdateKnifeTrail(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawCell(5, 0xEEFFFFFFu - o.Color, SomaCell("trail"), RoundHalfEven(o.FxX - F32(CameraX)),
           RoundHalfEven(o.FxY - F32(CameraY)), F32(o.Direction) * Scale(o).AsFloat(), ScaleY(o).AsFloat(),
           o.FxAngle, 1, 103, 1);
  if (HoldObject(slot)) return;
  FreeAfter(o, 16);
  o.FxX += o.FxVX;
  o.FxY += o.FxVY;
  o.Color += 0x07000606u;
  float scale = Scale(o).AsFloat();
  if (o.Age < 18) scale += 0.08f;
  if (o.FxVY * 5.0f + o.FxY > F32(kFloorY)) scale = std::max(scale - 0.16f, 0.0f);
  Scale(o).SetFloat(scale);
  ScaleY(o).SetFloat(ScaleY(o).AsFloat() * 0.95f);
}

// A spark: extra1 its side (1 right, −1 left); it leaves at a random angle on that
// side at 5 to 7 pixels a frame, slowing.
void Tsoma::InitSpark(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  InitPlainObject(o, a);
  Scale(o).SetFloat(1.2f);
  o.FxX = F32(o.X);
  o.FxY = F32(o.Y);
  const double r = RandomFraction();
  o.FxAngle = static_cast<float>(r / 2.0);
  o.Direction = a.P4;
  if (o.Direction == -1) o.FxAngle += 0.5f;
  const int32_t speed = Random(3);
  Speed(o).SetFloat(F32(speed + 5));
  AimSpark(o);
}

void Tsoma::UpdateSpark(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  DrawCell(5, 0xFFFFFFFFu - o.Color, SomaCell("spark"), RoundHalfEven(o.FxX - F32(CameraX)),
           RoundHalfEven(o.FxY - F32(CameraY)), scale * F32(o.Direction), scale, o.FxAngle, 1, 104, 1);
  if (HoldObject(slot)) return;
  Scale(o).SetFloat(scale * 0.96f);
  o.FxX += o.FxVX;
  o.FxY += o.FxVY;
  o.Color += 0x06000000u;
  if (o.Age == 28) {
    o.Kind = 0;
  } else if (o.Age > 4 && (o.Age & 1) != 0) {
    Speed(o).SetFloat(Speed(o).AsFloat() * 0.76f);
    AimSpark(o);
  }
}
