// Tlucy's specials: the rising burst (moves 21-23), the leap and strike with its EX grab
// (24-26) and the ice shards (27-29). Each pays its life and names itself on frame 1;
// the EX versions open with the EX flash and let the objects run again on frame 2.
#include <algorithm>

#include "battle/effects.h"
#include "fighters/tlucy/tlucy.h"
#include "state/game_state.h"

namespace {

// The burst's leap by move (21, 22, 23): its jump velocity and gravity divisor.
struct TBurstLeap {
  int32_t Velocity, Gravity;
};
// Indexed by move minus 21: move 22 reads entry 1, a velocity of -12 with divisor 38. Y grows
// downward here, so a negative velocity is a rise.
constexpr TBurstLeap kBurstLeaps[3] = {{-9, 38}, {-12, 38}, {-13, 50}};

// The rebound of the EX leap: angles on frames 317, 322 and 327.
constexpr float kLeapRebound[3] = {0.0f, -0.25f, -0.5f};

// Reads the Airborne flag alone, so a move must set it at takeoff before it starts testing for a
// landing.
bool Landed(const TPlayerStatus& s) { return s.Airborne == 0; }

}  // namespace

// Offsets are from her own position. dx is mirrored by SpriteDir and dy is not: with X at 200 and
// SpriteDir -1, a dx of 41 gives 159. The returned slot lets a caller change the new object
// afterwards, as IceLanding does.
int32_t Tlucy::SpawnAhead(int32_t kind, int32_t dx, int32_t dy, int32_t p4, TSpawnWord p5) {
  const TPlayerStatus& s = Self();
  return SpawnObject(kind, s.X + dx * s.SpriteDir, s.Y + dy, p4, p5);
}

void Tlucy::AfterImage(float angle) {
  const TPlayerStatus& s = Self();
  SpawnObject(okAfterImage, s.X + s.DrawShiftX * s.SpriteDir, s.Y - s.HalfHeight, 0, angle);
}

// --- moves 21-23: the rising burst ----------------------------------------------------------

void Tlucy::MoveRisingBurst() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t move = s.Move;
  // A copy taken before any jump. Writing s.MoveFrame below picks the keys of the next frame,
  // while the tests on f go on with the current one.
  const int32_t f = s.MoveFrame;
  const int32_t dir = s.SpriteDir;
  if (f <= 12) {
    switch (f) {
      case 1: {
        static constexpr TMoveOpening kOpening{.Sheet = 2, .Cell = LC("BurstStart"), .Shift = 0, .Rank = 30,
                                               .Recovery = 6, .Name = "ﾋﾚﾝｿｳ", .Charge = 15, .ExMove = 23};
        OpenMove(kOpening);
        PayLifeCost();
        s.VelocityX = 0;
        break;
      }
      case 2:
        s.VelocityX = 2 * dir;
        if (move == 23) ThawFlashObjects();
        s.Invulnerable = 0;
        break;
      case 7:
        SetSpriteCellShifted(LC("BurstCrouch"), 0);
        s.VelocityX = dir;
        SpawnAhead(lkFlash, 10, -30);
        break;
      case 12: {
        // The clamp keeps the index inside the table for any move number.
        const TBurstLeap& leap = kBurstLeaps[std::clamp(move - 21, 0, 2)];
        SetSpriteCellShifted(LC("BurstRise"), 2);
        s.GravityDivisor = leap.Gravity;
        s.JumpVelocity = leap.Velocity;
        s.AirTime = 0;
        // Without this the landing test from frame 13 on would pass at once and skip the flight.
        s.Airborne = 1;
        s.VelocityX = 2 * dir;
        EffectSound(lwHit, 3, 1.2f);
        // The last argument, 0 to 2, is the strength from which InitRisingBurst and
        // UpdateRisingBurst take the burst's life and number of hits.
        SpawnAhead(lkBurst, 20, -20, move - 21);
        SpawnAhead(lkSparkBurst, 5, -32, dir, 0.0f);
        SpawnAhead(lkSmoke, 41, -24, 1, 1.0f);
        break;
      }
      default:
        break;
    }
    // The approach adds up to 17 pixels: frames 2-6 at 2, frames 7-11 at 1, and 2 more on frame
    // 12.
    s.X += s.VelocityX;
    return;
  }
  if (f <= 100) {
    switch (f) {
      case 20:
        SetSpriteCellShifted(LC("BurstFlight1"), 1);
        s.SheetIndex = 1;
        break;
      case 25:
        SetSpriteCellShifted(LC("BurstFlight2"), 1);
        s.SheetIndex = 2;
        s.VelocityX = dir;
        break;
      case 33:
        SetSpriteCellShifted(LC("BurstFlight3"), 0);
        break;
      case 40:
        SetSpriteCellShifted(LC("BurstFall"), 0);
        s.SpecialTimer = 99;
        break;
      case 60:
        s.MoveFrame = 41;  // the fall loops over 41-60
        break;
      default:
        break;
    }
    s.X += s.VelocityX;
    // Comes after the switch, so a landing on frame 60 replaces the loop back to 41. From 100 the
    // count goes on to the landing keys at 101.
    if (Landed(s)) s.MoveFrame = 100;
    // One frame in four: 15, 19, 23 and so on. It reads the updated counter, and 100 has no
    // remainder of 3, so the landing frame leaves no image.
    if ((s.MoveFrame & 3) == 3) AfterImage(0.0f);
    return;
  }
  // The landing has no step of X; she stays where she came down until frame 111 ends the move.
  if (f == 101) {
    SetSpriteCellShifted(LC("BurstLand1"), 0);
    SystemSound("wsto.wav", 3, 1.0f);
  } else if (f == 106) {
    SetSpriteCellShifted(LC("BurstLand2"), 0);
    s.SheetIndex = 0;
  } else if (f > 110) {
    EndMove(bsStand);
  }
}

// --- moves 24-26: the leap and strike, the EX grab -------------------------------------------

void Tlucy::MoveLeapStrike() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t move = s.Move;
  const int32_t f = s.MoveFrame;
  const int32_t dir = s.SpriteDir;
  // A reference, so the value set on frame 1 lasts until the leap reads it on frames 6-19. With 0
  // the speeds are 5, 9, 7, 6 and the jump -10; with 2 they are 7, 11, 9, 8 and -12.
  int32_t& h = s.HitStunFrames;  // 2 for the EX version: higher and faster
  if (f == 16 && move != 26) SpawnAhead(lkStrike, 0, 0);  // the strike, before the key's streak
  if (f == 19 && move == 26) {
    SpawnAhead(lkGrab, 0, 0);  // the grab instead of the reach
    // f is still 19, so the last key of Leap runs below in this same call; the frames from 201
    // follow.
    s.MoveFrame = 200;
  }
  if (f >= 6 && f <= 19) {
    // Leap counts from its own zero: frames 6, 10, 13, 16 and 19 become its keys 0, 4, 7, 10 and
    // 13.
    Leap(f - 6, TLeap{{h + 5, h + 9, h + 7, h + 6}, -10 - h, 14, move == 26 ? LC("LeapGrab") : LC("LeapReach")});
    if (f == 6) Opp().FacingLock = 18;
  } else if (f >= 204 && f <= 208) {
    LeapFall(f - 204, 2);
  }
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Sheet = 2, .Cell = LC("LeapStart"), .Shift = 0, .Rank = 15,
                                             .Recovery = 9, .Name = "ｹﾞｯｶﾋｼﾞﾝ", .Charge = 20, .ExMove = 26,
                                             .ExName = "ｹﾞｯｶﾋｮｳｼﾞﾝ"};
      const bool ex = OpenMove(kOpening);
      PayLifeCost();
      h = ex ? 2 : 0;
      // The carry from frame 201 on trusts this flag, so a catch left over from an earlier grab
      // must be cleared before the new one can set it.
      if (ex) GrabCaught = 0;
      break;
    }
    case 2:
      if (move == 26) ThawFlashObjects();
      break;
    // Reached by moves 24 and 25, since move 26 has left for frame 200 by now.
    case 23:
      SetSpriteCellShifted(LC("LeapGrab"), 0);
      break;
    // the landing of moves 24 and 25
    case 101:
      SystemSound("wsto.wav", 3, 1.0f);
      SetSpriteCellShifted(LC("DiveLand1"), 0);
      s.DrawShiftY = 5;
      s.SheetIndex = 1;
      // The slide slows in steps: 4 pixels on frames 101-103, 3 on 104-108 and 1 on 109-113, 32 in
      // all.
      s.VelocityX = 4 * dir;
      Ctl().ActionRank = 9;
      s.SpecialTimer = 15;
      break;
    case 104:
      SetSpriteCellShifted(LC("DiveLand2"), 0);
      s.DrawShiftY = 2;
      s.VelocityX = 3 * dir;
      Ctl().ActionRank = 4;
      break;
    case 109:
      s.VelocityX = dir;
      break;
    default:
      break;
  }
  // The first range ends a leap that has not landed by frame 60, the second ends the landing after
  // frame 113.
  if ((f > 60 && f < 100) || (f > 113 && f < 200)) {
    EndMove(bsStand);
    s.X += s.VelocityX;  // the step of every frame, the last one's too
    return;
  }
  if (f >= 301) {
    // Rebound makes its own step of X, so the return keeps the step at the bottom from being added
    // to it.
    Rebound(f, -3, kLeapRebound);
    return;
  }
  // Tests the updated counter, not f: on frame 19 of move 26 it already holds 200, and a landing
  // must not turn that into 100.
  if (s.MoveFrame >= 17 && s.MoveFrame <= 60 && Landed(s)) s.MoveFrame = 100;
  if (f >= 201) {
    // Runs before the carry and the step. It zeroes VelocityX, so she stays on the landing spot,
    // and sends the counter to the rebound.
    if (Landed(s)) IceLanding(true);
    if (GrabCaught != 0) {  // carried where she is before this frame's step
      TPlayerStatus& o = Opp();
      o.X = s.X + 11 * dir;
      o.Y = s.Y + 17;
    }
  }
  s.X += s.VelocityX;
}

// The keys of a flight shared with the super, which passes its own speeds, gravity and last cell.
// It sets VelocityX but leaves the step to the caller. Move 24 covers 86 pixels on frames 6-18: 4
// frames at 5, then 3 each at 9, 7 and 6.
void Tlucy::Leap(int32_t k, const TLeap& l) {
  TPlayerStatus& s = Self();
  const int32_t dir = s.SpriteDir;
  const auto streak = [&](int32_t dy, float c) { SpawnAhead(lkStreak, 0, dy, 0, c); };
  switch (k) {
    case 0:
      SetSpriteCellShifted(LC("Leap1"), 0);
      s.Airborne = 1;
      s.JumpVelocity = l.Velocity;
      s.AirTime = 0;
      s.GravityDivisor = l.Gravity;
      s.VelocityX = l.Speeds[0] * dir;
      streak(-35, -0.13f);
      break;
    case 4:
      SetSpriteCellShifted(LC("Leap2"), 0);
      s.VelocityX = l.Speeds[1] * dir;
      EffectSound(lwChari, 3, 1.0f);
      streak(-20, -0.06f);
      break;
    case 7:
      SetSpriteCellShifted(LC("Leap3"), 0);
      s.VelocityX = l.Speeds[2] * dir;
      streak(-20, 0.0f);
      break;
    case 10:
      SetSpriteCellShifted(LC("LeapStrike"), 0);
      s.VelocityX = l.Speeds[3] * dir;
      streak(-20, 0.07f);
      break;
    case 13:
      SetSpriteCellShifted(l.Reach, 0);
      streak(-20, 0.12f);
      s.VelocityX = 4 * dir;
      break;
    default:
      break;
  }
}

// The tilt set on key 0 is taken back on key 4, while the speed stays until the landing. As in
// Leap, the caller makes the step.
void Tlucy::LeapFall(int32_t k, int32_t speed) {
  TPlayerStatus& s = Self();
  const int32_t dir = s.SpriteDir;
  if (k == 0) {
    s.SpriteAngle = 0.05f * F32(dir);
    s.VelocityX = speed * dir;
    SpawnAhead(lkStreak, 0, -10, 0, 0.2f);
  } else if (k == 4) {
    SetSpriteCellShifted(LC("LeapDrop"), 0);
    s.SpriteAngle = 0.0f;
    SpawnAhead(lkStreak, 0, -10, 0, 0.23f);
  }
}

// Shared by the EX leap, with five crystals, and the super's finish, with the upper two. Both go
// on in Rebound through frame 300.
void Tlucy::IceLanding(bool withFront) {
  TPlayerStatus& s = Self();
  s.MoveFrame = 300;
  if (withFront) {
    // The fourth argument is the age a crystal starts at, and its spike comes at a fixed age. So
    // this outer pair at 11 spikes first, the middle one at 7 four frames later, and the upper
    // pair at 4 three frames after that.
    SpawnAhead(lkCrystal, 22, -10, 11, -0.17f);
    // Angles are in turns. At -0.25 the spike stands 40 pixels straight above the crystal for
    // either facing, because the crystal's mirrored angle and the spike's direction cancel out.
    SpawnAhead(lkCrystal, 0, -5, 7, -0.25f);
    SpawnAhead(lkCrystal, -22, -10, 11, -0.33f);
  }
  SpawnAhead(lkCrystal, 12, -30, 4, -0.22f);
  const int32_t last = SpawnAhead(lkCrystal, -12, -30, 4, -0.28f);
  // The crystal copies this lock to its spike, which gets its hit at age 5 if the lock is 0 and
  // does not count it down. It has to be set before the crystal spawns the spike.
  if (withFront) Param1(Object(last)).SetInt(1);  // its spike never hits
  EffectSound(lwBomb, 3, 1.5f);
  BattleEffects->SpawnEffect(fxShake, 0, 12, 9);
  s.VelocityX = 0;
  s.DrawShiftY = 3;
}

// The sign of speed picks the way: -3 sends her back after the EX leap, 3 forward after the super.
// The angles serve frames 317, 322 and 327, mirrored by her direction.
void Tlucy::Rebound(int32_t f, int32_t speed, const float (&angles)[3]) {
  TPlayerStatus& s = Self();
  const int32_t dir = s.SpriteDir;
  switch (f) {
    case 307:
      SetSpriteCellShifted(LC("Rebound1"), 0);
      s.Airborne = 1;
      s.VelocityX = speed * dir;
      s.JumpVelocity = -9;
      s.AirTime = -1;
      s.GravityDivisor = 40;
      break;
    case 312:
      // A caught opponent is let go here by the victim guard.
      SetSpriteCellShifted(LC("Rebound2"), 0);
      s.SpriteAngle = 0.25f * F32(dir);
      // Takes back the two flags UpdateGrab set on her when it caught the opponent.
      s.Invulnerable = 0;
      s.NoPush = 0;
      break;
    case 317:
      s.SpriteAngle = angles[0] * F32(dir);
      break;
    case 322:
      s.SpriteAngle = angles[1] * F32(dir);
      break;
    case 327:
      s.SpriteAngle = angles[2] * F32(dir);
      break;
    case 332:
      SetSpriteCellShifted(LC("Rebound1"), 0);
      s.SpriteAngle = 0.0f;
      break;
    case 337:
      SetSpriteCellShifted(LC("Rebound3"), 0);
      break;
    default:
      break;
  }
  // After IceLanding she stands on the floor until the jump on frame 307, so an earlier test would
  // end the move before she leaves it.
  if (f > 310 && Landed(s)) {
    EndMove(bsLanding);
    s.VelocityX = 0;
  }
  s.X += s.VelocityX;  // after the landing, which stops her
}

// --- moves 27-29: the ice shards ---------------------------------------------------------------

void Tlucy::MoveIceShards() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t move = s.Move;
  const int32_t f = s.MoveFrame;
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Sheet = 0, .Cell = LC("ShardStart"), .Rank = 15, .Recovery = 9,
                                           .Name = "ｷﾞﾝｾﾝｶ", .Charge = 15};
    OpenMove(kOpening);
    PayLifeCost();
    // The opening gives no ExMove, so move 29 starts its flash by hand.
    if (move == 29) {  // the EX form takes its own cell before its flash
      SetSpriteCell(LC("ShardStartEx"));
      s.SheetIndex = 1;
      StartExFlash();
    }
    s.VelocityX = 0;
    return;
  }
  if (move == 27) {
    ShardLeap(f);
  } else if (move == 28) {
    ShardRise(f);
  } else {
    ShardDash(f);
  }
}

// Move 27: a hop back over a spray of shards and three crystals.
void Tlucy::ShardLeap(int32_t f) {
  TPlayerStatus& s = Self();
  const int32_t dir = s.SpriteDir;
  const float fdir = F32(dir);
  switch (f) {
    case 5:
      SetSpriteCellShifted(LC("ShardLeap1"), 0);
      s.SheetIndex = 2;
      break;
    case 8:
      SetSpriteCellShifted(LC("ShardLeap2"), 14);
      s.DrawShiftY = -25;
      s.SpriteAngle = -0.15f * fdir;
      EffectSound(lwIce, 3, 1.0f);
      s.JumpVelocity = -8;
      s.AirTime = -1;
      s.GravityDivisor = 32;
      s.Airborne = 1;
      // Shards use the angle as given, so it is mirrored here. The crystals below get a plain
      // angle, because InitCrystal multiplies it by the direction; mirroring those too would undo
      // it.
      SpawnAhead(lkShard, 51, -43, 0, 0.04f * fdir);
      SpawnAhead(lkShard, 48, -75, 0, -0.06f * fdir);
      break;
    case 11:
      s.SpriteAngle = -0.25f * fdir;
      s.DrawShiftX = 11 * dir;
      s.DrawShiftY = -14;
      break;
    case 14:
      s.SpriteAngle = -0.35f * fdir;
      s.DrawShiftX = 4 * dir;
      s.DrawShiftY = -14;
      SpawnAhead(lkCrystal, 58, -20, 0, -0.05f);
      SpawnAhead(lkShard, 14, -73, 0, -0.16f * fdir);
      break;
    case 18:
      s.DrawShiftX = 0;
      s.DrawShiftY = -2;
      s.SpriteAngle = -0.45f * fdir;
      SpawnAhead(lkCrystal, 46, -20, 0, -0.095f);
      break;
    case 22:
      SetSpriteCellShifted(LC("ShardLeap3"), 0);
      s.SpriteAngle = 0.0f;
      SpawnAhead(lkCrystal, 33, -30, 0, -0.14f);
      break;
    case 27:
    case 37:
      SetSpriteCellShifted(LC("ShardLeap4"), 0);
      break;
    case 33:
    case 42:
      SetSpriteCellShifted(LC("ShardLeap5"), 0);
      s.SpecialTimer = 99;
      break;
    default:
      break;
  }
  // One pixel a frame the way she faces, at most 45 in all.
  if (f >= 6 && f <= 50) s.X += dir;
  // The landing counts from frame 16, well after the takeoff on frame 8; before that she may still
  // be on the ground. If she is still in the air after frame 50, the move ends in bsStand instead
  // of bsLanding.
  if (f > 50 || (f >= 16 && Landed(s))) EndMove(Landed(s) ? bsLanding : bsStand);
}

// Move 28: a rise (from the ground a jump, in the air a short hop) with three crystals.
void Tlucy::ShardRise(int32_t f) {
  TPlayerStatus& s = Self();
  switch (f) {
    case 5:
      SetSpriteCellShifted(LC("ShardRise1"), 0);
      s.AirTime = -2;
      // Both ways meet at the key of frame 108: from the ground it comes eight frames later, from
      // the air two, past the cell of frame 104. The air branch leaves GravityDivisor as it was.
      if (Landed(s)) {
        s.JumpVelocity = -8;
        s.GravityDivisor = 25;
        s.Airborne = 1;
        s.MoveFrame = 100;
      } else {
        s.JumpVelocity = -1;
        s.MoveFrame = 106;
      }
      return;
    case 104:
      SetSpriteCellShifted(LC("ShardRise2"), 0);
      break;
    case 108:
      SetSpriteCellShifted(LC("AirC2"), 0);
      EffectSound(lwIce, 3, 1.0f);
      s.SheetIndex = 2;
      break;
    case 113:
      SetSpriteCellShifted(LC("AirC3"), 14);
      SpawnAhead(lkCrystal, 52, -42, 0, 0.05f);
      break;
    case 117:
      SetSpriteCellShifted(LC("AirC4"), 18);
      SpawnAhead(lkCrystal, 44, -25, 0, 0.09f);
      break;
    case 121:
      SetSpriteCellShifted(LC("AirC5"), 13);
      SpawnAhead(lkCrystal, 36, -20, 0, 0.13f);
      break;
    case 126:
      SetSpriteCellShifted(LC("AirC6"), 0);
      break;
    default:
      break;
  }
  // Waits for frame 101 because frames 2-4 may pass on the ground. Past 135 the move ends even in
  // the air.
  if (f > 135 || (f >= 101 && Landed(s))) EndMove(bsStand);
}

// Move 29 (EX): a dash up and forward behind a flying crystal emitter, rolling over.
void Tlucy::ShardDash(int32_t f) {
  TPlayerStatus& s = Self();
  const int32_t dir = s.SpriteDir;
  const float fdir = F32(dir);
  switch (f) {
    case 2: {
      SetSpriteCell(LC("ShardDash1"));
      s.SheetIndex = 2;
      ThawFlashObjects();
      TPlayerStatus& o = Opp();
      o.HitPause = 8;
      s.AirTime = -2;
      s.JumpVelocity = -7;
      // The first step comes on frame 202, as this frame returns early. Frames 202-211 cover 150
      // pixels at 15, frames 212-215 another 24 at 6, and the rest go at 3.
      s.VelocityX = 15 * dir;
      o.FacingLock = 26;
      s.Airborne = 1;
      s.MoveFrame = 201;
      s.NoPush = 1;
      EffectSound(lwIce, 3, 1.0f);
      SpawnAhead(lkShardEmitter, 20, -44);
      return;
    }
    case 204:
      SetSpriteCellShifted(LC("ShardDash2"), 0);
      s.SpriteAngle = 0.45f * fdir;
      s.AirTime = 0;
      break;
    case 208:
      s.SpriteAngle = 0.6f * fdir;
      break;
    case 212:
      s.VelocityX = 6 * dir;
      s.SpriteAngle = 0.75f * fdir;
      break;
    case 216:
      s.SpriteAngle = 0.9f * fdir;
      s.SheetIndex = 2;
      s.VelocityX = 3 * dir;
      // A second, weaker jump in mid-air, -2 against the first -7, carries the roll.
      s.JumpVelocity = -2;
      s.AirTime = 0;
      s.GravityDivisor = 50;
      break;
    case 220:
      SetSpriteCellShifted(LC("ShardDash3"), 0);
      s.SpriteAngle = -0.125f * fdir;
      break;
    case 230:
    case 240:
      SetSpriteCellShifted(LC("ShardDash4"), 4);
      s.SpriteAngle = 0.0f;
      break;
    case 235:
      SetSpriteCellShifted(LC("ShardDash5"), 4);
      break;
    default:
      break;
  }
  if (f < 201) return;
  s.X += s.VelocityX;
  // Can test for the landing from the first dash frame, since Airborne was set on frame 2. The
  // step comes first, so the landing frame still moves her.
  if (f > 265 || Landed(s)) EndMove(bsStand);
}
