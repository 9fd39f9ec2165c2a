/*
 * Sets up one fighter on top of TFighter and supplies the small rules in which he differs from it.
 * The constructor hands the base his constants, cells, object kinds, states, moves, release
 * timings and files; the hooks below then adjust guarding, dashing, voice and release mode. The
 * two release hooks share Own.OpponentHpMark: ReleaseMoveFrame sets it when a release starts, and
 * ReleaseBetween measures the opponent's losses against it and moves it down.
 */
#include "fighters/ttakaya/ttakaya.h"

#include "fighters/common/own_fields.h"
#include "state/game_state.h"

using namespace takaya;

namespace {

// The cells of the framework's states: guard, damage and getting up.
TStateCells TakayaStateCells() {
  TStateCells c;
  c.PreJump = TakayaCell("squat");
  c.Rise = TakayaCell("sliding");
  c.StandGuard = TakayaCell("stand guard");
  c.CrouchGuard = TakayaCell("crouch guard");
  c.H1 = TakayaCell("high hit 1");
  c.H2 = TakayaCell("high hit 2");
  c.B1 = TakayaCell("body hit 1");
  c.B2 = TakayaCell("body hit 2");
  c.C1 = TakayaCell("crouch hit 1");
  c.C2 = TakayaCell("crouch hit 2");
  c.Flight = TakayaCell("launched");
  c.Tumble = TakayaCell("falling");
  c.ShortBody = TakayaCell("thrown short");
  c.ThrownLying = TakayaCell("lying");
  c.LyingLaunch = TakayaCell("lying");
  c.LyingDown = TakayaCell("lying down");
  c.LaunchBounce = TakayaCell("lying");
  // Indices 0 and 1 are not set here and stay as TStateCells starts them. The two body cells also
  // serve DownTumble below, so redrawing one changes both uses.
  c.ThrownPose[2] = TakayaCell("thrown body 1");
  c.ThrownPose[3] = TakayaCell("thrown body 2");
  c.ThrownPose[4] = TakayaCell("thrown high 1");
  c.ThrownPose[5] = TakayaCell("thrown high 2");
  c.DownTumble[0] = TakayaCell("thrown body 1");
  c.DownTumble[1] = TakayaCell("thrown body 2");
  return c;
}

}  // namespace

// Each row ties a kind number to its initialiser, its update and, where given, its clash reaction;
// a row with no fourth entry names no reaction. Both fangs share InitFang and the four cinematic
// kinds share InitCinematic, so they differ only from their update on. The header fixes the array
// at 22 rows, so a new kind needs that number raised too.
const TKindRow Ttakaya::KindTable[] = {
    {okSmallBox, Init<&Ttakaya::InitSmallBox>(), Update<&Ttakaya::UpdateSmallBox>(), &ClashBox},
    {okSwingB, Init<&Ttakaya::InitSwingB>(), Update<&Ttakaya::UpdateSwingB>(), &ClashBox},
    {okSwingC, Init<&Ttakaya::InitSwingC>(), Update<&Ttakaya::UpdateSwingC>(), &ClashBox},
    {okAirBox, Init<&Ttakaya::InitAirBox>(), Update<&Ttakaya::UpdateAirBox>(), &ClashBox},
    {okTwoHitBox, Init<&Ttakaya::InitTwoHitBox>(), Update<&Ttakaya::UpdateTwoHitBox>(), &ClashBox},
    {okSweep, Init<&Ttakaya::InitSweep>(), Update<&Ttakaya::UpdateSweep>(), &ClashBox},
    {okLauncher, Init<&Ttakaya::InitLauncher>(), Update<&Ttakaya::UpdateLauncher>()},
    {okFang, Init<&Ttakaya::InitFang>(), Update<&Ttakaya::UpdateFang>(), &ClashHeld},
    {okRock, Init<&Ttakaya::InitRock>(), Update<&Ttakaya::UpdateRock>(), &ClashUntilGone},
    {okFang2, Init<&Ttakaya::InitFang>(), Update<&Ttakaya::UpdateFang2>(), &ClashHeld},
    {okBlast, Init<&Ttakaya::InitBlast>(), Update<&Ttakaya::UpdateBlast>(), &ClashLoseHit},
    {okWave, Init<&Ttakaya::InitWave>(), Update<&Ttakaya::UpdateWave>(), &ClashUntilGone},
    {okDebris, Init<&Ttakaya::InitDebris>(), Update<&Ttakaya::UpdateDebris>()},
    {okPillar, Init<&Ttakaya::InitPillar>(), Update<&Ttakaya::UpdatePillar>(), &ClashLoseHit},
    {okScratch, Init<&Ttakaya::InitScratch>(), Update<&Ttakaya::UpdateScratch>(), &ClashHeld},
    {okGrabBox, Init<&Ttakaya::InitGrabBox>(), Update<&Ttakaya::UpdateGrabBox>(), &ClashHeld},
    {okPanels, Init<&Ttakaya::InitCinematic>(), Update<&Ttakaya::UpdatePanels>()},
    {okBurst, Init<&Ttakaya::InitCinematic>(), Update<&Ttakaya::UpdateBurst>()},
    {okFlare, Init<&Ttakaya::InitCinematic>(), Update<&Ttakaya::UpdateFlare>()},
    {okClosing, Init<&Ttakaya::InitCinematic>(), Update<&Ttakaya::UpdateClosing>()},
    {okConfetti, Init<&Ttakaya::InitConfetti>(), Update<&Ttakaya::UpdateConfetti>()},
    {okStrike, Init<&Ttakaya::InitStrike>(), Update<&Ttakaya::UpdateStrike>(), &ClashBox},
};

// The base is built from the frame row before the body runs. The lookup result is dereferenced
// unchecked, here and again below, so a row named "Ttakaya" must exist.
Ttakaya::Ttakaya(uint8_t player, uint8_t altColour)
    : TFighter(player, altColour, FrameFromRow(*FrameRowOf("Ttakaya"), TakayaCellTable)) {
  ApplyConstants(TakayaConstants);
  ApplyRowSettings(*FrameRowOf("Ttakaya"));
  StateCells = TakayaStateCells();
  SetKinds(std::span<const TKindRow>(KindTable, std::size(KindTable)));
  SetStates(StateTable());
  SetMoves(MoveTable());
  ReleaseMoves.ToggleKeys = {{1, TakayaCell("release 1"), 0}, {5, TakayaCell("release 2")},
                             {12, TakayaCell("release 3")}};
  // Must agree with the frame 5 that ReleaseMoveFrame tests for mvToggleRelease, or the HP mark is
  // taken on a different frame from the toggle.
  ReleaseMoves.ToggleFrame = 5;
  ReleaseMoves.ToggleEndFrame = 16;
  ReleaseMoves.SuperKeys = {{1, TakayaCell("release 1"), 0},
                            {5, TakayaCell("release 3 air"), 2},
                            {10, TakayaCell("release charge")},
                            {40, TakayaCell("release 3 air")}};
  // Paired in the same way with the frame 10 tested for mvSuperRelease.
  ReleaseMoves.SuperStartFrame = 10;
  ReleaseMoves.SuperFlashEndFrame = 40;
  ReleaseMoves.SuperEndFrame = 49;
  LoadFiles(TakayaFiles, altColour);
  OwnFields(Own);
}


// --- the frame's departures ----------------------------------------------------------

// Release mode leaves him unable to guard.
void Ttakaya::ReleaseBefore() { Self().GuardDisabled = Self().ReleaseMode > 0 ? 1 : 0; }

// In super release every hit point the opponent loses costs it a fifth of a point of
// charge, with no floor.
void Ttakaya::ReleaseBetween() {
  TPlayerStatus& opp = Opp();
  // Equal or higher HP leaves the mark alone, so after a recovery only losses below the old mark
  // cost charge.
  if (opp.HP >= Own.OpponentHpMark) return;
  // The division drops the remainder, and the mark still moves all the way: from a mark of 1000,
  // HP 988 takes 12 / 5 = 2 charge and the mark becomes 988. A loss of 4 or less seen in one call
  // costs nothing.
  opp.Charge -= (Own.OpponentHpMark - opp.HP) / 5;
  Own.OpponentHpMark = opp.HP;
}

// The moves that start a release remember the opponent's HP.
void Ttakaya::ReleaseMoveFrame(int32_t move, int32_t frame) {
  // The mark starts at 0, and no HP of zero or more is below that, so ReleaseBetween would take no
  // charge without this first reading.
  if ((move == mvToggleRelease && frame == 5) || (move == mvSuperRelease && frame == 10)) {
    Own.OpponentHpMark = Opp().HP;
  }
}

int32_t Ttakaya::GuardFacing() const {
  const TPlayerStatus& s = Self();
  // SpriteDir follows the drawn body, which is turned round while he walks back; Facing still
  // points at the opponent.
  return s.BasicState == bsWalkBack ? s.Facing : s.SpriteDir;
}

// A dash only on the ground, except in release mode.
bool Ttakaya::MayDash() { return Self().Airborne == 0 || Self().ReleaseMode > 0; }

// His one hurt list: a grunt one time in three, whether a voice is playing or not.
void Ttakaya::StateVoice(TStateVoice list) {
  // The other voice lists play nothing from here.
  if (list == TStateVoice::Hit || list == TStateVoice::HitWhileBusy) PlayRandomVoice({4, -1, -1});
}

// --- dispatchers -----------------------------------------------------------------------

// His own routines for the moving states; the guard, damage, recovery, intro and win
// states go through the framework's dispatcher with his cells and hooks.
std::span<const TStateRow> Ttakaya::StateTable() {
  // Static because the returned span only points at the rows, which must outlive the call. Walking
  // and running have one-line wrappers in the header, since a row holds a routine without
  // arguments while StateWalk and StateRun take a direction.
  static constexpr TStateRow kRows[] = {
      {bsStand, Routine<&Ttakaya::StateStand>()},
      {bsWalkForward, Routine<&Ttakaya::StateWalkForward>()},
      {bsWalkBack, Routine<&Ttakaya::StateWalkBack>()},
      {bsAirborne, Routine<&Ttakaya::StateAirborne>()},
      {bsCrouch, Routine<&Ttakaya::StateCrouch>()},
      {bsDashForward, Routine<&Ttakaya::StateRunForward>()},
      {bsBackDash, Routine<&Ttakaya::StateRunBack>()},
      {bsLanding, Routine<&Ttakaya::StateLanding>()},
      {bsRoundOver, Routine<&Ttakaya::StateRoundOver>()},
  };
  return kRows;
}

// Straight back to standing, in the same frame.
void Ttakaya::StateRoundOver() {
  // The state is changed before StateStand runs, so that routine already sees bsStand. StateFrame
  // is not touched here.
  Self().BasicState = bsStand;
  StateStand();
}
