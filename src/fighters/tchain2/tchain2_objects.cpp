// Tchain2's object kinds and clash reactions. Kinds 1-4, 6, 10, 11, 18, 20, 33, 34 are
// Tchain's (tuned through ObjectTuning); 5, 7, 12, 13, 16, 17, 31, 32 and the cut-in's
// updater are Tchain2's own.
//
// Words of the own kinds: the travelling boxes keep nothing; the bursts keep their
// drawing offset in Param1/Param2 and their cell in Param3; the particles their speed in
// Work1/Work2 and their scale in Scale; kind 17 its state offset in Param1; the columns
// their angle in FxAngle and their scale in Scale; every fade in Fade.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "fighters/tchain2/tchain2.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {

// The animation keys of the two flame bursts: ages of kind 12 and of kind 16, offset
// and cell of sheet 4.
struct TBurstKey {
  int32_t AgeSmall, AgeSuper;
  int32_t Dx, Dy;
  TChain2Cell Cell;
};
constexpr TBurstKey BurstKeys[] = {
    {1, 1, -54, 23, c2BurstObj1}, {8, 9, -40, 10, c2BurstObj2},  {10, 11, -20, 4, c2BurstObj3},
    {12, 13, -10, 0, c2BurstObj4}, {14, 15, -5, 0, c2BurstObj5},  {16, 17, 0, 0, c2BurstObj6},
    {18, 19, -6, 0, c2BurstObj7},  {21, 22, -12, 0, c2BurstObj8}, {25, 26, -19, 0, c2BurstObj9},
};

int32_t Trunc(double v) { return static_cast<int32_t>(v); }

// A hit in TakeHit's order (new state, damage, stun, push x, hit y, push decay, stun
// frames, guard mask, wall push-back) with its hit spark.
THitSpec Hit(int32_t state, int32_t damage, int32_t stun, int32_t pushX, int32_t hitY, int32_t decay,
             int32_t stunFrames, int32_t guardMask, int32_t wall, int32_t spark) {
  THitSpec h;
  h.NewState = state;
  h.Damage = damage;
  h.Stun = stun;
  h.PushX = pushX;
  h.HitY = hitY;
  h.PushDecay = decay;
  h.StunFrames = stunFrames;
  h.GuardMask = static_cast<uint8_t>(guardMask);
  h.WallPushBack = static_cast<uint8_t>(wall);
  h.Spark = spark;
  return h;
}

}  // namespace

// --- initialisers --------------------------------------------------------------

// Kinds 5 and 7: the travelling boxes.
void Tchain2::InitTravellingBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  if (o.Kind == t2LowSlideBox) {
    SetHitBox(o, 30, 40, 15, 20);
  } else {
    SetHitBox(o, 40, 24, 20, 12);
  }
  o.HitsLeft = 1;
  SystemSound("wkaze1.wav", 3, 0.85f);
}

// Kinds 12 and 16: the bursts.
void Tchain2::InitBurst(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  o.HitsLeft = 0;
  SetHitBox(o, 40, 30, 20, 15);
}

// p4: the state offset of its hit.
void Tchain2::InitLauncherBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  Param1(o).SetInt(a.P4);
  SetHitBox(o, 40, 40, 20, 20);
}

// The flame's initialiser with a taller box.
void Tchain2::InitFlameColumn(int32_t slot, const TSpawnArgs& a) {
  InitFlame(slot, a);
  SetHitBox(Object(slot), 50, 90, 25, 45);
}

void Tchain2::UpdateLowSlideBox(int32_t slot) { UpdateTravellingBox(slot, false); }
void Tchain2::UpdateSlideKickBox(int32_t slot) { UpdateTravellingBox(slot, true); }
void Tchain2::UpdateFlameBurst(int32_t slot) { UpdateBurst(slot, false); }
void Tchain2::UpdateSuperBurst(int32_t slot) { UpdateBurst(slot, true); }
void Tchain2::UpdateEmber(int32_t slot) { UpdateParticle(slot, false); }
void Tchain2::UpdateSpark(int32_t slot) { UpdateParticle(slot, true); }

// --- the kind table: Tchain's shared kinds and Tchain2's own --------------------

std::span<const TKindRow> Tchain2::Chain2Kinds() {
  static constexpr TClashReaction kSlidePause{5, 13, 1, 0, false};
  static constexpr TClashReaction kBurstHold{0, 5, 0, 0, false};
  static constexpr TKindRow kOwn[] = {
      {t2LowSlideBox, Init<&Tchain2::InitTravellingBox>(), Update<&Tchain2::UpdateLowSlideBox>(), &kSlidePause},
      {t2SlideKickBox, Init<&Tchain2::InitTravellingBox>(), Update<&Tchain2::UpdateSlideKickBox>(), nullptr},
      {t2FlameBurst, Init<&Tchain2::InitBurst>(), Update<&Tchain2::UpdateFlameBurst>(), &ClashObjectPause},
      {t2Ember, Init<&Tchain2::InitScaledPicture>(), Update<&Tchain2::UpdateEmber>(), nullptr},
      {t2SuperBurst, Init<&Tchain2::InitBurst>(), Update<&Tchain2::UpdateSuperBurst>(), &kBurstHold},
      {t2LauncherBox, Init<&Tchain2::InitLauncherBox>(), Update<&Tchain2::UpdateLauncherBox>(), nullptr},
      {t2FlameColumn, Init<&Tchain2::InitFlameColumn>(), Update<&Tchain2::UpdateFlameColumn>(), &ClashObjectPause},
      {t2Spark, Init<&Tchain2::InitScaledPicture>(), Update<&Tchain2::UpdateSpark>(), nullptr},
  };
  // The kinds that are Tchain's (some tuned through ObjectTuning).
  constexpr int32_t kShared[] = {1, 2, 3, 4, 6, 10, 11, 18, 20, 33, 34};
  static const std::vector<TKindRow> rows = [&] {
    std::vector<TKindRow> r(std::begin(kOwn), std::end(kOwn));
    for (const TKindRow& row : ChainKinds())
      if (std::find(std::begin(kShared), std::end(kShared), row.Kind) != std::end(kShared)) r.push_back(row);
    return r;
  }();
  return rows;
}

void Tchain2::SpawnParticle(int32_t kind, int32_t x, int32_t y, float scale, int32_t vx, int32_t vy) {
  const int32_t slot = SpawnObject(kind, x, y, 0, scale);
  TBattleObject& o = Object(slot);
  o.Work1.SetInt(vx);
  o.Work2.SetInt(vy);
}

// Kinds 5 and 7: invisible boxes that travel forward and hit low.
void Tchain2::UpdateTravellingBox(int32_t slot, bool slideKick) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, slideKick ? 6 : 5);
  if (HoldObject(slot)) return;
  o.X += (slideKick ? 5 : 2) * o.Direction;
  const THitSpec hit = slideKick ? Hit(bsDown, 202, 89, 2 * o.Direction, o.Y, 2, 17, 5, 1, 2)
                                 : Hit(bsLaunched, 221, 108, o.Direction, o.Y, 3, 23, 4, 1, 2);
  const std::optional<uint8_t> r = HitSequence(slot, hit);
  if (!r) return;
  if (*r != hrGuarded) {
    if (slideKick) Opp().JumpVelocity = -4;
    ScaleDamage(Opponent, slideKick ? 75 : 115);
  }
  o.HoldFrames = 4;
  Self().MoveHit = 1;
  Self().HitPause = 5;
  Opp().HitPause = 11;
  Ctl().BufferWindow = 12;
}

void Tchain2::DrawBurst(TBattleObject& o) {
  const int32_t dir = o.Direction;
  const float fdir = static_cast<float>(dir);
  const int32_t x = o.X + Param1(o).AsInt() - CameraX;
  const int32_t y = o.Y - CameraY - Param2(o).AsInt();
  const TRect& cell = C2(static_cast<TChain2Cell>(Param3(o).AsInt()));
  DrawCell(4, 0xFFFFFFFF, cell, x, y, fdir, 1.0f, 0.0f, BlendAlpha, 102);
  DrawCell(4, 0x55FFFFFF, cell, x - 10 * dir, y, 1.2f * fdir, 1.2f, 0.0f, BlendAdd, 103);
  if (o.Age == 15 || o.Age == 16) {
    DrawCell(4, 0x33FFFFFF, C2(c2BurstObj5), x - 15 * dir, y, 1.4f * fdir, 1.4f, 0.0f, BlendAdd, 103);
  } else if (o.Age >= 12 && o.Age <= 14) {
    DrawCell(4, 0x66FFFFFF, C2(c2BurstObj6), x - 15 * dir, y, 1.3f * fdir, 1.3f, 0.0f, BlendAdd, 103);
  }
}

// Kinds 12 and 16: flame bursts in front of the fighter; 12 of "炎衝破", 16 of the super.
void Tchain2::UpdateBurst(int32_t slot, bool super) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  if (super ? (o.Age > 30 || (o.Age > 20 && s.Move == 0)) : (o.Age > 29 || (o.Age < 20 && s.Move == 0))) {
    o.Kind = 0;  // the frame still runs
  }
  o.X = s.X + 41 * o.Direction;
  o.Y = s.Y - 50;
  for (const TBurstKey& k : BurstKeys) {
    if (o.Age != (super ? k.AgeSuper : k.AgeSmall)) continue;
    Param1(o).SetInt(k.Dx * o.Direction);
    Param2(o).SetInt(k.Dy);
    Param3(o).SetInt(k.Cell);
  }
  DrawBurst(o);
  if (HoldObject(slot)) return;
  if (o.Age == (super ? 17 : 12)) o.HitsLeft = 1;
  if (o.Age == (super ? 22 : 17)) o.HitsLeft = 0;
  if (super) {
    BurstSetsProgress = true;
    const bool dealt =
        HitSequence(slot, Hit(bsHitStun, 324, 0, 3 * o.Direction, o.Y + 10, 5, 120, 8, 0, 3)).has_value();
    BurstSetsProgress = false;
    if (!dealt) return;
    o.HoldFrames = 8;
    Self().HitPause = 8;
    Opp().HitPause = 5;
    return;
  }
  const std::optional<uint8_t> r =
      HitSequence(slot, Hit(bsHitStun, 264, 150, 6 * o.Direction, o.Y + 10, 5, 32, o.GuardMask, 0, 3));
  if (!r) return;
  if (*r != hrGuarded) {
    ScaleDamage(Opponent, 95);
    if (*r == hrLaunched) {
      Opp().VelocityX = 7 * o.Direction;
      Opp().JumpVelocity = -6;
      Opp().AirTime = -4;
    }
  }
  o.HoldFrames = 8;
  Self().HitPause = 8;
  Opp().HitPause = 9;
}

// The super burst's contact sets the super's progress and a full damage scale just
// before its hit is dealt.
uint8_t Tchain2::DealHit(const THitSpec& hit) {
  BeforeHit();
  return Tchain::DealHit(hit);
}

void Tchain2::BeforeHit() {
  if (!BurstSetsProgress) return;
  BurstSetsProgress = false;
  SuperHitCount = 1;
  Opp().DamageScale = 100;
}

// Kinds 13 and 32: embers and sparks, drawn and moving even while their age is held.
void Tchain2::UpdateParticle(int32_t slot, bool spark) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  const float dir = static_cast<float>(o.Direction);
  DrawCell(4, (spark ? 0xAAFFFFFFu : 0x88FFFFFFu) - Fade(o), C2(spark ? c2Spark : c2Ember13), o.X - CameraX,
           o.Y - CameraY, scale * dir, scale, 0.0f, BlendAdd, 102);
  HoldObject(slot);  // only the age stands
  FreeAfter(o, spark ? 30 : 24);
  if (spark) Scale(o).SetFloat(scale * 0.95f);
  if (o.Age > (spark ? 14 : 11)) Fade(o) += 0x03000000;
  if ((o.Age & 7) == 7) o.Work1.SetInt(o.Work1.AsInt() * (spark ? 2 : 4) / (spark ? 3 : 5));
  o.X += o.Work1.AsInt();
  o.Y += o.Work2.AsInt();
}

// Kind 17: the super's invisible box; with state offset 3 it launches.
void Tchain2::UpdateLauncherBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 5);
  if (HoldObject(slot)) return;
  const std::optional<uint8_t> r =
      HitSequence(slot, Hit(bsHitStun + Param1(o).AsInt(), 212, 0, o.Direction, o.Y, 3, 18, 0, 1, 3));
  if (!r) return;
  if (*r == hrLaunched) {
    Opp().JumpVelocity = -10;
    Opp().StunGauge = -10;
    SuperHitCount = 2;
  }
  Self().HitPause = 3;
  Opp().HitPause = 5;
}

// Kind 31: the super's flame column. The first two contacts hit hard and burst a ring
// of sparks; each contact locks the other columns through own HitStunFrames.
void Tchain2::UpdateFlameColumn(int32_t slot) {
  TBattleObject& o = Object(slot);
  TPlayerStatus& s = Self();
  if (s.HitPause > 0) o.Age -= 1;
  if (o.Age > 13) {
    o.Kind = 0;
    return;
  }
  const int32_t dir = o.Direction;
  const float fdir = static_cast<float>(dir);
  const float scale = Scale(o).AsFloat();
  const uint32_t colour = 0xAAFFFFFF - Fade(o);
  if (o.Age <= 9) {
    const TRect cell{155, 0, 217, 141};
    DrawCell(3, colour, cell, o.X - CameraX, o.Y - CameraY, fdir, scale, o.FxAngle, BlendAdd, 113);
    DrawCell(3, colour, cell, o.X - 3 * dir - CameraX, o.Y + 6 - CameraY, 1.2f * fdir, scale + 0.2f, o.FxAngle,
             BlendAlpha, 112);
  } else {
    DrawCell(3, colour, TRect{215, 0, 255, 131}, o.X - CameraX, o.Y - CameraY, fdir, scale, o.FxAngle, BlendAdd,
             113);
    DrawCell(3, colour, TRect{215, 5, 255, 131}, o.X - 6 * dir - CameraX, o.Y - 3 - CameraY, fdir, scale, o.FxAngle,
             BlendAlpha, 112);
  }
  if (FrozenTest(o)) return;
  if (s.HitPause == 0) {
    Fade(o) += 0x03000000;
    o.X += 2 * dir;
    o.Y -= 1;
    Scale(o).SetFloat(scale - 0.03f);
    if (o.Age == 10) {
      o.X -= 4 * dir;
      o.Y -= 6;
    }
  }
  if (s.HitStunFrames != 0 || o.HoldFrames != 0) return;
  const bool heavy = SuperHitCount < 4;
  const std::optional<uint8_t> r =
      HitSequence(slot, Hit(bsLaunched, heavy ? 350 : 91, heavy ? 110 : 10, 4 * dir, o.Y, 3, 14, heavy ? 8 : 0, 1, 3));
  if (!r) return;
  s.HitPause = 2;
  Opp().HitPause = 3;
  s.HitStunFrames = 1;
  SuperHitCount = std::max(SuperHitCount + 1, 3);
  if (*r == hrGuarded) return;
  BattleEffects->SpawnEffect(15, Opponent, 0, dir);
  const int32_t px = Opp().X;
  const int32_t py = Opp().Y - 30;
  if (SuperHitCount < 5) {
    s.HitPause = 22;
    Opp().HitPause = 23;
    s.HitStunFrames = 4;
    for (int32_t i = 0; i < 12; ++i) {
      SpawnParticle(t2Spark, px, py, 2.0f, Trunc(Cos256(21 * i) * 11), Trunc(Sin256(21 * i) * 11));
      SpawnParticle(t2Spark, px, py, 2.0f, Trunc(Cos256(21 * i + 10) * 6), Trunc(Sin256(21 * i + 10) * 6));
    }
  } else {
    for (int n = 0; n < 3; ++n) {
      const int32_t a = Random(64) * 4;
      SpawnParticle(t2Spark, px, py, 2.0f, Trunc(Cos256(a) * 8), Trunc(Sin256(a) * 8));
    }
  }
}
