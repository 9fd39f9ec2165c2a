// Tchoin's basic states. The stand, walks, crouch, jump, dashes, landing, air recovery,
// intro and win pose are her own scripts; the guard, just defence and damage states are
// the framework's with her cells, and the round-over state the framework's (it clears
// her beam flag and stands at once).
#include "fighters/tchoin/tchoin.h"
#include "fighters/tchoin/tchoin_data.h"
#include "state/game_state.h"

using namespace choin;

namespace {

constexpr TCycleKey kStandCycle[] = {{1, ChoinCell("stand 1"), -1, 0},
                                     {13, ChoinCell("stand 2"), -1, 0},
                                     {25, ChoinCell("stand 3"), -1, 1},
                                     {41, ChoinCell("stand 2"), -1, 0}};
// Both walks show the same cycle.
constexpr TCycleKey kWalkCycle[] = {{1, ChoinCell("walk 1"), -1, 0},  {7, ChoinCell("walk 2"), -1, 2},
                                    {13, ChoinCell("walk 3"), -1, 0}, {19, ChoinCell("walk 2"), -1, 2},
                                    {25, ChoinCell("walk 4"), -1, -4}, {31, ChoinCell("walk 5"), -1, -1},
                                    {37, ChoinCell("walk 6"), -1, 0}, {43, ChoinCell("walk 5"), -1, -1}};
constexpr TCycleKey kCrouchCycle[] = {
    {1, ChoinCell("crouch 1"), -1, 0},  {61, ChoinCell("crouch 2"), -1, 1}, {64, ChoinCell("crouch 3"), -1, 0},
    {67, ChoinCell("crouch 2"), -1, 1}, {70, ChoinCell("crouch 1"), -1, 1}, {73, ChoinCell("crouch 2"), -1, 1},
    {76, ChoinCell("crouch 3"), -1, 0}, {79, ChoinCell("crouch 2"), -1, 1}, {82, ChoinCell("crouch 1"), -1, 1}};

constexpr int32_t kStandLength = 50, kWalkLength = 48, kCrouchLength = 85;

}  // namespace

std::span<const TStateRow> Tchoin::StateTable() {
  static constexpr TStateRow kRows[] = {
      {bsStand, Routine<&Tchoin::StateStandC>()},
      {bsWalkForward, Routine<&Tchoin::StateWalkForwardC>()},
      {bsWalkBack, Routine<&Tchoin::StateWalkBackC>()},
      {bsCrouch, Routine<&Tchoin::StateCrouchC>()},
      {bsAirborne, Routine<&Tchoin::StateJump>()},
      {bsDashForward, Routine<&Tchoin::StateDashC>()},
      {bsBackDash, Routine<&Tchoin::StateBackDashC>()},
      {bsLanding, Routine<&Tchoin::StateLandingC>()},
      {bsAirRecovery, Routine<&Tchoin::StateAirRecoveryC>()},
  };
  return kRows;
}

void Tchoin::StateWalkForwardC() { StateWalkC(true); }
void Tchoin::StateWalkBackC() { StateWalkC(false); }

void Tchoin::StateStandC() {
  PlayCycle(kStandCycle, kStandLength);
  StandInput();
  if (BattleInfo.SlideCount > 0) {
    ApplyVelocityX();
  } else {
    Self().VelocityX = 0;
  }
}

// Forward 2 pixels a frame; back through SetVelocityX. While the stage slides the
// forward step is taken back and the cycle runs at double speed.
void Tchoin::StateWalkC(bool forward) {
  TPlayerStatus& s = Self();
  PlayCycle(kWalkCycle, kWalkLength);
  if (forward) {
    s.VelocityX = 2 * s.SpriteDir;
    s.X += s.VelocityX;
    if (BattleInfo.SlideCount > 0) {
      s.X -= 2 * s.SpriteDir;
      s.StateFrame += 1;
    }
    WalkForwardInput();
  } else {
    SetVelocityX(-3 * s.SpriteDir, 7);
    s.X += s.VelocityX;
    if (BattleInfo.SlideCount > 0) s.StateFrame += 1;
    WalkBackInput();
  }
}

// The crouch loops back to its frame 1 (not 0) after frame 85.
void Tchoin::StateCrouchC() {
  TPlayerStatus& s = Self();
  s.Crouching = 1;
  if (s.StateFrame > kCrouchLength) {
    s.StateFrame = 1;
  } else {
    PlayCycle(kCrouchCycle, kCrouchLength);
  }
  CrouchInput();
}

// The jump: three frames crouched, the take-off on frame 4 (every jump alike), the
// flight held at frame 30, and the landing played here from frame 46 (standing on 52).
void Tchoin::StateJump() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  if (s.StateFrame <= 3) {
    c.ActionRank = 8;
    SetSpriteCell(ChoinCell("walk 3"));
  }
  if (s.StateFrame == 4) {
    s.JumpVelocity = -8;
    s.AirTime = -2;
    s.VelocityX = 3 * c.AxisX;
    s.GravityDivisor = 40;
    c.ActionRank = 0;
    s.Airborne = 1;
  }
  if (s.StateFrame >= 5 && s.StateFrame <= 45) {
    if (s.StateFrame > 30) s.StateFrame = 30;
    if (s.StateFrame == 8) {
      s.Invulnerable = 0;
      c.ActionRank = 0;
    }
    SetSpriteCellShifted(ChoinCell("air"), 0);
  }
  if (s.StateFrame >= 5) {
    s.X += s.VelocityX;
    if (s.Airborne == 0 && s.StateFrame < 46) {
      s.StateFrame = 46;
      SetSpriteCellShifted(ChoinCell("landing"), 1);
      s.VelocityX = 0;
      EffectSound(cwLip, 3, 1.0f);
    }
  }
  if (s.StateFrame >= 46 && s.StateFrame <= 51) {
    s.SpriteAngle = 0.0f;
    if (s.StateFrame == 49) SetSpriteCellShifted(ChoinCell("landing"), 1);
  }
  if (s.StateFrame > 51) EnterState(bsStand);
}

// A fast step with after-images on odd frames; in the air while the stage slides it
// creeps 1 pixel a frame.
void Tchoin::StateDashC() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  const bool creeping = BattleInfo.SlideCount != 0 && s.Airborne != 0;
  if (f == 1) {
    Ctl().ActionRank = 1;
    s.VelocityX = creeping ? s.SpriteDir : 11 * s.SpriteDir;
    SetSpriteCell(ChoinCell("dash"));
  } else if (f == 15) {
    SetSpriteCellShifted(ChoinCell("walk 5"), 0);
    if (!creeping) s.VelocityX = 3 * s.SpriteDir;
  } else if (f == 20) {
    EnterState(bsStand);
  }
  s.X += s.VelocityX;
  if ((f & 1) != 0) SpawnObject(okAfterImage, s.X - 20 * s.SpriteDir, s.Y - s.HalfHeight, 0, s.SpriteAngle);
}

// The back dash lasts while back is held (down not held), at most 45 frames.
void Tchoin::StateBackDashC() {
  TPlayerStatus& s = Self();
  const TPlayerControl& c = Ctl();
  const int32_t f = s.StateFrame;
  if (f > 45) EnterState(bsStand);
  if (f == 1) {
    Ctl().ActionRank = 0;
    SetSpriteCellShifted(ChoinCell("landing"), 0);
    s.SheetIndex = 0;
    if (s.Airborne != 0) {
      s.JumpVelocity = -2;
      s.AirTime = -1;
      s.GravityDivisor = 55;
    }
  }
  SetVelocityX(-8 * s.SpriteDir, 7);
  s.X += s.VelocityX;
  if (!(c.AxisX * s.SpriteDir < 0 && c.KeyDown != 1)) EnterState(bsStand);
}

void Tchoin::StateLandingC() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  if (f == 1) {
    SetSpriteCellShifted(ChoinCell("landing"), 1);
    s.SpriteAngle = 0.0f;
    EffectSound(cwLip, 3, 1.0f);
    Ctl().ActionRank = 1;
  } else if (f == 5) {
    SetSpriteCellShifted(ChoinCell("landing"), 1);
  }
  if (f > 7) EnterState(bsStand);
  if ((f & 1) != 0) {
    if (s.VelocityX > 0) {
      s.VelocityX -= 1;
    } else if (s.VelocityX < 0) {
      s.VelocityX += 1;
    }
  }
  s.X += s.VelocityX;
}

// On frame 2 she hops and goes on as a jump from its frame 3 (taking off again on 4).
void Tchoin::StateAirRecoveryC() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  if (s.StateFrame == 2) {
    s.JumpVelocity = -4;
    s.AirTime = -3;
    s.VelocityX = 3 * c.AxisX;
    s.GravityDivisor = 36;
    s.Airborne = 1;
    s.BasicState = bsAirborne;
  } else {
    c.BufferWindow = 1;
    SetSpriteCell(ChoinCell("walk 3"));
  }
}

// Unseen until frame 65, then uncovered from the top down, 2 pixels a frame.
void Tchoin::StateIntro() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  constexpr TRect kStand = ChoinCell("stand 1");
  if (f == 1) {
    s.SheetIndex = 0;
    SetSpriteCellShifted(TRect{kStand.Left, kStand.Top, kStand.Left + 1, kStand.Top + 1}, 0);
  }
  if (f == 60) PlayRandomVoice({8, 19});
  if (f >= 66 && f <= 126) {
    SetSpriteCellShifted(TRect{kStand.Left, kStand.Top, kStand.Right, kStand.Top + 2 * (f - 65)}, 0);
  }
  if (f == 127) EnterState(bsStand);
}

// Frames 40 to 57 repeat for as long as the pose lasts, the voice on every pass.
void Tchoin::StateWinPose() {
  TPlayerStatus& s = Self();
  switch (s.StateFrame) {
    case 40:
      SetSpriteCellShifted(ChoinCell("win 1"), 0);
      s.SheetIndex = 1;
      PlayRandomVoice({2, 16});
      break;
    case 46: SetSpriteCellShifted(ChoinCell("win 2"), 0); break;
    case 52: SetSpriteCellShifted(ChoinCell("win 3"), 0); break;
    case 57: s.StateFrame = 39; break;
    default: break;
  }
}
