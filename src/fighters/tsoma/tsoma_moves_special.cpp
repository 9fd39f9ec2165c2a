// Tsoma's specials, the counter and the super: the vanishing hop (21-23), the aiming
// knives (24-26), the floating-bomb toss (27-29), the jackknife (105) and the
// desperado dance (66).
#include <array>
#include <span>

#include "fighters/tsoma/tsoma.h"
#include "state/game_state.h"

using namespace soma;

namespace {

// A knife of a throw: its place from him (x by facing), speed, aim in turns (times his
// facing) and whether it can hit.
struct TKnifeShot {
  int32_t Dx, Dy, Speed;
  float Angle;
  // A knife that cannot hit still flies like the others: ThrowKnife only sets its HitsLeft to 0
  // after the spawn.
  bool Hits = true;
};
// The Angle of these three is not read. MoveAimingKnife throws them in parallel at one aim that it
// picks from the move and from whether he is airborne.
constexpr TKnifeShot kAimedKnives[] = {{-5, -26, 10, 0.0f}, {5, -39, 11, 0.0f}, {-1, -56, 9, 0.0f, false}};
// The first four can hit and the last four are for show. Angles are in turns and negative is up,
// so the hitting knives fan from level to 0.15 turns, which is 54 degrees.
constexpr TKnifeShot kExKnives[] = {{5, -26, 11, 0.0f},           {3, -32, 11, -0.05f},          {1, -38, 11, -0.1f},
                                    {-1, -44, 11, -0.15f},        {4, -28, 9, -0.025f, false},  {2, -34, 9, -0.075f, false},
                                    {0, -40, 9, -0.125f, false},  {-2, -46, 9, -0.175f, false}};

constexpr TTimedBomb kFirstVolley[] = {
    {15, -28, 49, 3.0f, -6, 5}, {25, -22, 84, 4.0f, -7, 9}, {25, -22, 113, -0.1f, -8, 15}, {10, -37, 0, 1.4f, {}, {}}};
constexpr TTimedBomb kSecondVolley[] = {
    {29, -31, 133, 2.3f, -9, 22}, {15, -12, 66, 0.8f, -7, 30}, {25, -42, 28, -1.2f, -5, {}}};

// A keyframe of the knife dance: the cell, the sparks (two points), the knives.
struct TDanceKey {
  int32_t Frame;
  TRect Cell;
  int32_t Shift;
  // At -1 the sheet stays as it is. Key 248 switches to 1 and key 260 must put 2 back, because the
  // next pass starts at 203 and does not run key 202 again.
  int32_t Sheet = -1;
  std::array<std::pair<int32_t, int32_t>, 2> Sparks{};
  // A separate flag, since the zeros that fill an unused Sparks array would also be valid offsets.
  bool HasSparks = false;
  std::array<TKnifeShot, 3> Knives{};
  // Only this many entries of Knives are thrown; the default ones behind them are ignored.
  int32_t KnifeCount = 0;
  bool KnifeSound = false;
  bool KnivesFirst = false;  // the knives leave before the sparks
};
constexpr TDanceKey kDance[] = {
    {202, SomaCell("dance 202"), 0, 2, {{{49, -60}, {43, -50}}}, true},
    {206, SomaCell("dance 206"), 6, -1, {}, false, {{{-5, -36, 12, -0.05f, false}, {-15, -42, 14, 0.0f}}}, 2, true},
    {210, SomaCell("dance 210"), 3, -1, {{{39, -60}, {23, -50}}}, true},
    {215, SomaCell("dance 215"), 0, -1, {{{49, -60}, {43, -50}}}, true, {{{0, -60, 13, -0.04f}}}, 1, false, true},
    {219, SomaCell("dance 219"), 0, -1, {{{39, -60}, {23, -50}}}, true},
    {223, SomaCell("dance 223"), 4, -1, {}, false, {{{-8, -48, 14, 0.0f}, {-20, -60, 12, 0.01f, false}}}, 2, true},
    {227, SomaCell("dance 227"), 2, -1, {{{49, -60}, {33, -50}}}, true},
    {232, SomaCell("dance 232"), 0, -1, {}, false, {{{0, -37, 13, -0.04f}, {-12, -52, 15, -0.01f, false}}}, 2},
    {236, SomaCell("dance 236"), -2, -1, {{{29, -60}, {43, -50}}}, true},
    {240, SomaCell("dance 240"), 6, -1, {}, false,
     {{{-5, -60, 10, -0.02f, false}, {-20, -45, 15, 0.0f}, {-13, -30, 13, 0.05f, false}}}, 3, true},
    {243, SomaCell("dance 243"), 22, -1, {{{49, -60}, {43, -50}}}, true},
    {248, SomaCell("dance 248"), 0, 1, {{{39, -60}, {23, -50}}}, true},
    // The first knife hits on every pass but the last (see SuperFrame).
    {252, SomaCell("dance 252"), 20, -1, {}, false, {{{-9, -46, 9, -0.03f}, {-5, -30, 12, 0.02f, false}}}, 2, true},
    {256, SomaCell("dance 256"), 8, -1, {{{49, -60}, {43, -50}}}, true},
    {260, SomaCell("dance 260"), 3, 2, {{{29, -60}, {33, -50}}}, true, {{{-11, -70, 13, 0.0f, false}}}, 1},
};

}  // namespace

// --- moves 21 to 23: the vanishing hop ----------------------------------------------------

void Tsoma::Move21() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  const bool ex = s.Move == 23;
  const int32_t dir = s.SpriteDir;
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Sheet = 0, .Cell = SomaCell("vanish 1"), .Shift = 0, .Rank = 30,
                                           .SpecialTimer = 99, .Name = "", .Charge = 15, .ExMove = 23,
                                           .ExSpecialTimer = 0};
    OpenMove(kOpening);
    s.VelocityX = 0;
  } else if (f == 2 && ex) {
    ThawFlashObjects();
  } else if (f == 5) {
    s.BodyColor = 0xBBFFFFFF;
    SetSpriteCellShifted(SomaCell("vanish 2"), 0);
    SpawnObject(okAfterImage, s.X, s.Y - s.HalfHeight);
    s.Airborne = 1;
    s.AirTime = 0;
    s.JumpVelocity = 0;
    // The move number sets the drift: 21 gives 0, 22 gives 2 and 23 gives 4 pixels a frame
    // forward. The EX version stops at frame 19, so it covers 14 frames times 4, or 56 pixels.
    s.VelocityX = 2 * (s.Move - 21) * dir;
    if (ex) {
      SpawnObject(okExplosion, s.X + 8 * dir, s.Y - 56, 0);
      Flash(12, 0x22000000);
      SystemSound(SomaWaveBomb, 3, 1.0f);
      s.Invulnerable = 1;
      PlayRandomVoice({21, 25, -1});
    }
  } else if (f == 7) {
    s.BodyColor = 0x66FFFFFF;
  } else if (f == 9) {
    s.BodyColor = 0x00FFFFFF;  // gone from sight
    // Moves 21 and 22 become invulnerable only here, once he is out of sight; the EX version
    // already did at frame 5. For all three it ends at frame 17.
    s.Invulnerable = 1;
  } else if (f == 11) {
    if (ex) {
      SpawnObject(okExplosion, s.X + 20 * dir, s.Y - 78, 0);
      SystemSound(SomaWaveBomb, 3, 1.0f);
    } else {
      PlayRandomVoice({22, 6, -1, -1});
    }
  } else if (f == 15) {
    s.JumpVelocity = -6;
    SetSpriteCellShifted(SomaCell("vanish rise"), 0);
    s.BodyColor = 0x66FFFFFF;
  } else if (f == 17) {
    s.BodyColor = 0xBBFFFFFF;
    s.Invulnerable = 0;
  } else if (f == 19) {
    s.BodyColor = 0xFFFFFFFF;
    if (ex) {  // the EX version comes down slowly
      s.AirTime = 0;
      s.GravityDivisor = 60;
      s.VelocityX = 0;
      SetSpriteCellShifted(SomaCell("vanish ex 1"), 0);
      s.SheetIndex = 2;
    } else {
      SetSpriteCellShifted(SomaCell("vanish rise"), 0);
      s.JumpVelocity = -3;
    }
  } else if (f == 21) {
    SetSpriteCellShifted(SomaCell("vanish fall"), 0);
    if (!ex) c.ActionRank = 4;
  } else if (ex) {
    KeyCells(f, {{24, SomaCell("vanish ex 2"), -1, 0},
                 {29, SomaCell("vanish ex 3"), -1, 0},
                 {37, SomaCell("vanish ex 5"), 1, 0},
                 {42, SomaCell("vanish ex 4"), 0, 0}});
    // Only the EX version sets the timer this late; the opening gives it a separate ExSpecialTimer
    // of 0, against 99 for the other two.
    if (f == 42) s.SpecialTimer = 99;
  }
  // The climb is done by hand: seven frames of 15 and three of 9 make 132 pixels. Holding AirTime
  // at 0 keeps fall time from building up meanwhile, and the jump velocity set at frame 15 carries
  // on from there.
  if (f >= 6 && f <= 15) {  // the rise
    s.Y -= f <= 12 ? 15 : 9;
    s.AirTime = 0;
  }
  s.X += s.VelocityX;
  // The lower bound on the frame is needed because Airborne is still 0 until frame 5; without it
  // the move would end on its first frame. Frame 100 is the way out if he has not landed by then.
  const bool landed = f > 21 && s.Airborne == 0;  // also on frame 100
  if (landed || f >= 100) {
    EndMove(bsStand);
    if (landed) {
      // Written after EndMove so that the change to the stand cannot overwrite it.
      s.StateFrame = 100;  // the stand cycle starts again on the next frame
      SystemSound("wsto.wav", 3, 1.0f);
    }
  }
}

// --- moves 24 to 26: the aiming knives -----------------------------------------------------

void Tsoma::MoveAimingKnife() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  const int32_t move = s.Move;
  // Read afresh on each frame, so if he lands during the move the later cells, aims and the ground
  // slide follow the ground version from then on.
  const bool air = s.Airborne != 0;
  const float dir = F32(s.SpriteDir);
  if (f == 1) {
    OpenMove({.Sheet = 2, .Cell = air ? SomaCell("knife air 1") : SomaCell("knife ground 1"), .Shift = -2, .Rank = 30,
              .Recovery = 15, .Name = SomaNameKnife, .Charge = 20, .ExMove = 26});
    if (air) {
      // Taking time off AirTime sets his fall back, by more when he is falling faster. A negative
      // JumpVelocity means he is still rising, and then nothing changes. The larger value has to
      // be tested first, since the second test would accept it too.
      if (s.JumpVelocity > 1) {
        s.AirTime -= 8;
      } else if (s.JumpVelocity >= 0) {
        s.AirTime -= 4;
      }
    }
  } else if (f == 2 && move == 26) {
    ThawFlashObjects();
  } else if (f == 5) {
    PlayRandomVoice({23, 24, 24, 7});
    SetSpriteCellShifted(air ? SomaCell("knife air 2") : SomaCell("knife ground 2"), 0);
    // f keeps its old value, so no other branch runs in this call and counting goes on from 10.
    // With the air skip at 13, the throw comes on the 22nd frame played on the ground, the 19th in
    // the air, the 18th for EX and the 15th for EX in the air.
    if (move == 26) s.MoveFrame = 9;  // the EX version skips four frames
  } else if (f == 13) {
    SetSpriteCellShifted(SomaCell("knife 3"), 0);
    if (air) s.MoveFrame = 16;  // and the air version three
  } else if (f == 18) {
    Sparks({{14, -60}, {-3, -50}, {5, -40}});
    if (air) {
      SetSpriteCellShifted(SomaCell("knife air 4"), -6);
      s.JumpVelocity = -1;
      s.AirTime = 0;
      s.VelocityX = -3 * s.SpriteDir;  // a small hop back
    } else {
      SetSpriteCellShifted(SomaCell("knife ground 4"), -6);
    }
  } else if (f == 22) {  // the throw
    c.ActionRank = move == 26 ? 25 : 15;
    SetSpriteCellShifted(air ? SomaCell("knife air 5") : SomaCell("knife ground 5"), -16);
    if (move == 26) {
      const float aim = air ? 0.1f : 0.0f;
      // The aim is multiplied by his facing because InitKnife multiplies the speed by the object's
      // direction as well, and the two signs cancel for the vertical part. Aim 0.1 at speed 10
      // facing left gives about -8.1 across and +5.9 down, the mirror of facing right.
      for (const TKnifeShot& k : kExKnives) ThrowKnife(okKnife, k.Dx, k.Dy, k.Speed, (aim + k.Angle) * dir, k.Hits);
    } else {
      const float aim = move == 25 ? (air ? 0.1f : -0.1f) : 0.0f;  // up from the ground, down from the air
      for (const TKnifeShot& k : kAimedKnives) ThrowKnife(okKnife, k.Dx, k.Dy, k.Speed, aim * dir, k.Hits);
    }
    Sparks({{6, -60}, {11, -50}, {3, -40}});
    SystemSound(SomaWaveKnives, 3, 1.1f);
  } else if (f == 34) {
    SetSpriteCellShifted(air ? SomaCell("knife air 1") : SomaCell("knife ground 1"), -2);
  } else if (f >= 40) {
    EndMove(bsStand);
  }
  // Every frame, the last one too.
  s.X += s.VelocityX;
  // On the ground the slide loses 1 on odd frames, after the step has been taken. A speed of 3 on
  // entering frame 1 is down to 0 after frame 5.
  if (!air && (f & 1) != 0 && s.VelocityX != 0) s.VelocityX += s.VelocityX > 0 ? -1 : 1;
}

// --- moves 27 to 29: the floating bomb ----------------------------------------------------

void Tsoma::Move27() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  const int32_t dir = s.SpriteDir;
  const bool air = s.Airborne != 0;
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Sheet = 2, .Cell = SomaCell("toss 1"), .Shift = -6, .Rank = 35,
                                           .SpecialTimer = 99, .Name = "", .Charge = 20};
    OpenMove(kOpening);
  } else if (f == 2 && s.Move == 29) {
    ThawFlashObjects();  // it has no flash: this only clears the flags
  }
  KeyCells(f, {{4, SomaCell("toss 2"), -1, -5}, {7, SomaCell("toss 3"), -1, -2}, {12, SomaCell("toss 4"), -1, 4},
               {26, SomaCell("toss 1"), -1, 1}});
  if (f == 4) PlayRandomVoice({4, 25, 24, -1});
  // This bomb is only a picture, drawn anew on each of these frames. The real object is spawned at
  // frame 14.
  if (f >= 4 && f <= 11) {  // the bomb in his hand
    const bool early = f <= 6;
    DrawAttached({.Sheet = 2, .Cell = SomaCell("bomb hand"), .Dx = early ? -22 : -13, .Dy = early ? -93 : -95,
                  .Layer = 99});
  }
  if (f == 14) {
    c.ActionRank = 25;
    // At the limit the toss still plays, with its rank and cell changes, but without bomb, sparks
    // or sound.
    if (Own.BombCount < 5) {  // five on the stage at the most
      SpawnObject(okFloatingBomb, s.X + 54 * dir, s.Y - 60);
      Sparks({{49, -60}, {43, -50}, {45, -40}});
      SystemSound(SomaWaveToss, 3, 0.9f);
    }
    SetSpriteCellShifted(air ? SomaCell("toss air") : SomaCell("toss ground"), air ? 14 : 18);
  } else if (f == 16) {
    Sparks({{-3, -50}, {5, -40}});
  } else if (f == 21) {
    c.ActionRank = 15;
  } else if (f >= 30) {
    EndMove(bsStand);
  }
  if (!air) return;
  // Clearing both values on each frame up to 16 cancels rise and fall. The toss sets no VelocityX
  // of its own here, so the drift afterwards uses whatever speed he has.
  if (f <= 16) {  // he hangs in the air
    s.AirTime = 0;
    s.JumpVelocity = 0;
  } else {
    s.X += s.VelocityX;  // from frame 17 on, the last frame too
  }
}

// --- move 105: the jackknife --------------------------------------------------------------

// The counter from a just defence: he vanishes, dashes through the opponent, turns and
// sets off an explosion at the opponent. It runs through hit pause.
void Tsoma::MoveJackknife() {
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Sheet = 0, .Cell = SomaCell("jackknife 1"), .Rank = 25,
                                           .Invulnerable = 1, .Name = SomaNameJackknife};
    OpenMove(kOpening);
  } else if (f == 5) {
    s.BodyColor = 0x99FFFFFF;
    PlayRandomVoice({16, 16, 22});
  } else if (f == 9) {
    s.BodyColor = 0x00FFFFFF;
    SetSpriteCell(SomaCell("jackknife dash"));
    // Pushing is off from here to the turn at 17, so that the dash can carry him past the
    // opponent.
    s.NoPush = 1;
  } else if (f == 17) {
    SetSpriteCell(SomaCell("jackknife turn"));
    // The turn comes before the step at the end of the method, so frame 17 already moves him the
    // other way: seven steps of 17 forward and one back leave him 102 pixels on.
    s.Facing = -s.Facing;
    s.SpriteDir = -s.SpriteDir;
    s.NoPush = 0;
    s.BodyColor = 0x88FFFFFF;
  } else if (f == 21) {
    SetSpriteCellShifted(SomaCell("jackknife stop"), 0);
    s.BodyColor = 0xFFFFFFFF;
    // After the turn this holds only if he really got past. Starting at 100 facing right he stops
    // at 202 facing left: an opponent at 150 gives 52 and the explosion, one at 260 gives -58 and
    // nothing. Equal positions give nothing either.
    if ((Opp().X - s.X) * s.SpriteDir > 0) {
      SpawnObject(okExplosion, Opp().X, s.Y - 45, 0);
      Flash(5, 0x22000000);
      SystemSound(SomaWaveBomb, 3, 1.0f);
    }
  } else if (f == 25) {
    SetSpriteCellShifted(SomaCell("jackknife end"), 8);
    s.SheetIndex = 2;
  } else if (f == 45) {
    s.Invulnerable = 0;
  } else if (f >= 52) {
    EndMove(bsStand);
    // The move ran on without waiting for the pause, so what is left of it is dropped here and
    // does not carry over into the stand.
    s.HitPause = 0;
    return;
  }
  if (f >= 10 && f <= 17) s.X += 17 * s.SpriteDir;
}

// --- move 66: the desperado dance ---------------------------------------------------------

void Tsoma::SuperDesperadoDance() {
  if (MoveHeld(7)) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  // The four phases share one frame counter. A phase hands over early by writing its last frame
  // number into MoveFrame: 100 leads to the flip at 101, and 200 to the knife dance at 201.
  if (f <= 45) {
    SuperStart(f);
  } else if (f <= 100) {
    SuperDash(f);
  } else if (f <= 200) {
    SuperBackFlip(f);
  } else {
    SuperKnifeDance(f);
  }
}

void Tsoma::SuperStart(int32_t f) {
  TPlayerStatus& s = Self();
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Sheet = 2, .Cell = SomaCell("super 1"), .Rank = 99, .Recovery = 8,
                                           .Name = SomaNameSuper};
    OpenMove(kOpening);
    s.JumpVelocity = 0;
  } else if (f == 4) {
    SetSpriteCell(SomaCell("super 2"));
    PlayVoice(28, 1.0f);
  } else if (f == 7) {
    SetSpriteCell(SomaCell("super 3"));
    // The charge is halved here and not at the opening, so a super broken off before frame 7 has
    // not paid this.
    s.Charge = s.Charge / 2;
    StartSuperFlash();
    SpawnObject(okCutIn, 0, 0);
  } else if (f == 45) {
    // Cleared just before the dash begins to poll it, since a value left from an earlier super
    // would count as a connection at once.
    Own.SuperConnected = 0;
    EndFlash();
    s.Invulnerable = 1;
    Flash(30, 0x88000000);
  }
}

// The dash runs at 9 for eight frames, at 4 for three and at 1 for three, 87 pixels in all if
// nothing connects. The connection is polled on each frame up to 82; at 83 the move ends before
// the check.
void Tsoma::SuperDash(int32_t f) {
  TPlayerStatus& s = Self();
  const int32_t dir = s.SpriteDir;
  KeyCells(f, {{49, SomaCell("super dash"), 0, 8},
               {63, SomaCell("super 63"), 1, 0},
               {65, SomaCell("super 65"), -1, 0},
               {72, SomaCell("super 4"), 2, 0}});
  if (f == 49) {
    s.VelocityX = 9 * dir;
    SpawnObject(okDashSlash, s.X + 24 * dir, s.Y - 50);
  } else if (f == 57) {
    s.VelocityX = 4 * dir;
  } else if (f == 60) {
    s.VelocityX = dir;
  } else if (f == 63) {
    s.VelocityX = 0;
  } else if (f >= 83) {  // the slash missed
    EndMove(bsStand);
    return;
  }
  s.X += s.VelocityX;
  if (Own.SuperConnected <= 0) return;
  Flash(90, 0xDD000000);
  PlayVoice(26, 1.0f);
  // The next frame is 101, in SuperBackFlip. VelocityX is not cleared, so a connection during the
  // fast part gives one more step at that speed before frame 102 turns it backwards.
  s.MoveFrame = 100;
  for (const TTimedBomb& b : kFirstVolley) ThrowTimedBomb(b);
}

// Spawns a timed bomb and writes its rise and phase where the volley gives them (not
// into the scratch slot when the row is full).
void Tsoma::ThrowTimedBomb(const TTimedBomb& b) {
  const TPlayerStatus& s = Self();
  TBattleObject& o = Object(SpawnObject(okTimedBomb, s.X + b.Dx * s.SpriteDir, s.Y + b.Dy, b.Fuse, b.Speed));
  // Written after the spawn, so the value replaces whatever the spawn put in that word. The test
  // is for presence, so a given 0 would be written too, while an empty one leaves the word alone.
  if (b.Rise) OffsetY(o).SetInt(*b.Rise);
  if (b.Phase) Param1(o).SetInt(*b.Phase);
}

void Tsoma::SuperBackFlip(int32_t f) {
  TPlayerStatus& s = Self();
  const float dir = F32(s.SpriteDir);
  if (f == 102) {
    SetSpriteCellShifted(SomaCell("flip 1"), 0);
    for (const TTimedBomb& b : kSecondVolley) ThrowTimedBomb(b);
    s.SpriteAngle = -0.03f * dir;
    s.SheetIndex = 0;
    s.JumpVelocity = -10;
    s.AirTime = 0;
    // The landing at frame 139 goes by the frame count and does not test for the floor. Jump
    // velocity, divisor and that frame therefore have to be changed together. He moves back 3
    // pixels on 37 frames, 111 in all.
    s.GravityDivisor = 29;
    s.Airborne = 1;
    s.VelocityX = -3 * s.SpriteDir;
  } else if (f == 110) {
    SetSpriteCellShifted(SomaCell("flip 2"), 0);
    s.SpriteAngle = -0.15f * dir;
  } else if (f == 116 || f == 122 || f == 128) {
    s.SpriteAngle = (f == 116 ? -0.3f : f == 122 ? -0.45f : -0.6f) * dir;
  } else if (f == 133) {
    SetSpriteCellShifted(SomaCell("flip 3"), 0);
    s.SpriteAngle = -0.76f * dir;
  } else if (f == 139) {
    SetSpriteCellShifted(SomaCell("super land"), 7);
    s.SpriteAngle = 0.0f;
    s.VelocityX = 0;
    s.SheetIndex = 2;
    SystemSound("wsto.wav", 3, 1.0f);
  } else if (f == 146) {
    SetSpriteCellShifted(SomaCell("super 5"), 3);
  } else if (f == 151) {
    SetSpriteCellShifted(SomaCell("super 6"), 3);
  } else if (f == 162) {
    s.MoveFrame = 200;
    // The field serves as a pass counter here: 2 gives three passes, and 0 marks the last one.
    s.HitStunFrames = 2;  // the knife dance's passes still to come
    Flash(20, 0x66000000);
    PlayVoice(27, 1.0f);
  }
  s.X += s.VelocityX;
  // One after-image every fourth frame, from 103 to 159, which makes fifteen.
  if ((s.MoveFrame & 3) == 3) SpawnObject(okAfterImage, s.X, s.Y - s.HalfHeight);
}

// Three passes of frames 203 to 260 (frame 202 once): seventeen knives can hit.
void Tsoma::SuperKnifeDance(int32_t f) {
  TPlayerStatus& s = Self();
  if (f >= 279) {
    EndMove(bsStand);
    return;
  }
  const float dir = F32(s.SpriteDir);
  for (const TDanceKey& k : kDance) {
    if (k.Frame != f) continue;
    SetSpriteCellShifted(k.Cell, k.Shift);
    if (k.Sheet >= 0) s.SheetIndex = k.Sheet;
    if (k.HasSparks && !k.KnivesFirst) Sparks({k.Sparks[0], k.Sparks[1]});
    for (int32_t i = 0; i < k.KnifeCount; ++i) {
      const TKnifeShot& n = k.Knives[static_cast<size_t>(i)];
      const bool lastPass = s.HitStunFrames == 0;
      // Six knives of a pass can hit, one each at 206, 215, 223, 232, 240 and 252. Three passes
      // make 18, and dropping the one at 252 on the last pass leaves 17.
      const bool hits = n.Hits && !(f == 252 && i == 0 && lastPass);
      ThrowKnife(okSuperKnife, n.Dx, n.Dy, n.Speed, n.Angle * dir, hits);
    }
    if (k.HasSparks && k.KnivesFirst) Sparks({k.Sparks[0], k.Sparks[1]});
    if (k.KnifeSound) SystemSound(SomaWaveKnives, 3, 1.1f);
    // Renewed on each pass. Two of these frames lie 58 apart, less than the 70 set here.
    if (f == 206) BattleInfo.FlashTimer = 70;
  }
  if (f == 260 && s.HitStunFrames > 0) {
    s.HitStunFrames -= 1;
    // The count goes on at 203, so key 202 is not repeated. On the last pass the counter is 0 and
    // the frames run on to 279, where the move ends.
    s.MoveFrame = 202;
  }
}
