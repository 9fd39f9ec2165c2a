// The objects of Tcolne's bird specials: the diving strike of "緋鳥の誕生", the gliding
// carrier of "緋鳥の滑空" with its flares and rising wings, the leaping strike of
// "緋鳥の躍動" with its wing trails, and the strike and runner of "緋鳥の隠し芸".
#include "battle/effects.h"
#include "fighters/tcolne/tcolne.h"
#include "fighters/tcolne/tcolne_data.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

uint32_t Faded(const TBattleObject& o) { return kWhite - o.Color; }

}  // namespace

// --- initialisation ------------------------------------------------------------------------

void Tcolne::InitDivingStrike(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  SetHitBox(o, 40, 80, 20, 40);
  o.HitsLeft = 0;
}

void Tcolne::InitWing(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  SetHitBox(o, 22, 50, 11, 25);
  Scale(o).SetFloat(1.3f);
  ScaleY(o).SetFloat(0.5f);
  // Played from the initialisation, so each wing the carrier drops brings its own swing sound.
  PlayWave(cwBirdSwing, 0.6f);
  o.HitsLeft = 0;
}

void Tcolne::InitLeapStrike(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  SetHitBox(o, 42, 32, 21, 16);
  o.HitsLeft = 0;
}

void Tcolne::InitFeather(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  TBattleObject& o = Object(slot);
  // Taking 0.3 from the random fraction makes a forward drift more likely than a backward one: a
  // fraction of 0.5 gives 0.2 pixels a frame forward. UpdateFeather multiplies this speed, so its
  // sign settles the direction for the feather's whole life.
  o.FxVX = (static_cast<float>(RandomFraction()) - 0.3f) * F32(o.Direction);
  // The sideways position is kept as a float because the first steps are smaller than a pixel and
  // would be lost in the whole-number X.
  o.FxX = F32(o.X);
}

void Tcolne::InitTalentStrike(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  SetHitBox(o, 32, 74, 16, 37);
  o.HitsLeft = 0;
}

void Tcolne::InitRunnerStrike(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  SetHitBox(o, 28, 70, 14, 35);
  ScaleY(o).SetFloat(1.7f);
}

// --- the strikes -----------------------------------------------------------------------------

void Tcolne::UpdateDivingStrike(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  DrawBurstStrike(o, 23, 6, -14, 0, -10, 0, 2.0f, 1.7f);
  if (HoldObject(slot)) return;
  // One hit is given at age 2 and never withdrawn, so the strike stays dangerous through its fade
  // until that hit is spent.
  if (o.Age == 2) o.HitsLeft = 1;
  // The fade covers ages 10 to 23, fourteen steps of 0x12 or 252 in all. The next step would wrap,
  // but by then the strike is no longer drawn.
  if (o.Age > 9) o.Color += 0x12000000;
  const std::optional<uint8_t> r = ColneHit(slot, TcolneDiveHit);
  if (!r) return;
  TPlayerStatus& opp = Opp();
  if (*r == hrGuarded) {
    opp.VelocityX = -2;  // it pulls, whichever way she faces
    return;
  }
  // Against her facing, so an opponent in front of her is drawn 4 pixels closer. Guarded hits have
  // already returned above and only get the velocity.
  opp.X -= 4 * d;
  if (*r == hrLaunched) {
    opp.JumpVelocity = -8;
    // The divisor is set together with the upward velocity because the two decide the arc between
    // them: a larger one makes the opponent fall more slowly.
    opp.GravityDivisor = 36;
  }
}

// The carrier is not drawn; it glides on, dropping flares and rising wings near the
// ground line, for 140 frames.
void Tcolne::UpdateCarrier(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age > 140) {
    o.Kind = 0;
    return;
  }
  if (HoldObject(slot)) return;
  const int32_t d = o.Direction;
  // It creeps at 1 pixel a frame at first and then doubles its speed, covering about 270 pixels in
  // its life.
  o.X += o.Age < 12 ? d : 2 * d;
  if (o.Age % 6 == 3) SpawnObject(ckFlare, o.X - 4 * d, 351, d);
  // Ages 2, 17, 32 and so on to 137 give ten wings. Each stays near where it was dropped, so
  // together they form a row behind the carrier.
  if (o.Age % 15 == 2) SpawnObject(ckWing, o.X, 352, 0, 1.0f);
  if (o.Age < 6) FillScreen(0x28FF6666, BlendAdd, 200);
}

// A wing rises from where it was spawned; its box stays at its spawn height.
void Tcolne::UpdateWing(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  const float fd = F32(d);
  FreeAfter(o, 31);
  const float scaleX = Scale(o).AsFloat();
  const float scaleY = ScaleY(o).AsFloat();
  // As the wing grows taller its centre has to move up, or it would also grow downwards. At a
  // height scale of 0.5 the lift is 1.5 pixels, at 1.0 it is 26.
  const float lift = 49.0f * scaleY - 23.0f;
  Speed(o).SetFloat(lift);
  const float y = F32(o.Y) - lift;
  // VX is not a speed here but the distance the later cells trail behind the box. It was written
  // in the previous frame: at age 20 it holds 7 pixels.
  const float behind = F32(o.X - VX(o).AsInt());
  if (o.Age <= 12) {
    DrawAt(7, Faded(o), ColneCell("wing 1"), F32(o.X), y, fd * scaleX, scaleY, o.FxAngle, BlendAdd, 104, 1);
  } else if (o.Age <= 19) {
    DrawAt(7, Faded(o), ColneCell("wing 2"), behind, y, fd * scaleX * 1.933f, scaleY, o.FxAngle, BlendScreen, 104, 1);
  } else {
    DrawAt(7, Faded(o), ColneCell("wing 3"), behind, y, fd * scaleX * 2.32f, scaleY, o.FxAngle, BlendScreen, 104, 1);
  }
  if (HoldObject(slot)) return;
  // The branches below correct these basic rates. Height grows by 0.15 a frame at first, by 0.07
  // from age 5 and by 0.03 from age 12, while the width shrinks throughout, most slowly in the
  // frames before age 4.
  float sy = scaleY + 0.15f;
  float sx = scaleX * 0.905f;
  o.FxAngle -= 0.001f * fd;
  if (o.Age > 11) {
    o.Color += 0x0C000C0C;
    sy -= 0.12f;
    VX(o).SetInt((o.Age - 12) * d);
    // The wing can hit from age 4 to 11. From here on it only fades, in steps small enough that
    // twenty of them reach 240.
    o.HitsLeft = 0;
    if (o.Age % 8 == 7) {
      const int32_t up = Random(10);
      SpawnObject(ckFeather, o.X, o.Y - 3 * up - 10, 0, 1.2f);
    }
  } else if (o.Age >= 5) {
    sy -= 0.08f;
    o.X -= d;
  } else if (o.Age == 4) {
    o.HitsLeft = 1;
    SpawnObject(ckWingFlash, o.X, o.Y - 8, 0, 2.0f);
  } else {
    // Together with the factor above this keeps about 98 percent of the width a frame, so the wing
    // stays broad until its hit begins.
    sx *= 1.08f;
  }
  Scale(o).SetFloat(sx);
  ScaleY(o).SetFloat(sy);
  ColneHit(slot, TcolneWingHit);
}

void Tcolne::UpdateLeapStrike(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  const float fd = F32(d);
  FreeAfter(o, 21);
  if (o.Age <= 4) {
    DrawAt(6, kWhite, ColneCell("leap strike 1"), F32(o.X + 6 * d), F32(o.Y - 14), fd, 1.0f, 0.0f, BlendAdd, 104);
  } else if (o.Age <= 9) {
    DrawAt(7, kWhite, ColneCell("leap strike 2"), F32(o.X + 7 * d), F32(o.Y - 6), fd, 1.0f, 0.0f, BlendAdd, 104);
  } else if (o.Age <= 14) {
    DrawAt(6, kWhite, ColneCell("leap strike 3"), F32(o.X + 5 * d), F32(o.Y - 5), fd, 1.0f, 0.0f, BlendAdd, 104);
  } else {
    DrawAt(7, Faded(o), ColneCell("leap strike 4"), F32(o.X + 6 * d), F32(o.Y - 2), fd, 1.0f, 0.0f, BlendAdd, 104);
  }
  if (HoldObject(slot)) return;
  if (o.Age == 5) {
    o.HitsLeft = 1;
    SpawnObject(ckLeapStreak, o.X + 15 * d, o.Y - 15, 0, 2.0f);
  } else if (o.Age == 9) {
    // Closes the window opened at age 5, so only the four frames from 5 to 8 can hit.
    o.HitsLeft = 0;
  }
  if (o.Age > 16) o.Color += 0x22000000;
  const std::optional<uint8_t> r = ColneHit(slot, TcolneLeapHit);
  // The crash sound and the launch are for hits that got through; a guarded strike ends here.
  if (!r || *r == hrGuarded) return;
  PlayWave(cwCrash, 1.0f);
  if (*r == hrLaunched) {
    Opp().JumpVelocity = -7;
    Opp().GravityDivisor = 40;
    BattleEffects->SpawnEffect(15, Opponent, 0, d);
  }
}

// --- the trails and flashes ---------------------------------------------------------------

void Tcolne::UpdateWingTrail(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  const float fd = F32(d);
  FreeAfter(o, 24);
  if (o.Age < 16) {
    DrawAt(6, Faded(o), ColneCell("wing trail 1"), F32(o.X), F32(o.Y), fd, 1.0f, 0.0f, BlendAdd, 104);
  }
  // Three cells overlap, each with its own counter: Color for the first, BaseColor for the second
  // and ThirdFade for the third. Their drawing windows are staggered, so the trail seems to travel
  // although the object stands still.
  if (o.Age > 3 && o.Age < 19) {
    DrawAt(6, kWhite - BaseColor(o).Bits, ColneCell("wing trail 2"), F32(o.X - d), F32(o.Y), fd, 1.0f, 0.0f,
           BlendAdd, 104);
  }
  if (o.Age > 7 && o.Age < 24) {
    DrawAt(6, kWhite - ThirdFade(o).Bits, ColneCell("wing trail 3"), F32(o.X - 4 * d), F32(o.Y + 12), fd, 1.0f,
           0.02f * fd, BlendAdd, 104, 1);
  }
  if (HoldObject(slot)) return;
  if (o.Age < 14) o.Color += 0x11000000;
  // Twelve steps of 0x13 reach 228, so the counter never wraps while its cell is drawn. The window
  // for adding has to stay in step with the drawing window above.
  if (o.Age > 6 && o.Age < 19) BaseColor(o).Bits += 0x13000000;
  if (o.Age > 11 && o.Age < 24) ThirdFade(o).Bits += 0x13000000;
}

void Tcolne::UpdateWingTrail2(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  const float fd = F32(d);
  FreeAfter(o, 48);
  if (o.Age > 13 && o.Age < 31) {
    DrawAt(6, Faded(o), ColneCell("wing trail 4"), F32(o.X - 5 * d), F32(o.Y + 12), 1.1f * fd, 1.0f, 0.035f * fd,
           BlendAdd, 104, 1);
  }
  if (o.Age > 18 && o.Age < 40) {
    DrawAt(6, kWhite - BaseColor(o).Bits, ColneCell("wing trail 5"), F32(o.X - 8 * d), F32(o.Y + 20), 1.2f * fd,
           1.0f, 0.05f * fd, BlendAdd, 104, 1);
  }
  if (o.Age > 23 && o.Age < 48) {
    DrawAt(6, kWhite - ThirdFade(o).Bits, ColneCell("wing trail 6"), F32(o.X - 11 * d), F32(o.Y + 30), 1.33f * fd,
           1.0f, 0.07f * fd, BlendAdd, 104, 1);
  }
  if (HoldObject(slot)) return;
  if (o.Age > 16 && o.Age < 31) o.Color += 0x11000000;
  if (o.Age > 22 && o.Age < 40) BaseColor(o).Bits += 0x0E000000;
  // The three fades use smaller steps the longer they run: 14 of 0x11, 17 of 0x0E and 19 of 0x0D
  // make 238, 238 and 247, all within one byte.
  if (o.Age > 28 && o.Age < 48) ThirdFade(o).Bits += 0x0D000000;
}

void Tcolne::UpdateLeapStreak(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  const float scale = Scale(o).AsFloat();
  FreeAfter(o, 20);
  DrawAt(6, Faded(o), ColneCell("leap streak"), F32(o.X - 5 * d), F32(o.Y + 12), F32(d) * scale, 1.0f,
         0.11f * F32(d), BlendAdd, 105, 1);
  if (HoldObject(slot)) return;
  float sx = scale + 0.05f;
  if (o.Age >= 10) {
    o.Color += 0x14000000;
    // The streak keeps stretching while it fades, but by 0.02 a frame instead of 0.05.
    sx -= 0.03f;
  }
  Scale(o).SetFloat(sx);
}

void Tcolne::UpdateWingFlash(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float fd = F32(o.Direction);
  const float angle = -0.122f * fd;
  if (o.Age <= 5) {
    DrawAt(7, kWhite, ColneCell("wing flash 1"), F32(o.X), F32(o.Y), fd, 1.0f, angle, BlendAdd, 104, 1);
  } else if (o.Age <= 10) {
    DrawAt(6, kWhite, ColneCell("wing flash 2"), F32(o.X), F32(o.Y - 4), fd, 1.0f, angle, BlendAdd, 104, 1);
  } else {
    DrawAt(7, Faded(o), ColneCell("wing flash 3"), F32(o.X), F32(o.Y - 7), fd, 1.0f, angle, BlendAdd, 104, 1);
  }
  if (HoldObject(slot)) return;
  o.Y -= 2;
  FreeAfter(o, 21);
  if (o.Age >= 15) o.Color += 0x22000000;
}

// A feather drifts up and sideways, faster and faster.
void Tcolne::UpdateFeather(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  FreeAfter(o, 21);
  DrawAt(5, Faded(o), ColneCell("spark"), o.FxX, F32(o.Y), F32(o.Direction) * scale, scale, 0.0f, BlendAdd, 104);
  if (HoldObject(slot)) return;
  o.Color += 0x0C000C0C;
  Scale(o).SetFloat(scale * 0.96f);
  o.Y -= 2;
  o.FxX += o.FxVX;
  // Growing by 9 percent a frame makes the drift more than five times as fast after twenty frames.
  o.FxVX *= 1.09f;
}

void Tcolne::UpdateGlideFlash(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  const float sx = 1.8f * F32(d);
  if (o.Age <= 6) {
    DrawAt(5, kWhite, ColneCell("burst"), F32(o.X), F32(o.Y), sx, -1.6f, 0.0f, BlendAdd, 104, 1);
  } else {
    DrawAt(5, Faded(o), ColneCell("burst fading tall"), F32(o.X + 4 * d), F32(o.Y), sx, -1.6f, 0.0f, BlendAdd, 104,
           1);
  }
  if (HoldObject(slot)) return;
  FreeAfter(o, 15);
  if (o.Age >= 11) o.Color += 0x33000000;
}

// --- "緋鳥の隠し芸" --------------------------------------------------------------------------

void Tcolne::UpdateTalentStrike(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawBurstStrike(o, 25, 6, -14, -10, -10, -5, 2.0f, -1.6f);
  if (HoldObject(slot)) return;
  if (o.Age == 3) o.HitsLeft = 1;
  // Green and blue lose 17 a step but opacity only 8, so the strike turns red long before it grows
  // faint.
  if (o.Age >= 13) o.Color += 0x08001111;
  const std::optional<uint8_t> r = ColneHit(slot, TcolneTalentHit);
  // Height decides here, not the Airborne flag: anyone above y 355 counts, and a grounded opponent
  // keeps the ordinary reaction.
  if (r && *r != hrGuarded && Opp().Y < 355) Opp().JumpVelocity = 3;  // an airborne opponent is slammed down
}

void Tcolne::UpdateRunner(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  FreeAfter(o, 26);
  DrawAt(5, kWhite, ColneCell("burst"), F32(o.X + 10 * d), F32(o.Y), 2.0f * F32(d), 1.7f, 0.0f, BlendAdd, 103, 1);
  if (HoldObject(slot)) return;
  o.X += 10 * d;
  // Ages 1, 4, 7 and so on to 25 leave nine strikes 30 pixels apart. Their boxes are 28 wide, so
  // the row covers the path with hardly a gap.
  if (o.Age % 3 == 1) SpawnObject(ckRunnerStrike, o.X, o.Y);
}

// The runner's strikes share one cooldown: one that connects blocks the others for 9
// frames.
void Tcolne::UpdateRunnerStrike(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  const float sy = ScaleY(o).AsFloat();
  DrawBurstStrike(o, 25, 6, -5, 0, -1, -5, 2.0f, sy);
  if (HoldObject(slot)) return;
  o.X -= 2 * d;
  if (o.Age > 10) {
    // Three steps bring the top byte to 0xF3 and the fourth wraps it to 0x44, which makes the
    // strike visible again.
    o.Color += 0x51001F1F;  // wraps: the strike flickers back into view before it ends
    o.HitsLeft = 0;
    ScaleY(o).SetFloat(sy * 0.9f);
    if (o.Age == 17 || o.Age == 24) {
      const int32_t dy = Random(51);
      const int32_t dx = Random(21);
      SpawnObject(ckSpark, dx + o.X - 10, 2 * (dy - 25) + o.Y);
    }
  }
  // The runners' strikes share one cooldown.
  const THitSpec hit = Gated(ColneHitDesc(TcolneRunnerHit, o), {&HitCooldown, 9});
  const std::optional<uint8_t> r = ColneHit(slot, hit, TcolneRunnerHit.Hold);
  if (r && *r != hrGuarded) Opp().JumpVelocity = -2;
}
