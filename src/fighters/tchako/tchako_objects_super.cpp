// Tchako's summoned creatures with their bursts and blades, the tornado, pillars and
// finishing bolt of her super, the wind streaks of her super release and her cut-in.
#include <cmath>
#include <numbers>

#include "fighters/tchako/tchako.h"
#include "media/random.h"
#include "state/game_state.h"

using namespace chako;

namespace {

// The direction as a float, because the draw calls take it as a signed x scale that mirrors the
// cell.
float Dir(const TBattleObject& o) { return F32(o.Direction); }

}  // namespace

// --- initialisers ------------------------------------------------------------------

void Tchako::InitMediumSummon(int32_t slot, const TSpawnArgs& a) {
  InitPlaced(slot, a);
  TBattleObject& o = Object(slot);
  // FxY keeps the height as a float, because the arc in UpdateMediumSummon adds fractions of a
  // pixel that the integer Y would lose.
  o.FxY = F32(a.Y);
  // Param1 holds the age limit that UpdateMediumSummon tests: 80 while ReleaseMode is below 1,
  // otherwise 100.
  Param1(o).SetInt(Self().ReleaseMode < 1 ? 80 : 100);
}

// The carrier has no hits because UpdateKamikazeCarrier makes no strike; its blades do the
// hitting. Clearing BladeCooldown keeps a count left by an earlier fan from holding back the first
// blades of this one.
void Tchako::InitExSummon(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  o.HitsLeft = 0;
  Scale(o).Bits = a.P5.Bits;
  ScaleY(o).Bits = a.P5.Bits;
  Own.BladeCooldown = 0;
}

// P5 gives the angle as a fraction of a full turn, and FxAngle takes the sign of the direction. P5
// of 0.0318 moves the blade by about (8.8, 1.8) a frame at direction 1 and (-8.8, 1.8) at -1: the
// two sign changes cancel in the sine, so the fan is mirrored sideways only.
void Tchako::InitBlade(int32_t slot, const TSpawnArgs& a) {
  InitPlaced(slot, a);
  TBattleObject& o = Object(slot);
  o.FxX = F32(a.X);
  o.FxY = F32(a.Y);
  o.FxAngle = Dir(o) * a.P5.AsFloat();
  const double turn = 2.0 * std::numbers::pi * static_cast<double>(o.FxAngle);
  o.FxVX = static_cast<float>(9.0 * o.Direction * std::cos(turn));
  o.FxVY = static_cast<float>(9.0 * o.Direction * std::sin(turn));
}

// UpdateBlade passes its own FxAngle, which already carries the direction's sign. Multiplying by
// the direction again would tilt the left-facing image the wrong way.
void Tchako::InitBladeTrail(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  o.HitsLeft = 0;
  ScaleY(o).SetFloat(1.0f);
  o.FxAngle = a.P5.AsFloat();
}

// X and Y are screen positions, since UpdateWindStreak draws them without subtracting the camera.
void Tchako::InitWindStreak(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  o.Color = Random(3) != 0 ? 0xCCAAFFCC : 0xAAFFFFFF;
}

// --- the summons ---------------------------------------------------------------------

// A summoned creature: its body, its face (the early one before age 19) and, for the
// weak summon and the burst, three swirls from age 19.
void Tchako::DrawSummon(const TBattleObject& o, int32_t y, bool lateFace, bool swirls) {
  const float d = Dir(o);
  const int32_t cy = y - CameraY;
  const int32_t cx = o.X - CameraX;
  // The body and face are drawn in plain white whatever Color holds, so a fade through Color shows
  // on the swirls alone.
  DrawCell(5, 0xFFFFFFFF, ChakoCell("summon body"), cx, cy, d, 1.0f, o.FxAngle, BlendAdd, 103);
  const TRect face = lateFace ? ChakoCell("summon face 2") : ChakoCell("summon face 1");
  DrawCell(5, 0xFFFFFFFF, face, cx, cy, d, 1.0f, 0.0f, BlendAlpha, 103);
  if (!swirls) return;
  const TRect swirl = ChakoCell("swirl");
  // Color counts up from 0 and is taken away from the tint: 0x12000000 turns 0xFFFFFFFF into
  // 0xEDFFFFFF and 0xFF88DDDD into 0xED88DDDD. The offsets 0.36 and 0.7 set the three copies about
  // a third of a turn apart.
  DrawCell(5, ~o.Color, swirl, cx, cy, d, 1.0f, d * o.FxAngle, BlendAdd, 103);
  DrawCell(5, 0xFF88DDDD - o.Color, swirl, cx, cy, d, 1.0f, d * (o.FxAngle + 0.7f), BlendAdd, 103);
  DrawCell(5, 0xFF55BBBB - o.Color, swirl, cx, cy, d, 1.0f, d * (o.FxAngle + 0.36f), BlendAdd, 103);
}

// The weak summon: drifts up and forward, strikes from age 19 and fades.
void Tchako::UpdateWeakSummon(int32_t slot) {
  TBattleObject& o = Object(slot);
  // Clearing Kind does not leave the method, so the creature is still drawn on this last frame.
  if (o.Age > 60 || Own.SummonReset != 0) o.Kind = 0;
  if (Self().ObjectsFrozen == 0 && o.HoldFrames < 1) {
    // It moves forward on odd ages only, half as fast as it rises.
    if ((o.Age & 1) != 0) o.X += o.Direction;
    o.Y -= 1;
    o.FxAngle += 0.04f;
    // From Color 0, ages 49 to 61 add thirteen steps of 0x12, which makes 0xEA. A longer life or a
    // larger step could carry the alpha past 0xFF and make the swirls flash back.
    if (o.Age > 48) {
      o.HitsLeft = 0;
      o.Color += 0x12000000;
    }
    // The hits are given on one exact age, 3 of them at ReleaseMode 0. Setting them on each later
    // age would undo what the strikes have used up.
    if (o.Age == 19) o.HitsLeft = Self().ReleaseMode + 3;
  }
  DrawSummon(o, o.Y, o.Age >= 19, o.Age >= 19);
  if (HoldObject(slot)) return;
  // Param1 serves as a delay here: while it is positive, each unheld frame takes one off and skips
  // the strike.
  if (Param1(o).AsInt() >= 1) {
    Param1(o).SetInt(Param1(o).AsInt() - 1);
    return;
  }
  Strike(slot, HitWeakSummon, ContactWeakSummon);
}

// The medium summon: jumps in an arc and bursts when it connects or grows old.
void Tchako::UpdateMediumSummon(int32_t slot) {
  TBattleObject& o = Object(slot);
  // Passing the Param1 limit removes the creature without a burst. Ages from 191 up are exempt, so
  // one that has made contact lives on until it explodes, even if SummonReset is set.
  if (o.Age < 191 && (o.Age > Param1(o).AsInt() || Own.SummonReset != 0)) o.Kind = 0;
  if (o.Age > 200) SummonExplodes(o);
  if (Self().ObjectsFrozen != 0 || o.HoldFrames > 0) {
    // Taking one off cancels the frame's advance, so the age stands still during a freeze or hold.
    o.Age -= 1;
  } else {
    o.X += o.Direction;
    // The age sets the vertical speed: -1 pixel at 20, 0 at 36 and +1 at 52, so it climbs until 36
    // and then falls ever faster.
    o.FxY += F32(o.Age - 36) / 16.0f;
    o.Y = static_cast<int32_t>(o.FxY);
    o.FxAngle += 0.04f;
    if (o.Age == 10) o.HitsLeft = Self().ReleaseMode + 1;
  }
  DrawSummon(o, static_cast<int32_t>(o.FxY), false, false);
  // Contact sets the age to 199, where the hold keeps it. The second free frame after that brings
  // it to 201, and SummonExplodes runs.
  SummonStrike(slot, HitMediumSummon, ContactMediumSummon, 95, 199);
}

// A summon that explodes: it leaves a burst and a puff and goes.
void Tchako::SummonExplodes(TBattleObject& o) {
  SpawnObject(okBurst, o.X, o.Y);
  const int32_t puff = SpawnObject(okPuff, o.X, o.Y, 18, 0.4f);
  ScaleY(Object(puff)).SetFloat(0.6f);
  o.Kind = 0;
}

// A summon's strike, after the freeze and its own hold: a hit scales the opponent's
// damage by `damageScale` percent, and any contact sets its age to `ageAfter` (it
// explodes shortly after its hold).
void Tchako::SummonStrike(int32_t slot, const THitSpec& hit, const TContact& contact, int32_t damageScale,
                          int32_t ageAfter) {
  TBattleObject& o = Object(slot);
  if (Self().ObjectsFrozen != 0) return;
  // The hold is counted down here because UpdateMediumSummon only tests it.
  if (o.HoldFrames >= 1) {
    o.HoldFrames -= 1;
    return;
  }
  const std::optional<uint8_t> r = Strike(slot, hit, contact);
  if (!r) return;
  // A guarded contact leaves the damage scaling alone but still moves the age on, so the summon
  // explodes either way.
  if (*r != hrGuarded) ScaleDamage(Opponent, damageScale);
  o.Age = ageAfter;
}

// The burst the medium summon leaves.
void Tchako::UpdateBurst(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age > 40 || Own.SummonReset != 0) o.Kind = 0;
  if (Self().ObjectsFrozen != 0 || o.HoldFrames > 0) {
    o.Age -= 1;
  } else {
    o.X += o.Direction;
    o.FxAngle += 0.04f;
    if (o.Age > 28) {
      o.HitsLeft = 0;
      o.Color += 0x12000000;
    }
  }
  DrawSummon(o, o.Y, true, o.Age >= 19);
  if (Self().ObjectsFrozen != 0) return;
  if (o.HoldFrames >= 1) {
    o.HoldFrames -= 1;
    return;
  }
  if (Param1(o).AsInt() >= 1) {
    Param1(o).SetInt(Param1(o).AsInt() - 1);
    return;
  }
  const std::optional<uint8_t> r = Strike(slot, HitBurst, ContactBurst);
  // This is written after Strike so that it replaces any jump velocity the contact gave a launched
  // opponent.
  if (r && *r == hrLaunched) Opp().JumpVelocity = -1;
}

// The EX summon: floats up for 18 frames, then throws a fan of blades every fourth
// frame.
void Tchako::UpdateKamikazeCarrier(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age > 60 || Own.SummonReset != 0) o.Kind = 0;
  const bool frozen = Self().ObjectsFrozen != 0;
  if (frozen) {
    o.Age -= 1;
  } else {
    if (o.Age < 18) {
      o.X += o.Direction;
      o.Y -= 1;
    }
    o.FxAngle += 0.04f;
  }
  const float d = Dir(o);
  DrawCell(5, 0xFFFFFFFF, ChakoCell("summon body"), o.X - CameraX, o.Y - CameraY, d, 1.0f, o.FxAngle, BlendAdd, 103);
  if (frozen) return;
  if (o.Age < 19) {
    DrawCell(5, 0xFFFFFFFF, ChakoCell("summon face 1"), o.X - CameraX, o.Y - CameraY, d, 1.0f, 0.0f, BlendAlpha, 103);
    return;
  }
  DrawCell(5, 0xFFFFFFFF, ChakoCell("summon face 2"), o.X - CameraX, o.Y - CameraY, d, 1.0f, 0.0f, BlendAlpha, 103);
  if ((o.Age & 3) == 3) {
    // Stepping by 3 modulo 7 scatters the fan instead of sweeping it. From 0 the sequence is 3, 6,
    // 2, 5, 1, 4, 0, so each of the seven directions comes up once before a repeat. The angles run
    // from -0.15 of a turn at 0 to about 0.12 at 6, negative ones pointing up at direction 1.
    int32_t k = Param1(o).AsInt() + 3;
    if (k > 6) k -= 7;
    Param1(o).SetInt(k);
    SystemSound(BladeWave.Name, 3, BladeWave.Pitch);
    SpawnObject(okBlade, o.X, o.Y, 0, F32(k) / 22.0f - 0.15f);
  }
  // The carrier takes one off the blades' common cooldown on each unfrozen frame from age 19.
  if (Own.BladeCooldown > 0) Own.BladeCooldown -= 1;
}

// A blade: flies straight; all blades share one hit cooldown.
void Tchako::UpdateBlade(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 24);
  DrawAt(o, 5, 0xFFFFFFFF, ChakoCell("blade"), 0, 0, Dir(o), 1.0f, o.FxAngle, BlendAdd, 104);
  if (FrozenTest(o)) return;
  // The image is left at the position before this frame's move, so it trails behind the blade.
  if ((o.Age & 3) == 3) SpawnObject(okBladeImage, o.X, o.Y, 0, o.FxAngle);
  // The path is summed in floats and then cut to whole pixels. Adding to the integers directly
  // would drop the fraction each frame and bend the angle.
  o.FxX += o.FxVX;
  o.FxY += o.FxVY;
  o.X = static_cast<int32_t>(o.FxX);
  o.Y = static_cast<int32_t>(o.FxY);
  // The blades share one cooldown; while it runs their clash test still does.
  Strike(slot, Gated(HitBlade, {&Own.BladeCooldown, 8, true}), ContactBlade);
}

void Tchako::UpdateBladeTrail(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 12);
  DrawAt(o, 5, 0xFF66AABB - o.Color, ChakoCell("blade"), 0, 0, Dir(o), ScaleY(o).AsFloat(), o.FxAngle, BlendAdd, 103);
  if (Self().ObjectsFrozen != 0) {
    o.Age -= 1;
    return;
  }
  // The image loses 6 of its alpha and a quarter of its y scale per unfrozen frame; after four
  // frames the scale is about 0.32.
  o.Color += 0x06000000;
  ScaleY(o).SetFloat(ScaleY(o).AsFloat() * 0.75f);
}

// --- the super -----------------------------------------------------------------------

// The tornado: stands where it rose and lifts the opponent on every contact.
void Tchako::UpdateTornado(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t a = o.Age;
  const float d = Dir(o);
  if (a > 79) o.Kind = 0;
  auto piece = [&](const TRect& cell, uint32_t colour, int32_t dx, int32_t dy, float sx, float sy, int32_t layer) {
    DrawAt(o, 6, colour, cell, dx, dy, sx, sy, 0.0f, BlendScreen, layer);
  };
  if (a <= 2) {
    piece(ChakoCell("tornado base low"), 0xFFFFFFFF, 3, -38, d, 1.0f, 103);
    piece(ChakoCell("tornado veil low"), 0xDDFFFFFF, 0, -25, d, 1.0f, 99);
    piece(ChakoCell("tornado foot"), 0xFFFFFFFF, 0, -22, d, 1.0f, 104);
  } else if (a <= 4) {
    piece(ChakoCell("tornado base"), 0xFFFFFFFF, 0, -75, -d, -1.0f, 99);
    piece(ChakoCell("tornado veil"), 0xDDFFFFFF, 0, -65, -d, -1.0f, 103);
    piece(ChakoCell("tornado foot"), 0xFFFFFFFF, 0, -22, -d, 1.0f, 104);
  } else {
    // From age 73 the lower pieces are left out, so the tornado dissolves from the ground up.
    const bool low = a < 73;
    // Three pictures take turns, two ages each. The second negates both scales and swaps layers 99
    // and 103, so what was in front passes behind and the column seems to spin. Age 5 enters at
    // the third picture, which therefore shows for one age the first time.
    switch (a % 6) {
      case 0: case 1:
        if (low) {
          piece(ChakoCell("tornado base"), 0xFFFFFFFF, 3, -75, d, 1.0f, 103);
          piece(ChakoCell("tornado veil"), 0xDDFFFFFF, 0, -125, d, 1.0f, 99);
        }
        piece(ChakoCell("tornado top"), 0xFFFFFFFF, -2, -215, d, 1.0f, 103);
        piece(ChakoCell("tornado veil top"), 0xDDFFFFFF, 0, -265, d, 1.0f, 99);
        piece(ChakoCell("tornado swirl"), 0xFFFFFFFF, 0, -85, d, 1.0f, 102);
        piece(ChakoCell("tornado foot"), 0xFFFFFFFF, 0, -22, d, 1.0f, 104);
        break;
      case 2: case 3:
        if (low) {
          piece(ChakoCell("tornado base"), 0xFFFFFFFF, 0, -75, -d, -1.0f, 99);
          piece(ChakoCell("tornado veil"), 0xDDFFFFFF, 0, -125, -d, -1.0f, 103);
        }
        piece(ChakoCell("tornado top"), 0xFFFFFFFF, 0, -215, -d, -1.0f, 99);
        piece(ChakoCell("tornado veil top"), 0xDDFFFFFF, 0, -265, -d, -1.0f, 103);
        piece(ChakoCell("tornado swirl"), 0xFFFFFFFF, 0, -150, d, 1.0f, 102);
        piece(ChakoCell("tornado foot"), 0xFFFFFFFF, 0, -22, -d, 1.0f, 104);
        break;
      default:
        if (low) {
          piece(ChakoCell("tornado top"), 0xEEFFFFFF, -2, -85, d, 1.0f, 103);
          piece(ChakoCell("tornado veil top"), 0xDDFFFFFF, 0, -105, d, 1.0f, 99);
        }
        piece(ChakoCell("tornado base"), 0xEEFFFFFF, 3, -225, d, 1.0f, 103);
        piece(ChakoCell("tornado veil"), 0xDDFFFFFF, 0, -265, d, 1.0f, 99);
        piece(ChakoCell("tornado swirl"), 0xFFFFFFFF, 0, -210, d, 1.0f, 102);
        piece(ChakoCell("tornado foot"), 0xFFFFFFFF, 0, -24, 1.1f * d, 1.2f, 104);
        break;
    }
  }
  if (HoldObject(slot)) return;
  if (Param1(o).AsInt() >= 1) {
    Param1(o).SetInt(Param1(o).AsInt() - 1);
    return;
  }
  // The spec is copied so the spark can follow the opponent's height without altering the shared
  // HitTornado.
  THitSpec hit = HitTornado;
  hit.SparkY = Opp().Y - 30;
  const std::optional<uint8_t> r = Strike(slot, hit, ContactTornado);
  if (!r) return;
  // A guarded contact leaves SuperStage and the stun gauge alone, yet the lift below still
  // applies.
  if (*r != hrGuarded) {
    Own.SuperStage = 1;
    Opp().StunGauge = 160;
  }
  Opp().JumpVelocity = -7;
}

// A pillar of the super, dropped on the hanging opponent.
void Tchako::UpdateSuperPillar(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t a = o.Age;
  const int32_t di = o.Direction;
  const float d = Dir(o);
  if (a > 66) o.Kind = 0;
  const TRect full = ChakoCell("pillar");
  if (a >= 1 && a <= 5) {
    // The cell is uncovered by 16 rows per age, its bottom edge going from 135 to 199, while x
    // moves forward by 3 and y goes from 347 to 315.
    const TRect cell{full.Left, full.Top, full.Right, 219 - (100 - 16 * a)};
    DrawStage(3, 0xCCFFFFFF, cell, o.X + di * (3 * a - 28), 305 + (50 - 8 * a), d, 1.0f, 0.0f, BlendScreen, 104);
  } else if (a >= 6 && a <= 53) {
    DrawStage(3, 0xFFFFFFFF, full, o.X - 8 * di, 305, 1.1f * d, 1.2f, 0.0f, BlendScreen, 104);
    // Together with the single hit given at age 7, this limits the strike to ages 7 to 23.
    if (a == 24) o.HitsLeft = 0;
  } else if (a >= 54) {
    // The fade waits during a hold. From 0, fourteen steps up to age 67 reach 0xFC, just below the
    // point where the alpha would wrap.
    if (o.HoldFrames == 0) o.Color += 0x12000000;
    const int32_t g = a - 54;
    const float s = F32(g) / 80.0f + 1.1f;
    DrawStage(3, ~o.Color, full, o.X - 8 * di, 315 - g, s * d, s, 0.0f, BlendAdd, 104);
  }
  if (HoldObject(slot)) return;
  if (a == 7) {
    o.HitsLeft = 1;
    o.Color = 0;
    PillarShards(o, 4);
  }
  ShakeByAge(a, {3, 6, 5});
  StrikeFlash(a, 0x668888FF, 0x22000000, BlendAdd);
  const std::optional<uint8_t> r = Strike(slot, HitSuperPillar, ContactSuperPillar);
  if (!r) return;
  if (*r != hrGuarded) {
    TPlayerStatus& opp = Opp();
    opp.JumpVelocity = -3;
    opp.AirTime = -1;
    opp.GravityDivisor = 11;
    opp.NoWallBounce = 1;
  }
  // Unlike the tornado, the pillar moves the stage on even when it is guarded.
  Own.SuperStage = 2;
}

// The finishing thunderbolt of the super.
void Tchako::UpdateSuperBolt(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age < 60) {
    DrawBolt(o, true);
    if (o.Age >= 4) DrawBoltGlow(o, 65, 5, 0x02000000);
  } else {
    o.Kind = 0;
  }
  if (o.Age == 5) o.HitsLeft = 3;
  if (o.Age == 2) SystemSound("wbom09.wav", 3, 1.0f);
  ShakeByAge(o.Age, {5, 10, 5});
  StrikeFlash(o.Age, 0xAAFFFFFF, 0x44000000, BlendAdd);
  if (HoldObject(slot)) return;
  // The tornado, pillar and bolt write 1, 2 and 3 to SuperStage, so the value tells which of them
  // last connected.
  if (StrikeWithBoltSpark(slot, HitSuperBolt, ContactSuperBolt)) Own.SuperStage = 3;
}

// A streak of wind across the screen during the super release.
void Tchako::UpdateWindStreak(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float d = Dir(o);
  DrawCell(6, o.Color, ChakoCell("wind streak"), o.X, o.Y, 1.0f, d, 0.25f * d, BlendAdd, 102);
  if (HoldObject(slot)) return;
  o.X += 50 * o.Direction;
  // The bounds are screen positions: a streak starting at -80 and moving right is freed on its
  // tenth step, at 420.
  if (o.X < -80 || o.X > 400) o.Kind = 0;
}

// The cut-in: the face slides in from the side behind her while fading in, rests and
// fades out.
void Tchako::UpdateCutIn(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeFrom(o, 40);
  const int32_t d = o.Direction;
  // At direction 1 the face goes from x 51 at age 1 to 87 at age 19, then rests at 89. The slide
  // would reach that same point at age 20, so there is no jump.
  o.X = o.Age <= 19 ? 160 + d * (2 * o.Age - 111) : 160 - 71 * d;
  if (o.Age <= 9) {
    // Color is inverted when drawn: age 1 gives 0xD8, an alpha of 0x27, and age 9 gives 0x18, an
    // alpha of 0xE7.
    o.Color = static_cast<uint32_t>(10 - o.Age) * 0x18000000u;
  } else if (o.Age <= 30) {
    o.Color = 0;
  } else {
    o.Color += 0x16000000;
  }
  DrawCell(12, ~o.Color, ChakoCell("face"), o.X, 120, F32(d), 1.0f, 0.0f, BlendAlpha, 30);
}
