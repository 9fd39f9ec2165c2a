// TBcolne's objects of her normal moves (kinds 1 to 9) and the small effects (sparks,
// embers, debris, the explosion picture, the big shot's after-image).
//
// Every update runs in one order: drawing (before the pause test, so paused objects
// stay visible), the pause test, the kind's timeline and motion, then its hit. Freeing
// an object in its timeline does not end its update: it still tests its hit on that
// frame (the standing C burst can hit from age 8 to 21, the sweep from 2 to 9).
#include "battle/effects.h"
#include "fighters/tbcolne/tbcolne.h"
#include "fighters/tbcolne/tbcolne_data.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {

// Sets up and runs the objects of her normal moves and their small effects, one battle-object slot
// each. The init methods fill a slot with its box, offsets, scale and colour; the matching update
// reads Age to choose the picture, raise and clear HitsLeft to open and close the strike, and set
// Kind to 0 at the end. Work, OffsetY and ScaleY change meaning from kind to kind, so an init and
// its update must be altered together. Some hits also write back to her own state, such as
// FollowUpArmed, MoveHit or ActionRank.
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Color holds how much to take away from opaque white, so 0 draws at full strength and 0xCC000000
// leaves alpha 0x33. No byte can borrow from its neighbour, because each is subtracted from 0xFF.
// The fade steps added to Color must likewise stop before a byte passes 0xFF.
uint32_t Faded(const TBattleObject& o) { return kWhite - o.Color; }

// The standing-C burst by age.
constexpr TAgeBand kBurstBands[] = {
    {7, 11, 5, BColneCell("burst 1"), -13, 1, kWhite, 1.0f, 1.0f, BlendAlpha, 103},
    {12, 14, 5, BColneCell("burst 2"), -12, 4, kWhite, 1.0f, 1.0f, BlendAlpha, 103},
    {15, 17, 5, BColneCell("burst 3"), 13, 5, kWhite, 1.0f, 1.0f, BlendAlpha, 103},
    {18, 20, 5, BColneCell("burst 4"), 16, 5, kWhite, 1.0f, 1.0f, BlendAlpha, 103}};

// The meteor's explosion picture by age (its centre rises as it grows).
constexpr TAgeBand kExplosionBands[] = {
    {1, 4, 7, BColneCell("explosion 1"), 0, -15, kWhite, 1.0f, 1.0f, BlendAdd, 104},
    {5, 7, 7, BColneCell("explosion 2"), -9, -31, kWhite, 1.0f, 1.0f, BlendAdd, 104},
    {8, 11, 7, BColneCell("explosion 3"), -16, -39, kWhite, 1.0f, 1.0f, BlendAdd, 104},
    {12, 14, 7, BColneCell("explosion 3"), -28, -46, kWhite, 1.2f, 1.4f, BlendAdd, 104},
    {15, 17, 7, BColneCell("explosion 3"), -31, -51, 0xAAFFFFFF, 1.3f, 1.5f, BlendAdd, 104},
    {18, 20, 7, BColneCell("explosion 3"), -34, -56, 0x66FFFFFF, 1.4f, 1.6f, BlendAdd, 104}};

}  // namespace

// --- initialisation ------------------------------------------------------------------------

void TBcolne::InitSlash(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  o.Color = 0;
  // UpdateSlash copies these values over its row of the hit table, so editing damage, stun or
  // guard mask in that row does not change the slash.
  o.Damage = 95;
  o.Stun = 59;
  o.GuardMask = 0;
  SetHitBox(o, 24, 22, 12, 11);
  Scale(o).SetFloat(2.0f);
}

void TBcolne::InitFlame(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  // The place comes from her position, not from the spawn arguments: 24 ahead of her and 56 above
  // her feet, as Y grows downward.
  o.X = s.X + 24 * o.Direction;
  o.Y = s.Y - 56;
  SetHitBox(o, 28, 20, 14, 10);
  // It starts unable to hit; UpdateFlame grants the hits at age 3.
  o.HitsLeft = 0;
}

void TBcolne::InitBurstB(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  SetHitBox(o, 48, 40, 24, 20);
  o.HitsLeft = 0;
  Scale(o).SetFloat(1.0f);
  ScaleY(o).SetFloat(1.0f);
}

// A box that follows her at (x × direction, y) from her feet.
void TBcolne::InitFollower(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  // The offset is stored with the direction already applied, so the updates add it as it stands.
  // Multiplying by direction again there would put the box behind her when she faces left.
  OffsetX(o).SetInt(a.X * o.Direction);
  OffsetY(o).SetInt(a.Y);
  o.X = s.X + OffsetX(o).AsInt();
  o.Y = s.Y + a.Y;
}

void TBcolne::InitClaw(int32_t slot, const TSpawnArgs& a) {
  InitFollower(slot, a);
  TBattleObject& o = Object(slot);
  SetHitBox(o, 18, 18, 9, 9);
  o.HitsLeft = 3;
  Scale(o).SetFloat(1.0f);
}

void TBcolne::InitKickBox(int32_t slot, const TSpawnArgs& a) {
  InitFollower(slot, a);
  SetHitBox(Object(slot), 36, 40, 18, 20);
}

void TBcolne::InitCreature(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  SetHitBox(o, 40, 40, 20, 20);
  o.HitsLeft = 0;
  Scale(o).SetFloat(1.4f);
  // Starts faint, at alpha 0x33; UpdateCreature removes the rest of this amount in four steps.
  o.Color = 0xCC000000;
}

void TBcolne::InitSweep(int32_t slot, const TSpawnArgs& a) {
  // The burst's setup supplies the cleared HitsLeft and the ScaleY of 1 that the sweep later
  // flattens. The sweep's smaller box must be set after it, or the burst's 48 by 40 would stay.
  InitBurstB(slot, a);
  SetHitBox(Object(slot), 30, 16, 15, 8);
}

void TBcolne::InitPillar(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.Color = 0;
  o.GuardMask = 5;
  SetHitBox(o, 28, 50, 14, 25);
  o.HitsLeft = 0;
  const bool tall = a.P4 == 1;
  // OffsetY is the height of one rising step. With the +5 in the drawing, the tall pillar's
  // pictures sit 10 and then 25 above Y, the short one's 5 and then 15. The hit box is the same
  // for both.
  OffsetY(o).SetInt(tall ? 15 : 10);
  ScaleY(o).SetFloat(tall ? 1.5f : 1.0f);
}

void TBcolne::InitUnused31(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  SetHitBox(o, 54, 28, 27, 14);
  o.HitsLeft = 2;
}

void TBcolne::InitExplosionPicture(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  ScaleY(Object(slot)).SetFloat(1.0f);
}

void TBcolne::InitAmbientSpark(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  TBattleObject& o = Object(slot);
  // The climb per frame is drawn once, so a spark keeps its speed for life; the + 1 makes a draw
  // of 0 still rise.
  OffsetY(o).SetInt(Random(2) + 1);
}

// --- the normal-move objects ---------------------------------------------------------------

void TBcolne::UpdateSlash(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  const float sx = scale * F32(o.Direction);
  DrawAt(5, 0xCCFFFFFF, BColneCell("slash glow"), F32(o.X), F32(o.Y), sx, scale, 0.0f, BlendAdd, 103, 1);
  DrawAt(5, 0xBBFFFFFF, BColneCell("slash"), F32(o.X), F32(o.Y), sx, scale, 0.0f, BlendAlpha, 102, 1);
  if (HoldObject(slot)) return;
  FreeAfter(o, 10);
  if (o.Age <= 10) {
    // Ten steps of 0.8 take the scale from 2.0 to about 0.21. The local scale was read before
    // drawing, so the smaller size shows on the next frame.
    Scale(o).SetFloat(scale * 0.8f);
    if (o.Age == 5) o.HitsLeft = 0;
  }
  // Its damage, stun and guard mask are the ones its initialisation wrote. Like the
  // crouching A jab, each of its hits counts her HitBoxHits down.
  TColneHit hit = TBcolneNormalHits[bkSlash];
  // The table row was copied into a local, so these writes leave the shared table untouched.
  hit.Damage = o.Damage;
  hit.Stun = o.Stun;
  hit.GuardMask = o.GuardMask;
  ColneHit(slot, CountingBoxHits(ColneHitDesc(hit, o)), hit.Hold);
}

// Up to three hits from its third frame, three frames apart at least.
void TBcolne::UpdateFlame(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float fd = F32(o.Direction);
  const float x = F32(o.X);
  const float y = F32(o.Y);
  if (o.Age <= 12) {
    DrawAt(5, kWhite, BColneCell("flame core"), x, y, fd, 1.0f, 0.0f, BlendAdd, 103);
    // The lick shrinks from 1.45 at age 1 to 0.9 at age 12 while it turns to 0.8 radians.
    const float s = 1.5f - F32(o.Age) / 20.0f;
    DrawAt(5, kWhite, BColneCell("flame lick"), x, y, s * fd, s, F32(o.Age) / 15.0f, BlendAdd, 103);
  } else if (o.Age <= 16) {
    DrawAt(5, kWhite, BColneCell("flame 2"), x, y, fd, 1.0f, 0.0f, BlendAdd, 103);
  } else if (o.Age <= 20) {
    DrawAt(5, kWhite, BColneCell("flame 3"), x, y, fd, 1.0f, 0.0f, BlendAdd, 103);
  } else if (o.Age <= 24) {
    DrawAt(5, kWhite, BColneCell("flame 4"), x, y, fd, 1.0f, 0.0f, BlendAdd, 103);
    // This sits in the drawing part, so the strike is closed even on a paused frame.
    o.HitsLeft = 0;
  } else if (o.Age <= 30) {
    DrawAt(5, o.Age <= 27 ? kWhite : 0x99FF8888, BColneCell("flame 5"), x, y, fd, 1.0f, 0.0f, BlendAdd, 103);
  } else {
    o.Kind = 0;
  }
  if (HoldObject(slot)) return;
  if (o.Age == 3) o.HitsLeft = 3;
  // Odd ages move 2 and even ages 1, which makes 24 pixels over ages 1 to 16.
  if (o.Age < 17) o.X += ((o.Age & 1) + 1) * o.Direction;
  // Work counts down the gap between hits. A hit at age 3 sets it to 3; ages 4 and 5 leave 2 and 1
  // and return, and age 6 reaches 0 and tests again.
  if (Work(o).AsInt() > 0) Work(o).SetInt(Work(o).AsInt() - 1);
  if (Work(o).AsInt() != 0) return;
  if (ColneHit(slot, TBcolneNormalHits[bkFlame])) Work(o).SetInt(3);
}

void TBcolne::UpdateBurstB(int32_t slot) {
  TBattleObject& o = Object(slot);
  // The last picture band ends at age 20, so nothing is drawn on the frame that frees the burst.
  FreeFrom(o, 21);
  DrawAgeBands(o, kBurstBands);
  if (HoldObject(slot)) return;
  if (o.Age == 8) o.HitsLeft = 1;
  if (ColneHit(slot, TBcolneNormalHits[bkBurst])) FollowUpArmed = 1;
}

// Three hits three frames apart; sparks trail it; it goes when she lands (that frame
// still runs to its end, hit test included).
void TBcolne::UpdateClaw(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  const float scale = Scale(o).AsFloat();
  DrawAt(5, 0x88FFFFFF, BColneCell("slash"), F32(o.X), F32(o.Y), scale * F32(o.Direction), scale, 0.0f, BlendAlpha,
         102);
  if (HoldObject(slot)) return;
  if (s.Airborne == 0) o.Kind = 0;
  FreeAfter(o, 17);
  if (o.Age >= 13 && o.Age <= 17) Scale(o).SetFloat(scale * 0.92f);
  // Cleared before this frame's test, so age 11 is the last that can hit; the shrinking that
  // follows is only for show.
  if (o.Age == 12) o.HitsLeft = 0;
  // Sparks drop at ages 3, 7, 11 and 15. They are spawned before the claw moves to her new
  // position, which leaves them behind it.
  if ((o.Age & 3) == 3) SpawnObject(bkSpark, o.X, o.Y, 0, 1.6f);
  o.X = s.X + OffsetX(o).AsInt();
  o.Y = s.Y + OffsetY(o).AsInt();
  if (Work(o).AsInt() > 0) Work(o).SetInt(Work(o).AsInt() - 1);
  if (Work(o).AsInt() != 0) return;
  if (ColneHit(slot, TBcolneNormalHits[bkClaw])) Work(o).SetInt(3);
}

void TBcolne::UpdateKickBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  TPlayerStatus& s = Self();
  if (HoldObject(slot)) return;
  // The box has no picture, and age 5 is its last chance to hit.
  if (o.Age == 6) o.HitsLeft = 0;
  o.X = s.X + OffsetX(o).AsInt();
  o.Y = s.Y + OffsetY(o).AsInt();
  if (s.Airborne == 0) o.Kind = 0;  // her landing ends it, after this frame's hit test
  FreeAfter(o, 8);
  if (!ColneHit(slot, TBcolneNormalHits[bkKickBox])) return;
  // Reached only after a hit, so a miss leaves her AirTime and ActionRank as they were.
  if (s.VelocityY > 0) s.AirTime -= 2;
  Ctl().ActionRank -= 1;
}

// It fades in, hangs, falls from its 21st frame and lands on its own ground (y 350);
// a hit after age 20 slams a launched opponent down.
void TBcolne::UpdateCreature(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  DrawAt(6, Faded(o), BColneCell("creature"), F32(o.X + 2 * o.Direction), F32(o.Y - 1), scale * F32(o.Direction),
         scale, 0.0f, BlendAlpha, 103);
  if (HoldObject(slot)) return;
  if (o.Age < 5) {
    // Four steps of 0x33 use up the starting 0xCC exactly; one more would wrap below zero.
    o.Color -= 0x33000000;
    Scale(o).SetFloat(scale * 0.91f);
  } else if (o.Age == 5) {
    o.Color = 0;
    // OffsetY is the fall speed here: 3 on the first falling frame, then 4, 5 and so on.
    OffsetY(o).SetInt(3);
    Scale(o).SetFloat(1.0f);
    o.HitsLeft = 1;
    o.Damage = 81;
  } else if (o.Age == 22) {
    // A second, heavier strike is armed whether or not the first one hit. At age 21 the creature
    // is already falling but an unused first strike still deals 81.
    o.HitsLeft = 1;
    o.Damage = 175;
  } else if (o.Age == 34) {
    o.HitsLeft = 0;
  } else if (o.Age >= 36 && o.Age <= 50) {
    // Fifteen steps of 0x11 bring each byte to exactly 0xFF, so it is fully gone at age 50.
    o.Color += 0x11111111;
  }
  FreeFrom(o, 51);
  // Work is the landed flag. Without it the creature would sink below 350 again each frame and
  // repeat the shake, sound and debris.
  if (o.Age > 20 && Work(o).AsInt() == 0) {
    o.Y += OffsetY(o).AsInt();
    OffsetY(o).SetInt(OffsetY(o).AsInt() + 1);
    if (o.Y > 350) {
      o.Y = 350;
      Work(o).SetInt(1);
      BattleEffects->SpawnEffect(9, 0, 12, 9);
      EffectSound(bwThud, 3, 1.0f);
      LandingDebris(o.X, {0, 1, 1, 0}, {0.0f, 0.0f, 0.0f, 0.0f});
    }
  }
  TColneHit hit = TBcolneNormalHits[bkCreature];
  // Only the damage differs between the two strikes; the rest comes from the copied table row.
  hit.Damage = o.Damage;
  const std::optional<uint8_t> r = ColneHit(slot, hit);
  if (!r) return;
  if (*r == hrLaunched && o.Age > 20) Opp().JumpVelocity = 9;
  // An early hit cuts the hover short. A hit at age 8 jumps to 16, so the fall at 21 comes sooner;
  // it stays below 22 so that the second strike is still armed.
  if (o.Age < 16) o.Age = 16;
}

void TBcolne::LandingDebris(int32_t x, const int32_t (&b)[4], const float (&c)[4]) {
  // These offsets pair with b and c by index. A landing at x 200 puts the pieces at 191, 200, 206
  // and 214.
  static constexpr int32_t kDx[4] = {-9, 0, 6, 14};
  for (int32_t i = 0; i < 4; ++i) SpawnObject(bkDebris, x + kDx[i], 370, b[i], c[i]);
}

void TBcolne::UpdateJab(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float fd = F32(o.Direction);
  if (o.Age < 4) {
    DrawAt(5, kWhite, BColneCell("jab 1"), F32(o.X + 6 * o.Direction), F32(o.Y), fd, 1.0f, 0.0f, BlendAlpha, 103);
  } else {
    DrawAt(5, kWhite, BColneCell("jab 2"), F32(o.X + o.Direction), F32(o.Y), fd, 1.0f, 0.0f, BlendAlpha, 103);
  }
  if (HoldObject(slot)) return;
  FreeAfter(o, 7);
  // The strike ends as the second picture appears, so that picture is only follow-through until
  // the jab is freed.
  if (o.Age == 4) o.HitsLeft = 0;
  const TColneHit& hit = TBcolneNormalHits[bkJab];
  ColneHit(slot, CountingBoxHits(ColneHitDesc(hit, o)), hit.Hold);
}

void TBcolne::UpdateSweep(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float fd = F32(o.Direction);
  if (o.Age < 4) {
    DrawAt(5, kWhite, BColneCell("sweep 1"), F32(o.X + 5 * o.Direction), F32(o.Y), fd, 1.0f, 0.0f, BlendAlpha, 103);
  } else {
    // The tilt is multiplied by the direction so that it mirrors with the picture.
    DrawAt(5, Faded(o), BColneCell("sweep 2"), F32(o.X + 11 * o.Direction), F32(o.Y - 6), fd,
           ScaleY(o).AsFloat(), -0.125f * fd, BlendAlpha, 103);
  }
  if (HoldObject(slot)) return;
  FreeFrom(o, 9);
  if (o.Age >= 4 && o.Age <= 8) {
    // Five steps leave alpha 0x55 and about a third of the height before the sweep is freed at 9.
    o.Color += 0x22060000;
    ScaleY(o).SetFloat(ScaleY(o).AsFloat() * 0.8f);
  }
  if (o.Age == 2) o.HitsLeft = 1;
  ColneHit(slot, TBcolneNormalHits[bkSweep]);
}

// The flame pillar rises in three steps with two sparks flying off; a hit tells the
// move it connected (crouching C's jump cancel).
void TBcolne::UpdatePillar(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  const float fd = F32(d);
  const float sy = ScaleY(o).AsFloat();
  const int32_t rise = OffsetY(o).AsInt();
  const float x = F32(o.X + d);
  if (o.Age < 3) {
    DrawAt(6, kWhite, BColneCell("pillar low"), x, F32(o.Y + 5), fd, sy, 0.0f, BlendAlpha, 103);
  } else if (o.Age <= 4) {
    DrawAt(6, kWhite, BColneCell("pillar mid"), x, F32(o.Y - rise + 5), fd, sy, 0.0f, BlendAlpha, 103);
  } else {
    DrawAt(6, Faded(o), BColneCell("pillar high"), x, F32(o.Y - 2 * rise + 5), fd, sy, 0.0f, BlendAlpha, 103);
  }
  if (o.Age < 9) {
    const TRect spark = BColneCell("pillar spark");
    // The pair spreads one pixel a frame each way and climbs two: at age 4 they stand 13 to the
    // right and left of X.
    DrawAt(6, 0xDDFFFFFF, spark, F32(o.X + o.Age + 9), F32(o.Y - 2 * o.Age + 22), fd, 1.0f, 0.0f, BlendAlpha, 104);
    DrawAt(6, 0xDDFFFFFF, spark, F32(o.X - o.Age - 9), F32(o.Y - 2 * o.Age + 21), fd, -1.0f, 0.0f, BlendAlpha, 104);
  }
  if (HoldObject(slot)) return;
  FreeFrom(o, 25);
  // Seven steps bring alpha down to 0x11 at age 24, just before the pillar is freed.
  if (o.Age >= 18 && o.Age <= 24) o.Color += 0x22111111;
  // With the arming at age 3, this limits the pillar's hit to ages 3 to 7, though it stays visible
  // much longer.
  if (o.Age == 8) o.HitsLeft = 0;
  if (o.Age == 3) {
    o.HitsLeft = 1;
    SpawnObject(bkDebris, o.X, 370, 0);
  }
  if (ColneHit(slot, TBcolneNormalHits[bkPillar])) Self().MoveHit = 1;
}

// --- small effects -----------------------------------------------------------------------

void TBcolne::UpdateSparkB(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  FreeAfter(o, 18);  // still drawn this frame
  DrawAt(5, Faded(o), BColneCell("spark"), F32(o.X), F32(o.Y), scale * F32(o.Direction), scale, 0.0f, BlendAdd, 104,
         1);
  if (HoldObject(slot)) return;
  Scale(o).SetFloat(scale * 0.91f);
  // Eighteen steps reach 0xEA in alpha; a life beyond 19 steps would overflow that byte.
  o.Color += 0x0D000909;
}

// The position is passed in because particles keep theirs in the float FxX and FxY, while trail
// and ambient sparks use the whole-number X and Y.
void TBcolne::DrawEmber(TBattleObject& o, float x, float y) {
  const float scale = Scale(o).AsFloat();
  DrawAt(5, Faded(o), BColneCell("ember"), x, y, scale, scale, o.FxAngle, BlendAlpha, 104, 1);
}

void TBcolne::UpdateParticle(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawEmber(o, o.FxX, o.FxY);
  if (HoldObject(slot)) return;
  MoveMote(o);
}

void TBcolne::UpdateDebrisB(int32_t slot) {
  TBattleObject& o = Object(slot);
  // On its last frame the debris is freed and not drawn, yet MoveDebris still runs on the slot.
  if (o.Age >= 91) {
    o.Kind = 0;
  } else {
    const float scale = Scale(o).AsFloat();
    DrawAt(6, kWhite, BColneCell("debris"), F32(o.X), F32(o.Y), scale * F32(o.Direction), scale, o.FxAngle,
           BlendAlpha, 103, 1);
  }
  if (HoldObject(slot)) return;
  MoveDebris(o);
}

void TBcolne::UpdateBigShotImage(int32_t slot) {
  TBattleObject& o = Object(slot);
  // The image starts at alpha 0xCC, not 0xFF, so its fade has less room: 22 steps of 7 take 154 of
  // 204.
  DrawAt(6, 0xCCFFFFFF - o.Color, BColneCell("big shot 2"), F32(o.X + 5 * o.Direction), F32(o.Y),
         F32(o.Direction), 1.0f, 0.0f, BlendAlpha, 102);
  if (HoldObject(slot)) return;
  o.Color += 0x07090900;
  if (o.Age == 22) o.Kind = 0;
}

void TBcolne::UpdateTrailSpark(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawEmber(o, F32(o.X), F32(o.Y));
  if (HoldObject(slot)) return;
  Scale(o).SetFloat(Scale(o).AsFloat() * 0.96f);
  o.Color += 0x09050000;
  if (o.Age == 21) o.Kind = 0;
}

void TBcolne::UpdateExplosionPicture(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawAgeBands(o, kExplosionBands, ScaleY(o).AsFloat());
  // The flash belongs to the drawing part, so it goes on during a pause.
  if (o.Age < 5) FillScreen(0x22FFFFEE, BlendAdd, 20);
  FreeFrom(o, 21);
  // Called for its own effect on the slot; the result is ignored because no timeline or hit
  // follows.
  HoldObject(slot);
}

void TBcolne::UpdateAmbientSpark(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawEmber(o, F32(o.X), F32(o.Y));
  if (HoldObject(slot)) return;
  Scale(o).SetFloat(Scale(o).AsFloat() * 0.97f);
  o.Y -= OffsetY(o).AsInt();
  // Over 23 frames alpha loses 138 of 255 and the scale halves, so the spark is still faintly
  // visible when it is freed.
  o.Color += 0x06040000;
  if (o.Age == 23) o.Kind = 0;
}
