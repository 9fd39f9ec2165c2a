// Tchain2's class: its sheets and constants, its frame and its release step.
#include "fighters/tchain2/tchain2.h"

#include "battle/effects.h"
#include "fighters/common/own_fields.h"
#include "state/game_state.h"

Tchain2::Tchain2(uint8_t player, uint8_t altColour)
    : Tchain(player, altColour, FrameFromRow(*FrameRowOf("Tchain2"), Tchain2CellTable), Tchain2SheetEntries) {
  ApplyConstants(Tchain2Constants);
  OwnFields<TChain2Fields>(*this);

  ObjectTuning.LightBoxStunFrames = 15;
  ObjectTuning.AirBoxStunFrames = 15;
  ObjectTuning.AirBoxBufferWindow = 10;
  ObjectTuning.BoxesHold = true;
  ObjectTuning.CarryJumpVelocity = -3;
  ObjectTuning.CarryVelocityX = 2;
  ObjectTuning.SpinBoxDamageScale = 90;
  ObjectTuning.FlameHeight = 74;

  TStateCells& c = StateCells;
  for (int i = 0; i < 5; ++i) c.Stand[i] = C2(static_cast<TChain2Cell>(c2Stand1 + i));
  for (int i = 0; i < 6; ++i) c.Walk[i] = C2(static_cast<TChain2Cell>(c2Walk1 + i));
  c.CrouchDown[0] = C2(c2CrouchDown1);
  c.CrouchDown[1] = C2(c2CrouchDown2);
  c.PreJump = C2(c2PreJump);
  c.RiseA = C2(c2RiseA);
  c.RiseB = C2(c2RiseB);
  c.Fall = C2(c2Fall);
  c.Rise = C2(c2Rise);
  for (int i = 0; i < 4; ++i) c.Roll[i] = C2(static_cast<TChain2Cell>(c2Roll1 + i));
  c.RollEnd = C2(c2RollEnd);
  c.AirDash = C2(c2AirDash);
  c.BackDash = C2(c2BackDash);
  c.BackDashRecovery[0] = C2(c2BackDashRecovery1);
  c.BackDashRecovery[1] = C2(c2BackDashRecovery2);
  c.StandGuard = C2(c2StandGuard);
  c.CrouchGuard = C2(c2CrouchGuard);
  c.H1 = C2(c2H1);
  c.H2 = C2(c2H2);
  c.B1 = C2(c2B1);
  c.B2 = C2(c2B2);
  c.C1 = C2(c2C1);
  c.C2 = C2(c2C2);
  c.Flight = C2(c2Flight);
  c.Tumble = C2(c2Tumble);
  c.ShortBody = C2(c2ShortBody);
  c.ThrownLying = C2(c2ThrownLying);
  c.LyingLaunch = C2(c2LyingLaunch);
  c.LyingDown = C2(c2LyingDown);

  // The moves it runs as Tchain's, with its cells and its style.
  MoveCells = &Chain2MoveCells;
  SetMoveData();
  TChainMoveStyle& m = MoveStyle;
  m.StandCPauseBuffer.reset();
  m.AirSpinPauseBuffer = 9;
  m.AirSpinCharge = 6;
  m.JdcPauseBuffer = 9;
  m.AirLandingState = bsStand;
  m.AirCSlashFrame = 9;
  m.KickLandingRank = false;
  m.KickMidInvulnerable = true;
  m.KickReleaseRank = 1;
  m.KickMidReleaseRank = 0;
  ThrowMove.GrabWidth = 20;  // the grab box is 20 wide (Tchain: 22)

  // Move 112 is rebuilt: three release cells and its end on sheet 2.
  ReleaseMoves.SuperKeys = {{1, C2(c2ReleaseStart), 0}, {5, C2(c2PowerUp)},      {10, C2(c2Release1)},
                            {16, C2(c2Release2)},       {22, C2(c2Release3)},     {26, C2(c2ReleaseEnd), 2}};
  ReleaseMoves.SuperVoiceFrame = 5;
  ReleaseMoves.SuperVoice = 55;
  ReleaseMoves.SuperStartFrame = 10;
  ReleaseMoves.SuperFlashEndFrame = 40;
  ReleaseMoves.SuperEndFrame = 49;
  SetKinds(Chain2Kinds());
  SetMoves(Chain2Moves());
  // The airborne state plays the landing, so there is no landing state.
  static constexpr TStateRow kStates[] = {{bsLanding, nullptr}};
  SetStates(kStates);
}

// Tchain2's hits add no recoverable damage in either release mode.
void Tchain2::ReleaseStep() {
  TPlayerStatus& s = Self();
  s.HitsNotRecoverable = s.ReleaseMode > 0 ? 1 : 0;
  Tchain::ReleaseStep();
}
