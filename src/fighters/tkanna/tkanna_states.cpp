// Tkanna's basic states. The stand, walks, crouch, jump, landing, dashes, intro and
// win pose are her own; guard, just defence, hit stun, thrown, launched, down and the
// air recovery are the framework's with her values (TFighterFrame), and her overlay
// placed after them by the pose they show.
#include "fighters/tkanna/tkanna.h"
#include "fighters/tkanna/tkanna_data.h"
#include "state/game_state.h"

namespace {


// A pose: body cell and overlay placement (dx, dy, SpriteDir × k turns).
struct TPose {
  kc Cell;
  // Offsets of the overlay from the body, given to PlaceOverlay together with K.
  int32_t Dx, Dy;
  float K;
};

constexpr TPose PreJumpPose{kc::PreJump, 2, 8, -0.38f};
constexpr TPose BrakePose{kc::Brake, 34, -5, 0.36f};

// The idle cycle: pose changes by frame.
constexpr struct {
  // First frame of the pose. Entries must stay in ascending order, because StateStand keeps the
  // last one whose From has been reached.
  int32_t From;
  TPose Pose;
} StandCycle[] = {
    {1, {kc::StandA, -2, -20, -0.062f}},  {13, {kc::StandB, -2, -18, -0.075f}}, {28, {kc::StandA, -2, -20, -0.062f}},
    {40, {kc::StandC, -2, -21, -0.05f}},  {52, {kc::StandD, -2, -20, -0.04f}},  {62, {kc::StandE, -2, -21, -0.05f}},
};

// A cell shown from frame From until the next entry's frame.
struct TSpan {
  int32_t From;
  kc Cell;
};
// The last entry holds StandA from frame 58 to the wrap after frame 64, so the loop passes through
// the standing cell before WalkF1 comes round again.
constexpr TSpan WalkForwardCells[] = {{1, kc::WalkF1},  {12, kc::WalkF2}, {23, kc::WalkF3}, {31, kc::WalkF4},
                                      {40, kc::WalkF5}, {49, kc::WalkF6}, {58, kc::StandA}};
constexpr TSpan WalkBackCells[] = {{1, kc::StandA},  {7, kc::WalkB1},  {13, kc::WalkB2}, {18, kc::WalkB3},
                                   {30, kc::WalkB4}, {36, kc::WalkB5}, {42, kc::WalkB6}};

// Scans the whole table and keeps the last entry already reached, so the entries must ascend. With
// WalkForwardCells and frame 30, the entries 1, 12 and 23 pass and 31 does not, which gives
// WalkF3. A frame below the first entry still gets the first cell.
template <size_t N>
kc SpanCell(const TSpan (&spans)[N], int32_t frame) {
  kc cell = spans[0].Cell;
  for (const TSpan& s : spans) {
    if (s.From <= frame) cell = s.Cell;
  }
  return cell;
}

// Placements of the overlay for the hit poses (with its vertical scale).
constexpr TCellPlacement HitPoses[] = {
    {KannaCell(kc::H1), -6, -20, -0.12f, 0.7f}, {KannaCell(kc::H2), -9, -17, -0.18f, 0.5f},
    {KannaCell(kc::B1), -3, -12, 0.12f, 0.8f},  {KannaCell(kc::B2), -1, -8, 0.18f, 0.7f},
    {KannaCell(kc::C1), 5, -3, 0.2f, 1.0f},     {KannaCell(kc::C2), 7, -1, 0.26f, 1.0f},
};

}  // namespace

std::span<const TStateRow> Tkanna::StateTable() {
  // Static, because the returned span only points at the rows and they must outlive the call.
  static constexpr TStateRow kRows[] = {
      {bsStand, Routine<&Tkanna::StateStand>()},
      {bsWalkForward, Routine<&Tkanna::StateWalkForward>()},
      {bsWalkBack, Routine<&Tkanna::StateWalkBack>()},
      {bsCrouch, Routine<&Tkanna::StateCrouch>()},
      {bsAirborne, Routine<&Tkanna::StateAirborne>()},
      {bsLanding, Routine<&Tkanna::StateLanding>()},
      {bsBackDash, Routine<&Tkanna::StateBackDash>()},
      {bsDashForward, Routine<&Tkanna::StateDashForward>()},
  };
  return kRows;
}

// The common states take her poses.
void Tkanna::AfterCommonState(int32_t state, bool /*ran*/) {
  // A common state may have moved her to another state during its own run. The test then fails,
  // and the old state's overlay is not laid over the new one.
  if (Self().BasicState == state) PlaceStatePose(state);
}

// Adjusts only the overlay; the body cell was chosen before this and is read here to pick the
// placement. States without a case keep the overlay they have.
void Tkanna::PlaceStatePose(int32_t state) {
  const TPlayerStatus& s = Self();
  switch (state) {
    case bsGuard:
    case bsJustDefence:
      // The cell decides, not the state, so guard and just defence share both placements. Any cell
      // other than CrouchGuard takes the second one.
      if (s.SpriteCell == KannaCell(kc::CrouchGuard)) {
        PlaceOverlay(12, -1, 0.51f);
      } else {
        PlaceOverlay(11, -11, 0.49f);
      }
      break;
    case bsHitStun:
      // A cell missing from HitPoses leaves the overlay as it was.
      if (const TCellPlacement* p = PlacementForCell(s.SpriteCell, HitPoses)) {
        PlaceOverlay(p->Dx, p->Dy, p->Angle);
        // The scale is written after the placement, the order kept throughout these states.
        OverlayScaleY = p->ScaleY;
      }
      break;
    case bsThrown:
      // Hides the overlay again on every frame without hit pause, while the launched and down
      // states do it only on their first frame.
      if (s.HitPause <= 0) HideOverlay();
      break;
    case bsLaunched:
    case bsDown:
      if (s.HitPause <= 0 && s.StateFrame == 1) HideOverlay();
      break;
    default:
      break;
  }
}

void Tkanna::StateVoice(TStateVoice list) {
  switch (list) {
    case TStateVoice::HitWhileBusy:
      PlayRandomVoice({20, 23, 25});
      break;
    case TStateVoice::Hit:
      PlayRandomVoice({20, 23, 25, -1, -1, -1, -1, -1});
      break;
    case TStateVoice::LaunchKo:
      PlayRandomVoice({26, 27});
      break;
    case TStateVoice::Launch:
      PlayRandomVoice({22, 23, 24, -1, -1, -1, -1});
      break;
    case TStateVoice::JustDefence:
      break;  // she says nothing
    case TStateVoice::AirRecovery:
      PlayRandomVoice({28, 29, 30, 31, -1});
      break;
    case TStateVoice::Knockdown:
      break;  // she says nothing
  }
}

// --- neutral states ---------------------------------------------------------------

void Tkanna::StateStand() {
  TPlayerStatus& s = Self();
  // Frame 71 becomes frame 1 without choosing a cell, so StandE is held for one more frame.
  if (s.StateFrame > 70) {
    s.StateFrame = 1;  // the pose stays this frame
  } else {
    // The same lookup as SpanCell, but for whole poses: on frame 45 the entry from 40 is the last
    // one reached, which gives StandC.
    const TPose* pose = &StandCycle[0].Pose;
    for (const auto& k : StandCycle) {
      if (k.From <= s.StateFrame) pose = &k.Pose;
    }
    SetSpriteCell(KannaCell(pose->Cell));
    PlaceOverlay(pose->Dx, pose->Dy, pose->K);
  }
  StandInput();
  // Runs even when StandInput has just started another state. While a slide is counted she keeps
  // her velocity and drifts; otherwise any leftover speed is cleared here.
  if (BattleInfo.SlideCount > 0) {
    ApplyVelocityX();
  } else {
    s.VelocityX = 0;
  }
}

void Tkanna::StateWalkForward() {
  TPlayerStatus& s = Self();
  if (s.StateFrame > 64) {
    s.StateFrame = 1;
  } else {
    SetSpriteCell(KannaCell(SpanCell(WalkForwardCells, s.StateFrame)));
  }
  SetVelocityX(s.SpriteDir, 7);
  // One pixel more on every odd fight frame: about 1.5 pixels a frame.
  s.X += s.VelocityX + s.SpriteDir * (FightFrame % 2);
  WalkForwardInput();
}

void Tkanna::StateWalkBack() {
  TPlayerStatus& s = Self();
  if (s.StateFrame > 45) {
    s.StateFrame = 1;
  } else {
    SetSpriteCell(KannaCell(SpanCell(WalkBackCells, s.StateFrame)));
  }
  // Each value holds until the next key, so -3 lasts from frame 24 to 29 and frame 42 brings the
  // shift back to 0. Her Y is not touched.
  switch (s.StateFrame) {  // a small hop
    case 20: s.DrawShiftY = -2; break;
    case 24: s.DrawShiftY = -3; break;
    case 30: s.DrawShiftY = -4; break;
    case 36: s.DrawShiftY = -2; break;
    case 42: s.DrawShiftY = 0; break;
    default: break;
  }
  // The minus sign turns the speed against SpriteDir. Unlike the forward walk, the step has no
  // extra pixel on odd frames.
  SetVelocityX(-2 * s.SpriteDir, 7);
  s.X += s.VelocityX;
  WalkBackInput();
}

void Tkanna::StateCrouch() {
  TPlayerStatus& s = Self();
  // Set again on every frame of the state, before CrouchInput runs.
  s.Crouching = 1;
  // Frames 1 to 3 and 4 to 6 show the two steps down, and the crouch holds from 7 on. The overlay
  // gets its crouch placement only with the held cell.
  if (s.StateFrame <= 3) {
    SetSpriteCell(KannaCell(kc::CrouchDown1));
  } else if (s.StateFrame <= 6) {
    SetSpriteCell(KannaCell(kc::CrouchDown2));
  } else {
    SetSpriteCell(KannaCell(kc::Crouch));
    PlaceOverlay(-9, -18, -0.08f);
  }
  CrouchInput();
}

// --- the jump and its landing --------------------------------------------------------------

void Tkanna::StateAirborne() {
  // The frame number serves as a phase: 1 and 2 crouch for the jump, 3 takes off, 4 to 90 fly, and
  // 100 to 105 are the landing. Touching the ground, not a fixed length, ends the flight.
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  auto pose = [&](const TPose& p, int32_t layer = OverlayDefaultLayer) {
    SetSpriteCell(KannaCell(p.Cell));
    PlaceOverlay(p.Dx, p.Dy, p.K, layer);
  };
  if (s.StateFrame <= 2) {
    pose(PreJumpPose);
    return;
  }
  // The stick is read for the direction here only. The horizontal speed chosen now lasts until the
  // landing clears it.
  if (s.StateFrame == 3) {  // take-off
    s.JumpVelocity = -7;
    s.AirTime = -6;
    s.GravityDivisor = s.HitStunFrames == 1 ? 50 : 38;
    // StateDashForward sets HitReaction to 1 just after entering this state, so here the field
    // marks a dash jump rather than a hit.
    if (s.HitReaction == 1) {  // out of the forward run
      s.VelocityX = c.AxisX * 5;
      s.AirTime = -4;
    } else {
      s.VelocityX = c.AxisX * 3;
    }
    // A slide takes one pixel off the chosen direction: with AxisX 1 a dash jump starts at 4
    // instead of 5, a plain one at 2 instead of 3. A straight jump loses nothing.
    if (BattleInfo.SlideCount > 0) s.VelocityX -= c.AxisX;
    c.ActionRank = 0;
    // Must be set before the next frame, or the landing test below would end the jump at once.
    s.Airborne = 1;
    return;
  }
  if (s.StateFrame <= 100) {
    if (s.StateFrame > 90) s.StateFrame = 90;  // waits here until landing
    if (s.StateFrame == 8) {
      s.Invulnerable = 0;
      c.ActionRank = 0;
    }
    // The product is negative when she flies against her facing: SpriteDir 1 with VelocityX -3
    // gives -3. A straight jump gives 0 and takes the poses chosen by vertical speed.
    if (s.VelocityX * s.SpriteDir < 0) {  // a backward somersault
      const int32_t f = s.StateFrame;
      if (f <= 15) {
        pose({kc::BackA, 0, -14, 0.12f});
      } else if (f <= 21) {
        // The sheet stays at 1 for the rest of the somersault; the landing sets it back to 0.
        s.SheetIndex = 1;
        pose({kc::BackB, 2, -6, 0.3f});
      } else if (f <= 27) {
        pose({kc::BackC, 0, 4, 0.52f});
      } else {
        pose({kc::BackD, -4, -12, -0.1f}, 99);
        OverlayScaleY = 0.7f;
      }
    } else if (s.VelocityY < 0) {
      // Rising, apex and falling follow VelocityY, not the frame, so they fit a jump of any
      // height: below 0 she rises, 0 to 2 is the apex, above 2 she falls.
      pose({kc::Rising, -3, -22, -0.1f});
    } else if (s.VelocityY <= 2) {
      pose({kc::Apex, -1, -16, 0.05f});
    } else {
      pose({kc::Falling, 1, -20, 0.14f});
    }
  }
  s.X += s.VelocityX;
  // The frame limit makes this happen once. Without it, frames 101 to 104, which are also on the
  // ground, would set the count back to 100 and she would never reach the stand.
  if (s.Airborne == 0 && s.StateFrame < 99) {  // landed this frame
    s.StateFrame = 100;
    pose(PreJumpPose);
    s.SheetIndex = 0;
    s.SpriteAngle = 0.0f;
    s.VelocityX = 0;
    SystemSound("wsto.wav", 3, 1.0f);
  }
  if (s.StateFrame >= 105) EnterStateResetOverlay(bsStand);
}

void Tkanna::StateLanding() {
  // StateAirborne plays its own touch-down and goes straight to the stand, so a change to the
  // landing look has to be made in both places.
  TPlayerStatus& s = Self();
  if (s.StateFrame == 1) {
    s.SheetIndex = 0;
    SetSpriteCell(KannaCell(PreJumpPose.Cell));
    PlaceOverlay(PreJumpPose.Dx, PreJumpPose.Dy, PreJumpPose.K);
    s.SpriteAngle = 0.0f;
    s.VelocityX = 0;
    SystemSound("wsto.wav", 3, 1.0f);
    Ctl().ActionRank = 1;
  } else if (s.StateFrame == 7) {
    EnterStateResetOverlay(bsStand);
  }
}

// --- dashes ------------------------------------------------------------------------------

void Tkanna::StateBackDash() {
  TPlayerStatus& s = Self();
  // The branches test this copy, so a new StateFrame written below takes effect only on the next
  // call.
  const int32_t f = s.StateFrame;
  if (f == 1) {
    // From the ground she gets a small upward start; in the air the dash begins without one.
    s.JumpVelocity = s.Airborne != 0 ? 0 : -2;
    s.AirTime = -2;
    s.VelocityX = -5 * s.SpriteDir;
    // A slide shortens only the hop from the ground, from 5 to 3 pixels a frame. This test and the
    // one for JumpVelocity need the old Airborne value, so they must come before it is set to 1.
    if (BattleInfo.SlideCount > 0 && s.Airborne == 0) s.VelocityX += 2 * s.SpriteDir;
    s.Airborne = 1;
    Ctl().ActionRank = 9;
    SetSpriteCell(KannaCell(BrakePose.Cell));
    PlaceOverlay(BrakePose.Dx, BrakePose.Dy, BrakePose.K);
  } else if (f <= 100) {
    s.X += s.VelocityX;
    // Any value inside this branch would keep the hop waiting. The ground test comes after it, so
    // a landing on the same frame still wins with 100.
    if (s.StateFrame > 90) s.StateFrame = 50;  // the hop lasts until landing
    if (s.Airborne == 0) {
      s.StateFrame = 100;
      SystemSound("wsto.wav", 3, 1.0f);
    }
  } else if (f <= 105) {
    s.SheetIndex = 0;
    SetSpriteCell(KannaCell(PreJumpPose.Cell));
    PlaceOverlay(PreJumpPose.Dx, PreJumpPose.Dy, PreJumpPose.K);
  } else {
    EnterStateResetOverlay(bsStand);
  }
}

void Tkanna::StateDashForward() {
  // One state holds three phases: the run up to frame 50, the stop from 51 to 67 and the air dash
  // from 101. Frame 1 picks between run and air dash by Airborne.
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t d = s.SpriteDir;
  const int32_t f = s.StateFrame;
  if (f == 1) {
    c.ActionRank = 1;
    s.SpriteAngle = 0.0f;
    SetSpriteCell(KannaCell(PreJumpPose.Cell));
    PlaceOverlay(PreJumpPose.Dx, PreJumpPose.Dy, PreJumpPose.K);
    if (s.Airborne != 0) {  // the air dash
      SpawnObject(okAfterImageEmitter, 30, 0, 0, 0);
      s.VelocityX = 5 * d;
      s.AirTime = -1;
      s.JumpVelocity = -2;
      s.GravityDivisor = 48;
      // Jumps over the run and the stop, so the next frame is 101, the first of the air dash.
      s.StateFrame = 100;
    }
    return;
  }
  if (f <= 50) {  // the run
    auto runPose = [&](kc cell, int32_t dx, int32_t shift) {
      SetSpriteCell(KannaCell(cell));
      PlaceOverlay(dx, -14, 0.22f, 99);
      s.DrawShiftX = shift * d;
    };
    switch (f) {
      case 2: runPose(kc::Run1, 6, -6); break;
      case 8: runPose(kc::Run2, 8, -1); break;
      case 13: runPose(kc::Run3, 7, -4); break;
      case 17: runPose(kc::Run4, 6, -6); break;
      case 23: runPose(kc::Run5, 8, 0); break;
      // The next frame is 2 again, which restarts at Run1 without repeating the set-up of frame 1.
      case 27: s.StateFrame = 1; break;  // the run repeats for as long as it lasts
      default: break;
    }
    // The run needs the stick held forward: with d -1, AxisX -1 gives 1 and goes on, while neutral
    // gives 0 and stops. This also overrides the restart on frame 27.
    if (c.AxisX * d <= 0 || c.KeyDown == 1) s.StateFrame = 50;  // the stop begins next frame
    // Tested after the stop, so a jump is still taken on the frame that ends the run. The mark in
    // HitReaction is written after the state change, for the take-off to read.
    if (c.KeyUp == 1 && s.Airborne == 0) {
      EnterStateResetOverlay(bsAirborne);
      s.HitReaction = 1;  // the dash jump
    }
    SetVelocityX(4 * d, 7);
    s.X += s.VelocityX;
    return;
  }
  // The run enters at frame 51 and gets 17 frames of braking; a landed air dash enters at 58 and
  // gets 10.
  if (f <= 67) {  // the stop
    // Undoes the sheet and the vertical shift that the air dash leaves behind.
    s.SheetIndex = 0;
    s.DrawShiftY = 0;
    SetSpriteCell(KannaCell(BrakePose.Cell));
    PlaceOverlay(BrakePose.Dx, BrakePose.Dy, BrakePose.K);
    // During a slide the speed she came in with is kept instead.
    if (BattleInfo.SlideCount == 0) s.VelocityX = 2 * d;
    if (f == 67) EnterStateResetOverlay(bsStand);
    s.X += s.VelocityX;
    return;
  }
  if (f <= 100) return;  // not reached
  // The air dash, frames 101 on (sheet 3).
  if (f <= 106) {
    s.SheetIndex = 3;
    SetSpriteCell(KannaCell(kc::AirDash1));
    PlaceOverlay(-6, -10, 0.25f, 102);
    s.DrawShiftY = -12;
  } else if (f <= 110) {
    SetSpriteCell(KannaCell(kc::AirDash2));
    PlaceOverlay(-4, -8, 0.3f, 99);
    s.DrawShiftY = -18;
  } else if (f <= 115) {
    SetSpriteCell(KannaCell(kc::AirDash3));
    HideOverlay(9, -34, 99);
  } else if (f <= 120) {
    SetSpriteCell(KannaCell(kc::AirDash4));
    PlaceOverlay(-2, -12, 0.2f, 99);
  } else if (f <= 125) {
    SetSpriteCell(KannaCell(kc::AirDash5));
    PlaceOverlay(0, -14, 0.1f, 99);
    OverlayScaleY = 0.8f;
    s.DrawShiftY = -12;
  } else {
    // Held from frame 126 until she lands, with no upper limit on the frame count.
    SetSpriteCell(KannaCell(kc::AirDash1));
    PlaceOverlay(-6, -10, 0.25f, 102);
    s.DrawShiftY = -6;
  }
  s.DrawShiftX = -7 * d;
  s.X += s.VelocityX;
  if (s.Airborne == 0) {
    s.StateFrame = 57;  // the stop follows from frame 58
    SystemSound("wsto.wav", 3, 1.0f);
  }
}

// --- round start and end ---------------------------------------------------------------

void Tkanna::StateIntro() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  if (f == 1) s.SheetIndex = 2;
  auto cell = [&](kc c) { SetSpriteCell(KannaCell(c)); };
  // Against this character the whole intro is replaced: it ends on frame 171 instead of 100, and
  // the return keeps the ordinary keys from running too.
  if (Selection.Players[Opponent].CharId == 0) {  // the rival intro
    switch (f) {
      case 1: cell(kc::R1); PlaceOverlay(23, 25, 0.43f); break;
      case 10: cell(kc::R2); PlayVoice(48, 1.0f); break;
      case 16: case 32: case 48: case 60: case 75: cell(kc::R1); break;
      case 24: case 40: case 54: case 68: cell(kc::R2); break;
      case 160: cell(kc::R3); break;
      case 165: cell(kc::R4); break;
      case 171: EnterStateResetOverlay(bsStand); break;
      default: break;
    }
    return;
  }
  constexpr kc pieces[5] = {kc::IntroPiece1, kc::IntroPiece2, kc::IntroPiece3, kc::IntroPiece4, kc::IntroPiece5};
  constexpr int32_t pieceAt[5][2] = {{22, 13}, {23, 15}, {25, 17}, {29, 22}, {29, 25}};
  switch (f) {
    case 1: cell(kc::N1); HideOverlay(50, -11, 101); break;
    case 30: cell(kc::N2); PlayRandomVoice({49, -1}); break;
    case 34: cell(kc::N3); break;
    case 42: cell(kc::N4); break;
    case 50: case 54: case 58: case 62: case 66: {
      // Only the five listed frames get here, so the index stays within 0 to 4: frame 58 gives 2,
      // which is IntroPiece3 at 25, 17.
      const int32_t i = (f - 50) / 4;
      OverlayPiece(KannaCell(pieces[i]), pieceAt[i][0], pieceAt[i][1], 0.0f, 101);
      break;
    }
    case 70: PlaceOverlay(29, 28, 0.43f); OverlayScaleY = 0.9f; break;
    case 90: cell(kc::N5); PlaceOverlay(3, 14, -0.38f); OverlayScaleY = 0.8f; break;
    case 95: PlaceOverlay(-4, -3, -0.2f); break;
    case 100: EnterStateResetOverlay(bsStand); break;
    default: break;
  }
}

void Tkanna::StateWinPose() {
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  const int32_t d = s.SpriteDir;
  // The kick on frame 61 splits the pose. If it misses, the keys from 70 on play and the count
  // rests at 180; if it hits, the count jumps to 300 and rests at 500.
  const int32_t f = s.StateFrame;
  auto cell = [&](kc c) { SetSpriteCell(KannaCell(c)); };
  switch (f) {
    case 20: cell(kc::W1); PlaceOverlay(-17, -20, -0.06f, 102); s.SheetIndex = 1; break;
    case 28:
      cell(kc::W2);
      PlaceOverlay(-8, -33, 0.02f, 102);
      OverlayScaleY = 0.8f;
      s.DrawShiftX = -2 * d;
      s.SheetIndex = 2;
      break;
    case 34: cell(kc::W3); PlaceOverlay(17, -30, 0.28f, 98); s.DrawShiftX = -5 * d; break;
    // OverlayPiece gets its angle already multiplied by the facing, while PlaceOverlay is given
    // the bare factor.
    case 50: cell(kc::W4); OverlayPiece(KannaCell(kc::WinPiece4), -26, 2, F32(d) * 0.28f, 102); break;
    case 54:
      cell(kc::W5);
      OverlayPiece(KannaCell(kc::WinPiece5), -1, 20, F32(d) * -0.09f, 102);
      s.DrawShiftX = 0;
      break;
    case 58: cell(kc::W6); PlaceOverlay(29, 29, 0.42f, 102); s.DrawShiftX = 4 * d; break;
    case 61:  // the kick
      // With d 1 and X 200 the box spans 232 to 257, and 10 pixels above and below her Y.
      if (Selection.Players[Opponent].CharId != 7 && HitsOpponentBody(TRect{s.X + 32 * d, s.Y - 10, s.X + 32 * d + 25,
                                                                             s.Y + 10})) {
        SystemSound("hit_s07_a.wav", 3, 1.0f);
        // Skips the keys of the missed kick. The tests after the switch still use the old f, so
        // they do nothing on this frame.
        s.StateFrame = 300;
        // The opponent's speeds are written after the state is forced, so that entering it cannot
        // replace them.
        ForceState(bsDown, Opponent);
        o.AirTime = -3;
        o.JumpVelocity = -4;
        o.VelocityX = 2 * d;
        o.Airborne = 1;
        BattleEffects->SpawnEffect(23, o.X - 5 * s.Facing, s.Y - 40, s.Facing);
      }
      break;
    case 70: PlayRandomVoice({59, 61}); break;
    case 71: case 86: case 98: cell(kc::W7); break;
    case 80: case 92: case 115: cell(kc::W8); break;
    case 117: cell(kc::W9); PlaceOverlay(22, 28, 0.43f, 99); s.DrawShiftX = 4 * d; break;
    case 122: cell(kc::W10); PlaceOverlay(16, 27, 0.43f, 99); s.DrawShiftX = 7 * d; break;
    case 127: case 136: cell(kc::W11); break;
    case 131: cell(kc::W10); break;
    case 340: cell(kc::W12); HideOverlay(16, 27, 99); PlayVoice(56, 1.0f); break;
    case 345: cell(kc::W13); s.DrawShiftX = d; break;
    case 373: cell(kc::W14); break;
    case 381: cell(kc::W15); break;
    case 390: cell(kc::W16); s.DrawShiftX = 7 * d; break;
    case 399: cell(kc::W17); s.DrawShiftX = 6 * d; break;
    default: break;
  }
  // After a hit near either edge she backs away 2 pixels a frame, at most 38 over the 19 frames,
  // for as long as the opponent is beyond the limits.
  if (f >= 301 && f <= 319 && (o.X > 480 || o.X < 20)) s.X -= 2 * d;
  if (f >= 181 && f < 300) s.StateFrame = 180;  // the last pose stays
  // No key lies at 500 or 501, so the cell of frame 399 stays.
  if (f >= 501) s.StateFrame = 500;
}
