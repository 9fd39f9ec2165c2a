// Tlucy's super "ﾘｲﾝｶｰﾈｰｼｮﾝ" (move 66): four dashes across the stage, a grab box riding
// each; a caught opponent is carried, thrown through at every stage edge, and after the
// fourth turn driven into the floor; the victim guard lets it go at frame 312.
// HitStunFrames counts the dashes.
#include "battle/effects.h"
#include "fighters/tlucy/tlucy.h"
#include "state/game_state.h"

namespace {

constexpr uint32_t kSuperDim = 0x88000000;
constexpr int32_t kDashes = 4;
// The rebound's angles on frames 317, 322 and 327.
constexpr float kSuperRebound[3] = {0.5f, 0.75f, 0.0f};

bool PastEdge(const TPlayerStatus& s) {
  return (s.VelocityX < 0 && s.X < StageMinX) || (s.VelocityX > 0 && s.X > StageMaxX);
}

}  // namespace

void Tlucy::SuperReincarnation() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t dir = s.SpriteDir;
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Sheet = 0, .Cell = LC("ReleaseStart"), .Shift = 0, .Rank = 99,
                                             .Recovery = 8, .Invulnerable = 1, .Name = "ﾘｲﾝｶｰﾈｰｼｮﾝ"};
      OpenMove(kOpening);
      PayLifeCost();
      s.HitStunFrames = 0;
      Hang.SuperGrabbed = 0;
      return;
    }
    case 5:
      SetSpriteCell(LC("SuperFlash"));
      s.SheetIndex = 2;
      s.Charge /= 2;
      StartSuperFlash();
      return;
    case 45:
      EndFlash();
      s.Invulnerable = 1;
      Flash(60, kSuperDim);
      SetSpriteCellShifted(LC("SuperReady"), 0);
      SpawnObject(lkSparkBurst, s.X + 15 * s.Facing, s.Y - 23, dir, 0.25f);
      s.MoveFrame = 97;
      return;
    default:
      break;
  }
  if (f >= 101 && f <= 200) {
    SuperDash(f);
  } else if (f == 201) {
    SuperTurn();
  } else if (f >= 202 && f <= 300) {
    SuperFinish(f);
  } else if (f >= 301) {
    if (f == 307) s.SheetIndex = 2;
    if (f == 312) s.SpecialTimer = 99;  // with the keys, before a landing can end the move
    Rebound(f, 3, kSuperRebound);
  }
}

// Frames 101-200: a dash across the stage carrying a caught opponent; at the edge the
// throw-through.
void Tlucy::SuperDash(int32_t f) {
  TPlayerStatus& s = Self();
  const int32_t dir = s.SpriteDir;
  if (f == 101) {
    SetSpriteCellShifted(LC("CounterDash"), 0);
    s.SheetIndex = 2;
    s.SpriteAngle = 0.12f * F32(dir);
    s.VelocityX = 26 * dir;
    s.Airborne = 1;
    EffectSound(lwHit, 3, 1.0f);
    SpawnAhead(lkSuperGrab, 0, -40);
    Flash(60, kSuperDim);
  }
  AirDrift(-4);
  s.X += s.VelocityX;
  if (f % 2 != 0) {
    SpawnAhead(lkParticle, 0, -10);
    SpawnAhead(lkSpark, 6, -45, dir, 0.17f);
  }
  if (Hang.SuperGrabbed != 0) {
    TPlayerStatus& o = Opp();
    o.X = s.X + 35 * dir;
    o.Y = s.Y - 10;
  }
  if (!PastEdge(s)) return;
  s.MoveFrame = 200;
  if (Hang.SuperGrabbed != 0) SpawnAhead(lkThrowThrough, 0, -30);
}

// Frame 201: the turn at the edge; after the fourth dash the finish with a caught
// opponent, else the drop.
void Tlucy::SuperTurn() {
  TPlayerStatus& s = Self();
  AirDrift(0);
  SetSpriteCellShifted(LC("CounterTurn"), 0);
  s.SheetIndex = 1;
  s.VelocityX = 0;
  s.SpriteDir = -s.SpriteDir;
  Opp().SpriteDir = -s.SpriteDir;  // facing her
  SpawnAhead(lkCrystal, -10, -38, 4, 0.07f);
  SpawnAhead(lkCrystal, -7, -30, 4, -0.05f);
  SpawnAhead(lkCrystal, -10, -20, 4, -0.16f);
  s.HitStunFrames += 1;
  if (s.HitStunFrames < kDashes) {
    s.MoveFrame = 96;  // the next dash starts at frame 101
  } else if (Hang.SuperGrabbed == 0) {
    s.MoveFrame = 300;
  }
}

// Frames 202-300: the hover after the last turn, the dive and the landing on the floor.
void Tlucy::SuperFinish(int32_t f) {
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  const int32_t dir = s.SpriteDir;
  if (f <= 205) {
    AirDrift(0);
    s.X += s.VelocityX;
    return;
  }
  if (f <= 219) {
    // The leap-and-strike's flight, its middle keys a pixel faster, steeper.
    Leap(f - 206, TLeap{{6, 10, 8, 6}, -10, 13, LC("LeapGrab")});
    if (f == 206) {
      s.SpriteAngle = 0.0f;
      s.SheetIndex = 2;
    }
    if (f == 213) o.SpriteAngle = 0.14f * F32(s.Facing);
  } else if (f >= 224 && f <= 228) {
    LeapFall(f - 224, 3);
    if (f == 224) SpawnAhead(lkSuperEmitter, 12, -5);
  }
  const bool caught = Hang.SuperGrabbed != 0;
  if (f <= 220) {
    s.X += s.VelocityX;
    s.Y += 2;
    if (s.Airborne == 0) s.MoveFrame = 300;
    if (caught) {
      o.X = s.X + 35 * dir;
      o.Y = s.Y - 10;
    }
    return;
  }
  if (s.Airborne == 0) IceLanding(false);  // before the step: the landing stops her
  s.X += s.VelocityX;
  if (caught) {
    o.X = s.X + 11 * dir;
    o.Y = s.Y + 17;
  }
}
