#include "fighters/tbcolne/tbcolne.h"

#include "battle/state_hash.h"
#include "fighters/common/own_fields.h"
#include "fighters/tbcolne/tbcolne_data.h"
#include "media/random.h"
#include "state/game_state.h"

// Her air recovery takes its cell from Tcolne's table, whose cells she shares.
TBcolne::TBcolne(uint8_t player, uint8_t altColour)
    : Tcolne(player, altColour, FrameFromRow(*FrameRowOf("TBcolne"), TcolneCellTable), TBcolneFiles) {
  ApplyConstants(TBcolneConstants);
  ApplyRowSettings(*FrameRowOf("TBcolne"));
  SetKinds(KindTable());
  SetStates(BColneStates());
  SetMoves(BColneMoves());
  UseColneCells();
  OwnFields<TBcolneFields>(*this);
}

// --- the frame ---------------------------------------------------------------------------

// Release modes 1 and 2 (the mode as it was before this frame's drain, so the frame
// that ends super release still drains): the HP the opponent lost since the mark
// costs it an eighth of that in charge, and gives her 10 charge without the cap.
void TBcolne::ReleaseBetween() {
  TPlayerStatus& o = Opp();
  if (o.HP < OpponentHpMark) {
    o.Charge = std::max(0, o.Charge - (OpponentHpMark - o.HP) / 8);
    Self().Charge += 10;
    OpponentHpMark = o.HP;
  } else if (o.HP > OpponentHpMark) {
    OpponentHpMark = o.HP;
  }
}

// While she is idle a spark rises from her body every 16 battle frames.
void TBcolne::ReleaseAfter() {
  const TPlayerStatus& s = Self();
  if (s.Move != 0 || (BattleFrame & 15) != 15) return;
  const int32_t y = s.Y - 4 - Random(35);
  const int32_t x = s.X - 20 + Random(40);
  SpawnObject(bkAmbientSpark, x, y, 0, 2.0f);
}

void TBcolne::BeforeObjects() {
  if (BlastLockFrames > 0) BlastLockFrames -= 1;
}

// --- moves -------------------------------------------------------------------------------

// 111 and 112 are the framework's release moves with her keys. She has no throw (10
// ends at once, as every move without a routine does); moves 30-32, 63 and 101 have
// routines that do nothing. None of her first version's moves are hers.
std::span<const TMoveRow> TBcolne::BColneMoves() {
  static constexpr TMoveRow kRows[] = {
      MoveRow(1, Routine<&TBcolne::MoveStandA>()),
      MoveRow(2, Routine<&TBcolne::MoveStandB>()),
      MoveRow(3, Routine<&TBcolne::MoveStandC>()),
      MoveRow(4, Routine<&TBcolne::MoveCrouchA>()),
      MoveRow(5, Routine<&TBcolne::MoveCrouchB>()),
      MoveRow(6, Routine<&TBcolne::MoveCrouchC>()),
      MoveRow(7, Routine<&TBcolne::MoveAirA>()),
      MoveRow(8, Routine<&TBcolne::MoveAirB>()),
      MoveRow(9, Routine<&TBcolne::MoveAirC>()),
      MoveRows(21, 23, Routine<&TBcolne::MoveSpringCat>()),
      MoveRows(24, 26, Routine<&TBcolne::MoveFireSpiritSummon>()),
      MoveRows(27, 29, Routine<&TBcolne::MovePhantom>()),
      MoveRows(30, 32, Routine<&TBcolne::MoveHold>()),
      MoveRow(63, Routine<&TBcolne::MoveHold>()),
      MoveRow(66, Routine<&TBcolne::SuperSilentFlare>()),
      MoveRow(101, Routine<&TBcolne::MoveHold>()),
      MoveRow(mvGuardCancel, Routine<&TBcolne::MoveDarkCasket>()),
  };
  return kRows;
}

// Both release moves start the drain afresh: HP lost before does not count.
void TBcolne::ReleaseMoveFrame(int32_t move, int32_t frame) {
  if ((move == mvToggleRelease && frame == 4) || (move == mvSuperRelease && frame == 10)) OpponentHpMark = Opp().HP;
  if (move == mvSuperRelease) ReleaseColumn(frame);
}

// --- the kind table ----------------------------------------------------------------------

std::span<const TKindRow> TBcolne::KindTable() {
  static constexpr const TClashReaction* kBox = &ClashOwnerPause;
  static constexpr const TClashReaction* kHold = &ClashObjectPause;
  static constexpr TKindRow kKinds[] = {
      {bkSlash, Init<&TBcolne::InitSlash>(), Update<&TBcolne::UpdateSlash>(), kBox},
      {bkFlame, Init<&TBcolne::InitFlame>(), Update<&TBcolne::UpdateFlame>(), kBox},
      {bkBurst, Init<&TBcolne::InitBurstB>(), Update<&TBcolne::UpdateBurstB>(), kBox},
      {bkClaw, Init<&TBcolne::InitClaw>(), Update<&TBcolne::UpdateClaw>(), kBox},
      {bkKickBox, Init<&TBcolne::InitKickBox>(), Update<&TBcolne::UpdateKickBox>(), kBox},
      {bkCreature, Init<&TBcolne::InitCreature>(), Update<&TBcolne::UpdateCreature>(), kBox},
      {bkJab, Init<&TBcolne::InitSlash>(), Update<&TBcolne::UpdateJab>(), kBox},
      {bkSweep, Init<&TBcolne::InitSweep>(), Update<&TBcolne::UpdateSweep>(), kBox},
      {bkPillar, Init<&TBcolne::InitPillar>(), Update<&TBcolne::UpdatePillar>(), kBox},
      {bkSpark, Init<&TBcolne::InitPlain>(), Update<&TBcolne::UpdateSparkB>(), nullptr},
      {bkParticle, Init<&TBcolne::InitMote>(), Update<&TBcolne::UpdateParticle>(), nullptr},
      {bkDebris, Init<&TBcolne::InitDebris>(), Update<&TBcolne::UpdateDebrisB>(), nullptr},
      {bkUnused31, Init<&TBcolne::InitUnused31>(), nullptr, nullptr},
      {bkBigShotImage, Init<&TBcolne::InitPlain>(), Update<&TBcolne::UpdateBigShotImage>(), nullptr},
      {bkTrailSpark, Init<&TBcolne::InitPlain>(), Update<&TBcolne::UpdateTrailSpark>(), nullptr},
      {bkExplosionPicture, Init<&TBcolne::InitExplosionPicture>(), Update<&TBcolne::UpdateExplosionPicture>(),
       nullptr},
      {bkAmbientSpark, Init<&TBcolne::InitAmbientSpark>(), Update<&TBcolne::UpdateAmbientSpark>(), nullptr},
      {bkSpringCat, Init<&TBcolne::InitSpringCat>(), Update<&TBcolne::UpdateSpringCat>(), kHold},
      {bkLightPillar, Init<&TBcolne::InitLightPillar>(), Update<&TBcolne::UpdateLightPillar>(), kHold},
      {bkFlameStrike, Init<&TBcolne::InitFlameStrike>(), Update<&TBcolne::UpdateFlameStrike>(), kHold},
      {bkBeam, Init<&TBcolne::InitBeam>(), Update<&TBcolne::UpdateBeam>(), nullptr},
      {bkSpirit, Init<&TBcolne::InitFlameStrike>(), Update<&TBcolne::UpdateSpirit>(), nullptr},
      {bkBlast, Init<&TBcolne::InitBlast>(), Update<&TBcolne::UpdateBlast>(), kHold},
      {bkPhantom, Init<&TBcolne::InitPhantom>(), Update<&TBcolne::UpdatePhantom>(), nullptr},
      {bkDrill, Init<&TBcolne::InitDrill>(), Update<&TBcolne::UpdateDrill>(), kHold},
      {bkLoopSpirit, Init<&TBcolne::InitFlameStrike>(), Update<&TBcolne::UpdateLoopSpirit>(), nullptr},
      {bkClawStrike, Init<&TBcolne::InitClawStrike>(), Update<&TBcolne::UpdateClawStrike>(), kHold},
      {bkShot, Init<&TBcolne::InitShot>(), Update<&TBcolne::UpdateShot>(), kHold},
      {bkSlider, Init<&TBcolne::InitShot>(), Update<&TBcolne::UpdateSlider>(), kHold},
      {bkRisingShot, Init<&TBcolne::InitShot>(), Update<&TBcolne::UpdateRisingShot>(), kHold},
      {bkDisc, Init<&TBcolne::InitShot>(), Update<&TBcolne::UpdateStraightShot>(), kHold},
      {bkBolt, Init<&TBcolne::InitShot>(), Update<&TBcolne::UpdateStraightShot>(), kHold},
      {bkBigShot, Init<&TBcolne::InitShot>(), Update<&TBcolne::UpdateBigShot>(), kHold},
      {bkMeteorRain, Init<&TBcolne::InitPlain>(), Update<&TBcolne::UpdateMeteorRain>(), nullptr},
      {bkMeteor, Init<&TBcolne::InitShot>(), Update<&TBcolne::UpdateMeteor>(), kHold},
      {bkDive, Init<&TBcolne::InitDive>(), Update<&TBcolne::UpdateDive>(), kHold},
      {bkFlare, Init<&TBcolne::InitBlast>(), Update<&TBcolne::UpdateFlare>(), nullptr},
  };
  return kKinds;
}
