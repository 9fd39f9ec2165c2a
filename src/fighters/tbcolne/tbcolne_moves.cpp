// TBcolne's normal moves (1 to 9), each a script on MoveFrame: its cells and ranks as
// tables, its other steps in code. Her normals strike through the visible objects of
// kinds 1 to 9; standing C follows up when its burst struck, crouching C can be
// cancelled into a jump once a pillar struck, air A and B into the second jump, and
// air C hangs in the air. None of them sets the startup counter.
#include "fighters/tbcolne/tbcolne.h"
#include "fighters/tbcolne/tbcolne_data.h"
#include "state/game_state.h"

namespace {

constexpr const char* kSwing = "wkaze1.wav";

// Each row opens with the MoveFrame it belongs to, in rising order. The frame numbers tested in
// the move's own code have to agree with these: the second cell comes in on frame 4, the frame
// that spawns the slash.
constexpr TKeyCell kStandA[] = {
    {1, ColneCell("stand a 1"), 1, 3}, {4, ColneCell("stand a 2")}, {13, ColneCell("stand a 1"), -1, -1}};
constexpr TRankKey kStandARanks[] = {{1, 6}, {4, 2}, {9, 1}};

constexpr TKeyCell kStandB[] = {{1, BColneCell("b stand b 1"), 1, -3},
                                {4, BColneCell("b stand b 2"), -1, -1},
                                {8, BColneCell("b stand b 3"), -1, 1},
                                {12, BColneCell("b stand b 4"), -1, 1},
                                {16, BColneCell("b stand b 5"), -1, -3}};
// The rank drops on frame 8, the same frame on which MoveStandB opens its BufferWindow.
constexpr TRankKey kStandBRanks[] = {{1, 9}, {8, 5}};

constexpr TKeyCell kStandC[] = {
    {1, BColneCell("b stand c 1"), 1, 0},   {4, BColneCell("b stand c 2"), -1, -3},
    {9, BColneCell("b stand c 3"), -1, 0},  {12, BColneCell("b stand c 4"), -1, 2},
    {15, BColneCell("b stand c 5"), -1, 3}, {18, BColneCell("b stand c 6"), -1, 10},
    {21, BColneCell("b stand c 7"), -1, 17}, {25, BColneCell("b stand c 8"), -1, 16},
    {36, BColneCell("b stand c 9"), -1, 6}, {41, ColneCell("intro 6"), 0, 0}};
// The drop on 21 comes before the follow-up flames of frames 25 and 29, so both are spawned at the
// lower rank.
constexpr TRankKey kStandCRanks[] = {{1, 12}, {21, 7}};

constexpr TKeyCell kCrouchA[] = {{1, BColneCell("b crouch a 1"), 1, 0},
                                 {4, BColneCell("b crouch a 2"), -1, 7},
                                 {8, BColneCell("b crouch a 3"), -1, 2}};
constexpr TRankKey kCrouchARanks[] = {{1, 9}, {4, 3}, {8, 2}};

constexpr TKeyCell kCrouchB[] = {{1, ColneCell("crouch a 1"), 1, 5},
                                 {5, ColneCell("crouch a 2"), -1, 13},
                                 {10, ColneCell("crouch a 3"), -1, 14},
                                 {16, ColneCell("crouch a 1"), -1, 6}};
constexpr TRankKey kCrouchBRanks[] = {{1, 9}, {8, 5}};

constexpr TKeyCell kCrouchC[] = {{1, BColneCell("b crouch c 1"), 1, 2},
                                 {9, ColneCell("crouch b 2")},
                                 {13, ColneCell("crouch b 3")},
                                 {18, ColneCell("crouch b 4"), -1, -8}};
// The rank falls with the second pillar on 18, one frame before the jump cancel opens.
constexpr TRankKey kCrouchCRanks[] = {{1, 12}, {18, 9}};

constexpr TKeyCell kAirB[] = {
    {1, ColneCell("air a 1"), 1, 1}, {6, ColneCell("air a 2"), -1, 1}, {13, ColneCell("air a 1"), -1, 1}};
constexpr TRankKey kAirBRanks[] = {{1, 9}, {6, 5}};

constexpr TKeyCell kAirC[] = {{1, ColneCell("air a rising 1"), 1},
                              {6, ColneCell("air a rising 2")},
                              {9, ColneCell("air a rising 3")},
                              {24, BColneCell("b air c 4"), 0},
                              {29, BColneCell("b air c 5"), 1}};
constexpr TRankKey kAirCRanks[] = {{1, 15}, {9, 9}};

}  // namespace

// True means the jump was taken and the caller must return at once, since the rest of the move
// would go on writing cells, rank and drift over it. The rank is written only on success, so a
// refused jump leaves the move's own rank alone.
bool TBcolne::AirMoveSecondJump() {
  if (!SecondJump(AirJumpState, 5)) return false;
  Ctl().ActionRank = 8;
  return true;
}

void TBcolne::MoveStandA() {
  // A held frame leaves before any step, so the one-shot steps below, chosen by an exact frame
  // number, are not run by it.
  if (MoveHeld(8)) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t d = s.SpriteDir;
  MoveKeys(kStandA, kStandARanks);
  if (f == 1) {
    AddCharge(6);
  } else if (f == 4) {
    // Offsets ahead of her are multiplied by SpriteDir so they mirror: with X at 200, the slash
    // appears at 229 for a direction of 1 and at 171 for -1.
    SpawnObject(bkSlash, s.X + 29 * d, s.Y - 48);
    SystemSound(kSwing, 3, 1.16f);
  } else if (f == 17) {
    EndMove();
  }
  // Reached on the ending frame as well, after EndMove, so the velocity step there works with
  // whatever EndMove has left.
  ApplyVelocityX();
}

void TBcolne::MoveStandB() {
  if (MoveHeld(10)) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  MoveKeys(kStandB, kStandBRanks);
  if (f == 1) {
    AddCharge(10);
  } else if (f == 4) {
    // Unlike the slash of standing A, this call passes no stage position: neither s.X nor s.Y goes
    // into it.
    SpawnObject(bkFlame, 0, 0);
    SystemSound(kSwing, 3, 1.0f);
  } else if (f == 8) {
    Ctl().BufferWindow = 12;
  } else if (f == 27) {
    EndMove();
  }
  ApplyVelocityX();
}

// A stepping burst; when it struck the opponent (hit or guarded) two sweeping flames
// follow on frames 25 and 29.
void TBcolne::MoveStandC() {
  if (MoveHeld(12)) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t d = s.SpriteDir;
  if (f == 1) {
    s.X += d;
    // Cleared at the start of each use, so that a burst that struck in an earlier standing C can't
    // bring out the flames of this one.
    FollowUpArmed = 0;
  }
  MoveKeys(kStandC, kStandCRanks);
  switch (f) {
    case 1: AddCharge(15); break;
    case 9: SystemSound(kSwing, 3, 0.8f); break;
    case 12:
      // The burst is placed before the step below. Starting at X 200 with direction 1 and no
      // velocity, frame 1 moves her to 201, the burst appears at 241, and the steps of frames 12,
      // 18 and 21 bring her to 202, 204 and 206. The flames then appear at 246 and 269.
      SpawnObject(bkBurst, s.X + 40 * d, s.Y - 36);
      s.X += d;
      break;
    case 18:
    case 21: s.X += 2 * d; break;
    case 25:
      // The flag is read anew on 25 and on 29, so a burst that strikes between the two still
      // brings out the second flame.
      if (FollowUpArmed == 1) SpawnObject(bkSweep, s.X + 40 * d, s.Y - 35, 5);
      break;
    case 29:
      if (FollowUpArmed == 1) SpawnObject(bkSweep, s.X + 63 * d, s.Y - 35, 5);
      break;
    case 47: EndMove(); break;
    default: break;
  }
  ApplyVelocityX();
}

void TBcolne::MoveCrouchA() {
  if (MoveHeld(9)) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  MoveKeys(kCrouchA, kCrouchARanks);
  if (f == 1) {
    AddCharge(6);
    // The crouching normals raise this on their first frame and finish through ReturnToCrouch
    // rather than EndMove. They have no velocity step, so nothing in them moves her X.
    s.Crouching = 1;
  } else if (f == 4) {
    SpawnObject(bkJab, s.X + 30 * s.SpriteDir, s.Y - 27, 5);
    SystemSound(kSwing, 3, 1.1f);
  } else if (f == 15) {
    ReturnToCrouch();
  }
}

// Two sweeping flames, one further out than the other.
void TBcolne::MoveCrouchB() {
  if (MoveHeld(11)) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t d = s.SpriteDir;
  MoveKeys(kCrouchB, kCrouchBRanks);
  switch (f) {
    case 1:
      AddCharge(10);
      s.Crouching = 1;
      break;
    case 5:
      SpawnObject(bkSweep, s.X + 22 * d, s.Y - 15, 5);
      SystemSound(kSwing, 3, 1.2f);
      // The window opens with the first flame, three frames before the second is spawned.
      Ctl().BufferWindow = 10;
      break;
    case 8:
      SpawnObject(bkSweep, s.X + 43 * d, s.Y - 15, 5);
      SystemSound(kSwing, 3, 1.2f);
      break;
    // Written after MoveKeys has run for the frame, so this value is the one that stands. It takes
    // the direction because a draw shift has to mirror with her.
    case 10: s.DrawShiftX = 13 * d; break;
    case 16: s.DrawShiftX = 4 * d; break;
    case 22: ReturnToCrouch(); break;
    default: break;
  }
}

// A double flame pillar that launches; once a pillar struck, up cancels it into a jump
// from frame 19 on.
void TBcolne::MoveCrouchC() {
  if (MoveHeld(11)) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t d = s.SpriteDir;
  MoveKeys(kCrouchC, kCrouchCRanks);
  switch (f) {
    case 1:
      AddCharge(15);
      s.Crouching = 1;
      break;
    case 9: EffectSound(bwBoom, 3, 0.92f); break;
    case 13:
      SpawnObject(bkPillar, s.X + 37 * d, s.Y - 20);
      // The debris uses the fixed height 370, while the pillars are placed from her own Y. Moving
      // a pillar along X means moving its debris too, as the two offsets are separate numbers.
      SpawnObject(bkDebris, s.X + 30 * d, 370, 1);
      SpawnObject(bkDebris, s.X + 41 * d, 370, 1);
      BattleEffects->SpawnEffect(9, 0, 5, 10);
      break;
    case 18:
      SpawnObject(bkPillar, s.X + 69 * d, s.Y - 20);
      SpawnObject(bkDebris, s.X + 63 * d, 370, 0);
      break;
    case 40: ReturnToCrouch(); break;
    default: break;
  }
  // Move is read again here because ReturnToCrouch on frame 40 runs before this test while f still
  // holds 40; a move already ended must not be turned into a jump. Starting at 19 lets the second
  // pillar of frame 18 come out before any cancel.
  if (s.Move != 0 && f >= 19 && Ctl().KeyUp > 0 && s.MoveHit != 0) {
    SetBasicState(bsAirborne);
    s.Move = 0;
    SpawnEmitter(999);
    Ctl().ActionRank = 9;
  }
}

// A somersault strike; up released and pressed again takes the second jump while the
// rank allows, even in hit pause.
void TBcolne::MoveAirA() {
  // Asked before MoveHeld, since a held frame returns there and the jump could then not be taken
  // during hit pause.
  if (AirMoveSecondJump()) return;
  if (MoveHeld(12)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  const float fd = F32(s.SpriteDir);
  if (s.Airborne != 0 && f <= 18) {
    switch (f) {
      case 1:
        SetSpriteCell(BColneCell("b air a 1"));
        s.SheetIndex = 0;
        s.SpriteAngle = 0.25f * fd;
        AddCharge(4);
        // This move keeps its rank by hand instead of in a table: 4 here, 2 from frame 5 and 0
        // from frame 9. The later steps subtract, so each must run once, and they build on
        // whatever rank is current.
        c.ActionRank = 4;
        break;
      case 3:
        SetSpriteCell(BColneCell("b air a 1"));
        s.SpriteAngle = 0.5f * fd;
        SystemSound(kSwing, 3, 1.0f);
        break;
      case 5:
        s.SpriteAngle = 0.75f * fd;
        SetSpriteCell(BColneCell("b air a 2"));
        s.SheetIndex = 1;
        SpawnObject(bkKickBox, 16, -40);
        c.ActionRank -= 2;
        break;
      case 7: s.SpriteAngle = 0.87f * fd; break;
      case 9:
        s.SpriteAngle = 0.0f;
        c.ActionRank -= 2;
        break;
      default: break;
    }
  } else {
    EndMove();
    // Undoes the 1 set on frame 5, whether the move ran out on frame 19 or was cut short by
    // landing.
    s.SheetIndex = 0;
  }
  s.X += s.VelocityX;
}

void TBcolne::MoveAirB() {
  if (AirMoveSecondJump()) return;
  if (MoveHeld(9)) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  // Tested before the frame's steps, so landing on frame 6 ends the move without spawning the
  // claw. Frame 18 is the first that ends it in the air.
  if (s.Airborne != 0 && f <= 17) {
    MoveKeys(kAirB, kAirBRanks);
    if (f == 1) {
      SystemSound(kSwing, 3, 1.1f);
      AddCharge(6);
    } else if (f == 6) {
      SpawnObject(bkClaw, 30, -33);
      Ctl().BufferWindow = 10;
    }
  } else {
    EndMove();
  }
  // The ending frame drifts too; only a second jump or a held frame skips this line.
  s.X += s.VelocityX;
}

// She stops in the air and drops a creature; landing ends the move at once (its drift
// of that frame still taken).
void TBcolne::MoveAirC() {
  // No second jump is offered here, unlike in air A and air B.
  if (MoveHeld(12)) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  if (f > 35 || s.Airborne == 0) {
    EndMove();
  } else {
    MoveKeys(kAirC, kAirCRanks);
    if (f == 1) {
      AddCharge(10);
    } else if (f == 6) {
      SpawnObject(bkCreature, s.X + 52 * s.SpriteDir, s.Y - 48);
      EffectSound(bwSlash, 3, 1.0f);
    }
  }
  // For these fourteen frames both values are rewritten every time, so no fall can build up, and
  // the sideways drift is left out. The hang begins with the creature on frame 6; from frame 20
  // the drift resumes, with AirTime starting again from 1.
  if (f >= 6 && f <= 19) {
    s.JumpVelocity = 0;
    s.AirTime = 1;
  } else {
    s.X += s.VelocityX;
  }
}
