// Tchain's object kinds and clash reactions.
//
// Words of the kinds: the hit-effect kind of kinds 3 and 4 in Work14 (cleared by the
// spawner, so a kind-4 box whose move sets none sparks as kind 0); kind 4's y offset
// in Param2; kind 3's variant in Variant and its carry flag in Param1. The other
// kinds: angles in FxAngle; Scale, Fade and Speed as named; kind 11's offsets and
// duration in Param1..Param3; kind 12's hit cooldown in Timer; kind 15's variant in
// Variant; kind 17's steps in Work1/Work2 (VX, VY); kind 18's duration in Param1 and
// growth (float) in Param2; kind 31's strike delay and end age in Param1 and Param2.
#include "fighters/tchain/tchain.h"

#include "media/random.h"
#include "state/game_state.h"

// --- initialisers --------------------------------------------------------------

void Tchain::InitLightBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 40, 40, 20, 20);
  o.Damage = 65;
  o.Stun = 65;
}

void Tchain::InitWindSlash(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  o.X = s.X;
  o.Y = s.Y - 50;
  SetHitBox(o, 60, 34, 30, 17);
  SystemSound("wkaze1.wav", 3, 1.0f);
}

// x: the variant (1: high), y: the damage, p4: the heavier spark.
void Tchain::InitHeavySlash(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  o.Variant = a.X;
  o.X = s.X + 13 * o.Direction;
  o.Y = s.Y - (o.Variant == 1 ? 46 : 30);
  SetHitBox(o, 56, 30, 28, 15);
  o.Damage = a.Y;
  o.Stun = 75;
  o.Work14.SetInt(a.P4 != 0 ? 3 : 2);
  Param1(o).SetInt(0);
  SystemSound("wkaze1.wav", 3, 0.9f);
}

void Tchain::InitRisingSlash(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  o.X = s.X + 45 * o.Direction;
  o.Y = s.Y - 18;
  SetHitBox(o, 36, 32, 18, 16);
  o.HitsLeft = 0;
  SystemSound("wpan.wav", 3, 1.0f);
}

// x: the damage, y: the y offset from the feet.
void Tchain::InitAirBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  o.X = s.X + 30 * o.Direction;
  o.Y = s.Y - 10;
  SetHitBox(o, 40, 20, 20, 10);
  o.Damage = a.X;
  Param2(o).SetInt(a.Y);
  SystemSound("wkaze1.wav", 3, 1.1f);
}

void Tchain::InitSpinBox(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  o.X = s.X + 30 * o.Direction;
  o.Y = s.Y - 33;
  SetHitBox(o, 40, 68, 20, 34);
}

void Tchain::InitFlame(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 50, ObjectTuning.FlameHeight, 25, 37);
  o.FxAngle = FlameAngle;
  Fade(o) = 0;
  Scale(o).SetFloat(1.3f);
}

// x, y: the offsets; p4: the duration.
void Tchain::InitChargeGlow(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  Param1(o).SetInt(a.X);
  Param2(o).SetInt(a.Y);
  Param3(o).SetInt(a.P4);
  Fade(o) = 0xDD000000;
  o.HitsLeft = 0;
}

// x: the speed, y: the hits, p4: the damage, p5: the scale.
void Tchain::InitFireball(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  o.X = s.X + 35 * o.Direction;
  o.Y = s.Y - 60;
  Speed(o).SetInt(a.X);
  const float scale = a.P5.AsFloat();
  Scale(o).SetFloat(scale);
  o.HitsLeft = a.Y;
  o.Damage = a.P4;
  o.Width = static_cast<int32_t>(26.0f * scale);
  o.Height = static_cast<int32_t>(16.0f * scale);
  o.AnchorX = o.Width / 2;
  o.AnchorY = o.Height / 2;
  Timer(o).SetInt(0);
  SystemSound("wpan.wav", 3, 1.0f);
}

// A picture without a hit at (x, y), p5 its scale.
void Tchain::InitScaledPicture(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  Fade(o) = 0;
  o.X = a.X;
  o.Y = a.Y;
  Scale(o).SetFloat(a.P5.AsFloat());
  o.HitsLeft = 0;
}

// Kinds 13 and 14: a scaled picture at a random angle.
void Tchain::InitTrail(int32_t slot, const TSpawnArgs& a) {
  InitScaledPicture(slot, a);
  const double angle = RandomFraction();
  Object(slot).FxAngle = static_cast<float>(angle);
}

// p4: the variant.
void Tchain::InitFinalBlowFlame(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = Self().Y - 55;
  SetHitBox(o, 40, 36, 20, 18);
  Scale(o).SetFloat(1.0f);
  o.Variant = a.P4;
  SystemSound("wflm.wav", 3, 1.0f);
}

void Tchain::InitSuperBlast(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 320, 80, 160, 40);
  Fade(o) = 0;
  o.FxAngle = 0.0f;
  Scale(o).SetFloat(1.3f);
  o.HitsLeft = 18;
  SystemSound("wshuoo.wav", 3, 1.0f);
}

void Tchain::InitBlastSpark(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  Fade(o) = 0;
  o.HitsLeft = 0;
  const int32_t rx = Random(4);
  const int32_t vx = (rx - 2) * 2;
  const int32_t ry = Random(4);
  const int32_t vy = ry * 3 - 4;
  o.Work1.SetInt(vx);
  o.Work2.SetInt(vy);
  o.X = a.X + 2 * vx * o.Direction;
  o.Y = a.Y + 2 * vy;
  const int32_t rs = Random(3);
  Scale(o).SetFloat(static_cast<float>(rs) / 3.0f + 1.0f);
}

// p4: the duration (0: 1), p5: the growth.
void Tchain::InitBurstRing(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  Fade(o) = 0;
  o.X = a.X;
  o.Y = a.Y;
  Param1(o).SetInt(a.P4 == 0 ? 1 : a.P4);
  Param2(o) = a.P5;
  o.HitsLeft = 0;
}

void Tchain::InitThrowRelease(int32_t slot, const TSpawnArgs&) { Object(slot).Y = Self().Y; }

// x, y: the offsets from the feet; p4: the speed; p5: the angle.
void Tchain::InitPillar(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  o.X = s.X + a.X;
  o.Y = s.Y + a.Y;
  Speed(o).SetInt(a.P4);
  o.FxAngle = a.P5.AsFloat();
  Scale(o).SetFloat(1.8f);
  o.HitsLeft = 0;
  Param1(o).SetInt(60);
  Param2(o).SetInt(71);
  SetHitBox(o, 40, 40, 20, 20);
  SystemSound("wpan.wav", 3, 1.0f);
}

// p4: the damage.
void Tchain::InitPillarStrike(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = 70;
  o.Damage = a.P4;
  o.HitsLeft = 1;
  Scale(o).SetFloat(1.2f);
  Fade(o) = 0;
  SetHitBox(o, 30, 400, 15, 200);
  SystemSound("wsydon.wav", 3, 1.0f);
}

void Tchain::InitItem(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  Fade(o) = 0;
  o.HitsLeft = 0;
}

// --- the kind table ------------------------------------------------------------

std::span<const TKindRow> Tchain::ChainKinds() {
  static constexpr TClashReaction kSlashPause{5, 13, 1, 0, false};
  static constexpr TClashReaction kFlamePause{13, 0, 1, 2, false};
  static constexpr TClashReaction kBlastHold{0, 5, 0, 0, false};
  static constexpr TKindRow kRows[] = {
      {tkLightBox, Init<&Tchain::InitLightBox>(), Update<&Tchain::UpdateLightBox>(), &ClashOwnerPause},
      {tkWindSlash, Init<&Tchain::InitWindSlash>(), Update<&Tchain::UpdateWindSlash>(), &ClashOwnerPause},
      {tkHeavySlash, Init<&Tchain::InitHeavySlash>(), Update<&Tchain::UpdateHeavySlash>(), &ClashOwnerPause},
      {tkAirBox, Init<&Tchain::InitAirBox>(), Update<&Tchain::UpdateAirBox>(), &ClashOwnerPause},
      {tkRisingSlash, Init<&Tchain::InitRisingSlash>(), Update<&Tchain::UpdateRisingSlash>(), &kSlashPause},
      {tkSpinBox, Init<&Tchain::InitSpinBox>(), Update<&Tchain::UpdateSpinBox>(), &ClashOwnerPause},
      {tkFlame, Init<&Tchain::InitFlame>(), Update<&Tchain::UpdateFlame>(), &kFlamePause},
      {tkChargeGlow, Init<&Tchain::InitChargeGlow>(), Update<&Tchain::UpdateChargeGlow>(), nullptr},
      {tkFireball, Init<&Tchain::InitFireball>(), Update<&Tchain::UpdateFireball>(), &ClashObjectPause},
      {tkTrail, Init<&Tchain::InitTrail>(), Update<&Tchain::UpdateTrail>(), nullptr},
      {tkMuzzleFlash, Init<&Tchain::InitTrail>(), Update<&Tchain::UpdateMuzzleFlash>(), nullptr},
      {tkFinalBlowFlame, Init<&Tchain::InitFinalBlowFlame>(), Update<&Tchain::UpdateFinalBlowFlame>(),
       &kSlashPause},
      {tkSuperBlast, Init<&Tchain::InitSuperBlast>(), Update<&Tchain::UpdateSuperBlast>(), &kBlastHold},
      {tkBlastSpark, Init<&Tchain::InitBlastSpark>(), Update<&Tchain::UpdateBlastSpark>(), nullptr},
      {tkBurstRing, Init<&Tchain::InitBurstRing>(), Update<&Tchain::UpdateBurstRing>(), nullptr},
      {tkThrowRelease, Init<&Tchain::InitThrowRelease>(), Update<&Tchain::UpdateThrowRelease>(), nullptr},
      {tkPillar, Init<&Tchain::InitPillar>(), Update<&Tchain::UpdatePillar>(), &ClashObjectPause},
      {tkPillarStrike, Init<&Tchain::InitPillarStrike>(), Update<&Tchain::UpdatePillarStrike>(),
       &ClashObjectPause},
      {tkHeldItem, Init<&Tchain::InitItem>(), Update<&Tchain::UpdateItem>(), nullptr},
      {tkDroppedItem, Init<&Tchain::InitItem>(), Update<&Tchain::UpdateItem>(), nullptr},
      {tkLongHeldItem, Init<&Tchain::InitItem>(), Update<&Tchain::UpdateItem>(), nullptr},
  };
  return kRows;
}

// The pause test of kinds 2, 3, 4 and 6: the freeze test, or HoldObject where the
// tuning asks for it (which also holds on hit-stop frames and while HoldFrames run).
bool Tchain::BoxPaused(int32_t slot) {
  if (ObjectTuning.BoxesHold) return HoldObject(slot);
  return FrozenTest(Object(slot));
}

// Kinds 1, 4 and 6 are invisible: the freeze test, the lifetime (the freeing frame
// still tests), the movement, the hit sequence.
void Tchain::UpdateLightBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  FreeAfter(o, 4);
  const THitSpec hit =
      HitOf(bsHitStun, o.Damage, o.Stun, 4 * o.Direction, o.Y, 2, ObjectTuning.LightBoxStunFrames, o.GuardMask, 1, 1);
  if (!HitSequence(slot, hit)) return;
  Self().HitPause = 5;
  Opp().HitPause = 6;
}

void Tchain::UpdateAirBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  if (BoxPaused(slot)) return;
  FreeAfter(o, 5);
  o.X = s.X + 30 * o.Direction;
  o.Y = s.Y + Param2(o).AsInt();
  const THitSpec hit =
      HitOf(bsHitStun, o.Damage, 50, 4 * o.Direction, o.Y, 2, ObjectTuning.AirBoxStunFrames, 2, 1, o.Work14.AsInt());
  if (!HitSequence(slot, hit)) return;
  Self().HitPause = 9;
  Opp().HitPause = 9;
  Ctl().ActionRank -= 2;
  if (ObjectTuning.AirBoxBufferWindow != 0) Ctl().BufferWindow = ObjectTuning.AirBoxBufferWindow;
}

void Tchain::UpdateSpinBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  if (BoxPaused(slot)) return;
  FreeAfter(o, 5);
  o.X = s.X + 20 * o.Direction;
  o.Y = s.Y - 33;
  THitSpec hit = HitOf(bsHitStun, 216, 129, 6 * o.Direction, o.Y, 2, 29, 2, 1, 3);
  const std::optional<uint8_t> r = HitSequence(slot, hit);
  if (!r) return;
  if (*r != hrGuarded) {
    ScaleDamage(Opponent, ObjectTuning.SpinBoxDamageScale);
    if (*r == hrLaunched) Opp().JumpVelocity = 8;
  }
  Self().HitPause = 9;
  Opp().HitPause = 9;
  Ctl().ActionRank -= 2;
}

// Kinds 2, 3 and 5 draw their slash: the lifetime (a freed slash is not drawn), the
// drawing (before the freeze test, so a frozen slash still shows), the freeze test,
// the movement, the hit sequence.
void Tchain::DrawSlash(const TBattleObject& o, int32_t sheet, uint32_t colour, const TRect& cell, int32_t dx,
                       int32_t dy, int32_t layer) {
  DrawCell(sheet, colour, cell, o.X + dx * o.Direction - CameraX, o.Y + dy - CameraY, static_cast<float>(o.Direction),
           1.0f, 0.0f, BlendAdd, layer);
}

void Tchain::UpdateWindSlash(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age > 11) {
    o.Kind = 0;
    return;
  }
  if (o.Age <= 4) {
    DrawSlash(o, 3, 0xDDFFFFFF, TRect{0, 0, 87, 68}, 0, -5, 99);
  } else if (o.Age <= 8) {
    DrawSlash(o, 3, 0xBBFFFFFF, TRect{0, 69, 87, 128}, 0, -5, 99);
  } else {
    DrawSlash(o, 3, 0x66FFFFFF, TRect{0, 134, 45, 170}, 0, -5, 99);
  }
  if (BoxPaused(slot)) return;
  if (o.Age == 9) o.X += 10 * o.Direction;
  if (o.Age == 5) {
    o.X += 18 * o.Direction;
    o.HitsLeft = 0;
  }
  o.X += 2 * o.Direction;
  THitSpec hit = HitOf(bsHitStun, 122, 80, 4 * o.Direction, o.Y, 3, 18, 0, 1, 2);
  const TRect box{o.X - 30, o.Y - 10, o.X + 30, o.Y + 10};  // a fixed box, not its own size
  if (!HitSequence(slot, hit, &box)) return;
  Self().HitPause = 7;
  Opp().HitPause = 7;
  Ctl().BufferWindow = 12;
}

void Tchain::UpdateHeavySlash(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age > 10) {
    o.Kind = 0;
    return;
  }
  if (o.Age <= 6) {
    DrawSlash(o, 3, 0xDDFFFFFF, o.Variant == 1 ? TRect{54, 130, 146, 204} : TRect{48, 204, 143, 254}, 0, 0, 102);
  } else {
    DrawSlash(o, 3, 0x66FFFFFF, TRect{146, 143, 196, 192}, 0, 0, 102);
    o.HitsLeft = 0;
  }
  if (BoxPaused(slot)) return;
  if (o.Age == 6) {
    o.X += 16 * o.Direction;
    o.Y -= o.Variant == 1 ? 14 : 8;
  }
  o.X += o.Direction;
  THitSpec hit = HitOf(bsHitStun, o.Damage, o.Stun, 4 * o.Direction, o.Y, 4, 18, 0, 1, o.Work14.AsInt());
  if (!HitSequence(slot, hit)) return;
  Self().HitPause = 7;
  Opp().HitPause = 8;
  Ctl().BufferWindow = 12;
  if (Param1(o).AsInt() == 1) {  // the slash carries the opponent
    Opp().JumpVelocity = ObjectTuning.CarryJumpVelocity;
    Opp().VelocityX = ObjectTuning.CarryVelocityX * o.Direction;
  }
}

void Tchain::UpdateRisingSlash(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age > 16) {
    o.Kind = 0;
    return;
  }
  if (o.Age <= 4) {
    DrawSlash(o, 4, 0xDDFFFFFF, TRect{0, 108, 29, 146}, 0, 0, 102);
  } else if (o.Age <= 8) {
    DrawSlash(o, 4, 0xBBFFFFFF, TRect{99, 88, 149, 144}, 10, -9, 102);
  } else if (o.Age <= 12) {
    DrawSlash(o, 4, 0xBBFFFFFF, TRect{151, 74, 197, 143}, 20, -15, 102);
    o.HitsLeft = 0;
  } else {
    DrawSlash(o, 4, 0x66FFFFFF, TRect{198, 73, 253, 145}, 26, -16, 102);
  }
  if (FrozenTest(o)) return;
  if (o.HoldFrames > 0) {
    o.HoldFrames -= 1;
    o.Age -= 1;
    return;
  }
  if (o.Age == 3) o.HitsLeft = 2;
  THitSpec hit = HitOf(bsLaunched, 198, 80, 2 * o.Direction, o.Y, 3, 23, 5, 1, 2);
  hit.HitsCost = 2;
  const std::optional<uint8_t> r = HitSequence(slot, hit);
  if (!r) return;
  if (*r != hrGuarded) ScaleDamage(Opponent, 80);
  o.HoldFrames = 7;
  Self().MoveHit = 1;
  Opp().HitPause = 7;
  Ctl().BufferWindow = 12;
}
