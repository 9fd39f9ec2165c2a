// Teigen's object kinds: what each one's spawn sets up, what it does every frame and
// the hit it deals. How the visible ones look is in teigen_objects_draw.cpp.
//
// Words of the kinds: VX/VY the offset from the owner (4, 8, 16, 31 x), a speed (10,
// 19, 12's spread); Param1 a lifetime or travel (10, 16, 19), the spark of the follow
// box (4), frames until the next hit may land (11, 18, 30), the palm's hit flag (32),
// the light's rising flag (31); Param2 the follow box's extra stun frames (4), the
// light's speed (31); Color the current colour; BaseColor the spark's colour; Scale a
// drawing scale.
#include <climits>

#include "battle/effects.h"
#include "fighters/teigen/teigen.h"
#include "media/random.h"
#include "state/game_state.h"

using namespace eigen;

namespace {

// A box centred on its point.
void CentredBox(TBattleObject& o, int32_t w, int32_t h) { SetHitBox(o, w, h, w / 2, h / 2); }

// The light's colours, by a draw of three.
constexpr uint32_t kLightColours[3] = {0xFFFFFFFF, 0xFFFF44BB, 0xFF88BBFF};

}  // namespace

// --- spawning ----------------------------------------------------------------------------

void Teigen::InitBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  o.Damage = a.P4;
  o.Stun = 69;
  o.GuardMask = 0;
  CentredBox(o, 14, 24);
}

// Kinds 4 and 8 keep their offset from the owner; their height follows on their update.
void Teigen::InitFollowBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  VX(o).SetInt(a.X * o.Direction);
  VY(o).SetInt(a.Y);
  o.X = Self().X + VX(o).AsInt();
  CentredBox(o, 26, 50);
  o.Damage = 80;
  o.Stun = 56;
  Param2(o).SetInt(0);
}

void Teigen::InitLauncherBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  o.Color = 0;
  o.GuardMask = 5;
  CentredBox(o, 26, 70);
}

// The hand flash, the shots and the spark: a picture with a vertical speed.
void Teigen::InitVisual(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  o.Color = 0xFFFFFFFF;
  VY(o).SetInt(a.P4);
  Param1(o).SetInt(11);
  o.HitsLeft = 0;
}

void Teigen::InitExplosion(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  CentredBox(o, 48, 48);
  o.HitsLeft = 2;
  o.Color = 0xFFFFFFFF;
  SystemSound(EigenWaveBurst, 3, 1.0f);
}

void Teigen::InitFlame(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  o.Color = 0;
  o.FxAngle = a.P5.AsFloat();
  CentredBox(o, 26, 40);
}

// No hits: no clash test of either side ever sees the dash box.
void Teigen::InitDashBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  VX(o).SetInt(a.X * o.Direction);
  VY(o).SetInt(a.Y);
  o.X = Self().X + VX(o).AsInt();
  CentredBox(o, 26, 40);
  Param1(o).SetInt(a.P4);
  o.HitsLeft = 0;
}

void Teigen::InitPlain(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  o.Color = 0;
  o.HitsLeft = 0;
}

// Its hits come at age 9.
void Teigen::InitExBlast(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  CentredBox(o, 84, 84);
  o.HitsLeft = 0;
  o.Color = 0xFFFFFFFF;
}

void Teigen::InitSuperExplosion(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  CentredBox(o, 48, 48);
  o.HitsLeft = 2;
  Scale(o).SetFloat(1.0f);
  o.Color = 0xFFFFFFFF;
}

void Teigen::InitLight(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  VX(o).SetInt(a.X);
  o.X = Self().X + a.X;
  o.Y = a.Y;
  o.HitsLeft = 0;
  const int32_t colour = Random(3);
  o.Color = kLightColours[colour];
  Own.OrbCount += 1;
}

void Teigen::InitPalmBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  o.Color = 0;
  o.GuardMask = 0;
  CentredBox(o, 40, 30);
}

// --- pieces ---------------------------------------------------------------------------------

std::optional<uint8_t> Teigen::Strike(int32_t slot, THitSpec hit) {
  const TBattleObject& o = Object(slot);
  if (hit.Damage == FromObject) hit.Damage = o.Damage;
  if (hit.Stun == FromObject) hit.Stun = o.Stun;
  if (hit.GuardMask == MaskFromObject) hit.GuardMask = o.GuardMask;
  hit.PushX *= o.Direction;
  hit.HitY = o.Y;
  return HitSequence(slot, hit);
}


void Teigen::Rest(TBattleObject& o, const THitRest& rest) {
  o.HoldFrames = rest.Hold;
  Param1(o).SetInt(rest.Cooldown);
}

bool Teigen::OwnerPaused(TBattleObject& o) {
  const TPlayerStatus& s = Self();
  if (s.ObjectsFrozen == 0 && s.HitPause <= 0) return false;
  o.Age -= 1;
  return true;
}

void Teigen::SparkAround(int32_t px, int32_t py, int32_t k, int32_t s) {
  TBattleObject& o = Object(SpawnObject(okSpark, px, py, 0, 0));
  const int32_t vx = Random(2 * s + 1) - s;
  VX(o).SetInt(vx);
  const int32_t vy = Random(2 * s + 1) - s;
  VY(o).SetInt(vy);
  o.X = px - k * vx;
  o.Y = py - k * vy;
  const int32_t shade = Random(4);
  BaseColor(o).Bits = 0x00FFFFCCu - static_cast<uint32_t>(shade) * 0x00161633u;
}

void Teigen::Follow(TBattleObject& o) {
  o.X = Self().X + VX(o).AsInt();
  o.Y = Self().Y + VY(o).AsInt();
}

// --- the hit boxes of the normals and of the shoulder dash's strikes -------------------------

void Teigen::UpdateLightBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  FreeAfter(o, 4);  // its last frame still hits
  Strike(slot, HitLight);
}

void Teigen::UpdateMediumBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  FreeAfter(o, 5);
  if (o.Age == 3) {  // the box grows as the kick reaches out
    CentredBox(o, 30, 40);
    o.Y += 14;
  }
  Strike(slot, HitMedium);
}

void Teigen::UpdateHeavyBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  FreeAfter(o, 4);
  Strike(slot, HitHeavy);
}

void Teigen::UpdateFollowBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  FreeAfter(o, 6);
  Follow(o);
  THitSpec hit = HitFollow;
  hit.StunFrames += Param2(o).AsInt();
  hit.Spark = Param1(o).AsInt();
  if (Strike(slot, hit)) Ctl().ActionRank -= 2;
}

void Teigen::UpdateLauncherBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  FreeAfter(o, 8);
  const std::optional<uint8_t> r = Strike(slot, HitLauncher);
  if (r && *r != hrGuarded) {
    Opp().JumpVelocity = -7;
    ScaleDamage(Opponent, 80);
  }
}

void Teigen::UpdateRisingBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  FreeAfter(o, 6);
  Follow(o);
  if (Strike(slot, HitRising) && Opp().Juggled != 0) Opp().JumpVelocity = -3;
}

// --- the fireball --------------------------------------------------------------------------

void Teigen::UpdateHandFlash(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawHandFlash(o);
  if (FrozenOrHeld(o)) return;
  o.Color += 0x10000000;
  FreeFrom(o, 11);
}

void Teigen::UpdateShot(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawShot(o);
  if (FrozenOrHeld(o)) return;
  if (o.Age > Param1(o).AsInt()) {
    o.Kind = 0;
    SpawnObject(okExplosion, o.X, o.Y - 10);
  } else {
    o.X += 6 * o.Direction;
    o.Y += VY(o).AsInt();
  }
}

void Teigen::UpdateExplosion(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawExplosion(o);
  if (FrozenOrHeld(o)) return;
  if (o.Age >= 34) {
    o.Kind = 0;
  } else if (o.Age > 20) {
    o.HitsLeft = 0;
    o.Color = 0x00FFFFFFu + static_cast<uint32_t>(34 - o.Age) * 19u * 0x01000000u;  // white, fading out
  } else if (o.Age % 4 == 3) {
    SparkAround(o.X, o.Y, 13, 2);
  }
  if (Param1(o).AsInt() >= 1) {
    Param1(o).SetInt(Param1(o).AsInt() - 1);
  } else if (Strike(slot, HitExplosion)) {
    Rest(o, RestExplosion);
  }
}

void Teigen::UpdateSpark(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawSpark(o);
  if (FrozenOrHeld(o)) return;
  FreeFrom(o, 8);
}

void Teigen::UpdateExBlast(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawExBlast(o);
  if (HoldObject(slot)) return;
  if (o.Age >= 53) {
    o.Kind = 0;
  } else if (o.Age >= 31) {
    o.HitsLeft = 0;
    o.Color = 0x00FFFFFFu + static_cast<uint32_t>(53 - o.Age) * 7u * 0x01000000u;
  } else if (o.Age < 10) {
    if (o.Age == 9) o.HitsLeft = 5;
  } else if (o.Age % 4 == 3) {
    SparkAround(o.X, o.Y, 16, 3);
  }
  if (Param1(o).AsInt() >= 1) {
    Param1(o).SetInt(Param1(o).AsInt() - 1);
    return;
  }
  const std::optional<uint8_t> r = Strike(slot, HitExBlast);
  if (!r) return;
  if (*r != hrGuarded) ScaleDamage(Opponent, 92);
  Rest(o, RestExBlast);
}

// --- the flame kicks ---------------------------------------------------------------------------

// The flames of one kick share her flame cooldown (HitReaction) and budget
// (ReactionFrame), which the kick sets and counts down: a flame hits only in its first
// eight frames, while the budget lasts, some frames after the last flame hit.
void Teigen::UpdateFlame(int32_t slot) {
  TBattleObject& o = Object(slot);
  const bool diving = o.Kind == okDivingFlame;
  DrawFlame(o);
  if (OwnerPaused(o)) return;
  FreeAfter(o, 18);  // the rest still runs
  if (o.Age == 9) o.HitsLeft = 0;
  o.X += o.Direction;
  o.Color += 0x04000204;
  TPlayerStatus& s = Self();
  // The kick's flames share one gate: a cooldown in HitReaction, a budget of hits in
  // ReactionFrame.
  const THitGate gate{&s.HitReaction, diving ? DivingFlameCooldown : RisingFlameCooldown, false, &s.ReactionFrame};
  const std::optional<uint8_t> r = Strike(slot, Gated(diving ? HitDivingFlame : HitRisingFlame, gate));
  if (!r) return;
  if (*r != hrGuarded) BattleEffects->SpawnEffect(15, Opponent, 0, o.Direction);
  if (diving && *r != hrGuarded && Opp().Y < 355) Opp().JumpVelocity = 9;
}

// --- the shoulder dash ----------------------------------------------------------------------------

void Teigen::UpdateDashBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (OwnerPaused(o)) return;
  FreeAfter(o, Param1(o).AsInt());
  Follow(o);
  if (!Strike(slot, HitDash)) return;
  o.Kind = 0;  // gone on its first contact, guarded or not
  TPlayerStatus& s = Self();
  if (s.Move >= 27 && s.Move <= 29) s.MoveFrame = 30;  // straight on to the rising strikes
}

void Teigen::UpdateDashTrail(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  FreeAfter(o, 20);  // still drawn this frame
  o.Color += 0x06000000;
  DrawDashTrail(o);
}

// --- the super ------------------------------------------------------------------------------------

void Teigen::UpdateSuperShot(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawShot(o);
  if (FrozenOrHeld(o)) return;
  if (o.Age > Param1(o).AsInt() + 3) {
    o.Kind = 0;
    SpawnObject(okSuperExplosion, o.X, o.Y - 10);
  } else {
    o.X += o.Direction * VX(o).AsInt();
    o.Y += VY(o).AsInt();
  }
}

void Teigen::UpdateSuperExplosion(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawSuperExplosion(o);
  if (FrozenOrHeld(o)) return;
  if (o.Age < 34) {
    if (o.Age >= 29) {
      Scale(o).SetFloat(Scale(o).AsFloat() * 0.8f);
    } else if (o.Age > 22) {
      o.HitsLeft = 0;
    } else if (o.Age % 4 == 3) {
      SparkAround(o.X, o.Y, 18, 2);
    }
    o.Color -= 0x02070007;  // alpha −2, red and blue −7
  } else {
    o.Kind = 0;
  }
  if (Param1(o).AsInt() >= 1) {
    Param1(o).SetInt(Param1(o).AsInt() - 1);
  } else if (Strike(slot, HitSuperExplosion)) {
    Rest(o, RestSuperExplosion);
  }
}

// --- release mode's lights and the guard cancel's palm ----------------------------------------------

void Teigen::UpdateLight(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawLight(o);
  if (FrozenOrHeld(o)) return;
  if (Param1(o).AsInt() == 1) {
    o.Y -= Param2(o).AsInt();
  } else {  // its first frame: placed by her, then it rises at a speed of its own
    o.X = Self().X + VX(o).AsInt();
    Param1(o).SetInt(1);
    const int32_t speed = Random(6) + 1;
    Param2(o).SetInt(speed);
  }
  if (o.Y < 0) {
    Own.OrbCount -= 1;
    o.Kind = 0;
  }
}

void Teigen::UpdatePalmBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  FreeAfter(o, 34);
  if (o.Age == 4 && Param1(o).AsInt() == 0) {  // it missed
    o.Kind = 0;
    return;
  }
  if (Param1(o).AsInt() == 1) {  // it hit: she recoils, sparks fly off the opponent
    TPlayerStatus& s = Self();
    if (o.Age < 14) {
      s.X -= 2 * o.Direction;
    } else if (o.Age < 25) {
      s.X -= o.Direction;
    }
    if (o.Age % 2 != 0) SparkAround(Opp().X, Opp().Y - 50, 13, 2);
  }
  if (Strike(slot, HitPalm)) Param1(o).SetInt(1);
}
