// Tcolne's normal moves (1 to 9, her forward medium 12, the spare air move 11) and her
// throw, each a script on MoveFrame: its cells, ranks and props as tables, its other
// steps in code; and the pieces her move scripts share: the prop beside her with the
// hand over it, the bursts, the air moves' landing.
//
// Her normals strike through drawn objects (kinds 1 to 9); the heavy ones show the
// prop. The air light and medium can be cancelled into the second jump, the crouching
// heavy into a jump, the air heavy into "緋鳥の隠し芸".
#include "fighters/tcolne/tcolne.h"
#include "fighters/tcolne/tcolne_data.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {

// The cell goes back to the first pose at frame 13, and MoveStandA ends the move at 17, so the
// last pose shows for four frames.
constexpr TKeyCell kStandA[] = {
    {1, ColneCell("stand a 1"), 1, 3}, {4, ColneCell("stand a 2")}, {13, ColneCell("stand a 1"), -1, -1}};
constexpr TRankKey kStandARanks[] = {{1, 6}, {4, 2}, {9, 1}};

constexpr TKeyCell kStandB[] = {{1, ColneCell("stand b 1"), 3, 1},
                                {7, ColneCell("stand b 2"), -1, -5},
                                {12, ColneCell("stand b 3"), -1, -7},
                                {18, ColneCell("stand b 4"), -1, -9}};
constexpr TRankKey kStandBRanks[] = {{1, 9}, {7, 4}};

// The frame 1 row is also applied by hand from MoveStandB, which hands over after its own frame 1
// has run. Keep it the first row, since it is fetched by index.
constexpr TKeyCell kForwardB[] = {
    {1, ColneCell("forward b 1"), 1, 0},   {5, ColneCell("forward b 2"), -1, 4},  {10, ColneCell("forward b 3"), -1, 4},
    {15, ColneCell("forward b 4"), -1, 4}, {21, ColneCell("forward b 5"), -1, 4}, {25, ColneCell("forward b 5"), -1, 4}};
constexpr TRankKey kForwardBRanks[] = {{1, 9}, {15, 9}, {21, 4}};

constexpr TKeyCell kStandC[] = {{1, ColneCell("stand c 1"), 3, -10}, {15, ColneCell("stand c 2"), -1, 0},
                                {19, ColneCell("swing"), -1, 1},      {22, ColneCell("stand c 4"), -1, 5},
                                {24, ColneCell("stand c 5"), -1, 16}, {32, ColneCell("stand c 6"), -1, 22},
                                {47, ColneCell("stand c 7"), 2, 13}};
constexpr TRankKey kStandCRanks[] = {{1, 12}, {26, 9}, {47, 7}};
// Each row runs from the frame after the previous To. The prop is behind her (layer 99) up to
// frame 18, then the short picture comes in front (layer 102) with a hand over it. The last row
// ends at 46, so nothing is drawn from frame 47, when the recovery cell appears.
constexpr TPropRange kStandCProps[] = {
    {14, kPropLong, -44, -62, 0.0f, 99},
    {18, kPropLong, -22, -71, 0.07f, 99},
    {21, kPropShort, 30, -71, 0.123f, 102, 1.0f, ColneCell("hand raised"), 20, -60},
    {23, kPropShort, 22, -25, 0.35f, 102, 1.0f, ColneCell("hand low"), 1, -38},
    {46, kPropShort, 26, -21, 0.36f, 102, 1.0f, ColneCell("hand rest"), 7, -34}};

constexpr TKeyCell kCrouchA[] = {{1, ColneCell("crouch a 1"), 1, 5},
                                 {4, ColneCell("crouch a 2"), -1, 12},
                                 {8, ColneCell("crouch a 3"), -1, 14},
                                 {14, ColneCell("crouch a 1"), -1, 5}};
constexpr TRankKey kCrouchARanks[] = {{1, 9}, {8, 3}, {14, 2}};

constexpr TKeyCell kCrouchB[] = {{1, ColneCell("crouch b 1"), 1, 2},
                                 {7, ColneCell("crouch b 2")},
                                 {13, ColneCell("crouch b 3")},
                                 {16, ColneCell("crouch b 4"), -1, -8}};
constexpr TRankKey kCrouchBRanks[] = {{1, 9}, {13, 5}, {16, 4}};

constexpr TKeyCell kCrouchC[] = {{1, ColneCell("crouch c 1"), 1, 7},
                                 {7, ColneCell("crouch c 2"), -1, 8},
                                 {22, ColneCell("crouch c 3"), -1, 0},
                                 {25, ColneCell("crouch c 4"), -1, -3}};
constexpr TRankKey kCrouchCRanks[] = {{1, 12}, {25, 9}};
// The final row runs to 99, well past the move's last frame, 43, so the prop stays out until the
// end. The hands here are cut from sheet 1 instead of the default sheet 3, hence the trailing 1.
constexpr TPropRange kCrouchCProps[] = {
    {6, kPropLong, 4, -39, -0.17f, 99},
    {21, kPropLong, 1, -40, -0.21f, 99},
    {24, kPropShort, 12, -22, 0.33f, 102, 1.0f, ColneCell("hand crouch 1"), -11, -28, 1},
    {27, kPropShort, -11, -30, 0.4f, 102, 1.0f, ColneCell("hand crouch 2"), -19, -39, 1},
    {99, kPropShort, -13, -30, 0.42f, 102, 1.0f, ColneCell("hand crouch 2"), -19, -39, 1}};

// Faint copies of the long prop behind her (layer 99) as it swings.
constexpr TSpriteSpan kCrouchCGhost[] = {{22, 24, PropGhost(ColneCell("prop ghost short"), 0x88FFFFFF, 55, -35, 0.26f)}};
constexpr TSpriteSpan kAirCGhosts[] = {{18, 20, PropGhost(ColneCell("prop ghost mid"), 0x88FFFFFF, 40, -55, 0.21f, 0.85f)},
                                       {18, 22, PropGhost(ColneCell("prop ghost mid"), 0xAAFFFFFF, 35, -35, 0.31f)}};

constexpr TKeyCell kAirB[] = {{1, ColneCell("air b 1"), 1}, {6, ColneCell("air b 2")}, {10, ColneCell("air b 3")}};
constexpr TRankKey kAirBRanks[] = {{1, 9}, {10, 5}, {22, 3}};

// There is no row for frame 1 because MoveAirC may turn into another move there; it applies the
// first cell and rank itself once that is ruled out.
constexpr TKeyCell kAirC[] = {{6, ColneCell("air c 2"), -1, -1},
                              {11, ColneCell("air c 3"), -1, -2},
                              {16, ColneCell("air c 4"), -1, 16},
                              {22, ColneCell("air c 5"), -1, 15}};
constexpr TRankKey kAirCRanks[] = {{18, 9}};
// The open-ended last row keeps the prop in her hand for however long the move lasts after frame
// 17.
constexpr TPropRange kAirCProps[] = {
    {11, kPropLong, -7, -69, -0.155f, 99},
    {17, kPropLong, -8, -67, -0.182f, 99},
    {INT32_MAX, kPropLong, 12, -29, 0.43f, 102, 0.85f, ColneCell("hand dive"), 4, -41}};

// The gap between frames 20 and 115 separates the two halves: the early rows belong to the reach,
// which ends at 38 on a miss, and the rows from 115 to the throw itself.
constexpr TKeyCell kThrow[] = {{2, ColneCell("throw 1"), 2}, {6, ColneCell("throw 2")},       {20, ColneCell("throw 1")},
                               {115, ColneCell("throw 3"), 1}, {123, ColneCell("throw 4")}, {129, ColneCell("throw 5")}};

}  // namespace

// --- shared pieces -------------------------------------------------------------------

void Tcolne::DrawProps(std::span<const TPropRange> ranges) {
  const TPlayerStatus& s = Self();
  const TPropRange* r = RangeRowAt(s.MoveFrame, ranges);
  // A frame beyond the last range has no row, so neither prop nor hand is drawn and the stored
  // offsets and angle keep their old values.
  if (r == nullptr) return;
  const int32_t d = s.SpriteDir;
  // The stored offset is already multiplied by her direction, while DrawAttached below gets the
  // plain Dx and mirrors it itself. Passing PropOffsetX there would mirror it twice.
  PropOffsetX = r->Dx * d;
  PropOffsetY = r->Dy;
  // A row with KeepsAngle leaves PropAngle as an earlier frame set it, so the member has to
  // survive between calls.
  if (!r->KeepsAngle) PropAngle = r->Angle * F32(d);
  // PropAngle already carries the direction's sign, which is why AngleMirrored is false. For
  // example, 0.35 facing left is stored as −0.35 and must not be negated again.
  DrawAttached({.Sheet = r->Prop.Sheet, .Cell = r->Prop.Cell, .Dx = r->Dx, .Dy = r->Dy, .Angle = PropAngle,
                .ScaleY = r->ScaleY, .Layer = r->Layer, .Filter = 1, .Mirror = TSpriteMirror::Facing,
                .AngleMirrored = false});
  // A row without a hand leaves an all-zero rectangle, whose right edge is not beyond its left.
  // Layer 103 puts the hand just over the props drawn on 102.
  if (r->Hand.Right > r->Hand.Left) {
    DrawAttached({.Sheet = r->HandSheet, .Cell = r->Hand, .Dx = r->HandDx, .Dy = r->HandDy, .Layer = 103,
                  .Mirror = TSpriteMirror::Facing, .BodyColour = true});
  }
}

// The position is in world coordinates and the angle must already be signed for her direction. The
// slot is returned so that the caller can change the new object, as MoveAirB does with its
// direction.
int32_t Tcolne::Burst(int32_t x, int32_t y, float angle, bool reversed) {
  const int32_t slot = SpawnObject(ckBurst, x, y, 0, angle);
  if (reversed) Object(slot).Direction = -Self().SpriteDir;
  return slot;
}

// A true result means the move is over, and the caller must return at once. The drift is added
// here because that return skips the caller's own drift line at the bottom.
bool Tcolne::LandedFromAirMove() {
  TPlayerStatus& s = Self();
  if (s.Airborne != 0) return false;
  EndMove(bsLanding);
  s.X += s.VelocityX;  // the drift of every frame, the landing's included
  return true;
}

void Tcolne::MoveKeys(std::span<const TKeyCell> cells, std::span<const TRankKey> ranks) {
  const int32_t f = Self().MoveFrame;
  KeyCells(f, cells);
  RankKeys(f, ranks);
}

// For this object kind the life goes in the argument that holds the X position for others. The
// colour is then written through the reference that Fade returns.
void Tcolne::SpawnEmitter(int32_t life) { Fade(Object(SpawnObject(okAfterImageEmitter, life, 0))) = 0x88FFFFCC; }

// Carries leftover ground speed through a standing normal and wears it down towards zero without
// crossing it. The step is taken before the speed drops: a speed of 2 still moves her 2 on frame 3
// and becomes 1 for frames 4 to 7, then 0.
void Tcolne::GroundNormalSlide() {
  TPlayerStatus& s = Self();
  s.X += s.VelocityX;
  if (s.MoveFrame % 4 == 3) {
    if (s.VelocityX > 0) {
      s.VelocityX -= 1;
    } else if (s.VelocityX < 0) {
      s.VelocityX += 1;
    }
  }
}

// --- standing normals ----------------------------------------------------------------

void Tcolne::MoveStandA() {
  // While MoveHeld returns true the whole step is skipped, slide included, so a frame's spawn or
  // sound does not run during the hold.
  if (MoveHeld(8)) return;
  TPlayerStatus& s = Self();
  MoveKeys(kStandA, kStandARanks);
  if (s.MoveFrame == 1) AddCharge(3);
  if (s.MoveFrame == 4) {
    // Ahead of her means X plus the offset times SpriteDir: at X 200 facing left the slash appears
    // at 168.
    SpawnObject(ckLightSlash, s.X + 32 * s.SpriteDir, s.Y - 50);
    SystemSound("wkaze1.wav", 3, 1.16f);
  }
  if (s.MoveFrame == 17) EndMove();
  GroundNormalSlide();
}

void Tcolne::MoveStandB() {
  if (MoveHeld(10)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  MoveKeys(kStandB, kStandBRanks);
  if (f == 1) {
    AddCharge(6);
    // The product is positive when stick and facing have the same sign, so −1 × −1 counts as
    // forward too. The charge of 6 has already been added, and MoveForwardB adds none of its own.
    // MoveKeys has just set the first cell and rank of the standing move, so the cell is replaced
    // here; the rank is 9 in both tables.
    if (c.AxisX * s.Facing > 0) {  // forward held: the forward medium takes over from its frame 2
      s.Move = 12;
      ApplyKey(kForwardB[0]);
    }
  } else if (f == 7) {
    SpawnObject(ckMediumBurst, s.X + 18 * s.SpriteDir, s.Y - 55);
    PlayWave(cwDon, 1.0f);
  } else if (f == 12) {
    PlayWave(cwFire, 0.8f);
  } else if (f == 31) {
    EndMove();
  }
  // From frame 8, forward and B start the air medium (which lands at once on the ground),
  // on the frame the move ends too.
  if (f >= 8 && c.AxisX * s.Facing > 0 && c.ButtonHold[1] == 1) StartMove(8);
  GroundNormalSlide();
}

void Tcolne::MoveForwardB() {
  if (MoveHeld(10)) return;
  TPlayerStatus& s = Self();
  const int32_t d = s.SpriteDir;
  const int32_t f = s.MoveFrame;
  MoveKeys(kForwardB, kForwardBRanks);
  if (f == 5) s.X += 2 * d;
  if (f == 10) {
    s.X += 2 * d;
    SystemSound("wkaze1.wav", 3, 0.9f);
  }
  // This box is given as a bare offset from her, without her position or direction, unlike the
  // slashes and bursts placed in world coordinates.
  if (f == 15) SpawnObject(ckAirMediumBox, 6, -45);
  if (f == 31) EndMove();
  // The scripted advance adds up to 30: 2 on frame 5, 2 on frame 10, 7 × 3 on frames 13 to 19 and
  // 5 × 1 on frames 20 to 24. The slide comes on top of that.
  if (f >= 13 && f <= 19) s.X += 3 * d;
  if (f >= 20 && f <= 24) s.X += d;
  GroundNormalSlide();
}

void Tcolne::MoveStandC() {
  // Drawn ahead of the MoveHeld check, so the prop does not vanish on frames where the move is
  // held.
  DrawProps(kStandCProps);
  if (MoveHeld(12)) return;
  TPlayerStatus& s = Self();
  const int32_t d = s.SpriteDir;
  const float fd = F32(d);
  MoveKeys(kStandC, kStandCRanks);
  switch (s.MoveFrame) {
    case 1:
      // No cell, rank or event is keyed to the skipped frames, so nothing is lost. The slide below
      // already reads 5, so its first slowdown comes on frame 7.
      s.MoveFrame = 5;  // frames 2 to 5 are skipped
      AddCharge(9);
      break;
    case 6:
    case 10:
      // The height follows the frame: 32 − 54 puts the first wisp 22 above her feet, 32 − 90 the
      // second 58 above.
      SpawnObject(ckWisp, s.X - 44 * d, s.Y + 32 - 9 * s.MoveFrame, 0, 0.0f);
      break;
    case 15:
      // From here to frame 24 the bursts trace the swing from behind her head down to the front,
      // the angle going from −0.26 to 0.1. Several frames also step her forward, and whether the
      // step comes before or after the spawn decides where the burst sits.
      Burst(s.X - 18 * d, s.Y - 95, -0.26f * fd);
      s.X += 2 * d;
      PlayWave(cwSwing, 0.8f);
      break;
    case 17:
      Burst(s.X + 15 * d, s.Y - 90, -0.21f * fd);
      break;
    case 19:
      s.X += 2 * d;
      Burst(s.X + 34 * d, s.Y - 80, -0.13f * fd);
      break;
    case 22:
      s.X += 4 * d;
      SpawnObject(ckHeavyFlash, s.X + 47 * d, s.Y - 45);
      Burst(s.X + 47 * d, s.Y - 45, 0.0f);
      PlayWave(cwFlame, 1.0f);
      break;
    case 24:
      Burst(s.X + 46 * d, s.Y - 22, 0.1f * fd);
      SpawnObject(ckFlare, s.X + 66 * d, s.Y - 21, -d);
      s.X += 2 * d;
      break;
    case 47:
      s.X += d;
      break;
    case 55:
      EndMove();
      break;
    default:
      break;
  }
  GroundNormalSlide();
}

// --- crouching normals ---------------------------------------------------------------

void Tcolne::MoveCrouchA() {
  if (MoveHeld(9)) return;
  TPlayerStatus& s = Self();
  MoveKeys(kCrouchA, kCrouchARanks);
  if (s.MoveFrame == 1) {
    AddCharge(3);
    // Set by each crouching normal on its first frame. These moves finish through ReturnToCrouch
    // instead of EndMove, and they do not call GroundNormalSlide.
    s.Crouching = 1;
  } else if (s.MoveFrame == 4) {
    SpawnObject(ckCrouchLightBox, s.X + 22 * s.SpriteDir, s.Y - 15);
    SystemSound("wkaze1.wav", 3, 1.2f);
    Ctl().BufferWindow = 10;
  } else if (s.MoveFrame == 20) {
    ReturnToCrouch();
  }
}

void Tcolne::MoveCrouchB() {
  if (MoveHeld(11)) return;
  TPlayerStatus& s = Self();
  MoveKeys(kCrouchB, kCrouchBRanks);
  if (s.MoveFrame == 1) {
    AddCharge(7);
    s.Crouching = 1;
  } else if (s.MoveFrame == 7) {
    SystemSound("wkaze1.wav", 3, 0.95f);
  } else if (s.MoveFrame == 13) {
    SpawnObject(ckSwipe, s.X + 27 * s.SpriteDir, s.Y - 24);
  } else if (s.MoveFrame == 28) {
    ReturnToCrouch();
  }
}

void Tcolne::MoveCrouchC() {
  TPlayerStatus& s = Self();
  // Prop and ghost are drawn before the hold check, so they stay visible while the move is held.
  DrawProps(kCrouchCProps);
  DrawSpans(s.MoveFrame, kCrouchCGhost);
  if (MoveHeld(11)) return;
  TPlayerControl& c = Ctl();
  const int32_t d = s.SpriteDir;
  const float fd = F32(d);
  const int32_t f = s.MoveFrame;
  MoveKeys(kCrouchC, kCrouchCRanks);
  switch (f) {
    case 1:
      AddCharge(9);
      s.Crouching = 1;
      break;
    case 7:
      // The tables have no key in the skipped stretch, and the second prop range covers frames 7
      // to 21, so the picture does not break. The local f remains 7 for the rest of this step.
      s.MoveFrame = 14;  // frames 8 to 14 are skipped
      break;
    case 22:
      SpawnObject(ckLauncher, s.X + 37 * d, s.Y - 18);
      SystemSound("wkaze1.wav", 3, 0.9f);
      Burst(s.X + 36 * d, s.Y - 22, 0.12f * fd);
      break;
    case 25:
      PlayWave(cwFlame, 1.1f);
      Burst(s.X - 4 * d, s.Y - 22, 0.08f * fd);
      break;
    case 43:
      ReturnToCrouch();
      break;
    default:
      break;
  }
  // The jump cancel once the launcher has struck the opponent (hit or guarded).
  if (s.Move == 6 && f >= 26 && c.KeyUp != 0 && s.MoveHit != 0) {
    EnterState(bsAirborne);
    s.Move = 0;
    SpawnEmitter(999);
    c.ActionRank = 9;
  }
}

// --- air normals ---------------------------------------------------------------------

void Tcolne::MoveAirA() {
  // Asked before MoveHeld, so the hold check does not block the cancel. The 3 equals the rank this
  // move sets on frame 6; MoveAirB passes 5, the rank it sets on frame 10.
  if (SecondJump(AirJumpState, 3)) {
    Ctl().ActionRank = 8;
    return;
  }
  if (MoveHeld(9)) return;
  if (LandedFromAirMove()) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  // HitStunFrames serves here as the memory of which form was chosen on frame 1. The later frames
  // pick cells and box by it, so nothing may overwrite it during the move.
  const bool rising = s.HitStunFrames == 1;
  switch (f) {
    case 1:
      // Upward speed is negative: −2 takes the rising form, −1 the ordinary one.
      if (s.VelocityY < -1) {  // still rising fast: the rising form, chosen once
        s.HitStunFrames = 1;
        ApplyKey({1, ColneCell("air a rising 1"), 1});
      } else {
        ApplyKey({1, ColneCell("air a 1"), 1, 1});
      }
      SystemSound("wkaze1.wav", 3, 1.1f);
      AddCharge(5);
      c.ActionRank = 9;
      break;
    case 6:
      if (rising) {
        ApplyKey({6, ColneCell("air a rising 2")});
        SpawnObject(ckAirLightBox, 32, -58);
      } else {
        ApplyKey({6, ColneCell("air a 2"), -1, 1});
        SpawnObject(ckAirLightBox, 30, -27);
      }
      c.ActionRank = 3;
      c.BufferWindow = 10;
      break;
    case 9:
      if (rising) ApplyKey({9, ColneCell("air a rising 3")});
      break;
    case 15:
      ApplyKey({15, ColneCell("air a 1"), -1, 1});
      c.ActionRank = 1;
      break;
    case 24:
      EndMove();
      break;
    default:
      break;
  }
  // For these five frames the vertical step is taken back and AirTime is wound back by one each
  // time. Two thirds of the drift is removed before the full drift is added below, so a speed of 3
  // moves her 1, and a speed of 4 moves her 2 because the division truncates.
  if (f >= 6 && f <= 10) {  // she hangs in the air
    s.Y -= s.VelocityY;
    s.AirTime -= 1;
    s.X -= (2 * s.VelocityX) / 3;
  }
  s.X += s.VelocityX;
}

void Tcolne::MoveAirB() {
  if (SecondJump(AirJumpState, 5)) {
    Ctl().ActionRank = 8;
    return;
  }
  if (MoveHeld(9)) return;
  if (LandedFromAirMove()) return;
  TPlayerStatus& s = Self();
  const int32_t d = s.SpriteDir;
  const float fd = F32(d);
  const int32_t f = s.MoveFrame;
  MoveKeys(kAirB, kAirBRanks);
  switch (f) {
    case 1:
      AddCharge(8);
      s.RecoveryTimer = 7;
      SystemSound("wkaze1.wav", 3, 1.0f);
      break;
    case 6:
      Burst(s.X + 35 * d, s.Y - 15, 0.45f * fd);
      // The second burst is turned round through its slot, using Facing where Burst would use
      // SpriteDir.
      Object(Burst(s.X - 5 * d, s.Y - 5, 0.45f * fd)).Direction = -s.Facing;
      if (s.VelocityY > 0) {  // a small lift while falling
        // A fall of 5 becomes 2, a fall of 3 becomes 1, and a fall of 1 becomes −1, a slight rise.
        // AirTime is reset along with it, so the two must be changed together.
        s.JumpVelocity = s.VelocityY - (s.VelocityY > 4 ? 3 : 2);
        s.AirTime = -1;
      }
      break;
    case 8:
      SpawnObject(ckAirMediumBox, 15, -23);
      PlayWave(cwFlame, 1.3f);
      break;
    case 10:
      s.SpecialTimer = 17;
      break;
    case 28:
      EndMove();
      break;
    default:
      break;
  }
  // The division truncates: a speed of 5 moves her 3, while a speed of 1 loses nothing. From frame
  // 20 the full drift returns.
  if (f < 20) s.X -= s.VelocityX / 2;  // her drift is halved
  s.X += s.VelocityX;
}

void Tcolne::MoveAirC() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t pf = s.MoveFrame;
  DrawProps(kAirCProps);
  DrawSpans(pf, kAirCGhosts);
  // The late turn into "緋鳥の隠し芸": the motion, charge, meter and C pressed now.
  if (s.MotionState[3] == 10 && pf > 18 && s.Charge > 500 && s.Meter > 0 && c.ButtonHold[2] == 1) {
    StartMove(32);
    s.MoveFrame = 200;
    s.JumpVelocity = -2;
    s.AirTime = -2;
    SpendMeter(s.SpecialCost[3][3]);
    return;
  }
  if (MoveHeld(12)) return;
  if (LandedFromAirMove()) return;
  const int32_t d = s.SpriteDir;
  const float fd = F32(d);
  const int32_t f = s.MoveFrame;
  // No button test is needed on the first frame. Returning before MoveKeys and AddCharge means
  // that the air heavy leaves no cell, rank or charge behind, and move 32 runs from its own start.
  if (f == 1 && s.Charge > 500 && s.Meter > 0 && s.MotionState[3] == 10) {  // it turns at once
    StartMove(32);
    SpendMeter(s.SpecialCost[3][3]);
    return;
  }
  MoveKeys(kAirC, kAirCRanks);
  switch (f) {
    case 1:
      ApplyKey({1, ColneCell("air c 1"), 3});
      AddCharge(10);
      c.ActionRank = 15;
      break;
    case 11:
      PlayWave(cwSwing, 0.8f);
      // Checks her rise: a speed of 0 becomes −1 and a fall of 3 becomes 2, while a climb of −1 or
      // faster is left alone.
      if (s.VelocityY > -1) {
        s.JumpVelocity = s.VelocityY - 1;
        s.AirTime = -1;
      }
      break;
    case 16:
      SpawnObject(ckAirHeavyFlash, s.X + 47 * d, s.Y - 27);
      Burst(s.X + 39 * d, s.Y - 15, 0.16f * fd);
      Burst(s.X + 35 * d, s.Y - 10, 0.19f * fd);
      break;
    case 18:
      Burst(s.X + 28 * d, s.Y - 70, -0.11f * fd);
      Burst(s.X + 45 * d, s.Y - 45, 0.0f);
      break;
    case 22:
      SpawnObject(ckSpark, s.X + 35 * d, s.Y + 1);
      PlayWave(cwFlame, 1.0f);
      break;
    case 39:
      EndMove();
      break;
    default:
      break;
  }
  // Sparks fall on frames 23, 27, 31, 35 and 39. The last one still appears because f was copied
  // before EndMove ran.
  if (f >= 23 && f % 4 == 3) {
    const int32_t dx = Random(25);
    SpawnObject(ckSpark, dx * d + s.X, s.Y + 8);
  }
  s.X += s.VelocityX;
}

// Nothing starts it; in the air it poses and ends only by landing.
void Tcolne::Move11() {
  if (MoveHeld(12)) return;
  if (LandedFromAirMove()) return;
  TPlayerStatus& s = Self();
  // Before frame 25 no cell is set, so she keeps the one she came in with.
  if (s.MoveFrame == 25) {
    ApplyKey({25, ColneCell("move 11 a"), 1, 0});
    Ctl().ActionRank = 5;
  } else if (s.MoveFrame == 29) {
    ApplyKey({29, ColneCell("move 11 b"), 0, 0});
  }
  s.X += s.VelocityX;
}

// --- the throw ---------------------------------------------------------------------------

void Tcolne::MoveThrow() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  const int32_t f = s.MoveFrame;
  KeyCells(f, kThrow);
  switch (f) {
    case 2:
      Ctl().ActionRank = 99;
      s.DrawShiftX = -6 * s.SpriteDir;
      AddCharge(15);
      break;
    case 6:
      s.DrawShiftX = 8 * s.SpriteDir;
      // The box is 24 wide and 20 high, centred 6 ahead of her and resting on her foot line: at X
      // 200 facing right it spans 194 to 218. A successful grab must take the move past frame 38,
      // where it would end as a miss.
      if (GrabOpponent(Bounds(s.X + 6 * s.Facing - 12, s.Y - 20, 24, 20), 102, 43)) s.VelocityX = 6 * s.SpriteDir;
      break;
    case 38:
      EndMove();  // the throw missed
      return;
    case 123:
      // The sign is opposite to her direction because the carry below subtracts it. It is set
      // before that block, so frame 123 already uses it.
      s.VelocityX = -6 * s.SpriteDir;
      break;
    case 134:
      // The victim is released before being struck, so that the hit reaches a freed opponent: 45
      // damage, 30 stun, a push of 5 the way she faces, and 39 stun frames.
      o.Juggled = 0;
      LetVictimGo();
      s.Invulnerable = 0;
      TakeHit(Opponent, bsHitStun, 45, 30, 5 * s.Facing, s.Y - 30, 7, 39, 7, 1);
      break;
    case 143:
      // Pushing apart is restored nine frames after the release, just before the move ends.
      s.NoPush = 0;
      EndMove();
      return;
    default:
      break;
  }
  // Eleven frames at 6 each move the opponent 66 forward, and the stun gauge loses 1 on each of
  // them.
  if (f >= 123 && f <= 133) {  // the opponent carried in front of her
    o.StunGauge -= 1;
    o.X -= s.VelocityX;
  }
}
