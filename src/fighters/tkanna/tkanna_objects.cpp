// Tkanna's object kinds of the normal and special moves, and the clash reactions of
// all her kinds.
//
// Words of the kinds: Work1/Work2 the offset from the foot point (4, 13-15, 34, 36),
// the spark's cell left/top (12), rubble's extra x step and height (19); Variant the
// wait between hits (5, 10, 16, 17, 31), the airborne box's spark kind (4), the
// spark's cell right (12); Work3 the airborne box's extra hit-stun frames (4), the
// spark's cell bottom (12); Work4 the spark variant (12); FxParam1 a scale; FxFade a
// second scale.
#include <algorithm>

#include "fighters/tkanna/tkanna.h"
#include "fighters/tkanna/tkanna_data.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {


// The three cells of the blade's spark particle.
constexpr kc SparkCells[3] = {kc::Spark0, kc::Spark1, kc::Spark2};

}  // namespace

// Takes stage coordinates and subtracts the camera, so what is drawn scrolls with the stage. A
// caller that already holds screen coordinates, such as the overlay echo or the cinematic, must
// call DrawCell itself, or the camera would be taken off where it was never added.
void Tkanna::DrawAt(int32_t sheet, uint32_t colour, const TRect& cell, int32_t x, int32_t y, float scaleX,
                    float scaleY, float angle, int32_t blend, int32_t layer, uint8_t bilinear) {
  DrawCell(sheet, colour, cell, x - CameraX, y - CameraY, scaleX, scaleY, angle, blend, layer, bilinear);
}

// --- spawning --------------------------------------------------------------------------

void Tkanna::InitLightBox(int32_t slot, const TSpawnArgs& a) {
  // Three kinds start here: both light boxes and the series box. HitsLeft is not touched, so the
  // count the spawn leaves in the object applies. Variant is cleared, so a spawner that wants
  // another value for UpdateSeriesBox has to write it after this has run.
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 50, 30, 25, 15);
  o.Variant = 0;
  o.Damage = 78;
  o.Stun = 65;
}

void Tkanna::InitStandBBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 44, 50, 22, 25);
  o.Damage = 124;
  o.Stun = 95;
}

// HitsLeft starts at 0, so the box cannot hit until its update opens it. UpdateStandCBox grants
// two hits and UpdateZangetsuBox one, both at age 2; a new kind that uses this initialiser has to
// do the same.
void Tkanna::InitStandCBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 54, 80, 27, 40);
  o.Damage = 114;
  o.Stun = 95;
  o.HitsLeft = 0;
}

void Tkanna::InitAirBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  // The offset is given as a distance forward and mirrored once here: 20 becomes -20 when
  // Direction is -1. X and Y are not set, because UpdateAirBox works them out from the owner
  // before it tests for a hit.
  o.Work1.SetInt(a.X * o.Direction);
  o.Work2.SetInt(a.Y);
  SetHitBox(o, 32, 60, 16, 30);
  o.Damage = 80;
  o.Stun = 50;
  o.HitsLeft = 0;
  o.Work3.SetInt(0);
}

void Tkanna::InitSweepBox(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  // The spawn arguments are ignored; the box always starts 37 pixels ahead of the owner and 48
  // above the foot point. UpdateSweepBox does not move it afterwards.
  o.X = s.X + 37 * o.Direction;
  o.Y = s.Y - 48;
  SetHitBox(o, 36, 72, 18, 36);
  o.Variant = 0;
}

// Shared by the aura blade and the body blade. The angle from P5 is kept because UpdateBladeSparks
// hands it on to each trail piece it spawns.
void Tkanna::InitBlade(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 34, 50, 17, 25);
  o.HitsLeft = 3;
  o.Variant = 0;
  o.FxAngle = a.P5.AsFloat();
}

void Tkanna::InitBladeTrail(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  o.HitsLeft = 0;
  o.FxAngle = a.P5.AsFloat();
}

void Tkanna::InitBladeSpark(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  o.HitsLeft = 0;
  o.FxAngle = 0.0f;
  // P4 is the first of the three spark cells to show; UpdateBladeSpark steps on from it.
  o.Work4.SetInt(a.P4);
}

void Tkanna::InitSlash(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  // Unlike the airborne box, the offset is stored as given, so the caller must already have
  // mirrored it for the facing. UpdateSlash reads both words again each frame to follow the owner;
  // UpdateZangetsuSlash does not, so that slash stays where it started, apart from its own drift.
  o.Work1.SetInt(a.X);
  o.Work2.SetInt(a.Y);
  o.X = s.X + a.X;
  o.Y = s.Y + a.Y;
  o.HitsLeft = 0;
  o.FxAngle = 0.0f;
}

void Tkanna::InitFallingBlade(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  // Keeps the blade inside the stage when the requested place lies beyond an edge. std::clamp
  // needs StageMinX to be no greater than StageMaxX.
  o.X = std::clamp(a.X, StageMinX, StageMaxX);
  o.Y = a.Y;
  SetHitBox(o, 30, 80, 15, 40);
  o.HitsLeft = 0;
  o.Variant = 0;
}

void Tkanna::InitPillar(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = std::clamp(a.X, StageMinX, StageMaxX);
  o.Y = a.Y;
  SetHitBox(o, 24, 320, 12, 160);
  o.HitsLeft = 0;
  o.Variant = 0;
}

// P4 is the direction, 1 or -1, and not the owner's facing. Work1, the extra step per frame, is
// left to the spawner: UpdatePillar writes it right after SpawnObject returns.
void Tkanna::InitRubble(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  o.HitsLeft = 0;
  o.Direction = a.P4;
  o.FxFade = 0.3f;
  o.Work2.SetInt(10);
  // The start angle is 0, 0.02 or 0.04, leaning the way the piece flies.
  const int32_t r = Random(3);
  o.FxAngle = F32(r) * 0.02f * F32(o.Direction);
}

void Tkanna::InitFang(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 26, 76, 13, 38);
  o.HitsLeft = 0;
  o.Variant = 0;
}

void Tkanna::InitFangTrail(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  o.HitsLeft = 0;
  // UpdateFangTrail takes 0.08 off this scale per frame, so after its 12 frames about 0.54 is
  // left. A smaller start or a longer life could bring it to zero and then turn the picture over.
  o.FxParam1.SetFloat(1.5f);
  o.Color = 0;
}

void Tkanna::InitCrescent(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  o.HitsLeft = 0;
}

void Tkanna::InitFangClose(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  // A forward distance, mirrored here like that of the airborne box. UpdateFangClose adds it to
  // the owner's place on each frame that is neither frozen nor held.
  o.Work1.SetInt(a.X * o.Direction);
  o.Work2.SetInt(a.Y);
  SetHitBox(o, 44, 76, 22, 38);
}

void Tkanna::InitCrescentBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 40, 30, 20, 15);
  o.HitsLeft = 3;
}

void Tkanna::InitGuardCancelBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  // The third number is 30 and not half of 50, so this box sits 5 pixels off centre, unlike the
  // other boxes set up above.
  SetHitBox(o, 50, 30, 30, 15);
  o.HitsLeft = 1;
  o.Color = 0;
}

// --- updating ----------------------------------------------------------------------------

void Tkanna::UpdateBladeAura(int32_t slot) { UpdateBlade(slot, false); }
// The kind table takes one member function per kind, so these wrappers only choose the branch of
// the shared update.
void Tkanna::UpdateBodyBlade(int32_t slot) { UpdateBlade(slot, true); }
void Tkanna::UpdateBodyEcho(int32_t slot) { UpdateEcho(slot, false); }
void Tkanna::UpdateOverlayEcho(int32_t slot) { UpdateEcho(slot, true); }

// Kinds 1, 2 and 6: the freeze, the lifetime (the freeing frame still tests), the hit.
void Tkanna::UpdateNormalBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  // Read before FreeAfter, since a freed object has Kind 0 and the choices below still need the
  // real kind on the last frame.
  const int32_t kind = o.Kind;
  FreeAfter(o, kind == kkStandBBox ? 3 : 4);
  THitSpec hit = HitOf(bsHitStun, o.Damage, o.Stun, 4 * o.Direction, o.Y, 2, 20, o.GuardMask, 1, 4);
  if (kind == kkLightBoxStrong) {
    hit.StunFrames = 22;
    hit.Spark = 1;
  } else if (kind == kkStandBBox) {
    hit.PushDecay = 3;
    hit.StunFrames = 25;
  }
  if (!HitSequence(slot, hit)) return;
  Self().HitPause = kind == kkStandBBox ? 7 : 6;
  Opp().HitPause = kind == kkLightBoxStrong ? 7 : 6;
  if (kind == kkStandBBox) {
    // The B hit also shifts the opponent 4 pixels forward at once, on top of the push carried by
    // the hit, and is the only one of the three kinds to open the buffer window.
    Opp().X += 4 * o.Direction;
    Ctl().BufferWindow = 10;
  }
}

void Tkanna::UpdateStandCBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenOrHeld(o)) return;
  // The box is also freed when the owner leaves move 3, so an interrupted move does not leave it
  // behind. There is no return here: the freeing frame still goes on to the hit test.
  if (o.Age > 6 || Self().Move != 3) {
    o.Kind = 0;
  } else {
    if (o.Age == 4) o.X += 23 * o.Direction;
    // Two hits become available at age 2; two frames later the box jumps 23 pixels forward to
    // follow the swing. The 13 hold frames set after a hit keep the second hit from landing at
    // once.
    if (o.Age == 2) o.HitsLeft = 2;
  }
  if (!HitSequence(slot, HitOf(bsHitStun, o.Damage, o.Stun, 4 * o.Direction, o.Y, 3, 25, o.GuardMask, 1, 4))) return;
  o.HoldFrames = 13;
  Self().HitPause = 7;
  Opp().HitPause = 10;
  Ctl().BufferWindow = 10;
}

void Tkanna::UpdateAirBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  TPlayerStatus& s = Self();
  if (FrozenTest(o)) return;
  // Returns at once, so unlike the standing boxes this one does not test on the frame that frees
  // it.
  if (o.Age > 4) {
    o.Kind = 0;
    return;
  }
  if (o.Age == 2) o.HitsLeft = 1;
  // The place is refreshed before the test, so the box hits where the owner is on this frame and
  // not where the owner was on the last one.
  o.X = s.X + o.Work1.AsInt();
  o.Y = s.Y + o.Work2.AsInt();
  const THitSpec hit =
      HitOf(bsHitStun, o.Damage, o.Stun, 4 * o.Direction, o.Y, 2, 20 + o.Work3.AsInt(), 2, 1, o.Variant);
  if (!HitSequence(slot, hit)) return;
  s.HitPause = 9;
  Opp().HitPause = 8;
  Ctl().ActionRank -= 2;
  // Launches in this code use negative speeds, so 2 sends an already juggled opponent downward
  // when move 9 connects.
  if (Opp().Juggled != 0 && s.Move == 9) {
    Opp().JumpVelocity = 2;
    Opp().AirTime = -1;
  }
}

void Tkanna::UpdateSweepBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  // The lifetime is checked ahead of the freeze and the hold, the other way round from
  // UpdateNormalBox.
  FreeAfter(o, 7);
  if (FrozenOrHeld(o)) return;
  // A wait of 3 skips three whole frames: it goes 3, 2, 1, 0 with a return each time, and the
  // fourth frame tests again. UpdateBlade counts down first and tests in the same frame, so there
  // the same number would skip one frame fewer.
  if (o.Variant > 0) {
    o.Variant -= 1;
    return;
  }
  if (!HitSequence(slot, HitOf(bsLaunched, 189, 130, 2 * o.Direction, o.Y, 3, 23, 0, 1, 4))) return;
  o.Variant = 3;
  o.HoldFrames = 7;
  Opp().HitPause = 7;
  Self().MoveHit = 1;
  Ctl().BufferWindow = 10;
}

// --- the blade of moves 21 to 23 ------------------------------------------------------------

void Tkanna::UpdateBladeSparks(TBattleObject& o) {
  if (o.Age % 4 == 0) SpawnObject(kkBladeTrail, o.X - 20 * o.Direction, o.Y + 10, 0, o.FxAngle);
  if (o.Age % 4 == 3) {
    // Each draw has its own statement. C++ does not fix the order in which arguments are
    // evaluated, so drawing inside the call could swap the two values between builds. The step of
    // 0 to 5 places the spark from 32 pixels behind to 8 ahead.
    const int32_t variant = Random(3);
    const int32_t step = Random(6);
    SpawnObject(kkBladeSpark, o.X + o.Direction * (8 * step - 32), o.Y - 10, variant, 0);
  }
}

// One update for both blades; onBody chooses the lifetime, the picture, the damage and the launch.
// The body picture is drawn before the freeze and hold test, so it stays on screen while the blade
// is paused.
void Tkanna::UpdateBlade(int32_t slot, bool onBody) {
  TBattleObject& o = Object(slot);
  TPlayerStatus& s = Self();
  if (o.Age > (onBody ? 21 : 18)) {
    o.Kind = 0;
    return;
  }
  if (onBody) {
    DrawAttached({.Sheet = 4, .Cell = KannaCell(kc::BodyBlade), .Dx = 2, .Dy = 5, .Angle = 0.06f, .Colour = 0xFFFFAAAA,
                  .Blend = BlendAdd, .Layer = 103, .Anchor = TSpriteAnchor::BodyCentre});
  }
  if (FrozenOrHeld(o)) return;
  if (o.Variant > 0) o.Variant -= 1;
  // The sparks are spawned through the row: `o` stays valid (slots never move).
  UpdateBladeSparks(o);
  // Closes the blade a few frames before it is freed, so its tail still throws sparks but can no
  // longer hit.
  if (o.Age == (onBody ? 19 : 15)) o.HitsLeft = 0;
  if (o.Variant == 0) {
    // The damage is given here for each blade; InitBlade sets none.
    THitSpec hit = onBody ? HitOf(bsLaunched, 89, 140, 4 * o.Direction, o.Y, 4, 18, 0, 0, 23)
                          : HitOf(bsLaunched, 199, 98, 4 * o.Direction, o.Y, 4, 18, 0, 0, 23);
    // The aura's last hit only clashes.
    if (!onBody) hit.MinHitsForBody = 2;
    if (const std::optional<uint8_t> r = HitSequence(slot, hit)) {
      if (*r != hrGuarded) {
        BattleEffects->SpawnEffect(17, Opponent, 0, o.Direction);
        if (onBody) {
          Opp().Y -= 5;
          // HitsLeft is read after HitSequence has counted the hit. The earlier hits throw the
          // opponent up again with -7 to keep them in reach, and the last one leaves a speed of 0.
          Opp().JumpVelocity = o.HitsLeft == 0 ? 0 : -7;
        }
      }
      o.HoldFrames = 9;
      // Once the hold is over, the wait runs 5, 4, 3, 2, 1, 0, and the frame that reaches 0 tests
      // again, which is the sixth.
      o.Variant = 6;
      s.HitPause = 9;
      Opp().HitPause = onBody ? 6 : 9;
    }
  }
  // The blade moves to its owner after the test, so a hit is judged at the place set on the
  // previous frame, and the first one at the spawn place. Moving these lines up would change the
  // reach while the owner moves.
  o.X = s.X + 32 * o.Direction;
  o.Y = s.Y - 55;
}

void Tkanna::UpdateBladeTrail(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 14);
  // The drift comes before the freeze test, so the piece keeps sliding during a freeze while its
  // fade stands still.
  o.X -= o.Direction;
  o.Y += 2;
  // The width shrinks by a fifteenth per frame. At age 14, the last, a fifteenth is left, so it
  // never reaches zero or turns over. The fade takes 7 of 0x88 alpha per frame, 98 of 136 in all,
  // so the subtraction does not wrap.
  DrawAt(4, 0x88AAFFFF - o.Color, KannaCell(kc::BladeTrail), o.X, o.Y, F32(o.Direction) * (1.0f - F32(o.Age) / 15.0f),
         1.0f, o.FxAngle, BlendAdd, 102);
  if (!FrozenTest(o)) o.Color += 0x07000000;
}

void Tkanna::UpdateBladeSpark(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 21);
  // The cell changes three times in the spark's life and wraps round: a start at 2 shows 2, 0, 1
  // and 2 again.
  if (o.Age == 6 || o.Age == 12 || o.Age == 18) o.Work4.SetInt((o.Work4.AsInt() + 1) % 3);
  // The clamp keeps the index inside SparkCells even if the spawner passed a variant outside 0 to
  // 2.
  const TRect& cell = KannaCell(SparkCells[std::clamp(o.Work4.AsInt(), 0, 2)]);
  o.Work1.SetInt(cell.Left);
  o.Work2.SetInt(cell.Top);
  o.Variant = cell.Right;
  o.Work3.SetInt(cell.Bottom);
  o.Y += 1;
  const float scale = F32(o.Age) / 40.0f + 1.0f;
  o.FxParam1.SetFloat(scale);
  DrawAt(6, 0xDDFFFFFF - o.Color, cell, o.X, o.Y, F32(o.Direction) * scale, scale, 0.0f, BlendScreen, 103);
  if (!FrozenTest(o)) o.Color += 0x04000000;
}

// --- slash trails beside the body ------------------------------------------------------------

void Tkanna::UpdateSlash(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  o.X = s.X + o.Work1.AsInt();
  o.Y = s.Y + o.Work2.AsInt();
  const float dir = F32(o.Direction);
  uint32_t fadeStep = 0x15000000;
  const uint32_t colour = 0xEEFFFFFF - o.Color;
  switch (o.Kind) {
    case kkSlash:
      FreeAfter(o, 6);
      // The trail sinks 2 pixels per frame and turns from -0.08 at age 0 to 0.02 at age 6,
      // mirrored with the facing.
      DrawAt(4, colour, KannaCell(kc::Slash), o.X + 8 * o.Direction, o.Y + 7 + 2 * o.Age, dir, 1.0f,
             (F32(o.Age) / 60.0f - 0.08f) * dir, BlendAdd, 102, 1);
      break;
    case kkSlash2:
      FreeAfter(o, 6);
      if (o.Age <= 3) {
        DrawAt(4, colour, KannaCell(kc::Slash2A), o.X, o.Y, dir, 1.0f, o.FxAngle, BlendAdd, 102, 1);
      } else {
        DrawAt(4, colour, KannaCell(kc::Slash2B), o.X + 5 * o.Direction, o.Y + 5, dir, 1.0f, o.FxAngle, BlendAdd,
               102, 1);
      }
      break;
    default:  // the flipped two-phase trail
      FreeAfter(o, 8);
      fadeStep = 0x13000000;
      if (o.Age <= 4) {
        DrawAt(4, colour, KannaCell(kc::Slash3A), o.X, o.Y, dir, 1.0f, o.FxAngle, BlendAdd, 102, 1);
      } else {
        // Only the second phase is turned upside down, by the negative height scale. Any kind
        // without a case of its own would also be drawn by this branch.
        DrawAt(4, colour, KannaCell(kc::Slash3B), o.X + 9 * o.Direction, o.Y - 8, dir, -1.0f, o.FxAngle, BlendAdd,
               102, 1);
      }
      break;
  }
  if (!FrozenTest(o)) o.Color += fadeStep;
}

// --- falling blade, pillar and rubble ------------------------------------------------------------

void Tkanna::UpdateFallingBlade(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age > 13) {
    o.Kind = 0;
    return;
  }
  // The picture grows taller, from 20/34 to 33/34 of its height, while it narrows from 31/30 to
  // 18/30.
  const float scaleY = F32(o.Age + 20) / 34.0f;
  float scaleX = F32(31 - o.Age) / 30.0f * F32(o.Direction);
  if (o.Age % 6 >= 3) scaleX = -scaleX;  // the flicker
  // The picture is lifted 2 more pixels per frame while the box drops 13, so on screen the blade
  // falls 11 per frame and lags behind its box.
  DrawAt(6, 0xFFFFFFFF, KannaCell(kc::FallingBlade), o.X + 10 * o.Direction, o.Y - 2 * o.Age - 37, scaleX, scaleY,
         0.0f, BlendAdd, 104);
  // No hit is possible before age 3; InitFallingBlade starts with none.
  if (o.Age == 3) o.HitsLeft = 1;
  if (FrozenOrHeld(o)) return;
  o.Y += 13;
  if (o.Variant > 0) {
    o.Variant -= 1;
    return;
  }
  THitSpec hit = HitOf(bsHitStun, 83, 30, 2 * o.Direction, 450, 4, 40, 0, 0, 3);
  // Puts the spark at the opponent's middle, half their height above the foot point, in place of
  // the height given to HitOf.
  hit.SparkY = Opp().Y - Opp().HalfHeight;
  const std::optional<uint8_t> r = HitSequence(slot, hit);
  if (!r) return;
  if (*r != hrGuarded) {
    BattleEffects->SpawnEffect(17, Opponent, 0, o.Direction);
    Opp().JumpVelocity = -3;
  }
  o.HoldFrames = 8;
  o.Variant = 6;
  Self().HitPause = 8;
  Opp().HitPause = 8;
}

// Draws the pillar as an upper and a lower piece, shakes and flashes the screen at the start,
// throws rubble from the ground and hits repeatedly while it creeps forward.
void Tkanna::UpdatePillar(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age > 24) {
    o.Kind = 0;
    return;
  }
  // Runs from 26/12 down to 2/12 at age 24, so the pillar thins out but keeps a positive width to
  // the end.
  const float s = F32(26 - o.Age) / 12.0f;
  const float dir = F32(o.Direction);
  const TRect& wide = KannaCell(kc::FallingBlade);
  // In three frames out of six the two pieces swap their mirroring and sideways offsets, which
  // makes the pillar flicker. From age 15 the flicker frames use the thin cell.
  if (o.Age % 6 >= 3) {
    const uint32_t c = 0xFFFFFFFFu - static_cast<uint32_t>(o.Age) * 0x01000000u;
    if (o.Age > 14) {
      const TRect& thin = KannaCell(kc::PillarThin);
      DrawAt(6, c, thin, o.X + 2, 285, -dir * (0.4f + s), 1.0f, 0.0f, BlendAdd, 104);
      DrawAt(6, c, thin, o.X - 2, 145, dir * (0.8f + s), 1.0f, 0.0f, BlendAdd, 104);
    } else {
      DrawAt(6, c, wide, o.X + 2, 285, -dir * s, 1.0f, 0.0f, BlendAdd, 104);
      DrawAt(6, c, wide, o.X - 2, 145, dir * (0.6f + s), 1.0f, 0.0f, BlendAdd, 104);
    }
  } else {
    DrawAt(6, 0xFFFFFFFF, wide, o.X - 2, 285, dir * (0.6f + s), 1.0f, 0.0f, BlendAdd, 104);
    DrawAt(6, 0xFFFFFFFF, wide, o.X + 2, 145, -dir * s, 1.0f, 0.0f, BlendAdd, 104);
  }
  if (o.Age == 5) o.HitsLeft = 2;
  constexpr int32_t shake[7] = {0, 5, -5, 10, -10, 5, -5};
  // Age is the index into the seven entries, so this range check also guards the array. The flash
  // leaves out ages 3 and 4 and so appears as two pulses.
  if (o.Age >= 1 && o.Age <= 6) {
    ShakeY = shake[o.Age];
    if (o.Age != 3 && o.Age != 4) BattleCanvas->FillRect(0x55FF88FF, BlendAdd, 0, 0, 320, 240, 120);
  }
  if (FrozenTest(o)) return;
  // Odd ages below 15 give seven pieces, at ages 1 to 13. Each starts between 12 pixels left and 6
  // right of the pillar and flies to a random side.
  if (o.Age < 15 && o.Age % 2 != 0) {
    const int32_t side = Random(2);
    const int32_t step = Random(4);
    const int32_t piece = SpawnObject(kkRubble, o.X - 12 + 6 * step, 370, 2 * side - 1, 0);
    // The piece gets the pillar's own speed of 2 per frame on top of its own, so the rubble keeps
    // up with the moving pillar. InitRubble does not set this word.
    Object(piece).Work1.SetInt(2 * o.Direction);
  }
  o.X += 2 * o.Direction;
  if (o.HoldFrames > 0) {  // its own pause does not hold its age back
    o.HoldFrames -= 1;
    return;
  }
  THitSpec hit = HitOf(bsHitStun, 125, 60, 2 * o.Direction, 450, 4, 45, 0, 0, 3);
  hit.SparkY = Opp().Y - Opp().HalfHeight;
  // With a cost of 0 a hit does not use up HitsLeft, so the pause and the lifetime set the limit.
  // A hit at age 5 skips ages 6 to 14 and the next can land at 15; a third would fall at 25, when
  // the pillar is freed.
  hit.HitsCost = 0;
  const std::optional<uint8_t> r = HitSequence(slot, hit);
  if (!r) return;
  if (*r != hrGuarded) BattleEffects->SpawnEffect(17, Opponent, 0, o.Direction);
  o.HoldFrames = 9;
  Opp().HitPause = 8;
}

void Tkanna::UpdateRubble(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 15);
  DrawAt(6, 0xFFFFFFFF - o.Color, KannaCell(kc::Rubble), o.X, o.Y - o.Work2.AsInt(),
         F32(o.Direction) * (0.5f + o.FxFade), o.FxFade, o.FxAngle, BlendAdd, 102);
  if (FrozenTest(o)) return;
  o.X += o.Work1.AsInt() + (o.Age < 12 ? 3 : 2) * o.Direction;
  o.FxAngle += 0.014f * F32(o.Direction);
  // Up to age 6 the piece grows to 1.36 and rises to 48 pixels. From age 7 it shrinks by 0.1 per
  // frame while its height goes from 32 down to 0 at age 15.
  if (o.Age < 7) {
    o.FxFade = 0.16f * F32(o.Age) + 0.4f;
    o.Work2.SetInt(8 * o.Age);
  } else {
    o.FxFade -= 0.1f;
    o.Work2.SetInt(60 - 4 * o.Age);
  }
  // Takes 10 from the alpha and 2 from the blue per frame; over 15 frames neither runs out, so the
  // subtraction from white does not borrow between channels.
  o.Color += 0x0A000002;
}

// --- the fang wave of moves 24 to 26 ---------------------------------------------------------

void Tkanna::UpdateFang(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  if (o.HoldFrames > 0) {
    // Takes back the age step of this frame, so the advance, the flicker and the lifetime all
    // resume where they stopped. FangPaused makes the trail pieces wait as well.
    o.Age -= 1;
    o.HoldFrames -= 1;
    FangPaused = 1;
    return;
  }
  // Cleared before the lifetime check, so a fang that ends here cannot leave its trail pieces
  // paused.
  FangPaused = 0;
  if (o.Age > 22) {
    o.Kind = 0;
    return;
  }
  if (o.Age == 9) o.HitsLeft = 3;
  // Advance and flicker; the bottom of the box stays on the ground.
  if (o.Age % 4 == 3) {
    o.X -= 4 * o.Direction;
    o.Height += 50;
    o.AnchorY += 25;
    o.Y -= 25;
  } else {
    o.X += 14 * o.Direction;
    o.Height -= 18;
    o.AnchorY -= 9;
    o.Y += 9;
  }
  if (o.Age % 4 == 2) {
    // The piece appears ahead of the fang by a distance that shrinks with age: 56 at age 2, 44 at
    // 6, 32 at 10. Age 14 uses 25 in place of the 20 the formula gives.
    const int32_t trailX = o.Age == 14 ? o.X + 25 * o.Direction : o.X + o.Direction * (62 - 3 * o.Age);
    SpawnObject(kkFangTrail, trailX, 376, 0, 0);
  }
  if (o.Variant > 0) o.Variant -= 1;
  if (o.Variant != 0) return;
  const std::optional<uint8_t> r =
      HitSequence(slot, HitOf(bsHitStun, 132, 60, 6 * o.Direction, o.Y, 3, 29, o.GuardMask, 1, 23));
  if (!r) return;
  o.Variant = 4;
  if (*r != hrGuarded) ScaleDamage(Opponent, 97);
  o.HoldFrames = 9;
  // The fang can still be out when its owner is no longer in a move; the owner is then not paused.
  if (Self().Move > 0) Self().HitPause = 4;
  Opp().HitPause = 10;
  // Raised on the frame of the hit, since the branch at the top only runs from the next frame on.
  FangPaused = 1;
  Ctl().BufferWindow = 10;
}

void Tkanna::UpdateFangTrail(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 12);
  const float scale = o.FxParam1.AsFloat();
  const float dir = F32(o.Direction);
  // Goes to the canvas directly because the offsets, 40.5 and 62 times the scale, are fractions
  // and DrawAt takes whole pixels. They scale with the picture, so it shrinks around the same
  // point.
  BattleCanvas->Draw(Sheet(4), 0xEEFFFFFF - o.Color, F32(KannaCell(kc::FangTrail).Left),
                     F32(KannaCell(kc::FangTrail).Top), F32(KannaCell(kc::FangTrail).Right),
                     F32(KannaCell(kc::FangTrail).Bottom), F32(o.X) - 40.5f * scale * dir - F32(CameraX),
                     F32(o.Y) - 62.0f * scale - F32(CameraY), dir * scale, scale, 0.0f, BlendAdd, 102, 0);
  // Tests the freeze by hand because the fang's own pause has to stop the piece too. The age step
  // is undone as in UpdateFang, and drawing comes earlier, so a paused piece stays visible.
  if (Self().ObjectsFrozen != 0 || FangPaused != 0) {
    o.Age -= 1;
    return;
  }
  o.FxParam1.SetFloat(scale - 0.08f);
  o.X += 2 * o.Direction;
  o.Color += 0x10000000;
}

void Tkanna::UpdateFangClose(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  if (FrozenOrHeld(o)) return;
  FreeAfter(o, 4);
  // Follows the owner while pulling back 10 pixels per frame: no shift at age 1, 30 pixels at age
  // 4.
  o.X = s.X + o.Work1.AsInt() - o.Direction * (10 * o.Age - 10);
  o.Y = s.Y + o.Work2.AsInt();
  if (!HitSequence(slot, HitOf(bsHitStun, 109, 74, 6 * o.Direction, o.Y, 4, 27, 0, 1, 23))) return;
  Self().HitPause = 6;
  Opp().HitPause = 8;
  // One contact ends the box, guarded or not.
  o.Kind = 0;
}

// --- the crescent of moves 27 to 29 and 105 ----------------------------------------------------

void Tkanna::UpdateCrescentBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  if (o.HoldFrames > 0) {
    o.Age -= 1;
    o.HoldFrames -= 1;
    CrescentPaused = 1;
    return;
  }
  CrescentPaused = 0;
  o.X += 7 * o.Direction;
  // The width grows by 12 for the first frames and then shrinks by 10, with the anchor moving by
  // half, so the box stays centred. From 40, five growing frames give 100.
  if (o.Age <= 5) {
    o.Width += 12;
    o.AnchorX += 6;
  } else {
    o.Width -= 10;
    o.AnchorX -= 5;
  }
  if (o.Age > 11) {
    o.Kind = 0;
    return;
  }
  const std::optional<uint8_t> r =
      HitSequence(slot, HitOf(bsLaunched, 245, 82, 3 * o.Direction, o.Y, 3, 24, o.GuardMask, 0, 23));
  if (!r) return;
  if (*r != hrGuarded) ScaleDamage(Opponent, 96);
  o.HoldFrames = 10;
  Opp().HitPause = 9;
  CrescentPaused = 1;
  Ctl().BufferWindow = 10;
}

// Only draws; UpdateCrescentBox does the hitting. The picture is drawn ahead of both pauses, so it
// stays on screen while the box is held, and flattens from about 1.6 to 0.2 of its height by age
// 22.
void Tkanna::UpdateCrescent(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float dir = F32(o.Direction);
  DrawAt(6, 0xFFFFFFFF - o.Color, KannaCell(kc::Crescent), o.X - o.Direction, o.Y, dir,
         F32(22 - o.Age) / 16.0f + 0.2f, 0.0f, BlendScreen, 102);
  if (FrozenOrHeld(o)) return;
  if (CrescentPaused != 0) {
    o.Age -= 1;
    return;
  }
  o.Color += 0x0A000000;
  FreeAfter(o, 22);
}

// Picture and hit box in one object, so it needs no pause flag: the drawing comes before the hold
// test, and the fade, the age and the hit stop together.
void Tkanna::UpdateGuardCancelBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float dir = F32(o.Direction);
  for (int i = 0; i < 2; ++i) {  // twice: double brightness
    DrawAt(6, 0xFFFFFFFF - o.Color, KannaCell(kc::Crescent), o.X - 15 - o.Direction, o.Y, dir,
           F32(22 - o.Age) / 16.0f + 0.2f, 0.0f, BlendScreen, 102);
  }
  if (FrozenOrHeld(o)) return;
  FreeAfter(o, 20);
  o.Color += 0x0A000000;
  if (!HitSequence(slot, HitOf(bsLaunched, 255, 300, 0, o.Y, 3, 24, o.GuardMask, 0, 23))) return;
  o.HoldFrames = 6;
  Opp().HitPause = 9;
  Ctl().BufferWindow = 10;
}

// --- move 110 ---------------------------------------------------------------------------

// The box has one hit, from its second frame (like the standing C box it shares its
// start with).
void Tkanna::UpdateZangetsuBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenOrHeld(o)) return;
  FreeAfter(o, 8);
  if (o.Age == 2) o.HitsLeft = 1;
  // The damage and stun are given here, so the values InitStandCBox stores in the object do not
  // count for this hit.
  const std::optional<uint8_t> r =
      HitSequence(slot, HitOf(bsLaunched, 211, 120, o.Direction, o.Y, 3, 34, o.GuardMask, 1, 23));
  if (!r) return;
  o.HoldFrames = 13;
  // The rank changes only on a clean hit; the pauses and the buffer window below apply on guard as
  // well.
  if (*r != hrGuarded) Ctl().ActionRank = 8;
  Self().HitPause = 8;
  Opp().HitPause = 10;
  Ctl().BufferWindow = 10;
}

void Tkanna::UpdateZangetsuSlash(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age > 13) {
    o.Kind = 0;
    return;
  }
  const float dir = F32(o.Direction);
  if (o.Age <= 4) {
    DrawAt(4, 0xFFFFFFFF, KannaCell(kc::ZanSlash1), o.X, o.Y, dir, 1.0f, o.FxAngle, BlendScreen, 102);
  } else if (o.Age <= 8) {
    DrawAt(4, 0xFFFFFFFF, KannaCell(kc::ZanSlash2), o.X + 6 * o.Direction, o.Y - 2, dir, 1.0f, o.FxAngle,
           BlendScreen, 102);
  } else {
    // Only this last phase fades and slides forward. The steps stand before the freeze test, so
    // they also run on frozen frames.
    DrawAt(4, 0xFFFFFFFF - o.Color, KannaCell(kc::ZanSlash3), o.X + 26 * o.Direction, o.Y - 11, dir, 1.0f,
           o.FxAngle, BlendScreen, 102);
    o.Color += 0x15000000;
    o.X += o.Direction;
  }
  // The result is ignored because nothing is left to skip; the call is made for what it does to
  // the object.
  FrozenTest(o);
}

// --- clashes ----------------------------------------------------------------------------

// The kind table. The blades hold with their owner and show their clash picture
// (Variant); the thrown blade keeps its last hit.
std::span<const TKindRow> Tkanna::KannaKinds() {
  static constexpr TClashReaction kSweep{5, 13, 1, 0, false};
  static constexpr TClashReaction kThrownBlade{13, 13, 1, 0, false, false, true, 6};
  // The closing 6 matches the wait the blades put in Variant after a hit, as the 4 of kFang
  // matches the fang's. Change the two together to keep the spacing after a clash equal to that
  // after a hit.
  static constexpr TClashReaction kBlade{13, 13, 0, 0, false, false, false, 6};
  static constexpr TClashReaction kFang{4, 11, 0, 0, false, false, false, 4};
  static constexpr TClashReaction kCrescent{0, 6, 1, 0, false};
  using K = Tkanna;
  // Each row joins a kind to its initialiser, its update and its clash reaction, with nullptr
  // where there is none. Several rows share an initialiser, so a change to InitLightBox,
  // InitStandCBox, InitBlade or InitSlash reaches more than one kind. The array is static, so the
  // returned span stays valid.
  static constexpr TKindRow kRows[] = {
      {kkLightBox, Init<&K::InitLightBox>(), Update<&K::UpdateNormalBox>(), &ClashOwnerPause},
      {kkStandBBox, Init<&K::InitStandBBox>(), Update<&K::UpdateNormalBox>(), &ClashOwnerPause},
      {kkStandCBox, Init<&K::InitStandCBox>(), Update<&K::UpdateStandCBox>(), &ClashOwnerPause},
      {kkAirBox, Init<&K::InitAirBox>(), Update<&K::UpdateAirBox>(), &ClashOwnerPause},
      {kkSweepBox, Init<&K::InitSweepBox>(), Update<&K::UpdateSweepBox>(), &kSweep},
      {kkLightBoxStrong, Init<&K::InitLightBox>(), Update<&K::UpdateNormalBox>(), &ClashOwnerPause},
      {kkBlade, Init<&K::InitBlade>(), Update<&K::UpdateBladeAura>(), &kThrownBlade},
      {kkBladeTrail, Init<&K::InitBladeTrail>(), Update<&K::UpdateBladeTrail>(), nullptr},
      {kkBladeSpark, Init<&K::InitBladeSpark>(), Update<&K::UpdateBladeSpark>(), nullptr},
      {kkSlash, Init<&K::InitSlash>(), Update<&K::UpdateSlash>(), nullptr},
      {kkSlash2, Init<&K::InitSlash>(), Update<&K::UpdateSlash>(), nullptr},
      {kkSlash2Flipped, Init<&K::InitSlash>(), Update<&K::UpdateSlash>(), nullptr},
      {kkBodyBlade, Init<&K::InitBlade>(), Update<&K::UpdateBodyBlade>(), &kBlade},
      {kkFallingBlade, Init<&K::InitFallingBlade>(), Update<&K::UpdateFallingBlade>(), &kBlade},
      {kkPillar, Init<&K::InitPillar>(), Update<&K::UpdatePillar>(), &kBlade},
      {kkRubble, Init<&K::InitRubble>(), Update<&K::UpdateRubble>(), nullptr},
      {kkFang, Init<&K::InitFang>(), Update<&K::UpdateFang>(), &kFang},
      {kkFangTrail, Init<&K::InitFangTrail>(), Update<&K::UpdateFangTrail>(), &kFang},
      {kkCrescent, Init<&K::InitCrescent>(), Update<&K::UpdateCrescent>(), nullptr},
      {kkFangClose, Init<&K::InitFangClose>(), Update<&K::UpdateFangClose>(), &ClashOwnerPause},
      {kkZangetsuBox, Init<&K::InitStandCBox>(), Update<&K::UpdateZangetsuBox>(), &ClashOwnerPause},
      {kkZangetsuSlash, Init<&K::InitSlash>(), Update<&K::UpdateZangetsuSlash>(), nullptr},
      {kkCrescentBox, Init<&K::InitCrescentBox>(), Update<&K::UpdateCrescentBox>(), &kCrescent},
      {kkSeriesBox, Init<&K::InitLightBox>(), Update<&K::UpdateSeriesBox>(), nullptr},
      {kkBodyEcho, Init<&K::InitBodyEcho>(), Update<&K::UpdateBodyEcho>(), nullptr},
      {kkBurst, Init<&K::InitBurst>(), Update<&K::UpdateBurst>(), nullptr},
      {kkGuardCancelBox, Init<&K::InitGuardCancelBox>(), Update<&K::UpdateGuardCancelBox>(), nullptr},
      {kkFinisher, Init<&K::InitFinisher>(), Update<&K::UpdateFinisher>(), nullptr},
      {kkSmoke, Init<&K::InitSmoke>(), Update<&K::UpdateSmoke>(), nullptr},
      {kkFinisherRubble, Init<&K::InitFinisherRubble>(), Update<&K::UpdateFinisherRubble>(), nullptr},
      {kkSpinSpark, Init<&K::InitSpinSpark>(), Update<&K::UpdateSpinSpark>(), nullptr},
      {kkSlowMotion, Init<&K::InitSlowMotion>(), Update<&K::UpdateSlowMotion>(), nullptr},
      {kkCinematic, Init<&K::InitCinematic>(), Update<&K::UpdateCinematic>(), nullptr},
      {kkOverlayEcho, Init<&K::InitOverlayEcho>(), Update<&K::UpdateOverlayEcho>(), nullptr},
      // The common cut-in with her own initialiser (the framework runs its update).
      {okCutIn, Init<&K::InitCutIn>(), nullptr, nullptr},
  };
  return kRows;
}

// Stops the crescent picture on the frame of the clash. UpdateCrescentBox keeps the flag up while
// the box is held and clears it afterwards.
void Tkanna::AfterClash(int32_t kind, int32_t) {
  if (kind == kkCrescentBox) CrescentPaused = 1;
}
