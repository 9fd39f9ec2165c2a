// Tchain's objects of the special moves, the super, the throw and move 62: flames,
// glows, the fireball and its trail, the blast, the pillar and the held items.
#include <span>

#include "fighters/tchain/tchain.h"
#include "state/game_state.h"

namespace {

// One picture of an item of move 62: from age `From` on, `Cell` at the object's
// position shifted by (Dx × Direction, Dy).
struct TItemCell {
  // Rows must stand in ascending order of `From`, because the lookup keeps the last row that has
  // been reached.
  int32_t From;
  TRect Cell;
  int32_t Dx, Dy;
};

// The row at age 45 shows the cell of the row at age 4 again, with the same shift.
constexpr TItemCell kHeldItem[] = {
    {1, {0, 420, 49, 429}, 0, -4},   {4, {0, 430, 49, 441}, 0, -3},   {7, {0, 442, 49, 457}, 0, -1},
    {10, {0, 457, 49, 472}, 0, -1},  {13, {0, 472, 49, 487}, 0, -1},  {16, {0, 488, 49, 503}, 0, -1},
    {19, {50, 401, 99, 418}, 0, 0},  {22, {50, 418, 99, 435}, 0, 0},  {45, {0, 430, 49, 441}, 0, -3},
};
constexpr TItemCell kDroppedItem[] = {
    {1, {50, 437, 63, 455}, 0, 0},     {5, {67, 438, 89, 462}, 6, 0},     {9, {50, 467, 80, 503}, 11, 0},
    {14, {101, 400, 133, 445}, 14, 6}, {20, {101, 445, 134, 509}, 19, 18}, {26, {139, 400, 174, 461}, 22, 29},
    {34, {135, 461, 174, 511}, 22, 35},
};
// The cells from age 9 to 48 are 133 wide instead of 49, and UpdateItem moves the item 40 further
// out at age 9 to suit them. The last row returns to a narrow cell, so its Dx of -40 takes that
// extra reach back: 105 - 40 = 65.
constexpr TItemCell kLongHeldItem[] = {
    {1, {0, 430, 49, 442}, 0, -2},     {5, {0, 472, 49, 487}, 0, -1},     {9, {378, 474, 511, 491}, 0, -1},
    {14, {378, 457, 511, 474}, 0, -2}, {19, {378, 419, 511, 436}, 0, -2}, {25, {378, 400, 511, 418}, 0, -1},
    {45, {378, 474, 511, 491}, 0, 0},  {49, {0, 430, 49, 441}, -40, -3},
};

// Scans the whole table and keeps the last row whose `From` is not above the age. At age 12,
// kHeldItem's rows 1, 4, 7 and 10 qualify and 13 does not, so row 10 is returned. An age below the
// first `From` gives nullptr, which the caller must test.
const TItemCell* ItemCellAt(std::span<const TItemCell> table, int32_t age) {
  const TItemCell* found = nullptr;
  for (const TItemCell& c : table) {
    if (c.From <= age) found = &c;
  }
  return found;
}

float Dir(const TBattleObject& o) { return static_cast<float>(o.Direction); }

}  // namespace

// Kind 10: a flame of the flame kicks. It stands while its owner is in hit pause and
// hits only while no other flame of the kick has connected (own HitStunFrames 0).
void Tchain::UpdateFlame(int32_t slot) {
  TBattleObject& o = Object(slot);
  TPlayerStatus& s = Self();
  if (s.HitPause > 0) o.Age -= 1;
  FreeAfter(o, 13);
  // The fade is subtracted from the whole colour word, but its steps of 0x03000000 touch only the
  // top byte, the opacity. Ten steps from zero leave 0xAA - 0x1E = 0x8C. A fade above 0xAA in that
  // byte would wrap round to a bright picture.
  const uint32_t colour = 0xAAFFFFFF - Fade(o);
  const float scale = Scale(o).AsFloat();
  const int32_t sx = o.X - CameraX;
  const int32_t sy = o.Y - CameraY;
  if (o.Age > 9) {
    DrawCell(3, colour, TRect{215, 0, 255, 131}, sx, sy, Dir(o) * scale, scale, o.FxAngle, BlendAdd, 113);
    DrawCell(3, colour, TRect{215, 5, 255, 131}, sx - 6 * o.Direction, sy - 3, Dir(o) * scale, scale, o.FxAngle,
             BlendAlpha, 112);
  } else {
    const TRect cell{155, 0, 217, 141};
    DrawCell(3, colour, cell, sx, sy, Dir(o) * scale, scale, o.FxAngle, BlendAdd, 113);
    // The second copy is a larger backing for the first: a scale of 1.0 gives 1.2 × 1.2 = 1.44.
    const float big = 1.2f * (scale + 0.2f);
    DrawCell(3, colour, cell, sx - 3 * o.Direction, sy + 6, Dir(o) * big, big, o.FxAngle, BlendAlpha, 112);
  }
  // The freeze test comes after the drawing, so a frozen flame stays visible but neither moves nor
  // hits.
  if (FrozenTest(o)) return;
  if (s.HitPause == 0) {
    Fade(o) += 0x03000000;
    o.X += 2 * o.Direction;
    o.Y -= 1;
    Scale(o).SetFloat(scale - 0.03f);
  }
  if (o.Age == 10) {
    o.X -= 4 * o.Direction;
    o.Y -= 6;
  }
  if (s.HitStunFrames != 0 || o.HoldFrames != 0) return;
  // The damage is set again on each frame that reaches this point, so the hit uses 99 or 89
  // whatever the object held before.
  o.Damage = s.Move == 23 ? 99 : 89;
  THitSpec hit = HitOf(bsLaunched, o.Damage, 71, 4 * o.Direction, o.Y, 3, 14, 0, 1, 3);
  const std::optional<uint8_t> r = HitSequence(slot, hit);
  // An empty result means no contact. A guarded contact does return a value, so it still pauses
  // both fighters and sets the mark; only the extra effect is left out.
  if (!r) return;
  if (*r != hrGuarded) BattleEffects->SpawnEffect(15, Opponent, 0, o.Direction);
  s.HitPause = 6;
  Opp().HitPause = 7;
  s.HitStunFrames = 5;  // the kick's mark that a flame has connected
}

// Kind 11: a glow that follows the fighter while its move runs.
void Tchain::UpdateChargeGlow(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  if (s.ObjectsFrozen != 0) {
    o.Age -= 1;
  } else if (o.Age < 16) {
    // The fade goes down here, so the glow gets brighter through age 15. The starting fade must be
    // large enough for these steps, since an unsigned value would wrap below zero.
    Fade(o) -= 0x08000000;
  }
  // A duration of zero is taken as 1, because the scale below divides by it.
  const int32_t duration = Param3(o).AsInt() == 0 ? 1 : Param3(o).AsInt();
  if (o.Age > duration || s.Move == 0) o.Kind = 0;
  // Shrinks evenly from 2.9 to 0.5 over the duration: with 20 frames, age 10 gives 2.9 - 1.2 =
  // 1.7. The position is read from the fighter at each draw, which is how the glow follows it.
  const float scale = 2.9f - 2.4f * static_cast<float>(o.Age) / static_cast<float>(duration);
  DrawCell(3, 0xFFFFFFFF - Fade(o), TRect{204, 145, 249, 190}, s.X + Param1(o).AsInt() * o.Direction - CameraX,
           s.Y + Param2(o).AsInt() - CameraY, Dir(o) * scale, scale, 0.0f, BlendAdd, 102);
}

// Kind 12: the fireball. Hits up to its count of times, at least 13 frames apart.
void Tchain::UpdateFireball(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age > 90 || o.HitsLeft <= 0) {
    o.Kind = 0;
    return;
  }
  float scale = Scale(o).AsFloat();
  const TRect cell{173, 203, 255, 255};
  DrawCell(3, 0x99FFFFFF, cell, o.X - CameraX, o.Y - CameraY, Dir(o) * (scale + 0.3f), scale, 0.0f, BlendAlpha, 102);
  DrawCell(3, 0x99DDDDFF, cell, o.X - CameraX, o.Y - CameraY, Dir(o) * scale, scale, 0.0f, BlendAdd, 103);
  if (FrozenOrHeld(o)) return;
  // The ball stays where it was spawned through age 4 and only then starts to travel.
  if (o.Age > 4) o.X += Speed(o).AsInt() * o.Direction;
  if (o.Age % 3 == 0) SpawnObject(tkTrail, o.X, o.Y, 0, scale);
  scale -= 0.013f;
  Scale(o).SetFloat(scale);
  // The box loses height as the picture shrinks, at ages 7, 15, 23 and so on. The anchor drops by
  // half as much to keep the box centred.
  if (o.Age % 8 == 7) {
    o.Height -= 2;
    o.AnchorY -= 1;
  }
  // This wait makes up the 13-frame gap: 8 held frames after a hit, then 4 frames counted down
  // here while the ball flies on, then the next test. The early return also skips the speed and
  // hit-count steps at the end of the routine.
  if (Timer(o).AsInt() > 0) {
    Timer(o).SetInt(Timer(o).AsInt() - 1);
    return;
  }
  const TPlayerStatus& opp = Opp();
  // A juggled opponent keeps its present speed and gets a small addition, truncated to a whole
  // number: a scale of 0.9 adds 1. Otherwise the push is a fixed 4.
  const int32_t push =
      opp.Juggled != 0 ? static_cast<int32_t>(1.5f * scale) * o.Direction + opp.VelocityX : 4 * o.Direction;
  // Two values weaken with the ball. A speed of 8 gives 6 × 8 + 40 = 88, and a scale of 0.9 gives
  // 7 + 17 = 24.
  THitSpec hit = HitOf(bsHitStun, o.Damage, 6 * Speed(o).AsInt() + 40, push, o.Y, 4,
                       static_cast<int32_t>(8.0f * scale) + 17, 0, 0, 3);
  const std::optional<uint8_t> r = HitSequence(slot, hit);
  if (r) {
    if (*r != hrGuarded) {
      ScaleDamage(Opponent, 94);
      if (Self().ReleaseMode > 0) Opp().ReleaseGauge -= 180;
    }
    Opp().HitPause = 8;
    o.HoldFrames = 8;
    Timer(o).SetInt(4);
  }
  // The ball slows by one at ages 9 and 16. At 31 and 56 it loses one of its hits even if it has
  // touched nobody, and a count of zero ends it at the top of the next call.
  if (o.Age == 9 || o.Age == 16) {
    Speed(o).SetInt(Speed(o).AsInt() - 1);
  } else if (o.Age == 31 || o.Age == 56) {
    o.HitsLeft -= 1;
  }
}

// Kind 13: the fireball's trail, a squashed copy of the ball and a turning puff.
void Tchain::UpdateTrail(int32_t slot) {
  TBattleObject& o = Object(slot);
  FrozenTest(o);  // the rest still runs
  FreeAfter(o, 20);
  // The fade is worked out from the age rather than added up, so it depends on no earlier frame.
  Fade(o) = static_cast<uint32_t>(o.Age) * 0x02000000u;
  const float scale = Scale(o).AsFloat();
  if (o.Age < 11) {
    // Only the height is squashed: age 1 gives 11/9, age 3 exactly 1, and age 10 only 2/9.
    const float squash = static_cast<float>(12 - o.Age) / 9.0f;
    DrawCell(3, 0x88DDDDFF - Fade(o), TRect{173, 203, 255, 255}, o.X - CameraX, o.Y - CameraY, Dir(o) * scale,
             squash * scale, 0.0f, BlendAdd, 102);
  }
  o.X -= 2 * o.Direction;
  const float grow = static_cast<float>(o.Age) / 18.0f + 1.0f;
  // The puff is drawn on even ages only, which makes it flicker, while its size grows to double at
  // age 18.
  if (o.Age % 2 == 0) {
    DrawCell(3, 0xCCFFFFFF - Fade(o), TRect{92, 96, 150, 128}, o.X - CameraX, o.Y - CameraY, Dir(o) * grow, grow,
             o.FxAngle, BlendAdd, 102);
  }
}

// Kind 14: the muzzle flash of the fireball and of move 62.
void Tchain::UpdateMuzzleFlash(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 12);
  // The short life keeps this product within the top byte: age 14 gives 0xFC, and age 15 would
  // overflow and turn the flash bright again.
  Fade(o) = static_cast<uint32_t>(o.Age) * 0x12000000u;
  if (!FrozenTest(o)) {
    o.X -= 2 * o.Direction;
    Scale(o).SetFloat(Scale(o).AsFloat() + 0.06f);
  }
  const float scale = Scale(o).AsFloat();
  const TRect cell = o.Age < 6 ? TRect{0, 173, 43, 255} : TRect{92, 0, 151, 94};
  DrawCell(3, 0xFFFFFFFF - Fade(o), cell, o.X - CameraX, o.Y - CameraY, Dir(o) * scale, scale, 0.0f, BlendAdd, 102);
}

// Kind 15: the final-blow flame of the flame rush, in two variants.
void Tchain::UpdateFinalBlowFlame(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 16);
  Fade(o) = static_cast<uint32_t>(o.Age) * 0x0F000000u;
  float scale = Scale(o).AsFloat();
  const TRect cell = o.Age > 4 ? TRect{92, 0, 151, 94} : TRect{0, 174, 43, 255};
  DrawCell(3, 0xFFFFFF3F - Fade(o), cell, o.X - 10 * o.Direction - CameraX, o.Y - CameraY, Dir(o) * scale, scale,
           0.0f, BlendAdd, 102);
  if (FrozenTest(o)) return;
  // Clearing the hit count ends the hitting part at age 9, while the picture goes on growing and
  // fading.
  if (o.Age == 9) o.HitsLeft = 0;
  scale += 0.08f;
  Scale(o).SetFloat(scale);
  const bool first = o.Variant == 0;
  THitSpec hit = HitOf(bsHitStun, first ? 115 : 154, first ? 120 : 100, (first ? 5 : 8) * o.Direction, o.Y + 10, 7,
                       first ? 26 : 31, o.GuardMask, first ? 1 : 0, 3);
  const std::optional<uint8_t> r = HitSequence(slot, hit);
  if (!r) return;
  // These values must be set after HitSequence, so that they replace what the hit itself gave the
  // opponent. Negative is upwards, as smaller Y is higher.
  if (*r == hrLaunched && o.Variant == 0) {
    Opp().JumpVelocity = -6;
    Opp().AirTime = -4;
  }
  Self().HitPause = 7;
  Opp().HitPause = 7;
}

// Kind 16: the super's blast, in front of the fighter; hits at most every 5th frame
// until age 70.
void Tchain::UpdateSuperBlast(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  // The hold is counted here and not by a held-object test, so after a hit the blast keeps moving
  // with the fighter and only its next hit waits. A hold of 5 reaches zero on the fifth frame
  // after the hit, which can then hit again.
  if (o.HoldFrames > 0) o.HoldFrames -= 1;
  if (o.Age > 104 || s.Move == 0) {
    o.Kind = 0;
  } else if (o.Age % 2 == 0) {
    SpawnObject(tkBlastSpark, s.X + 30 * o.Direction, s.Y - 80, 0, 0);
  }
  float scale = Scale(o).AsFloat();
  const TRect cell{0, 149, 170, 255};
  const int32_t sx = o.X - CameraX;
  const int32_t sy = o.Y - CameraY;
  const float wide = 2.0f * Dir(o);
  auto blast = [&](uint32_t colour, float scaleY) {
    DrawCell(4, colour, cell, sx, sy, wide, scaleY, o.FxAngle, BlendAdd, 113, 1);
  };
  // The blast has three phases: a strong flicker up to age 60, a calmer one up to 70, then a fade
  // with no more hits. The bit tests set the rhythm: `Age & 2` swaps the picture every 2 frames,
  // `Age & 4` every 4.
  if (o.Age > 70) {
    blast(0xDDCCCCFF - Fade(o), scale);
    blast(0x55FFFFFF, 2.0f * scale);
    o.HitsLeft = 0;
  } else if (o.Age > 60) {
    blast(0xDDEEEEFF, scale);
    if ((o.Age & 2) == 2) blast(0x55FFFFFF, scale + 0.4f);
  } else {
    if ((o.Age & 2) == 2) {
      blast(0xCCFFFFFF, scale);
    } else {
      blast(0xDDFFFFFF, scale + 0.3f);
    }
    if ((o.Age & 4) == 4) {
      blast(0x77FFFFFF, scale + 1.0f);
    } else {
      blast(0x55FFFFFF, scale + 1.4f);
    }
  }
  if (FrozenTest(o)) return;
  o.Y -= 1;
  // X is taken from the fighter each frame, while Y is the blast's own and creeps upwards. The
  // picture above was drawn first, so it shows the position of the frame before.
  o.X = s.X + 173 * o.Direction;
  o.FxAngle -= 0.0009f * Dir(o);
  if (o.Age > 52) scale *= 0.86f;
  Scale(o).SetFloat(scale);
  if (o.Age > 70) Fade(o) += 0x04000000;
  if (o.HoldFrames != 0) return;
  THitSpec hit = HitOf(bsLaunched, 196, 45, 4 * o.Direction, o.Y, 3, 14, 0, 0, 3);
  const std::optional<uint8_t> r = HitSequence(slot, hit);
  if (!r) return;
  if (*r != hrGuarded) {
    ScaleDamage(Opponent, 95);
    // The gauge is lowered only from above 300, so 301 becomes 261 and 300 stays.
    if (Opp().StunGauge > 300) Opp().StunGauge -= 40;
    if (Self().ReleaseMode > 0) Opp().ReleaseGauge -= 140;
  }
  o.HoldFrames = 5;
  Opp().HitPause = 4;
}

// Kind 17: a spark thrown off the blast.
void Tchain::UpdateBlastSpark(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 18);
  const float scale = Scale(o).AsFloat();
  if (o.Age < 9) {
    DrawCell(4, 0xFFFFFFFF, TRect{131, 0, 145, 13}, o.X - CameraX, o.Y - CameraY, Dir(o) * scale, scale, 0.0f,
             BlendAdd, 102);
  } else {
    DrawCell(4, 0xFFFFFFFF - Fade(o), TRect{134, 14, 141, 21}, o.X - CameraX, o.Y - CameraY, Dir(o) * scale, scale,
             0.0f, BlendAdd, 102);
  }
  if (FrozenTest(o)) return;
  // The spark is already drawn for this frame, so the drop in opacity to 0xFF - 0x66 = 0x99 shows
  // from the next one.
  if (o.Age == 14) Fade(o) = 0x66000000;
  o.X += o.Work1.AsInt() * o.Direction;
  o.Y += o.Work2.AsInt() * o.Direction;
}

// Kind 18: a ring growing from its centre, from the battle driver's effect sheet 1.
void Tchain::UpdateBurstRing(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (Self().ObjectsFrozen != 0) {
    o.Age -= 1;
  } else if (o.Age < 16) {
    Fade(o) += 0x08000000;
  }
  const int32_t duration = Param1(o).AsInt();
  // Grows in proportion to age and reaches Param2 at the end of the duration: with a Param2 of 2.0
  // and 20 frames, age 10 gives 1.0.
  const float scale = static_cast<float>(o.Age) * Param2(o).AsFloat() / static_cast<float>(duration);
  if (duration < o.Age) o.Kind = 0;
  BattleCanvas->Draw(EffectTextures[1], 0xAFAFFFAF - Fade(o), 0, 0, 100, 100, static_cast<float>(o.X - CameraX),
                     static_cast<float>(o.Y - CameraY), scale, scale, 0.0f, BlendAdd, 120, 0);
}

// Kind 20: the throw's release. Throws the held opponent on its first frame and tilts
// it as it flies; ends as soon as the opponent leaves the thrown state.
void Tchain::UpdateThrowRelease(int32_t slot) {
  TBattleObject& o = Object(slot);
  TPlayerStatus& opp = Opp();
  if (FrozenTest(o)) return;
  if (opp.BasicState != bsThrown) {
    o.Kind = 0;
    PlayerControl[Opponent].InputLocked = 0;
    return;
  }
  if (o.Age > 22) {
    o.Kind = 0;
    return;
  }
  // Together with the 0.55 of the first frame, these steps bring the opponent back towards
  // upright: 0.41, 0.27 and 0.14, seven frames apart.
  if (o.Age == 21) opp.SpriteAngle = 0.14f * Dir(o);
  if (o.Age == 14) opp.SpriteAngle = 0.27f * Dir(o);
  if (o.Age == 7) opp.SpriteAngle = 0.41f * Dir(o);
  if (o.Age != 1) return;
  // Guard mask 7: no stance guards it.
  const THitSpec hit = HitOf(bsThrown, 261, 330, -5 * o.Direction, o.Y, 4, 24, 7, 1, 1);
  // The hit is dealt directly, without the contact test of HitSequence, because the opponent is
  // already held. The fields below are set afterwards so that they override the hit's own results.
  DealHit(hit);
  opp.HitStunFrames = 0;
  opp.JumpVelocity = -6;
  opp.Airborne = 1;
  opp.SpriteAngle = 0.55f * Dir(o);
}

// Kind 31: the pillar rising in front of the fighter; after its strike delay it calls
// down four strikes (kind 32) along its path. It never hits by itself.
void Tchain::UpdatePillar(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age < 21) {
    // The horizontal stretch rises to about 1.5 and falls back to nothing: age 7 gives 1.0, age 11
    // gives 9/6 and age 20 gives 0. Meanwhile the other scale loses 12% on each drawn frame.
    const float f = o.Age > 10 ? static_cast<float>(20 - o.Age) / 6.0f : static_cast<float>(o.Age) / 7.0f;
    const float scale = Scale(o).AsFloat() * 0.88f;
    Scale(o).SetFloat(scale);
    DrawCell(4, 0xDDDDEEFF, TRect{0, 0, 128, 23}, o.X - CameraX, o.Y - CameraY, Dir(o) * f, scale,
             Dir(o) * o.FxAngle, BlendAdd, 113);
  }
  if (HoldObject(slot)) return;
  const int32_t delay = Param1(o).AsInt();
  if (o.Age > delay) {
    if (o.Age > Param2(o).AsInt()) {
      o.Kind = 0;
    } else {
      constexpr struct {
        int32_t After, Dx, Damage;
      } kStrikes[] = {{1, -50, 143}, {11, -30, 135}, {21, -10, 128}, {31, 10, 127}};
      for (const auto& k : kStrikes) {
        // With a delay of 10 the strikes come at ages 11, 21, 31 and 41. Param2 must be at least
        // delay + 31, or the pillar is gone before the last one. Each offset counts from where the
        // pillar stands at that moment, and it travels until age 39.
        if (o.Age == delay + k.After) SpawnObject(tkPillarStrike, o.X + k.Dx * o.Direction, 0, k.Damage, 0);
      }
    }
  }
  if (o.Age < 40) {
    o.X += Speed(o).AsInt() * o.Direction;
    o.Y -= 9;
  }
}

// Kind 32: a strike of the pillar, a column over the whole stage height that drops
// in and shakes the screen.
void Tchain::UpdatePillarStrike(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 19);
  float scale = Scale(o).AsFloat();
  const float quarter = 0.25f * Dir(o);
  const TRect beam{0, 0, 128, 23};
  DrawCell(4, 0xAAFFFFFF - Fade(o), beam, o.X - CameraX, o.Y - CameraY, 3.36f * Dir(o), scale, quarter, BlendAdd,
           113);
  DrawCell(4, 0x55FFFFFF - Fade(o), beam, o.X - CameraX, o.Y - CameraY, 3.36f * Dir(o), scale + 0.2f, quarter,
           BlendAdd, 113);
  if (o.Age > 4 && o.Age < 16) {
    // The flame climbs 10 a frame, from 337 at age 5 to 237 at age 15. It widens as the column
    // thins: a scale of 1.0 gives a width of 1.6, and 0.5 gives 3.7.
    DrawCell(3, 0x88FFFFFF - Fade(o), TRect{92, 0, 151, 94}, o.X - CameraX, 387 - 10 * o.Age - CameraY,
             Dir(o) * (5.8f - 4.2f * scale), 1.2f * Dir(o) * scale, quarter, BlendAdd, 112);
  }
  if (FrozenOrHeld(o)) return;
  // The column falls 100 in four frames, and the screen is pushed 5 one way for two frames and
  // then 5 the other way.
  if (o.Age <= 4) {
    o.Y += 25;
    ShakeY = o.Age <= 2 ? 5 : -5;
  } else {
    scale *= 0.8f;
    Scale(o).SetFloat(scale);
    // This fade works on the three colour bytes and leaves the opacity alone. Nine steps from zero
    // take 198, 189 and 54 off them, so none borrows from its neighbour and the lowest byte stays
    // brightest.
    if (o.Age < 14) Fade(o) += 0x00161506;
  }
  if (o.Age == 12) o.HitsLeft = 0;
  THitSpec hit = HitOf(bsHitStun, o.Damage, 41, 4 * o.Direction, GroundY, 3, 14, 0, 0, 3);
  // The column covers the full height, so its own position says nothing about where it struck; the
  // spark is placed on the opponent instead.
  hit.SparkY = Opp().Y - 60;
  const std::optional<uint8_t> r = HitSequence(slot, hit);
  if (!r) return;
  if (*r != hrGuarded) {
    ScaleDamage(Opponent, 95);
    // A positive velocity is downwards, so a juggled opponent is driven to the ground.
    if (Opp().Juggled != 0) Opp().JumpVelocity = 4;
    if (Self().ReleaseMode > 0) Opp().ReleaseGauge -= 220;
  }
  o.HoldFrames = 5;
  Opp().HitPause = 7;
}

// Kinds 33, 34 and 35: the items of move 62. The held ones (33, 35) follow the
// fighter while the move runs and hit; the dropped one (34) only falls.
void Tchain::UpdateItem(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  // The kind is copied first because `o.Kind` may be cleared just below, while the table, layer
  // and hit are still chosen by it for this last frame.
  const int32_t kind = o.Kind;
  if (kind == tkDroppedItem) {
    if (o.Age == 40) o.Kind = 0;
  } else {
    if (o.Age == (kind == tkHeldItem ? 48 : 52) || s.Move != 62) o.Kind = 0;
    const int32_t reach = kind == tkLongHeldItem && o.Age >= 9 ? 105 : 65;
    o.X = s.X + (ObjectShiftX + reach) * o.Direction;
    o.Y = s.Y - 59;
  }
  const std::span<const TItemCell> table = kind == tkHeldItem      ? std::span<const TItemCell>(kHeldItem)
                                           : kind == tkDroppedItem ? std::span<const TItemCell>(kDroppedItem)
                                                                   : std::span<const TItemCell>(kLongHeldItem);
  if (const TItemCell* c = ItemCellAt(table, o.Age)) {
    DrawCell(2, 0xFFFFFFFF, c->Cell, o.X + c->Dx * o.Direction - CameraX, o.Y + c->Dy - CameraY, Dir(o), 1.0f, 0.0f,
             BlendAlpha, kind == tkDroppedItem ? 104 : 102);
  }
  if (kind == tkDroppedItem) return;
  // Damage and stun are left at zero here and filled in by the branch of each held kind.
  THitSpec hit = HitOf(bsHitStun, 0, 0, 6 * o.Direction, o.Y, 3, 22, o.GuardMask, 1, 2);
  if (kind == tkHeldItem) {
    if (FrozenTest(o)) return;
    // The box opens at age 5, widens at 10 and closes at 18. The widening does not renew the hit
    // count, so both sizes share one hit.
    if (o.Age == 5) {
      o.HitsLeft = 1;
      o.Width = 10;
      o.Height = 6;
      o.AnchorX = 5;
      o.AnchorY = 3;
    } else if (o.Age == 10) {
      o.Width = 36;
      o.Height = 6;
      o.AnchorX = 18;
      o.AnchorY = 3;
    } else if (o.Age == 18) {
      o.HitsLeft = 0;
    }
    hit.Damage = 10;
    hit.Stun = 20;
    if (!HitSequence(slot, hit)) return;
    Self().HitPause = 5;
    Opp().HitPause = 6;
    return;
  }
  if (HoldObject(slot)) return;
  // Four reach stages, each with a hit of its own.
  constexpr struct {
    int32_t Age, Width;
  } kStages[] = {{4, 50}, {10, 70}, {16, 90}, {22, 110}};
  for (const auto& k : kStages) {
    if (o.Age != k.Age) continue;
    o.HitsLeft = 1;
    o.Width = k.Width;
    // The anchor stays at half the width, 25 for 50 and 55 for 110, so the box widens evenly to
    // both sides. The height is set at the first stage and kept.
    o.AnchorX = k.Width / 2;
    if (k.Age == 4) {
      o.Height = 6;
      o.AnchorY = 3;
    }
  }
  if (o.Age == 40) o.HitsLeft = 0;
  hit.Damage = 93;
  hit.Stun = 50;
  if (!HitSequence(slot, hit)) return;
  Opp().HitPause = 6;
  Self().HitPause = 4;
  // The item is held as long as the fighter's own pause of 4, so the two stay in step.
  o.HoldFrames = 4;
}
