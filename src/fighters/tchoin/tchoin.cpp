// Tchoin's class: her files and constants, the cells of the framework's states she
// uses, her release moves, her move dispatcher and her kind table.
#include "fighters/tchoin/tchoin.h"

#include "fighters/common/own_fields.h"
#include "fighters/tchoin/tchoin_data.h"
#include "state/game_state.h"

using namespace choin;

namespace {

// The cells of the framework's guard and damage states.
TStateCells ChoinStateCells() {
  TStateCells c;
  c.PreJump = ChoinCell("walk 3");
  c.Rise = ChoinCell("landing");
  c.StandGuard = ChoinCell("stand guard");
  c.CrouchGuard = ChoinCell("low guard");
  c.AirGuard = ChoinCell("low guard");
  c.H1 = ChoinCell("hit 1");
  c.H2 = ChoinCell("hit 2");
  c.B1 = ChoinCell("hit 1");
  c.B2 = ChoinCell("hit 2");
  c.C1 = ChoinCell("crouch hit 1");
  c.C2 = ChoinCell("crouch hit 2");
  c.HitSlide = ChoinCell("hit slide");
  c.Flight = ChoinCell("flight");
  c.Tumble = ChoinCell("tumble");
  c.ShortBody = ChoinCell("thrown short");
  c.ThrownLying = ChoinCell("lying");
  c.LyingLaunch = ChoinCell("lying");
  c.LyingDown = ChoinCell("lying");
  c.GetUp[0] = ChoinCell("get up 1");
  c.GetUp[1] = ChoinCell("get up 2");
  return c;
}

}  // namespace

Tchoin::Tchoin(uint8_t player, uint8_t altColour)
    : TFighter(player, altColour, FrameFromRow(*FrameRowOf("Tchoin"), TchoinCellTable)) {
  LoadFiles(TchoinFiles, altColour);
  SetKinds(KindTable());
  SetStates(StateTable());
  SetMoves(MoveTable());
  ApplyConstants(TchoinConstants);
  Self().DownShiftY = TchoinThrownShiftY;
  ApplyRowSettings(*FrameRowOf("Tchoin"));
  StateCells = ChoinStateCells();

  TReleaseMoves& r = ReleaseMoves;
  r.ToggleKeys = {{1, ChoinCell("toggle 1"), 1, 0}, {4, ChoinCell("toggle 2"), -1, 0}};
  r.ToggleFrame = 4;
  r.ToggleEndFrame = 16;
  r.ToggleSetsSpecialTimer = false;
  r.SuperKeys = {{1, ChoinCell("release 1"), 1, 0}, {10, ChoinCell("release 2"), -1, 25}};
  r.SuperVoiceFrame = 0;  // her voice is a random pick (ReleaseMoveFrame)
  r.SuperStartFrame = 10;
  r.SuperFlashEndFrame = 40;
  r.SuperEndFrame = 47;
  r.SuperSetsSpecialTimer = true;

  OwnFields<TChoinFields>(*this);
}

// Her voice lists of the framework's damage states: she says nothing when hit, on a
// just defence or an air recovery; launched she cries out (or, knocked out, draws
// silence).
void Tchoin::StateVoice(TStateVoice list) {
  switch (list) {
    case TStateVoice::LaunchKo:
      PlayRandomVoice({-1});
      break;
    case TStateVoice::Launch:
      PlayRandomVoice({6, 14, -1});
      break;
    default:
      break;
  }
}

// --- moves -------------------------------------------------------------------------------

// The super release's voice, after the release has started: a pick from a list of one.
void Tchoin::ReleaseMoveFrame(int32_t move, int32_t frame) {
  if (move == mvSuperRelease && frame == 10) PlayRandomVoice({9});
}

std::span<const TMoveRow> Tchoin::MoveTable() {
  using namespace choin_rows;
  // 111 and 112 are the framework's release moves with her keys. She has no throw:
  // every move without a routine ends at once. Moves 30-32, 63 and 101 are never asked
  // for; their routines do nothing.
  static constexpr TMoveRow kRows[] = {
      NormalMoveRow(1, StandA),
      NormalMoveRow(2, StandB),
      NormalMoveRow(3, StandC),
      NormalMoveRow(4, CrouchA),
      NormalMoveRow(5, CrouchB),
      NormalMoveRow(6, CrouchC),
      NormalMoveRow(7, AirA),
      NormalMoveRow(8, AirB),
      NormalMoveRow(9, AirC),
      MoveRows(21, 23, Routine<&Tchoin::MoveIceFrog>()),
      MoveRows(24, 26, Routine<&Tchoin::MoveShotOrBeam>()),
      MoveRows(27, 29, Routine<&Tchoin::MoveVolley>()),
      MoveRow(mvGuardCancel, Routine<&Tchoin::MoveVolley>()),
      MoveRow(66, Routine<&Tchoin::MoveSuper>()),
      MoveRows(30, 32, Routine<&Tchoin::MoveHold>()),
      MoveRow(63, Routine<&Tchoin::MoveHold>()),
      MoveRow(101, Routine<&Tchoin::MoveHold>()),
  };
  return kRows;
}

// The branch is fixed on the first frame (HitStunFrames 1: the beam).
void Tchoin::MoveShotOrBeam() {
  if (Self().HitStunFrames != 0) {
    MoveBeam();
  } else {
    MoveShot();
  }
}

// --- the kind table ----------------------------------------------------------------------

std::span<const TKindRow> Tchoin::KindTable() {
  static constexpr const TClashReaction* kBox = &ClashOwnerPause;
  static constexpr const TClashReaction* kHold = &ClashObjectPause;
  static constexpr TKindRow kKinds[] = {
      {okStandA, Init<&Tchoin::InitStandA>(), Update<&Tchoin::UpdateStandA>(), kBox},
      {okStandB, Init<&Tchoin::InitStandB>(), Update<&Tchoin::UpdateStandB>(), kBox},
      {okStandC, Init<&Tchoin::InitStandC>(), Update<&Tchoin::UpdateStandC>(), kBox},
      {okAirA, Init<&Tchoin::InitAirA>(), Update<&Tchoin::UpdateAirA>(), kBox},
      {okAirB, Init<&Tchoin::InitAirB>(), Update<&Tchoin::UpdateAirB>(), kBox},
      {okAirC, Init<&Tchoin::InitAirC>(), Update<&Tchoin::UpdateAirC>(), kBox},
      {okCrouchA, Init<&Tchoin::InitCrouchA>(), Update<&Tchoin::UpdateCrouchA>(), kBox},
      {okCrouchB, Init<&Tchoin::InitCrouchB>(), Update<&Tchoin::UpdateCrouchB>(), kBox},
      {okCrouchC, Init<&Tchoin::InitCrouchC>(), Update<&Tchoin::UpdateCrouchC>(), kBox},
      {okUnused10, Init<&Tchoin::InitUnused10>(), nullptr, nullptr},
      {okSparkle, Init<&Tchoin::InitGeneric>(), Update<&Tchoin::UpdateSparkle>(), nullptr},
      {okShot, Init<&Tchoin::InitShot>(), Update<&Tchoin::UpdateShot>(), nullptr},
      {okTrail, Init<&Tchoin::InitGeneric>(), Update<&Tchoin::UpdateTrail>(), nullptr},
      {okShotSpark, Init<&Tchoin::InitShotSpark>(), Update<&Tchoin::UpdateShotSpark>(), nullptr},
      {okGroundSpark, Init<&Tchoin::InitGeneric>(), Update<&Tchoin::UpdateGroundSpark>(), nullptr},
      {okThrowGuard, Init<&Tchoin::InitGeneric>(), nullptr, nullptr},
      {okEmitter, Init<&Tchoin::InitEmitter>(), Update<&Tchoin::UpdateEmitter>(), kHold},
      {okGlow, Init<&Tchoin::InitGlow>(), Update<&Tchoin::UpdateGlow>(), kHold},
      {okBeam, Init<&Tchoin::InitBeam>(), Update<&Tchoin::UpdateBeam>(), kHold},
      {okBeamBox, Init<&Tchoin::InitBeamBox>(), Update<&Tchoin::UpdateBeamBox>(), kHold},
      {okFrog, Init<&Tchoin::InitFrog>(), Update<&Tchoin::UpdateFrog>(), nullptr},
      {okChip, Init<&Tchoin::InitChip>(), Update<&Tchoin::UpdateChip>(), kHold},
      {okLevelDream, Init<&Tchoin::InitLevelDream>(), Update<&Tchoin::UpdateDream>(), nullptr},
      {okRisingDream, Init<&Tchoin::InitRisingDream>(), Update<&Tchoin::UpdateDream>(), nullptr},
  };
  return kKinds;
}
