// Tserto's objects of its normals and grabs: the hit boxes and drawn sword trails of
// kinds 1 to 8, the grab boxes 9 and 10, and the hold guard 20 that lets a held
// opponent go when the holding move ends early.
#include "fighters/tserto/tserto.h"

#include "fighters/tserto/tserto_data.h"
#include "media/alpha32.h"
#include "state/game_state.h"

using namespace serto;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int32_t kTrailLayer = 103;

bool InMove(int32_t move, int32_t first, int32_t last) { return move >= first && move <= last; }

}  // namespace

// Clash reactions: the normals' boxes and the grabs pause their owner; the spear's
// thrusts too; the pillar and the ground blast hold; the super's blast goes. The
// props and the dual slash's pillar ignore clashes.
const TKindRow Tserto::Kinds[22] = {
    {okLightBox, Init<&Tserto::InitLightBox>(), Update<&Tserto::UpdateLightBox>(), &ClashOwnerPause},
    {okMediumBox, Init<&Tserto::InitMediumBox>(), Update<&Tserto::UpdateMediumBox>(), &ClashOwnerPause},
    {okStandSlash, Init<&Tserto::InitSlash>(), Update<&Tserto::UpdateStandSlash>(), &ClashOwnerPause},
    {okAirABox, Init<&Tserto::InitAirBox>(), Update<&Tserto::UpdateAirA>(), &ClashOwnerPause},
    {okAirBSlash, Init<&Tserto::InitAirSlash>(), Update<&Tserto::UpdateAirB>(), &ClashOwnerPause},
    {okAirCSlash, Init<&Tserto::InitAirSlash>(), Update<&Tserto::UpdateAirC>(), &ClashOwnerPause},
    {okSweepBox, Init<&Tserto::InitSweep>(), Update<&Tserto::UpdateSweep>(), &ClashOwnerPause},
    {okLowSlash, Init<&Tserto::InitLowSlash>(), Update<&Tserto::UpdateLowSlash>(), &ClashOwnerPause},
    {okNeckGrab, Init<&Tserto::InitGrab>(), Update<&Tserto::UpdateNeckGrab>(), &ClashOwnerPause},
    {okRollGrab, Init<&Tserto::InitGrab>(), Update<&Tserto::UpdateRollGrab>(), &ClashOwnerPause},
    {okDust, Init<&Tserto::InitDust>(), Update<&Tserto::UpdateDust>(), nullptr},
    {okThrust, Init<&Tserto::InitThrust>(), Update<&Tserto::UpdateThrust>(), &ClashOwnerPause},
    {okExThrust, Init<&Tserto::InitExThrust>(), Update<&Tserto::UpdateExThrust>(), &ClashOwnerPause},
    {okPillar, Init<&Tserto::InitPillar>(), Update<&Tserto::UpdatePillar>(), &ClashObjectPause},
    {okFlame, Init<&Tserto::InitFlame>(), Update<&Tserto::UpdateFlame>(), nullptr},
    {okDualPillar, Init<&Tserto::InitPillar>(), Update<&Tserto::UpdatePillar>(), nullptr},
    {okFallingBlade, Init<&Tserto::InitFallingBlade>(), Update<&Tserto::UpdateFallingBlade>(), nullptr},
    {okGroundBlast, Init<&Tserto::InitGroundBlast>(), Update<&Tserto::UpdateGroundBlast>(), &ClashObjectPause},
    {okFlameColumn, Init<&Tserto::InitFlameColumn>(), Update<&Tserto::UpdateFlameColumn>(), nullptr},
    {okHoldGuard, Init<&Tserto::InitHoldGuard>(), Update<&Tserto::UpdateHoldGuard>(), nullptr},
    {okSuperBlast, Init<&Tserto::InitSuperBlast>(), Update<&Tserto::UpdateSuperBlast>(), &ClashPauseAndDestroy},
    {okSpark, Init<&Tserto::InitSpark>(), Update<&Tserto::UpdateSpark>(), nullptr},
};

void Tserto::DrawPiece(const TBattleObject& o, int32_t sheet, const TRect& cell, uint32_t colour, int32_t dx,
                       int32_t dy, float scaleX, float scaleY, float angle) {
  DrawCell(sheet, colour, cell, o.X + dx * o.Direction - CameraX, o.Y + dy - CameraY, scaleX * F32(o.Direction),
           scaleY, angle, BlendAdd, kTrailLayer);
}

// --- kinds 1 and 2: the standing boxes -----------------------------------------------

void Tserto::InitLightBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  o.Damage = 73;  // whatever the move passes
  o.Stun = 65;
  o.GuardMask = 0;
  SetHitBox(o, 20, 28, 10, 14);
}

void Tserto::InitMediumBox(int32_t slot, const TSpawnArgs& a) {
  InitLightBox(slot, a);
  SetHitBox(Object(slot), 40, 28, 20, 14);
}

void Tserto::UpdateLightBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  FreeAfter(o, 4);
  THitSpec h = Aimed(HitLightBox, o);
  h.Damage = o.Damage;
  h.Stun = o.Stun;
  h.GuardMask = o.GuardMask;
  HitSequence(slot, h);
}

void Tserto::UpdateMediumBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  FreeAfter(o, 5);
  THitSpec h = Aimed(HitMediumBox, o);
  h.GuardMask = o.GuardMask;
  HitSequence(slot, h);
}

// --- kinds 3 and 8: the drawn slashes ------------------------------------------------------

void Tserto::InitSlash(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 70, 24, 35, 12);
  o.HitsLeft = 0;
  Scale(o).SetFloat(1.0f);
  ScaleY(o).SetFloat(1.0f);
}

void Tserto::InitLowSlash(int32_t slot, const TSpawnArgs& a) {
  InitSlash(slot, a);
  SetHitBox(Object(slot), 30, 24, 15, 12);
}

// Stand C's slash stays at the sword's reach and hits twice at most, from age 14 to 22.
void Tserto::UpdateStandSlash(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  o.X = s.X + o.Direction * 38;
  if (o.Age > 28 || s.Move == 0) {
    o.Kind = 0;
    return;
  }
  const int32_t age = o.Age;
  if (age >= 23) {
    ScaleY(o).SetFloat(ScaleY(o).AsFloat() * 0.9f);
    DrawPiece(o, 4, SertoCell("trail A"), 0x88FFFFFF, 2 * age - 24, -1, ScaleY(o).AsFloat());
  } else if (age >= 20) {
    DrawPiece(o, 4, SertoCell("trail A"), kWhite, 2, 0);
  } else if (age >= 17) {
    DrawPiece(o, 4, SertoCell("trail B"), kWhite, 14, 1);
  } else if (age >= 14) {
    DrawPiece(o, 4, SertoCell("trail C"), kWhite, -1, 1);
  } else if (age >= 11) {
    DrawPiece(o, 4, SertoCell("trail D"), kWhite, -12, -1);
  } else {
    Scale(o).SetFloat(static_cast<float>(22 - age) / 12.0f);
    const float k = Scale(o).AsFloat();
    DrawPiece(o, 4, SertoCell("glint"), 0xDDFFFFFF, -62, -12, k, k);
  }
  if (HoldObject(slot)) return;
  if (o.Age == 14) o.HitsLeft = 1;
  if (o.Age == 17) o.HitsLeft += 1;
  if (o.Age == 23) o.HitsLeft = 0;
  if (HitSequence(slot, Aimed(HitStandSlash, o))) o.HoldFrames = 9;
}

// Crouch B's (and move 11's) slash: hits once from age 8 to 22.
void Tserto::UpdateLowSlash(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age > 23 || Self().Move == 0) {
    o.Kind = 0;
    return;
  }
  const int32_t age = o.Age;
  constexpr float sy = 0.84f;
  if (age >= 18) {
    ScaleY(o).SetFloat(ScaleY(o).AsFloat() * 0.9f);
    DrawPiece(o, 4, SertoCell("trail A"), 0x88FFFFFF, 2 * age - 34, -1, ScaleY(o).AsFloat(), sy);
  } else if (age >= 15) {
    DrawPiece(o, 4, SertoCell("trail A"), kWhite, 8, 0, 0.9f, sy);
  } else if (age >= 12) {
    DrawPiece(o, 4, SertoCell("trail B"), kWhite, 4, 1, 0.9f, sy);
  } else if (age >= 9) {
    DrawPiece(o, 4, SertoCell("trail C"), kWhite, -11, 1, 0.9f, sy);
  } else if (age >= 6) {
    DrawPiece(o, 4, SertoCell("trail D"), kWhite, -22, -1, 0.9f, sy);
  } else {
    Scale(o).SetFloat(static_cast<float>(8 - age) / 5.0f);
    const float k = Scale(o).AsFloat();
    DrawPiece(o, 4, SertoCell("glint"), 0xDDFFFFFF, -52, -12, k, k);
  }
  if (HoldObject(slot)) return;
  if (o.Age == 8) o.HitsLeft = 1;
  if (o.Age == 23) o.HitsLeft = 0;
  if (HitSequence(slot, Aimed(HitLowSlash, o))) o.HoldFrames = 7;
}

// --- kinds 4, 5, 6: the air normals, following the body ------------------------------------

void Tserto::InitAirBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  VX(o).SetInt(a.X * o.Direction);
  VY(o).SetInt(a.Y);
  FollowOwner(o);
  SetHitBox(o, 26, 30, 13, 15);
}

void Tserto::InitAirSlash(int32_t slot, const TSpawnArgs& a) {
  InitAirBox(slot, a);
  SetHitBox(Object(slot), 34, 34, 17, 17);
  Object(slot).HitsLeft = 0;
}

void Tserto::FollowOwner(TBattleObject& o) {
  o.X = Self().X + VX(o).AsInt();
  o.Y = Self().Y + VY(o).AsInt();
}

void Tserto::UpdateAirA(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  FreeAfter(o, 6);
  FollowOwner(o);
  if (HitSequence(slot, Aimed(HitAirA, o))) Ctl().ActionRank -= 2;
}

void Tserto::UpdateAirB(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t age = o.Age;
  if (age >= 14) {
    DrawPiece(o, 4, SertoCell("air B trail 5"), 0xBBFFFFFF, -19, -16, 1.0f, 0.6f);
  } else if (age >= 11) {
    DrawPiece(o, 4, SertoCell("air B trail 4"), kWhite, -1, -1);
  } else if (age >= 8) {
    DrawPiece(o, 4, SertoCell("air B trail 3"), kWhite, -1, -3);
  } else if (age >= 5) {
    DrawPiece(o, 4, SertoCell("air B trail 2"), kWhite, -1, -3);
  } else {
    DrawPiece(o, 4, SertoCell("air B trail 1"), kWhite, -4, -22);
  }
  if (HoldObject(slot)) return;
  FreeFrom(o, 17);
  if (o.Age == 11) o.HitsLeft = 0;
  if (o.Age == 5) {
    SetHitBox(o, 40, 40, 20, 20);
    o.HitsLeft = 1;
  }
  FollowOwner(o);
  if (HitSequence(slot, Aimed(HitAirB, o))) Ctl().ActionRank -= 2;
}

// Air C's slash launches; it hits from age 2 to 5.
void Tserto::UpdateAirC(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t age = o.Age;
  FreeFrom(o, 17);  // its last frame draws nothing
  if (age < 6) {
    DrawPiece(o, 5, SertoCell("air C trail 1"), kWhite, 3, 2);
  } else if (age < 9) {
    DrawPiece(o, 5, SertoCell("air C trail 2"), kWhite, -5, -9);
  } else if (age < 12) {
    DrawPiece(o, 4, SertoCell("air C trail 3"), kWhite, -12, -19);
  } else if (age < 15) {
    DrawPiece(o, 4, SertoCell("air C trail 4"), kWhite, -25, -30);
  } else if (age < 17) {
    DrawPiece(o, 4, SertoCell("air C trail 4"), 0xDDFFFFFF, -38, -30, 1.0f, 1.0f, F32(o.Direction) * -0.1f);
  }
  if (HoldObject(slot)) return;
  if (o.Age == 2) {
    SetHitBox(o, 40, 66, 20, 33);
    o.HitsLeft = 1;
  }
  if (o.Age == 6) o.HitsLeft = 0;
  FollowOwner(o);
  if (HitSequence(slot, Aimed(HitAirC, o))) o.HoldFrames = 9;
}

// --- kind 7: crouch C's sweep ------------------------------------------------------------------

void Tserto::InitSweep(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  o.GuardMask = 5;
  SetHitBox(o, 48, 34, 24, 17);
}

// A hit pops the opponent up a little; hit or guarded, the move's follow-up opens.
void Tserto::UpdateSweep(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  FreeAfter(o, 8);
  const std::optional<uint8_t> r = HitSequence(slot, Aimed(HitSweep, o));
  if (!r) return;
  if (*r != hrGuarded) Opp().JumpVelocity = -3;
  Self().MoveHit = 1;
}

// --- kinds 9 and 10: the grabs, and kind 20: the hold guard -----------------------------------

void Tserto::InitGrab(int32_t slot, const TSpawnArgs& a) {
  InitAirBox(slot, a);
  SetHitBox(Object(slot), 30, 30, 15, 15);
}

// The neck-hanging grab: ages 11 to 20 of its box (the EX move's from age 1).
void Tserto::UpdateNeckGrab(int32_t slot) {
  TBattleObject& o = Object(slot);
  TPlayerStatus& s = Self();
  if (HoldObject(slot)) return;
  if (o.Age > 20 || !InMove(s.Move, 24, 26)) {
    o.Kind = 0;
    return;
  }
  if (o.Age == 1 && s.Move != 26) o.Age = 11;
  FollowOwner(o);
  const std::optional<uint8_t> r = HitSequence(slot, Aimed(HitNeckGrab, o));
  if (!r) return;
  TPlayerStatus& v = Opp();
  if (*r == hrGuarded) {
    v.HitPause = 9;
    s.SpecialTimer = 99;
  } else if (*r != hrArmour) {
    s.MoveFrame = s.Move == 24 ? 100 : 200;
    if (v.SpriteDir == s.SpriteDir) v.SpriteDir = -s.SpriteDir;
    Seize(o, 35, 2, -0.02f);
  }
  s.HitPause = 9;
}

// The roll switch's grab: ages 1 to 9; it carries the opponent onto the blade.
void Tserto::UpdateRollGrab(int32_t slot) {
  TBattleObject& o = Object(slot);
  TPlayerStatus& s = Self();
  if (HoldObject(slot)) return;
  if (o.Age > 9 || !InMove(s.Move, 21, 23)) {
    o.Kind = 0;
    return;
  }
  FollowOwner(o);
  const std::optional<uint8_t> r = HitSequence(slot, Aimed(HitRollGrab, o));
  if (!r) return;
  TPlayerStatus& v = Opp();
  if (*r == hrGuarded) {
    v.HitPause = 9;
  } else if (*r != hrArmour) {
    v.X = s.X + o.Direction * 22;
    v.Y = s.Y - 27;
    GrabConnected = 1;
    Seize(o, v.RecoveryDelay, 0, -0.1275f);
    FlingSpeed = o.Direction * 2;
  }
  s.HitPause = 9;
}

// The catch of both grabs: the thrower can neither be pushed nor hit, the opponent
// is locked in a thrown pose and a hold guard watches the move.
void Tserto::Seize(const TBattleObject& o, int32_t recoveryDelay, int32_t pose, float tilt) {
  TPlayerStatus& s = Self();
  TPlayerStatus& v = Opp();
  s.NoPush = 1;
  s.Invulnerable = 1;
  v.RecoveryDelay = recoveryDelay;
  PlayerControl[Opponent].ActionRank = 999;
  PlayerControl[Opponent].InputLocked = 1;
  v.HitPause = 0;
  v.HitStunFrames = pose;
  v.Airborne = 0;
  v.SpriteAngle = F32(o.Direction) * tilt;
  SpawnObject(okHoldGuard, 0, 0, s.Move, 0);
}

void Tserto::InitHoldGuard(int32_t slot, const TSpawnArgs& a) {
  InitProp(slot, a);
  Param1(Object(slot)).SetInt(a.P4);
}

// Once the holding move has ended or changed, an opponent still held on the ground is
// flung into a low launch with the fling speed.
void Tserto::UpdateHoldGuard(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  if (Self().Move == Param1(o).AsInt()) return;
  TPlayerStatus& v = Opp();
  if (v.BasicState == bsThrown && v.Airborne == 0) {
    PlayerControl[Opponent].InputLocked = 0;
    ForceState(bsLaunched, Opponent);
    v.VelocityX = FlingSpeed;
    v.Airborne = 1;
    v.AirTime = -4;
    v.JumpVelocity = -1;
    v.GravityDivisor = 68;
  }
  o.Kind = 0;
}
