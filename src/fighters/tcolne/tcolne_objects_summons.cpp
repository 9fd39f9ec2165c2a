// The objects of Tcolne's summons, her super and release mode: the sign and the five
// summons of "理解し(以下略" (chosen by the battle clock), the objects of
// "ﾚｰｼﾞｷｬｯﾄ", the falling houses and their debris, the release familiar, the objects of
// "トライディザスター" and the falling shadows of super release.
#include "battle/effects.h"
#include "fighters/common/debris.h"
#include "fighters/tcolne/tcolne.h"
#include "fighters/tcolne/tcolne_data.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

uint32_t Faded(const TBattleObject& o) { return kWhite - o.Color; }

// A summon blinks at the end of its life: drawn on odd ages only.
bool Shown(const TBattleObject& o, int32_t blinkFrom) { return o.Age < blinkFrom || o.Age % 2 != 0; }

}  // namespace

// The index is used unchecked, so the caller has to bring it into the row's range first, as
// UpdateHatchingMote does with Mod.
void Tcolne::SpawnSummon(int32_t table, int32_t index, int32_t x, int32_t y) {
  SpawnObject(TcolneSummons[table][index], x, y, 0, 1.0f);
}

// The shared landing of the ordinary house and the super's house. Each must call it in one frame
// only, since every call starts another quake, sound, four pieces of debris and a cloud of smoke.
void Tcolne::HouseLands(int32_t x) {
  BattleEffects->SpawnEffect(9, 0, 14, 12);
  PlayWave(cwBomb, 1.0f);
  SpawnObject(ckDebris, x - 11, 370, 0);
  // The 1 passed to the two middle pieces is subtracted from their starting velocity in
  // InitDebris, so they are thrown up harder than the outer ones.
  SpawnObject(ckDebris, x - 3, 370, 1);
  SpawnObject(ckDebris, x + 7, 370, 1);
  SpawnObject(ckDebris, x + 18, 370, 0);
  SpawnObject(ckSmoke, x, 370, 0, 1.0f);
}

// --- initialisation ------------------------------------------------------------------------

void Tcolne::InitSlidingShot(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  SetHitBox(o, 50, 30, 25, 15);
  o.HitsLeft = 0;
  Scale(o).SetFloat(0.3f);
}

void Tcolne::InitHouse(int32_t slot, const TSpawnArgs&) { SetHitBox(Object(slot), 40, 32, 20, 16); }

void Tcolne::InitDebris(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  const int32_t size = Random(5);
  // A random 4 gives a scale of 1.0 and a random 0 about 0.56; P5 is added on top, so a spawner
  // can ask for larger pieces.
  Scale(o).SetFloat(F32(size + 5) / 9.0f + a.P5.AsFloat());
  VX(o).SetInt(Random(7) - 3);
  // The running count cycles the upward speed, so pieces thrown together do not fly alike.
  // Starting from a count of 0, the four pieces of a landing house get -6, -6, -5 and -6.
  VY(o).SetInt(DebrisCount % 3 - 6 - a.P4);
  DebrisCount += 1;
  // This word is handed to FallAndBounce by MoveDebris along with the limit of two bounces, so it
  // must start at zero.
  Param2(o).SetInt(0);
  o.HitsLeft = 0;
  o.FxAngle = 0.0f;
}

void Tcolne::InitFamiliar(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  Param2(o).SetInt(0);
  o.HitsLeft = 0;
  SetHitBox(o, 30, 26, 15, 13);
  // Raised here and lowered by UpdateFamiliar when the familiar leaves. Any new way of freeing it
  // has to lower the flag as well.
  FamiliarPresent = 1;
}

void Tcolne::InitOpeningStrike(int32_t slot, const TSpawnArgs&) { SetHitBox(Object(slot), 30, 26, 15, 13); }

void Tcolne::InitStrikeTrail(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.HitsLeft = 0;
  o.FxAngle = a.P5.AsFloat();
}

void Tcolne::InitConvergingMote(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  TBattleObject& o = Object(slot);
  Scale(o).SetFloat(2.0f);
  o.FxAngle = static_cast<float>(RandomFraction());
  Speed(o).SetFloat(2.0f);
  AimParticle(o, 2.0f);
  // The aim points at the spawn point and the start is set back along it: 58 steps at speed 2 are
  // 116 pixels. The later speed-up carries the mote that far only around its last frame.
  o.FxX = F32(a.X) - 58.0f * o.FxVX;  // it starts 58 steps out
  o.FxY = F32(a.Y) - 58.0f * o.FxVY;
}

void Tcolne::InitTrap(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  o.HitsLeft = 0;
  SetHitBox(o, 50, 60, 25, 30);
}

void Tcolne::InitFlashBurst(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  o.HitsLeft = 0;
  Scale(o).SetFloat(2.0f);
  PlayWave(cwBirdSwing, 1.3f);
}

void Tcolne::InitSuperHouse(int32_t slot, const TSpawnArgs&) { SetHitBox(Object(slot), 86, 50, 43, 25); }

// --- "理解し(以下略" ----------------------------------------------------------------------

void Tcolne::UpdateRisingSign(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  FreeAfter(o, 35);
  // The rise comes from the age and not from o.Y, which stays at the spawn height. The negative
  // height scale draws the cell upside down.
  DrawAt(7, Faded(o), ColneCell("sign"), F32(o.X), F32(o.Y - o.Age), scale, -scale, 0.0f, BlendAlpha, 103);
  if (HoldObject(slot)) return;
  Scale(o).SetFloat(scale + 0.028f);
  if (o.Age < 5) FillScreen(0x11FF88FF, BlendAdd, 200);
  if (o.Age >= 19) o.Color += 0x08000000;
}

// A mote that hatches into a summon of the third table, sixteen frames of the clock on.
void Tcolne::UpdateHatchingMote(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  const float scale = Scale(o).AsFloat();
  DrawAt(5, 0xFF33FFFF, ColneCell("slash"), F32(o.X), F32(o.Y), F32(d) * scale, scale, 0.0f, BlendAlpha, 104, 1);
  if (HoldObject(slot)) return;
  if (o.Age > 16) {
    // The clock picks a new entry every 16 frames and starts over after twelve: frame 100 gives
    // entry 6, frame 200 gives entry 0. The summon appears where the mote is before this frame's
    // step.
    SpawnSummon(2, Mod(FightFrame / 16, 12), o.X, o.Y + 18);
    o.Kind = 0;
  } else {
    Scale(o).SetFloat(scale * 0.82f);
    // Every fourth frame the shrinking mote jumps back to 1.8, which makes it throb until it
    // hatches.
    if (o.Age % 4 == 3) Scale(o).SetFloat(1.8f);
  }
  o.X += 6 * d;
}

void Tcolne::UpdateTrail(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  DrawAt(6, Faded(o), ColneCell("trail"), F32(o.X), F32(o.Y), F32(o.Direction) * scale, 1.0f, o.FxAngle, BlendAlpha,
         104, 1);
  if (HoldObject(slot)) return;
  if (o.Age > 16) {
    o.Kind = 0;
    return;
  }
  Scale(o).SetFloat(scale * 0.94f);
  o.Color += 0x0E000000;
}

void Tcolne::UpdateSlidingShot(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  const float fd = F32(d);
  const float scale = Scale(o).AsFloat();
  FreeAfter(o, 60);
  // Every eighth frame from age 15 a flare replaces the shot. It is drawn at full size whatever
  // the shot's own scale is.
  if (o.Age > 13 && o.Age % 8 == 7) {
    DrawAt(4, kWhite, ColneCell("shot flare"), F32(o.X + d), F32(o.Y), fd, 1.0f, 0.25f * fd, BlendAlpha, 104);
  } else {
    DrawAt(4, kWhite, ColneCell("shot"), F32(o.X + d), F32(o.Y), fd * scale, scale, 0.25f * fd, BlendAlpha, 104);
  }
  if (HoldObject(slot)) return;
  o.X += o.Age <= 8 ? 2 * d : 7 * d;
  if (o.Age == 8) {
    // Three hits become available when the shot speeds up from 2 to 7 pixels a frame; while it is
    // still growing at the slow speed it cannot hit.
    o.HitsLeft = 3;
    PlayWave(cwPan, 0.9f);
  }
  Scale(o).SetFloat(scale + (o.Age < 7 ? 0.06f : 0.02f));
  // Param1 counts down the gap after a hit. Set to 2, it skips the hit test in the next two
  // running frames, and the third may hit again. Without the gap all three hits could land in
  // consecutive frames. Motion is done before this return, so the shot keeps moving.
  if (Param1(o).AsInt() > 0) {  // between two hits
    Param1(o).SetInt(Param1(o).AsInt() - 1);
    return;
  }
  if (ColneHit(slot, TcolneShotHit)) Param1(o).SetInt(2);
}

void Tcolne::UpdateJumper(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  const float fd = F32(d);
  FreeAfter(o, 48);
  if (o.Age <= 7) {
    DrawAt(4, kWhite, ColneCell("jumper 1"), F32(o.X + d), F32(o.Y), fd, 1.0f, 0.0f, BlendAlpha, 103);
  } else if (o.Age <= 31) {
    DrawAt(7, 0xEEFFFFFF, ColneCell("jumper glow"), F32(o.X + 11 * d), F32(o.Y - 20), fd, 1.0f, 0.0f, BlendAlpha, 105);
    DrawAt(4, kWhite, ColneCell("jumper 2"), F32(o.X + d), F32(o.Y), fd, 1.0f, 0.0f, BlendAlpha, 104);
  } else if (Shown(o, 40)) {
    DrawAt(4, kWhite, ColneCell("jumper 3"), F32(o.X + 2 * d), F32(o.Y), fd, 1.0f, 0.0f, BlendAlpha, 104);
  }
  if (HoldObject(slot)) return;
  if (o.Age == 8) {
    // Age 8 gives it two hits and starts the jump; the block below already moves it in the same
    // frame.
    o.HitsLeft = 2;
    VY(o).SetInt(-7);
    o.Y -= 12;
    o.X += 9 * d;
    PlayWave(cwBirdSwing, 1.0f);
  }
  if (o.Age >= 8) {
    o.X += d;
    o.Y += VY(o).AsInt();
    // Gravity acts every third frame, so the starting -7 reaches zero at age 28. With the 12
    // pixels of the take-off that is a rise of 96.
    if (o.Age % 3 == 1) VY(o).SetInt(VY(o).AsInt() + 1);
    // Ages 9, 14, 19 and 24 leave a trail, tilted by the facing so that it mirrors with the
    // jumper.
    if (o.Age % 5 == 4 && o.Age < 28) SpawnObject(ckTrail, o.X + 10 * d, o.Y - 4, 0, -0.235f * fd);
    if (o.Age == 30) o.HitsLeft = 0;
  }
  if (Param1(o).AsInt() > 0) {
    Param1(o).SetInt(Param1(o).AsInt() - 1);
    return;
  }
  // The same countdown as the sliding shot's, with three skipped frames. A guarded hit starts it
  // too.
  if (ColneHit(slot, TcolneJumperHit)) Param1(o).SetInt(3);
}

void Tcolne::UpdateHopper(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  const float fd = F32(d);
  FreeAfter(o, 40);
  if (o.Age <= 7) {
    DrawAt(4, kWhite, ColneCell("hopper 1"), F32(o.X + d), F32(o.Y - 14), fd, 1.0f, 0.0f, BlendAlpha, 103);
  } else if (o.Age <= 12) {
    DrawAt(4, kWhite, ColneCell("hopper 2"), F32(o.X + d), F32(o.Y), fd, 1.0f, 0.0f, BlendAlpha, 104);
  } else if (Shown(o, 32)) {
    DrawAt(4, kWhite, ColneCell("hopper 3"), F32(o.X + 2 * d), F32(o.Y), fd, 1.0f, 0.0f, BlendAlpha, 104);
  }
  if (HoldObject(slot)) return;
  if (o.Age == 8) {
    o.HitsLeft = 1;
    VY(o).SetInt(-4);
    o.Y -= 12;
    SystemSound("wkaze1.wav", 3, 1.0f);
  }
  if (o.Age >= 8) {
    o.X += d;
    o.Y += VY(o).AsInt();
    // With gravity every fourth frame the hop turns at age 23, but its hit already ends at age 14,
    // so it strikes only on the way up.
    if (o.Age % 4 == 3) VY(o).SetInt(VY(o).AsInt() + 1);
    if (o.Age == 14) o.HitsLeft = 0;
  } else {
    o.X += 2 * d;
  }
  const std::optional<uint8_t> r = ColneHit(slot, TcolneHopperHit);
  if (r && *r == hrLaunched) {
    // A high launch with a large divisor, leaving the opponent in the air for long. Hits that do
    // not launch keep the table's reaction.
    Opp().JumpVelocity = -11;
    Opp().GravityDivisor = 54;
  }
}

void Tcolne::UpdateShooter(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  const float fd = F32(d);
  FreeAfter(o, 42);
  if (o.Age <= 6) {
    DrawAt(4, kWhite, ColneCell("shooter 1"), F32(o.X + d), F32(o.Y - 7), fd, 1.0f, 0.0f, BlendAlpha, 103);
  } else if (o.Age <= 18) {
    DrawAt(4, kWhite, ColneCell("shooter 2"), F32(o.X + 15 * d), F32(o.Y - 9), fd, 1.0f, 0.0f, BlendAlpha, 105);
  } else if (Shown(o, 34)) {
    DrawAt(4, kWhite, ColneCell("shooter 3"), F32(o.X + 8 * d), F32(o.Y - 9), fd, 1.0f, 0.0f, BlendAlpha, 105);
  }
  if (HoldObject(slot)) return;
  // The shooter has no hit test of its own. Its attack is this separate object, which goes on even
  // after the shooter has blinked out.
  if (o.Age == 10) SpawnObject(ckSlidingShot, o.X + 25 * d, o.Y - 25);
}

void Tcolne::UpdateLayer(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  const float fd = F32(d);
  FreeAfter(o, 40);
  if (o.Age <= 5) {
    DrawAt(4, kWhite, ColneCell("layer 1"), F32(o.X - d), F32(o.Y - 6), fd, 1.0f, 0.0f, BlendAlpha, 103);
  } else if (o.Age <= 11) {
    DrawAt(4, kWhite, ColneCell("layer 2"), F32(o.X + 3 * d), F32(o.Y - 4), fd, 1.0f, 0.0f, BlendAlpha, 104);
  } else if (Shown(o, 32)) {
    DrawAt(4, kWhite, ColneCell("layer 3"), F32(o.X + 8 * d), F32(o.Y - 4), fd, 1.0f, 0.0f, BlendAlpha, 104);
  }
  if (HoldObject(slot)) return;
  if (o.Age == 12) {
    PlayWave(cwDon, 0.9f);
    // The mote set down here hatches into another summon, so one summon can bring a second about
    // seventeen frames later.
    SpawnObject(ckHatchingMote, o.X + 25 * d, o.Y - 18);
  }
}

void Tcolne::UpdateLeaper(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  const float fd = F32(d);
  FreeAfter(o, 41);
  if (o.Age <= 6) {
    DrawAt(4, kWhite, ColneCell("leaper 1"), F32(o.X + d), F32(o.Y + 12), fd, 1.0f, 0.0f, BlendAlpha, 103);
  } else if (o.Age <= 9) {
    DrawAt(4, kWhite, ColneCell("leaper 2"), F32(o.X + d), F32(o.Y + 4), fd, 1.0f, 0.0f, BlendAlpha, 104);
  } else if (o.Age <= 11) {
    DrawAt(4, kWhite, ColneCell("leaper 3"), F32(o.X + d), F32(o.Y), fd, 1.0f, 0.0f, BlendAlpha, 104);
  } else if (o.Age <= 14) {
    DrawAt(4, kWhite, ColneCell("leaper 4"), F32(o.X + d), F32(o.Y), fd, 1.0f, 0.0f, BlendAlpha, 104);
  } else if (o.Age <= 23) {
    DrawAt(4, kWhite, ColneCell("leaper 5"), F32(o.X + 11 * d), F32(o.Y + 11), fd, 1.0f, 0.0f, BlendAlpha, 104);
    DrawAt(4, Faded(o), ColneCell("leaper wing"), F32(o.X + 17 * d), F32(o.Y + 2), fd, 1.0f, 0.0f, BlendAlpha, 105);
    DrawAt(4, Faded(o), ColneCell("leaper wing"), F32(o.X - 5 * d), F32(o.Y + 11), -fd, 1.0f, -0.25f * fd, BlendAlpha,
           105);
  } else if (Shown(o, 33)) {
    DrawAt(4, kWhite, ColneCell("leaper 6"), F32(o.X + d), F32(o.Y + 20), fd, 1.0f, 0.0f, BlendAlpha, 104);
  }
  if (HoldObject(slot)) return;
  if (o.Age == 7) {
    VY(o).SetInt(-10);
    o.Y -= 6;
    VX(o).SetInt(9);
    PlayWave(cwChari, 1.0f);
  }
  if (o.Age >= 8) {
    o.X += VX(o).AsInt() * d;
    // Vertical motion stops at age 25. From the take-off at age 7 it climbs 51 pixels up to age 15
    // and comes down the same 51 by age 24, so it lands at its starting height. Changing a
    // starting speed or a gravity step breaks that balance.
    if (o.Age < 25) o.Y += VY(o).AsInt();
    // The hit opens at the top of the leap and closes at age 25, so the leaper strikes on its way
    // down.
    if (o.Age == 15) o.HitsLeft = 1;
    VY(o).SetInt(VY(o).AsInt() + 1);
    if (o.Age % 3 == 1 && o.Age < 35) {
      // The last of these nine steps, at age 34, brings the forward speed from 9 to exactly 0.
      // Without the limit at age 35 it would start to slide backwards.
      VX(o).SetInt(VX(o).AsInt() - 1);
      VY(o).SetInt(VY(o).AsInt() + 1);
    }
    if (o.Age == 25) {
      o.HitsLeft = 0;
    } else if (o.Age >= 15) {
      // Only the two wing cells use this fade, and they are last drawn at age 23 after eight
      // steps, or 192. Later additions may wrap unseen because the body is drawn in plain white.
      o.Color += 0x18000000;
    }
  }
  ColneHit(slot, TcolneLeaperHit);
}

// --- "ﾚｰｼﾞｷｬｯﾄ" ---------------------------------------------------------------------------

void Tcolne::UpdateFallingSpark(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  DrawAt(5, 0xDDFFFFFF, ColneCell("slash"), F32(o.X), F32(o.Y), F32(o.Direction) * scale, scale, 0.0f, BlendAlpha,
         104, 1);
  if (HoldObject(slot)) return;
  FreeAfter(o, 19);
  Scale(o).SetFloat(o.Age % 4 == 3 ? 1.5f : scale * 0.83f);
  if (o.Age >= 15) o.Y += 8;
}

void Tcolne::UpdateBlueFlare(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  // Only the top byte of the fade grows, so the blue stays pure while the flare turns transparent.
  const uint32_t colour = 0xFF0000FF - o.Color;
  if (o.Age <= 4) {
    DrawAt(5, colour, ColneCell("flare 1"), F32(o.X), F32(o.Y), F32(d), 1.0f, 0.0f, BlendAlpha, 104);
  } else if (o.Age <= 8) {
    DrawAt(5, colour, ColneCell("flare 2"), F32(o.X - d), F32(o.Y - 4), F32(d), 1.0f, 0.0f, BlendAlpha, 104);
  } else {
    DrawAt(5, colour, ColneCell("flare 3"), F32(o.X - 4 * d), F32(o.Y - 6), F32(d), 1.0f, 0.0f, BlendAlpha, 104);
  }
  if (HoldObject(slot)) return;
  FreeAfter(o, 16);
  if (o.Age >= 12) o.Color += 0x33000000;
}

void Tcolne::UpdateSmoke(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  const float fd = F32(o.Direction);
  DrawAt(7, 0xEEFFFFFF - o.Color, ColneCell("smoke"), F32(o.X), F32(o.Y), fd * scale, scale, 0.25f * fd, BlendAlpha,
         104, 1);
  if (HoldObject(slot)) return;
  FreeAfter(o, 45);
  Scale(o).SetFloat(scale + 0.03f);
  // Opacity starts at 0xEE, and 31 steps of 7 take 217 from it, so the subtraction never borrows
  // even at the end of the smoke's life.
  if (o.Age >= 15) o.Color += 0x07000000;
}

// --- the houses --------------------------------------------------------------------------

// A house falls 14 pixels a frame and hits on its way down; it lands at y 350 with a
// quake and debris, then fades for 15 frames.
void Tcolne::UpdateHouse(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawAt(7, Faded(o), ColneCell("house"), F32(o.X + 2 * o.Direction), F32(o.Y - 1), F32(o.Direction), 1.0f, 0.0f,
         BlendAlpha, 103);
  if (HoldObject(slot)) return;
  FreeAfter(o, 115);
  if (o.Age > 100) {
    // Every byte grows by 0x11, so the house darkens as it turns transparent and is gone after
    // exactly fifteen steps.
    o.Color += 0x11111111;
  } else if (o.Age >= 2) {
    o.Y += 14;
    if (o.Y > 350) {
      o.Y = 350;
      // The jump to 100 ends the fall and leads into the fade, which runs from there to the
      // lifetime of 115. It also keeps the landing from being repeated: the next age is past 100
      // and takes the other branch.
      o.Age = 100;
      // Cleared before the hit test below, so the landing frame itself cannot hit.
      o.HitsLeft = 0;
      HouseLands(o.X);
    }
  }
  const int32_t age = o.Age;
  const std::optional<uint8_t> r = ColneHit(slot, TcolneHouseHit);
  // Only a house that has fallen for more than 20 frames drives a launched opponent down; an
  // earlier hit leaves the ordinary launch.
  if (r && *r == hrLaunched && age > 20) Opp().JumpVelocity = 9;  // driven down
}

// Debris bounces twice at y 380 and is gone.
void Tcolne::UpdateDebris(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  FreeAfter(o, 90);
  DrawAt(7, kWhite, ColneCell("debris"), F32(o.X), F32(o.Y), F32(o.Direction) * scale, scale, o.FxAngle, BlendAlpha,
         103, 1);
  if (HoldObject(slot)) return;
  MoveDebris(o);
}

void Tcolne::MoveDebris(TBattleObject& o) {
  FallAndBounce(o, VX(o), VY(o), Param2(o), {.LastBounce = 2, .Spin = 0.03f});
}

// --- the release familiar ------------------------------------------------------------------

// It hovers behind her, bobbing, and swoops at the opponent by itself every 256
// frames; it goes when release mode ends or the super starts.
void Tcolne::UpdateFamiliar(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  // Setting Kind does not leave the function, so the familiar is still drawn and tested for a hit
  // once more in this frame. The flag is cleared with it to match InitFamiliar.
  if (s.ReleaseMode == 0 || s.Move == mvSuper) {
    o.Kind = 0;
    FamiliarPresent = 0;
  }
  const int32_t d = o.Direction;
  const float fd = F32(d);
  // Param2 selects the mode: 1 is the attack, counted by Param3, and anything else is hovering,
  // animated by Param1. The drawing comes before the counters advance, so it shows the previous
  // frame's step.
  if (Param2(o).AsInt() == 1) {
    const int32_t f = Param3(o).AsInt();
    if (f <= 4) {
      DrawAt(4, kWhite, ColneCell("familiar attack 1"), F32(o.X), F32(o.Y), fd, 1.0f, 0.0f, BlendAlpha, 102);
    } else if (f <= 8) {
      DrawAt(4, kWhite, ColneCell("familiar attack 2"), F32(o.X), F32(o.Y), fd, 1.0f, 0.0f, BlendAlpha, 102);
    } else if (f <= 12) {
      DrawAt(4, kWhite, ColneCell("familiar attack 3"), F32(o.X), F32(o.Y), fd, 1.0f, 0.0f, BlendAlpha, 102);
    } else {
      const TRect swoop = f % 4 >= 2 ? ColneCell("familiar swoop a") : ColneCell("familiar swoop b");
      DrawAt(4, kWhite, swoop, F32(o.X - d), F32(o.Y), fd, 1.0f, 0.0f, BlendAlpha, 102);
    }
  } else {
    const int32_t f = Param1(o).AsInt();
    if (f <= 8) {
      DrawAt(4, kWhite, ColneCell("familiar 1"), F32(o.X), F32(o.Y), fd, 1.0f, 0.0f, BlendAlpha, 102);
    } else if (f <= 18) {
      DrawAt(4, kWhite, ColneCell("familiar 2"), F32(o.X), F32(o.Y - 1), fd, 1.0f, 0.0f, BlendAlpha, 102);
    } else if (f <= 27) {
      DrawAt(4, kWhite, ColneCell("familiar 3"), F32(o.X), F32(o.Y - 1), fd, 1.0f, 0.0f, BlendAlpha, 102);
    } else if (f <= 35) {
      DrawAt(4, kWhite, ColneCell("familiar 4"), F32(o.X - d), F32(o.Y), fd, 1.0f, 0.0f, BlendAlpha, 102);
    } else {
      DrawAt(4, kWhite, ColneCell("familiar 5"), F32(o.X - d), F32(o.Y), fd, 1.0f, 0.0f, BlendAlpha, 102);
    }
  }
  if (HoldObject(slot)) return;
  // The hover animation loops from 1 to 44 and keeps running during an attack, so its phase
  // afterwards depends on how long the attack took.
  Param1(o).SetInt(Param1(o).AsInt() >= 44 ? 1 : Param1(o).AsInt() + 1);
  // The familiar copies her facing every frame, even in mid-swoop, so turning her round also turns
  // the attack.
  o.Direction = s.SpriteDir;
  const int32_t dir = o.Direction;
  if (Param2(o).AsInt() == 1) {
    const int32_t f = Param3(o).AsInt() + 1;
    Param3(o).SetInt(f);
    // Twelve frames of wind-up followed by sixteen of swoop carry it 108 pixels forward and, after
    // the 12 it first climbs, 68 down overall. It is harmless until frame 13.
    if (f <= 12) {  // the wind-up
      o.X += dir;
      o.Y -= 1;
    } else {  // the swoop
      o.X += 6 * dir;
      o.Y += 5;
      if (f == 13) {
        o.HitsLeft = 1;
        PlayWave(cwFlame, 1.3f);
      }
      // Back to hovering with the hit withdrawn. It is now far from its place, and the follow code
      // below brings it home over the next frames.
      if (f == 28) {
        Param2(o).SetInt(0);
        o.HitsLeft = 0;
      }
    }
    if (f % 4 == 3) SpawnObject(ckFlare, o.X, o.Y, 1, 1.0f);
  } else {
    const int32_t m = o.Age % 120;
    // A slow bob over 120 frames: the height goes from 90 above her to 105 above at the halfway
    // point and back.
    const int32_t hover = m < 60 ? -90 - m / 4 : -90 - (120 - m) / 4;
    // Toward the point 30 pixels behind her.
    const int32_t near = s.X - 30 * dir;
    // Multiplying by dir lets the same tests serve both facings. With her at 300 facing right the
    // goal is 270: from 240 the familiar moves 2 pixels, from 260 only 1, and at 270 it rests.
    if ((near - 20 * dir - o.X) * dir > 0) {
      o.X += 2 * dir;
    } else if ((near - o.X) * dir > 0) {
      o.X += dir;
    } else if ((o.X - (near + 20 * dir)) * dir > 0) {
      o.X -= 2 * dir;
    } else if ((o.X - near) * dir > 0) {
      o.X -= dir;
    }
    const int32_t t = s.Y + hover;
    if (o.Y < t - 30) {
      o.Y += 4;
    } else if (o.Y < t - 2) {
      o.Y += 2;
    } else if (o.Y > t + 30) {
      o.Y -= 4;
    } else if (o.Y > t + 2) {
      o.Y -= 2;
    }
    // The test is true in a single frame of each 256. If she is being juggled just then, the
    // attack is skipped and not made up later.
    if (o.Age % 256 == 255 && s.Juggled == 0) {  // it attacks by itself
      Param2(o).SetInt(1);
      Param3(o).SetInt(0);
    }
    if (o.Age % 4 == 3) {
      const int32_t dy = Random(27);
      const int32_t dx = Random(27);
      SpawnObject(ckSparkle, (dx - 15) * dir + o.X, dy + o.Y - 13);
    }
  }
  ColneHit(slot, TcolneFamiliarHit);
}

// --- "トライディザスター" ---------------------------------------------------------------------

void Tcolne::UpdateOpeningStrike(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  FreeAfter(o, 45);
  DrawAt(4, kWhite, ColneCell("opening strike"), F32(o.X + 3 * d), F32(o.Y), F32(d), 1.0f, o.FxAngle, BlendAlpha, 103,
         1);
  if (HoldObject(slot)) return;
  // Param1 becomes 1 after a hit that got through during the super. From then on the strike climbs
  // 9 pixels a frame instead of flying forward.
  if (Param1(o).AsInt() == 1) {  // it rises with the opponent
    o.Y -= 9;
    if (o.Age % 4 == 3) SpawnObject(ckStrikeTrail, o.X, o.Y + 10);
  } else {
    o.X += 10 * d;
    if (o.Age % 3 == 2) SpawnObject(ckStrikeTrail, o.X - 5 * d, o.Y, 0, 0.125f * F32(d));
  }
  const std::optional<uint8_t> r = ColneHit(slot, TcolneOpeningHit);
  if (!r) return;
  if (*r == hrGuarded) {
    // Written after ColneHit, so it replaces the pause the table gave: a guarded strike hangs for
    // 9 frames.
    o.HoldFrames = 9;
  } else {
    TPlayerStatus& opp = Opp();
    opp.JumpVelocity = -4;
    opp.GravityDivisor = 99;  // the opponent floats
    // Her move is checked again because the strike outlives the frame that spawned it. If she has
    // left the super, her frame counter must not be changed, and the strike keeps flying forward.
    if (Self().Move == mvSuper) {
      Self().MoveFrame = 200;  // the super goes on to its second stage
      Param1(o).SetInt(1);
    }
  }
  // Reached for guarded hits as well: the strike pushes 14 pixels further in and tips over by a
  // quarter.
  o.X += 14 * d;
  o.FxAngle = -0.25f * F32(d);
}

void Tcolne::UpdateStrikeTrail(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float fd = F32(o.Direction);
  FreeAfter(o, 18);
  if (o.Age <= 5) {
    DrawAt(6, kWhite, ColneCell("strike trail 1"), F32(o.X), F32(o.Y), 0.9f * fd, 1.0f, o.FxAngle + 0.05f * fd,
           BlendAdd, 104, 1);
  } else if (o.Age <= 10) {
    DrawAt(6, kWhite, ColneCell("strike trail 2"), F32(o.X), F32(o.Y), fd, 1.0f, o.FxAngle + 0.01f * fd, BlendAdd,
           104, 1);
  } else {
    DrawAt(6, Faded(o), ColneCell("strike trail 3"), F32(o.X), F32(o.Y), 1.2f * fd, 1.0f, o.FxAngle + 0.01f * fd,
           BlendAdd, 104, 1);
  }
  if (HoldObject(slot)) return;
  if (o.Age >= 12) o.Color += 0x22000000;
}

// A mote that starts far out and rushes in through the point it was spawned at.
void Tcolne::UpdateConvergingMote(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  // Here the fade is added, so the mote grows more solid as it closes in. From 0x88, 22 steps of 5
  // reach 246, just short of wrapping.
  DrawAt(5, 0x88FFFFFF + o.Color, ColneCell("mote ring"), o.FxX, o.FxY, scale, scale, o.FxAngle, BlendAlpha, 104, 1);
  if (HoldObject(slot)) return;
  Scale(o).SetFloat(scale * 0.92f);
  o.FxX += o.FxVX;
  o.FxY += o.FxVY;
  o.Color += 0x05000000;
  if (o.Age == 22) o.Kind = 0;
  if (o.Age >= 11) {
    float speed = Speed(o).AsFloat();
    // A single kick at age 11: (2 + 3) * 1.1 makes 5.5, and every later frame adds another 10
    // percent. The new speed has no effect until AimParticle turns it into a step.
    if (o.Age == 11) speed += 3.0f;
    speed *= 1.1f;
    Speed(o).SetFloat(speed);
    AimParticle(o, speed);
  }
}

// The trap is not drawn: it follows the opponent sideways and hits again every 11
// frames, with no hit pause for the opponent.
void Tcolne::UpdateTrap(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 110);
  if (HoldObject(slot)) return;
  if (o.Age >= 21 && o.Age % 2 != 0) o.Y -= 1;
  // Ages 5, 16 and so on to 104 renew the hit, ten times in all. It is set to 1 and not added to,
  // so missed hits do not pile up.
  if (o.Age % 11 == 5) o.HitsLeft = 1;
  if (o.Age % 5 == 1) {
    const int32_t dy = Random(65);
    const int32_t dx = Random(65);
    SpawnObject(ckFlashBurst, 2 * dx + o.X - 62, 2 * dy + o.Y - 62);
  }
  // Follows the opponent only after the flash bursts were placed, so those use last frame's
  // position while the motes below use the new one.
  o.X = Opp().X;
  if (o.Age < 90 && o.Age % 2 != 0) SpawnObject(ckConvergingMote, o.X, o.Y);
  THitSpec desc = ColneHitDesc(TcolneTrapHit, o);
  desc.HitSpark = false;  // its spark flies about the opponent
  // kNoPause leaves the trap's own HoldFrames alone, so a hit does not delay the rhythm of the
  // following ones.
  const std::optional<uint8_t> r = ColneHit(slot, desc, kNoPause);
  if (!r) return;
  if (*r != hrGuarded) {
    const int32_t dy = Random(41);
    const int32_t dx = Random(31);
    BattleEffects->SpawnEffect(3, 2 * dx + o.X - 30, 2 * dy + o.Y - 40, o.Direction);
    Opp().JumpVelocity = -1;
    Opp().GravityDivisor = 16;
  }
  // This must come after the hit sequence, which could otherwise put a pause back. Guarded hits
  // clear it too.
  Opp().HitPause = 0;
}

void Tcolne::UpdateFlashBurst(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  DrawAt(5, Faded(o), ColneCell("flash burst"), F32(o.X), F32(o.Y), scale, scale, 0.0f, BlendAlpha, 105, 1);
  if (HoldObject(slot)) return;
  FreeAfter(o, 14);
  if (o.Age >= 7) {
    o.Color += 0x22000000;  // the eighth step wraps: its last frame flares up again
  } else if (o.Age < 3) {
    FillScreen(0x11FF88FF, BlendAdd, 200);
  }
  // The burst shrinks in even steps from 2.0 to about 0.6 by age 14. A life beyond twenty frames
  // would take the scale through zero and flip the sprite.
  Scale(o).SetFloat(scale - 0.1f);
}

// The super's house falls with her riding it, carries a caught opponent down, lands,
// sends her on to the last stage and lets the opponent go.
void Tcolne::UpdateSuperHouse(int32_t slot) {
  TBattleObject& o = Object(slot);
  TPlayerStatus& s = Self();
  TPlayerStatus& opp = Opp();
  const int32_t d = o.Direction;
  if (o.Age < 60) {
    DrawAt(7, Faded(o), ColneCell("super house"), F32(o.X), F32(o.Y + 40), 2.3f * F32(d), 1.4f, 0.0f, BlendAlpha, 103,
           1);
  }
  if (o.Age < 41) {
    DrawAt(3, kWhite, ColneCell("riding"), F32(o.X - 10 * d), F32(o.Y - 7), F32(d), 1.0f, 0.0f, BlendAlpha, 104);
  }
  if (HoldObject(slot)) return;
  if (o.Age > 50) {
    if (o.Age > 90) {
      o.Kind = 0;
      // An opponent who has already left the thrown state is not touched. One still held would
      // otherwise stay caught, as the house that was moving him is gone.
      if (opp.BasicState == bsThrown) {  // the opponent is let go
        opp.Airborne = 1;
        opp.BasicState = bsLaunched;
        opp.JumpVelocity = 1;
        opp.StateFrame = 111;
        opp.VelocityX = 0;
      }
    }
    if (o.Age <= 60) o.Color += 0x12121212;
  } else if (o.Age == 40) {
    // Her own move watches this counter, so the jump to 500 is what starts the next stage. The
    // position is set outright because the gentle approach below may not have arrived yet.
    s.MoveFrame = 500;  // the super's third stage
    s.X = o.X - 5 * d;
  } else if (o.Age < 30) {
    o.Y += 9;
    // The caught opponent is tied 69 pixels below the house for the fall, and the landing then
    // sets the final height of 370 directly.
    if (opp.BasicState == bsThrown) opp.Y = o.Y + 69;
    if (o.Age == 29) {
      HouseLands(o.X);
      opp.Y = 370;
      opp.DrawShiftY = 8;
      opp.StunGauge = -50;
    }
  }
  // She closes in by at most 1 pixel a frame on each axis, and upwards only when she is below the
  // house, so she slides into the riding position without a jump.
  if (o.Age < 40) {  // she is led to the house
    const int32_t target = o.X - 5 * d;
    if (s.X < target) {
      s.X += 1;
    } else if (s.X > target) {
      s.X -= 1;
    }
    if (s.Y > o.Y) s.Y -= 1;
  }
  THitSpec desc = ColneHitDesc(TcolneSuperHouseHit, o);
  // The spark is moved 90 pixels below the house's centre, towards the opponent underneath; the
  // default would place it at the object's own height.
  desc.SparkY = o.Y + 90;
  const std::optional<uint8_t> r = ColneHit(slot, desc, kNoPause);
  if (r && *r != hrGuarded) {
    // A hit that got through keeps the opponent on the ground with a short stun of 7 frames,
    // overriding what the hit sequence set.
    opp.Airborne = 0;
    opp.HitStunFrames = 7;
  }
}

void Tcolne::UpdateShadow(int32_t slot) {
  TBattleObject& o = Object(slot);
  // Drawn in black at about half opacity, without a fade, so the shadow disappears abruptly after
  // falling some 165 pixels. Its tilt does not follow the facing.
  DrawCell(7, 0x88000000, ColneCell("shadow"), o.X, o.Y, 1.0f, 1.0f, -0.12f, BlendAlpha, 103);
  if (HoldObject(slot)) return;
  o.Y += 11;
  FreeAfter(o, 15);
}
