// Tcolne's object frame and the objects of her normal moves: the plain initialisation
// every kind without its own gets, the hit sequence of her hitting kinds, the
// normal-move objects 1 to 9 and the small effects many moves and objects spawn
// (kinds 10 to 13, 15, 18 and 40).
//
// Every update runs in one order: a lifetime test where the kind has one (a kind freed
// there still runs the rest of its update, hit test included, unless it says it is not
// drawn), drawing (before the pause test, so paused objects stay visible), the pause
// test, the kind's motion, the hit sequence.
#include <cmath>

#include "battle/effects.h"
#include "fighters/tcolne/tcolne.h"
#include "fighters/tcolne/tcolne_data.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {

// Every byte is 0xFF, so subtracting a fade never borrows from one colour byte to the next: a
// Color of 0x11000909 leaves 0xEEFFF6F6. The bases that are not white, such as the mote's
// 0xEEFFFFFF, need their total fade kept below the byte they start from.
constexpr uint32_t kWhite = 0xFFFFFFFF;

// The colour of a fading sprite: white less the fade.
uint32_t Faded(const TBattleObject& o) { return kWhite - o.Color; }

}  // namespace

// The table stores push for a fighter facing right, and the multiplication by Direction turns it
// round for one facing left. The result is a fresh copy, so callers may alter single fields
// (pause, spark, cooldown) before handing it on without touching the shared table.
THitSpec ColneHitDesc(const TColneHit& h, const TBattleObject& o) {
  THitSpec desc = HitOf(h.State, h.Damage, h.Stun, h.Push * o.Direction, o.Y, h.Friction, h.StunFrames, h.GuardMask,
                        h.WallPush, h.Spark);
  // kNoPause marks a row that has no pause of its own, and the value HitOf chose then stays.
  // Copying the marker itself would put it to use as a frame count.
  if (h.OwnerPause != kNoPause) desc.OwnerPause = h.OwnerPause;
  if (h.TargetPause != kNoPause) desc.TargetPause = h.TargetPause;
  return desc;
}

// The result is empty when nothing connected and otherwise tells how it connected, with guarded
// hits counted as connecting. Callers therefore test for a result first and for hrGuarded second.
// The object's own pause is written only on contact, so a miss leaves a running HoldFrames alone.
std::optional<uint8_t> Tcolne::ColneHit(int32_t slot, const THitSpec& desc, int32_t hold) {
  const std::optional<uint8_t> r = HitSequence(slot, desc);
  if (r && hold != kNoPause) Object(slot).HoldFrames = hold;
  return r;
}

// The plain route for kinds whose table row needs no change. Kinds that adjust the hit build it
// with ColneHitDesc and pass the row's Hold themselves, because THitSpec does not carry it here.
std::optional<uint8_t> Tcolne::ColneHit(int32_t slot, const TColneHit& hit) {
  return ColneHit(slot, ColneHitDesc(hit, Object(slot)), hit.Hold);
}

// Positions come in as world coordinates and lose the camera here, so callers must not subtract it
// too. They are floats so that particles can move by parts of a pixel. A negative scaleX mirrors
// the cell, which is how most callers apply the facing.
void Tcolne::DrawAt(int32_t sheet, uint32_t colour, const TRect& cell, float x, float y, float scaleX, float scaleY,
                    float angle, int32_t blend, int32_t layer, uint8_t bilinear) {
  BattleCanvas->Draw(Tcch::Sheet(sheet), colour, F32(cell.Left), F32(cell.Top), F32(cell.Right), F32(cell.Bottom),
                     x - F32(CameraX), y - F32(CameraY), scaleX, scaleY, angle, blend, layer, bilinear);
}

// --- initialisation ------------------------------------------------------------------------

void Tcolne::InitGeneric(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  Param2(o).SetInt(0);
  // The spawner's last argument is stored as a raw word. Most kinds read it as a scale, but some
  // read it as an angle, so what a spawner must pass depends on the kind it spawns.
  Scale(o) = a.P5;
  // With no hits left the object is harmless until its update gives it one, which is how the
  // strikes get their start-up frames.
  o.HitsLeft = 0;
  o.FxAngle = 0.0f;
}

void Tcolne::InitPlain(int32_t slot, const TSpawnArgs& a) {
  InitGeneric(slot, a);
  TBattleObject& o = Object(slot);
  // These two words are the second and third fade counters of the kinds that draw several
  // overlapping sprites. They are added to and never reset in the updates, so they have to start
  // at zero.
  BaseColor(o).Bits = 0;
  ThirdFade(o).Bits = 0;
}

void Tcolne::InitNormalBoxA(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  o.Color = 0;
  // Damage, stun and guard mask are kept in the object here, and UpdateLightSlash copies them over
  // the table row. Changing only the table would not change this hit.
  o.Damage = 91;
  o.Stun = 59;
  o.GuardMask = 0;
  SetHitBox(o, 24, 22, 12, 11);
  Scale(o).SetFloat(2.0f);
}

void Tcolne::InitBox2Type(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  SetHitBox(o, 32, 40, 16, 20);
  o.HitsLeft = 0;
  Param1(o).SetInt(0);
}

void Tcolne::InitHeavyFlash(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  SetHitBox(o, 38, 54, 19, 27);
  o.HitsLeft = 0;
  Scale(o).SetFloat(1.0f);
  ScaleY(o).SetFloat(1.0f);
}

void Tcolne::InitAirLightBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  // The spawn position is taken as an offset from the fighter, forward being positive: with her at
  // x 300 facing left, an offset of 20 puts the box at 280.
  o.X = s.X + a.X * o.Direction;
  o.Y = s.Y + a.Y;
  SetHitBox(o, 18, 18, 9, 9);
  o.HitsLeft = 1;
  Scale(o).SetFloat(1.6f);
}

void Tcolne::InitAirMediumBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  o.X = s.X + a.X * o.Direction;
  o.Y = s.Y + a.Y;
  SetHitBox(o, 40, 32, 20, 16);
  o.Color = 0;
}

void Tcolne::InitAirHeavyFlash(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  SetHitBox(o, 28, 54, 14, 27);
  o.HitsLeft = 0;
}

void Tcolne::InitSwipe(int32_t slot, const TSpawnArgs&) { SetHitBox(Object(slot), 30, 26, 15, 13); }

void Tcolne::InitLauncher(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  SetHitBox(o, 40, 20, 20, 10);
  o.HitsLeft = 0;
}

void Tcolne::InitStreak(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  TBattleObject& o = Object(slot);
  // The stored speed already includes the facing, and UpdateStreak subtracts it, so a positive P4
  // drifts the streak backwards for either facing.
  VX(o).SetInt(a.P4 * o.Direction);
}

void Tcolne::InitFlareType(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  // P4 becomes the facing and multiplies the width when drawing, so a spawner has to pass 1 or -1;
  // a 0 would leave a sprite with no width.
  Object(slot).Direction = a.P4;
}

// FxAngle counts whole turns, clockwise from straight up, since y grows downwards. At speed 4,
// angle 0 gives (0, -4) and angle 0.25 gives about (4, 0). Only the velocity is written, so a
// speed change needs another call to take effect.
void AimParticle(TBattleObject& o, float speed) {
  const double turn = 6.283 * static_cast<double>(o.FxAngle);
  o.FxVX = static_cast<float>(std::sin(turn) * speed);
  o.FxVY = static_cast<float>(-std::cos(turn) * speed);
}

void Tcolne::InitMote(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  TBattleObject& o = Object(slot);
  // InitPlain has just put P5 into the scale word, but for this kind P5 is an angle, so the scale
  // must be overwritten after that call.
  Scale(o).SetFloat(1.2f);
  o.FxAngle = a.P4 == 0 ? static_cast<float>(RandomFraction()) : a.P5.AsFloat();
  Speed(o).SetFloat(F32(Random(3) + 4));
  AimParticle(o, Speed(o).AsFloat());
  // The mote starts two steps out along its own path; at speed 5 that is 10 pixels from the spawn
  // point.
  o.FxX = F32(o.X) + 2.0f * o.FxVX;
  o.FxY = F32(o.Y) + 2.0f * o.FxVY;
}

void Tcolne::InitTrail(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  TBattleObject& o = Object(slot);
  o.FxAngle = a.P5.AsFloat();
  Scale(o).SetFloat(1.1f);
}

void Tcolne::InitWisp(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  TBattleObject& o = Object(slot);
  o.FxAngle = a.P5.AsFloat();
  AimParticle(o, 1.2f);
  o.FxX = F32(o.X);
  o.FxY = F32(o.Y);
}

// --- the normal-move objects ---------------------------------------------------------------

void Tcolne::UpdateLightSlash(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  DrawAt(5, kWhite, ColneCell("slash"), F32(o.X), F32(o.Y), F32(o.Direction) * scale, scale, 0.0f, BlendAlpha, 104,
         1);
  if (HoldObject(slot)) return;
  const int32_t d = o.Direction;
  if (o.Age > 10) {
    o.Kind = 0;
  } else {
    // Each step keeps 82 percent of the size, so from 2.0 ten steps shrink the slash to about
    // 0.27. The drawing above used the size from before this step.
    Scale(o).SetFloat(scale * 0.82f);
    if (o.Age == 1) {
      SpawnObject(ckStreak, o.X + 3 * d, o.Y + 6, 3);
      SpawnObject(ckStreak, o.X - 8 * d, o.Y - 10, 2);
    } else if (o.Age == 5) {
      // Closes the hit window at age 5 even if nothing was hit; the sprite goes on shrinking
      // without being able to strike.
      o.HitsLeft = 0;
      SpawnObject(ckStreak, o.X - 5 * d, o.Y - 4, 4);
    } else if (o.Age == 8) {
      SpawnObject(ckStreak, o.X - 5 * d, o.Y + 1, 5);
    }
  }
  // Its damage, stun and guard mask are the ones its initialisation wrote.
  TColneHit hit = TcolneNormalHits[1];
  hit.Damage = o.Damage;
  hit.Stun = o.Stun;
  hit.GuardMask = o.GuardMask;
  ColneHit(slot, hit);
}

void Tcolne::UpdateMediumBurst(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  const float fd = F32(d);
  if (o.Age > 21) {
    o.Kind = 0;  // not drawn, but it may still hit in this frame
  } else if (o.Age <= 4) {
    DrawAt(5, kWhite, ColneCell("burst small"), F32(o.X - 10 * d), F32(o.Y), fd, 1.0f, 0.0f, BlendAdd, 103);
  } else if (o.Age <= 8) {
    DrawAt(5, kWhite, ColneCell("burst"), F32(o.X - 7 * d), F32(o.Y), fd, 1.0f, 0.0f, BlendAdd, 103);
  } else {
    DrawAt(5, Faded(o), ColneCell("burst fading"), F32(o.X - 3 * d), F32(o.Y), fd, 1.0f, 0.0f, BlendAdd, 103);
  }
  if (HoldObject(slot)) return;
  // Age 4 opens the hit window. Nothing here closes it again, so an unused hit stays available
  // until the object is gone.
  if (o.Age == 4) o.HitsLeft = 1;
  if (o.Age > 10) {
    // Twelve steps of 0x14 take 240 from the top byte, so ages 11 to 22 fit without wrapping. A
    // longer life would need a smaller step.
    o.Color += 0x14001100;
    if (o.Age % 2 != 0) {
      // Two separate statements fix the order in which the random numbers are drawn. Inside one
      // call C++ would leave the order of the arguments open.
      const int32_t dy = Random(33);
      const int32_t dx = Random(31);
      // The height follows the age, so later sparkles appear higher: the base offset is -8 at age
      // 11 and -28 at age 21.
      SpawnObject(ckSparkle, (dx - 8) * d + o.X, dy + o.Y - 2 * o.Age + 14);
    }
  }
  ColneHit(slot, TcolneNormalHits[2]);
}

void Tcolne::UpdateHeavyFlash(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  if (o.Age > 10) {
    o.Kind = 0;
  } else if (o.Age <= 5) {
    DrawAt(5, kWhite, ColneCell("flash"), F32(o.X + 3 * d), F32(o.Y), F32(d), 1.0f, 0.0f, BlendAdd, 103);
  } else {
    DrawAt(5, kWhite, ColneCell("flash end"), F32(o.X + 4 * d), F32(o.Y + 2), F32(d), 1.0f, 0.0f, BlendAdd, 103);
  }
  if (HoldObject(slot)) return;
  if (o.Age == 3) o.HitsLeft = 1;
  ColneHit(slot, TcolneNormalHits[3]);
}

void Tcolne::UpdateAirLightBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  DrawAt(5, kWhite, ColneCell("slash"), F32(o.X), F32(o.Y), F32(o.Direction) * scale, scale, 0.0f, BlendAlpha, 104,
         1);
  if (HoldObject(slot)) return;
  if (o.Age > 40) {
    o.Kind = 0;
  } else {
    Scale(o).SetFloat(scale * 0.83f);
    // Ages 3, 7, 11 and so on to 27 put the size back to 1.5, which makes the box pulse. This must
    // follow the shrinking line, or the reset would be shrunk at once.
    if (o.Age < 30 && o.Age % 4 == 3) Scale(o).SetFloat(1.5f);
    if (o.Age == 29) o.HitsLeft = 0;
  }
  // While the box is young a hit also holds her.
  THitSpec desc = ColneHitDesc(TcolneNormalHits[4], o);
  // From age 12 a hit no longer carries a pause for her, while the box's own Hold is still passed
  // below and applies at every age.
  if (o.Age >= 12) desc.OwnerPause.reset();
  ColneHit(slot, desc, TcolneNormalHits[4].Hold);
}

void Tcolne::UpdateAirMediumBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  // Her landing ends the box there: not drawn and no hit.
  if (Self().Airborne == 0) {
    o.Kind = 0;
    return;
  }
  const int32_t d = o.Direction;
  if (o.Age > 8) {
    o.Kind = 0;
  } else if (o.Age <= 4) {
    // Both scales are negated relative to the facing, which turns the cell by half a turn rather
    // than just mirroring it.
    DrawAt(5, kWhite, ColneCell("air box 1"), F32(o.X - d), F32(o.Y + 8), F32(-d), -1.0f, 0.0f, BlendAdd, 103);
  } else {
    DrawAt(5, kWhite, ColneCell("air box 2"), F32(o.X + d), F32(o.Y + 13), F32(-d), -1.0f, 0.0f, BlendAdd, 103);
  }
  if (HoldObject(slot)) return;
  const std::optional<uint8_t> r = ColneHit(slot, TcolneNormalHits[5]);
  if (!r) return;
  // Negative jump velocities point upwards, so an opponent already in the air is lifted a little.
  // One on the ground is left alone, and the rank change below applies to guarded hits as well.
  if (*r != hrGuarded && Opp().Juggled != 0) Opp().JumpVelocity = -3;
  Ctl().ActionRank -= 4;
}

void Tcolne::UpdateAirHeavyFlash(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  const float fd = F32(d);
  if (o.Age > 10) {
    o.Kind = 0;
  } else if (o.Age <= 5) {
    DrawAt(5, kWhite, ColneCell("flash"), F32(o.X + d), F32(o.Y - 5), fd, 1.0f, 0.05f * fd, BlendAdd, 103, 1);
  } else {
    DrawAt(5, kWhite, ColneCell("flash end"), F32(o.X + 2 * d), F32(o.Y - 3), fd, 1.0f, 0.08f * fd, BlendAdd, 103,
           1);
  }
  if (HoldObject(slot)) return;
  if (o.Age == 3) o.HitsLeft = 1;
  const std::optional<uint8_t> r = ColneHit(slot, TcolneNormalHits[6]);
  if (!r || *r == hrGuarded) return;
  Self().AirTime -= 8;
  // A positive velocity points down, so a launched opponent is driven to the ground instead of
  // rising.
  if (*r == hrLaunched) Opp().JumpVelocity = 5;
}

void Tcolne::UpdateCrouchLightBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  FreeFrom(o, 4);
  ColneHit(slot, TcolneNormalHits[7]);
}

void Tcolne::UpdateSwipe(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  if (o.Age <= 5) {
    DrawAt(7, kWhite, ColneCell("swipe 1"), F32(o.X - 6 * d), F32(o.Y), F32(d), 1.0f, 0.0f, BlendAlpha, 99);
  } else {
    DrawAt(7, Faded(o), ColneCell("swipe 2"), F32(o.X - 8 * d), F32(o.Y - 1), F32(d), 1.0f, 0.0f, BlendAlpha, 99);
  }
  if (HoldObject(slot)) return;
  FreeAfter(o, 10);
  if (o.Age > 5) o.Color += 0x22060000;
  ColneHit(slot, TcolneNormalHits[8]);
}

// Shared drawing for the burst-shaped strikes: a bright cell up to age firstTo, then a fading one.
// It frees the object when its life is over but cannot end the caller's update, and it does not
// advance Color; each caller chooses its own fade. Offsets and width follow the facing, and a
// negative scaleY turns the burst upside down.
void Tcolne::DrawBurstStrike(TBattleObject& o, int32_t life, int32_t firstTo, int32_t dx1, int32_t dy1, int32_t dx2,
                             int32_t dy2, float scaleX, float scaleY) {
  const int32_t d = o.Direction;
  if (o.Age > life) {
    o.Kind = 0;  // not drawn, but it may still hit in this frame
  } else if (o.Age <= firstTo) {
    DrawAt(5, kWhite, ColneCell("burst"), F32(o.X + dx1 * d), F32(o.Y + dy1), scaleX * F32(d), scaleY, 0.0f, BlendAdd,
           103, 1);
  } else {
    DrawAt(5, Faded(o), ColneCell("burst fading"), F32(o.X + dx2 * d), F32(o.Y + dy2), scaleX * F32(d), scaleY, 0.0f,
           BlendAdd, 103, 1);
  }
}

void Tcolne::UpdateLauncher(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  DrawBurstStrike(o, 23, 5, -7, -9, -3, -9, 1.4f, -0.87f);
  if (HoldObject(slot)) return;
  if (o.Age == 4) o.HitsLeft = 1;
  if (o.Age <= 10) {
    o.X += d;
  } else {
    // The strike can hit from age 4 to age 10, while it moves forward, and this line ends it for
    // the whole fading part.
    o.HitsLeft = 0;
    // Fourteen steps of 0x12 add up to 252, so the fade from age 11 to the freeing frame at 24
    // just fits in the top byte.
    o.Color += 0x12001100;
    if (o.Age == 11) {
      SpawnObject(ckSparkle, o.X + 5 * d, o.Y + 9);
    } else if (o.Age == 13) {
      SpawnObject(ckSparkle, o.X + 11 * d, o.Y - 10);
    } else if (o.Age % 2 != 0) {
      const int32_t dy = Random(25);
      const int32_t dx = Random(41);
      SpawnObject(ckSparkle, (dx - 18) * d + o.X, dy + o.Y - 40);
    }
  }
  const std::optional<uint8_t> r = ColneHit(slot, TcolneNormalHits[9]);
  if (!r) return;
  if (*r != hrGuarded) ScaleDamage(Opponent, 85);
  // Set for a guarded hit too, whereas the damage scaling above needs one that got through.
  Self().MoveHit = 1;
}

// --- small effects -----------------------------------------------------------------------

void Tcolne::UpdateStreak(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawAt(5, Faded(o), ColneCell("streak"), F32(o.X), F32(o.Y), F32(o.Direction), 1.0f, 0.0f, BlendAlpha, 103);
  FreeAfter(o, 15);
  if (HoldObject(slot)) return;
  // Fifteen steps of 0x11 make exactly 0xFF and a sixteenth would wrap back to nearly opaque, so
  // this step and the lifetime of 15 must change together.
  o.Color += 0x11000909;
  o.X -= VX(o).AsInt();  // it drifts backwards
}

void Tcolne::UpdateSparkle(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawAt(5, Faded(o), ColneCell("sparkle"), F32(o.X), F32(o.Y), F32(o.Direction), 1.0f, 0.0f, BlendAdd, 104);
  FreeAfter(o, 15);
  if (HoldObject(slot)) return;
  o.Color += 0x11000909;
}

void Tcolne::UpdateSpark(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawAt(5, Faded(o), ColneCell("spark"), F32(o.X), F32(o.Y), F32(o.Direction), 1.0f, 0.0f, BlendAdd, 104);
  FreeAfter(o, 15);
  if (HoldObject(slot)) return;
  o.Color += 0x11000909;
}

// A burst drawn at the angle its spawner gave (kept in its scale word).
void Tcolne::UpdateBurst(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float angle = Scale(o).AsFloat();
  const float fd = F32(o.Direction);
  FreeAfter(o, 23);
  if (o.Age <= 5) {
    DrawAt(5, kWhite, ColneCell("blast 1"), F32(o.X), F32(o.Y), fd, 1.0f, angle, BlendAdd, 104, 1);
  } else if (o.Age <= 10) {
    DrawAt(5, kWhite, ColneCell("blast 2"), F32(o.X), F32(o.Y), fd, 1.0f, angle, BlendAdd, 104, 1);
  } else if (o.Age <= 15) {
    DrawAt(5, kWhite, ColneCell("blast 3"), F32(o.X), F32(o.Y), fd, 1.0f, angle, BlendAdd, 104, 1);
  } else {
    DrawAt(5, Faded(o), ColneCell("blast 4"), F32(o.X), F32(o.Y), fd, 1.0f, angle, BlendAdd, 104, 1);
  }
  if (HoldObject(slot)) return;
  if (o.Age <= 9) return;
  if (o.Age > 15) o.Color += 0x18000909;
  // With the early return up to age 9, this leaves ages 13, 18 and 23 for the sparks.
  if (o.Age % 5 == 3) {
    const int32_t dy = Random(33);
    const int32_t dx = Random(31);
    SpawnObject(ckSpark, dx + o.X - 15, dy + o.Y - 16);
  }
}

void Tcolne::UpdateMote(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  DrawAt(6, 0xEEFFFFFF - o.Color, ColneCell("mote"), o.FxX, o.FxY, scale, scale, o.FxAngle, BlendAlpha, 105, 1);
  if (HoldObject(slot)) return;
  MoveMote(o);
}

void Tcolne::MoveMote(TBattleObject& o) {
  Scale(o).SetFloat(Scale(o).AsFloat() * 0.97f);
  o.FxX += o.FxVX;
  o.FxY += o.FxVY;
  o.Color += 0x04050000;
  // Tested for equality, so it relies on the age passing through every number.
  if (o.Age == 28) o.Kind = 0;
  if (o.Age > 6 && o.Age % 2 != 0) {
    // Slowing happens at odd ages from 7 to 27, eleven times in all, which leaves about a
    // twentieth of the speed. The angle is unchanged, so aiming again shortens the step without
    // bending the path.
    Speed(o).SetFloat(Speed(o).AsFloat() * 0.76f);
    AimParticle(o, Speed(o).AsFloat());
  }
}

void Tcolne::UpdateWisp(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float fd = F32(o.Direction);
  if (o.Age <= 3) {
    DrawAt(5, kWhite, ColneCell("wisp 1"), o.FxX, o.FxY, fd, 1.0f, o.FxAngle, BlendAdd, 104, 1);
  } else if (o.Age <= 7) {
    DrawAt(5, kWhite, ColneCell("wisp 2"), o.FxX, o.FxY, fd, 1.0f, o.FxAngle, BlendAdd, 104, 1);
  } else if (o.Age <= 11) {
    DrawAt(5, kWhite, ColneCell("wisp 3"), o.FxX, o.FxY, fd, 1.0f, o.FxAngle, BlendAdd, 104, 1);
  } else {
    DrawAt(5, Faded(o), ColneCell("wisp 4"), o.FxX, o.FxY, fd, 1.0f, o.FxAngle, BlendAdd, 104, 1);
  }
  if (HoldObject(slot)) return;
  if (o.Age > 16) {
    o.Kind = 0;
    return;
  }
  o.FxX += o.FxVX;
  o.FxY += o.FxVY;
  if (o.Age >= 12) o.Color += 0x11000000;
}

void Tcolne::UpdateFlare(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  if (o.Age <= 4) {
    DrawAt(5, kWhite, ColneCell("flare 1"), F32(o.X), F32(o.Y), F32(d), 1.0f, 0.0f, BlendAdd, 104);
  } else if (o.Age <= 8) {
    DrawAt(5, kWhite, ColneCell("flare 2"), F32(o.X - d), F32(o.Y - 4), F32(d), 1.0f, 0.0f, BlendAdd, 104);
  } else {
    DrawAt(5, Faded(o), ColneCell("flare 3"), F32(o.X - 4 * d), F32(o.Y - 6), F32(d), 1.0f, 0.0f, BlendAdd, 104);
  }
  if (HoldObject(slot)) return;
  FreeAfter(o, 15);
  // Each step takes a fifth of full opacity, so five steps empty the top byte exactly and the
  // flare is gone almost at once.
  if (o.Age >= 12) o.Color += 0x33000000;
}
