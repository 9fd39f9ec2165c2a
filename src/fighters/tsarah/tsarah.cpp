/*
 * Sets up the fighter and handles her life drain and state voices. The public constructor runs the
 * protected one first, which registers her own fields and the state and move tables, then loads
 * files and constants and fills the cells, release settings and object kinds that the framework's
 * shared code works from. During a match the drain compares the opponent's HP with a mark kept in
 * Own. ReleaseMoveFrame sets that mark as a release move reaches its key frame, and ReleaseBetween
 * then turns each later loss into healing.
 */
#include "fighters/tsarah/tsarah.h"

#include <algorithm>

#include "fighters/common/own_fields.h"
#include "state/game_state.h"

// The frame of a row of either version, its cells from her cell table.
TFighterFrame Tsarah::SarahFrame(const TFrameRow& row) { return FrameFromRow(row, TsarahCellTable); }

// Own is already constructed when the body runs, so it can be registered here. States and moves
// are set at this level, so a class built through this constructor starts with them and may set
// its own afterwards.
Tsarah::Tsarah(uint8_t player, uint8_t altColour, const TFighterFrame& frame)
    : TAirHangFighter(player, altColour, frame) {
  OwnFields(Own);
  SetStates(StateTable());
  SetMoves(MoveTable());
}

// The row named Tsarah must exist, as both lookups are dereferenced directly. The delegated
// constructor finishes before this body begins, so the tables are in place before the files are
// loaded.
Tsarah::Tsarah(uint8_t player, uint8_t altColour) : Tsarah(player, altColour, SarahFrame(*FrameRowOf("Tsarah"))) {
  LoadFiles(TsarahFiles, altColour);
  ApplyConstants(TsarahConstants);
  ApplyRowSettings(*FrameRowOf("Tsarah"));

  SetSarahStateCells();
  // A reference, so the assignments below fill the member itself and not a copy.
  THangCells& h = HangCells;
  h.Hang = SC(scHang);
  h.AirJump = SC(scAirTurn);
  // Listed by hand because the seventh leap cell is the end of the air dash and not another leap
  // cell; the order is the index in h.Leap.
  const TSarahCell leap[7] = {scLeapStart, scLeap1, scLeap2, scLeap3, scLeap4, scLeap5, scAirDashEnd};
  for (int i = 0; i < 7; ++i) h.Leap[i] = SC(leap[i]);
  h.LeapLanding = SC(scBrake);
  h.Counter[0] = SC(scCounterStart);
  h.Counter[1] = SC(scCounterStep);
  h.Counter[2] = SC(scCounterDash);
  h.Counter[3] = SC(scCounterDashEnd);
  h.CounterTurn = SC(scCounterTurn);
  h.CounterFall[0] = SC(scCounterSpin);
  h.CounterFall[1] = SC(scCounterFall1);
  h.CounterFall[2] = SC(scCounterFall2);
  h.Dive[0] = SC(scDiveStart);
  h.Dive[1] = SC(scDiveBody);
  h.DiveLanding[0] = SC(scDiveLand1);
  h.DiveLanding[1] = SC(scDiveLand2);
  h.Trail = SC(scTrail);
  // Counts up from scBurst1, so the four burst roles must stay consecutive in TSarahCell; the
  // splash loop below needs the same of its three.
  for (int i = 0; i < 4; ++i) h.Burst[i] = SC(static_cast<TSarahCell>(scBurst1 + i));
  h.Ring = SC(scRing);
  h.Particle = SC(scParticle);
  for (int i = 0; i < 3; ++i) h.Splash[i] = SC(static_cast<TSarahCell>(scSplash1 + i));
  h.Glint = SC(scGlint);

  ReleaseMoves.ToggleKeys.assign(std::begin(TsarahToggleKeys), std::end(TsarahToggleKeys));
  // ReleaseMoveFrame tests for this same frame 4 as a plain number, so the two must change
  // together or the HP mark is taken at the wrong moment.
  ReleaseMoves.ToggleFrame = 4;
  ReleaseMoves.ToggleEndFrame = 16;
  ReleaseMoves.SuperKeys.assign(std::begin(TsarahSuperReleaseKeys), std::end(TsarahSuperReleaseKeys));
  ReleaseMoves.SuperVoiceFrame = 4;
  ReleaseMoves.SuperVoice = 7;
  // Also repeated in ReleaseMoveFrame, as frame 10 of the super release.
  ReleaseMoves.SuperStartFrame = 10;
  ReleaseMoves.SuperFlashEndFrame = 40;
  ReleaseMoves.SuperEndFrame = 47;

  // Her kinds: initialiser, update, clash reaction.
  static constexpr TKindRow kSarahKinds[] = {
      {skStandABox, Init<&Tsarah::InitBox>(), Update<&Tsarah::UpdateBox>(), &ClashOwnerPause},
      {skStandBBox, Init<&Tsarah::InitBox>(), Update<&Tsarah::UpdateBox>(), &ClashOwnerPause},
      {skStandCBox, Init<&Tsarah::InitBox>(), Update<&Tsarah::UpdateBox>(), &ClashOwnerPause},
      {skAirABox, Init<&Tsarah::InitBox>(), Update<&Tsarah::UpdateBox>(), &ClashOwnerPause},
      {skAirBBox, Init<&Tsarah::InitBox>(), Update<&Tsarah::UpdateBox>(), &ClashOwnerPause},
      {skAirCBox, Init<&Tsarah::InitBox>(), Update<&Tsarah::UpdateBox>(), &ClashOwnerPause},
      {skSweepBox, Init<&Tsarah::InitBox>(), Update<&Tsarah::UpdateBox>(), &ClashOwnerPause},
      {skCrouchBBox, Init<&Tsarah::InitBox>(), Update<&Tsarah::UpdateBox>(), &ClashOwnerPause},
      {skCrouchABox, Init<&Tsarah::InitBox>(), Update<&Tsarah::UpdateBox>(), &ClashOwnerPause},
      {skRisingBox, Init<&Tsarah::InitBox>(), Update<&Tsarah::UpdateBox>(), &ClashOwnerPause},
      {skTrail, Init<&Tsarah::InitSlash>(), Update<&Tsarah::UpdateTrail>()},
      {skBurst, Init<&Tsarah::InitSlash>(), Update<&Tsarah::UpdateBurst>()},
      {skRing, Init<&Tsarah::InitRing>(), Update<&Tsarah::UpdateRing>()},
      {skParticle, Init<&Tsarah::InitParticle>(), Update<&Tsarah::UpdateParticle>()},
      {skSplash, Init<&Tsarah::InitPlain>(), Update<&Tsarah::UpdateSplash>()},
      {skGlint, Init<&Tsarah::InitAngled>(), Update<&Tsarah::UpdateGlint>()},
      {skCloseBox, Init<&Tsarah::InitCloseBox>(), Update<&Tsarah::UpdateCloseBox>(), &ClashOwnerPause},
      {skStreak, Init<&Tsarah::InitAngled>(), Update<&Tsarah::UpdateStreak>()},
      {skGroundWave, Init<&Tsarah::InitPlain>(), Update<&Tsarah::UpdateGroundWave>()},
      {skRoller, Init<&Tsarah::InitRoller>(), Update<&Tsarah::UpdateRoller>()},
      {skBlade, Init<&Tsarah::InitBlade>(), Update<&Tsarah::UpdateBlade>(), &ClashObjectPause},
      {skPetal, Init<&Tsarah::InitPetal>(), Update<&Tsarah::UpdatePetal>(), &ClashObjectPause},
      {skForwardBox, Init<&Tsarah::InitFollowBox>(), Update<&Tsarah::UpdateForwardBox>(), &ClashOwnerPause},
      {skLowBox, Init<&Tsarah::InitFollowBox>(), Update<&Tsarah::UpdateLowBox>(), &ClashOwnerPause},
      {skSmallGlint, Init<&Tsarah::InitAngled>(), Update<&Tsarah::UpdateSmallGlint>()},
      {skBigBurst, Init<&Tsarah::InitPlain>(), Update<&Tsarah::UpdateBigBurst>()},
      {skSparkle, Init<&Tsarah::InitPlain>(), Update<&Tsarah::UpdateSparkle>()},
      {skPiece, Init<&Tsarah::InitPiece>(), Update<&Tsarah::UpdatePiece>()},
      {skBoltEmitter, Init<&Tsarah::InitBoltEmitter>(), Update<&Tsarah::UpdateBoltEmitter>()},
      {skBolt, Init<&Tsarah::InitBolt>(), Update<&Tsarah::UpdateBolt>(), &ClashObjectPause},
      {skFaller, Init<&Tsarah::InitRoller>(), Update<&Tsarah::UpdateFaller>()},
      {skFan, Init<&Tsarah::InitFan>(), Update<&Tsarah::UpdateFan>(), &ClashOwnerPause},
      {skKickBox, Init<&Tsarah::InitKick>(), Update<&Tsarah::UpdateKick>()},
      {skSuperGrab, Init<&Tsarah::InitSuperGrab>(), Update<&Tsarah::UpdateSuperGrab>(), &ClashHoldOnly},
      {skScreenTint, Init<&Tsarah::InitPlain>(), Update<&Tsarah::UpdateScreenTint>()},
      {skMote, Init<&Tsarah::InitPlain>(), Update<&Tsarah::UpdateMote>()},
      {skBeam, Init<&Tsarah::InitBeam>(), Update<&Tsarah::UpdateBeam>(), &ClashObjectPause},
      {skCard, Init<&Tsarah::InitCard>(), Update<&Tsarah::UpdateCard>()},
  };
  // The array is static, so its rows outlive the constructor. The ten box kinds share one
  // initialiser and one update, and rows with three entries leave the clash reaction at its
  // default.
  SetKinds(kSarahKinds);
}

// Several roles share a cell: the pre-jump and the rise both use the take-off, and the two lying
// states use one lying cell, so changing that table entry changes both.
void Tsarah::SetSarahStateCells() {
  TStateCells& c = StateCells;
  c.PreJump = SC(scTakeOff);
  c.Rise = SC(scTakeOff);
  c.StandGuard = SC(scStandGuard);
  c.CrouchGuard = SC(scCrouchGuard);
  c.AirGuard = SC(scAirGuard);
  c.H1 = SC(scHighHit);
  c.H2 = SC(scHighHit2);
  c.B1 = SC(scBodyHit);
  c.B2 = SC(scBodyHit2);
  c.C1 = SC(scCrouchHit);
  c.C2 = SC(scCrouchHit2);
  c.HitSlide = SC(scHitSlide);
  c.Flight = SC(scLaunch);
  c.Tumble = SC(scTumble);
  c.ShortBody = SC(scThrownShort);
  c.ThrownLying = SC(scLying);
  c.LyingLaunch = SC(scLying);
  c.LyingDown = SC(scLyingDown);
  c.GetUp[0] = SC(scGetUp1);
  c.GetUp[1] = SC(scGetUp2);
}

// The life drain of super release: what the opponent loses heals her by a third.
void Tsarah::ReleaseBetween() {
  TPlayerStatus& s = Self();
  // Outside mode 2 the mark is left as it was and may be out of date, which is why
  // ReleaseMoveFrame takes a new one.
  if (s.ReleaseMode != 2) return;
  const int32_t hp = Opp().HP;
  if (hp < Own.OpponentHpMark) {
    // With the mark at 1000 and the opponent at 910, the loss of 90 heals 30, up to TsarahHpCap.
    // The division drops the remainder: a loss of 5 heals 1, and a loss of 2 heals nothing.
    s.HP = std::min(s.HP + (Own.OpponentHpMark - hp) / 3, TsarahHpCap);
    // Moving the mark down makes each loss count once; without it the same damage would heal again
    // on the next call.
    Own.OpponentHpMark = hp;
  } else if (hp > Own.OpponentHpMark) {
    // When the opponent gains HP the mark follows without healing. From 900 up to 950 and then
    // down to 920, the heal is 30 / 3 = 10.
    Own.OpponentHpMark = hp;
  }
}

void Tsarah::ReleaseMoveFrame(int32_t move, int32_t frame) {
  // Starts the drain from the opponent's present HP, so damage dealt before the release is not
  // paid out as healing on the first pass.
  if ((move == mvToggleRelease && frame == 4) || (move == mvSuperRelease && frame == 10)) {
    Own.OpponentHpMark = Opp().HP;
  }
}

void Tsarah::StateVoice(TStateVoice list) {
  switch (list) {
    case TStateVoice::HitWhileBusy:
      PlayRandomVoice({8, 9, 10});
      break;
    case TStateVoice::Hit:
      PlayRandomVoice({8, 9, 10, 11, -1, -1});
      break;
    case TStateVoice::LaunchKo:
      PlayRandomVoice({15, -1, -1});
      break;
    case TStateVoice::Launch:
      PlayRandomVoice({33, 34, 11, -1, -1});
      break;
    case TStateVoice::JustDefence:
    case TStateVoice::Knockdown:
      break;  // she has none
    case TStateVoice::AirRecovery:
      // Voice 13 is listed twice, so it fills two of the five places in the draw.
      PlayRandomVoice({35, 36, 13, 13, -1});
      break;
  }
}
