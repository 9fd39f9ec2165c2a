/*
 * Builds the fighter out of data tables and adds the few reactions that need code of their own.
 * The public constructor delegates to the protected one, which hands the framework the cells,
 * object kinds, states, moves and release keys; a derived version enters at the protected one with
 * its own row, files and constants. After that the work runs through overrides: two around the
 * release, one after a clash and one for voices. They share the fields in Own, through which a
 * clash of one pillar reaches the others.
 */
#include "fighters/tchako/tchako.h"

#include "fighters/common/own_fields.h"
#include "media/random.h"
#include "platform/files.h"
#include "state/game_state.h"


using namespace chako;

// Each row ties a kind number to its initialiser, update and clash reaction; rows with three
// entries leave the reaction at its default. The header fixes the size at 33, so adding a kind
// means raising that number too: an extra row would not compile, and a missing one would leave an
// empty row at the end.
const TKindRow Tchako::KindTable[] = {
    {okBox, Init<&Tchako::InitStrikeBox>(), Update<&Tchako::UpdateStrikeBox>(), &ClashOwnerPause},
    {okSlash, Init<&Tchako::InitPlaced>(), Update<&Tchako::UpdateSlash>(), &ClashObjectPause},
    {okSpinKick, Init<&Tchako::InitAirSlash>(), Update<&Tchako::UpdateAirSlash>(), &ClashOwnerPause},
    {okAirBox, Init<&Tchako::InitAirKickBox>(), Update<&Tchako::UpdateAirKickBox>(), &ClashOwnerPause},
    {okDiveWave, Init<&Tchako::InitPlaced>(), Update<&Tchako::UpdateDiveWave>(), &ClashObjectPause},
    {okWaveTrail, Init<&Tchako::InitGeneric>(), Update<&Tchako::UpdateWaveTrail>()},
    {okSlideBox, Init<&Tchako::InitPlaced>(), Update<&Tchako::UpdateSlideBox>(), &ClashHoldOnly},
    {okDiveKickBox, Init<&Tchako::InitPlaced>(), Update<&Tchako::UpdateDiveKickBox>(), &ClashOwnerPause},
    {okHopKickBox, Init<&Tchako::InitPlaced>(), Update<&Tchako::UpdateUppercutBox>(), &ClashOwnerPause},
    {okBow, Init<&Tchako::InitGeneric>(), Update<&Tchako::UpdateBow>()},
    {okArrow, Init<&Tchako::InitArrow>(), Update<&Tchako::UpdateArrow>(), &ClashHoldOnly},  // also drops faster
    {okArrowTrail, Init<&Tchako::InitGeneric>(), Update<&Tchako::UpdateArrowTrail>()},
    {okBolt, Init<&Tchako::InitGenericBolt>(), Update<&Tchako::UpdateBolt>(), &ClashObjectPause},
    {okIceFrog, Init<&Tchako::InitGeneric>(), Update<&Tchako::UpdateIceFrog>(), &ClashObjectPause},
    {okShard, Init<&Tchako::InitShard>(), Update<&Tchako::UpdateShard>()},
    {okLandingBurst, Init<&Tchako::InitGeneric>(), Update<&Tchako::UpdateLandingBurst>()},
    {okPuff, Init<&Tchako::InitPuff>(), Update<&Tchako::UpdatePuff>()},
    {okExArrow, Init<&Tchako::InitExArrow>(), Update<&Tchako::UpdateExArrow>()},
    {okExSparkle, Init<&Tchako::InitGeneric>(), Update<&Tchako::UpdateExSparkle>()},
    {okWeakSummon, Init<&Tchako::InitPlaced>(), Update<&Tchako::UpdateWeakSummon>(), &ClashObjectPause},
    {okMediumSummon, Init<&Tchako::InitMediumSummon>(), Update<&Tchako::UpdateMediumSummon>(), &ClashHoldOrFree},
    {okExSummon, Init<&Tchako::InitExSummon>(), Update<&Tchako::UpdateKamikazeCarrier>()},
    {okBurst, Init<&Tchako::InitPlaced>(), Update<&Tchako::UpdateBurst>()},
    {okBlade, Init<&Tchako::InitBlade>(), Update<&Tchako::UpdateBlade>(), &ClashDestroy},
    {okBladeImage, Init<&Tchako::InitBladeTrail>(), Update<&Tchako::UpdateBladeTrail>()},
    {okTornado, Init<&Tchako::InitPlaced>(), Update<&Tchako::UpdateTornado>(), &ClashObjectPause},
    {okSuperPillar, Init<&Tchako::InitPlaced>(), Update<&Tchako::UpdateSuperPillar>(), &ClashObjectPause},
    {okSuperBolt, Init<&Tchako::InitPlaced>(), Update<&Tchako::UpdateSuperBolt>(), &ClashObjectPause},
    {okRimePillar, Init<&Tchako::InitGeneric>(), Update<&Tchako::UpdateRimePillar>(), &ClashObjectPause},
    {okIceEmitter, Init<&Tchako::InitGeneric>(), Update<&Tchako::UpdateIceEmitter>()},
    {okPillar, Init<&Tchako::InitPlaced>(), Update<&Tchako::UpdatePillar>(), &PillarClash},
    {okSidePillar, Init<&Tchako::InitPlaced>(), Update<&Tchako::UpdatePillar>(), &PillarClash},
    {okWindStreak, Init<&Tchako::InitWindStreak>(), Update<&Tchako::UpdateWindStreak>()},
};

namespace {

// The cells of the framework's states: guard, just defence, damage and recovery.
TStateCells ChakoStateCells() {
  TStateCells c;
  c.CrouchDown[0] = ChakoCell("crouch down");
  c.CrouchDown[1] = ChakoCell("crouch half");
  c.PreJump = ChakoCell("crouch down");
  c.Rise = ChakoCell("slide");
  c.StandGuard = ChakoCell("stand guard");
  c.StandGuardSheet = 1;
  c.CrouchGuard = ChakoCell("crouch guard 2");
  c.CrouchGuardBlink = ChakoCell("crouch guard 1");
  c.JustDefence = ChakoCell("just defence");
  c.H1 = ChakoCell("high hit 1");
  c.H2 = ChakoCell("high hit 2");
  c.B1 = ChakoCell("body hit 1");
  c.B2 = ChakoCell("body hit 2");
  c.C1 = ChakoCell("crouch hit 1");
  c.C2 = ChakoCell("crouch hit 2");
  c.Flight = ChakoCell("launched");
  c.Tumble = ChakoCell("falling");
  c.LyingLaunch = ChakoCell("lying");
  c.LyingDown = ChakoCell("lying down");
  c.GetUp[0] = ChakoCell("crouch down");
  c.GetUp[1] = ChakoCell("crouch half");
  c.DownTumble[0] = ChakoCell("thrown body 1");
  c.DownTumble[1] = ChakoCell("thrown body 2");
  // The position in this list is the pose index, so reordering it changes which cell a thrown
  // fighter shows.
  const TRect poses[8] = {ChakoCell("thrown falling"), ChakoCell("launched"),      ChakoCell("thrown body 1"),
                          ChakoCell("thrown body 2"),  ChakoCell("thrown high 1"), ChakoCell("thrown high 2"),
                          ChakoCell("thrown short"),   ChakoCell("lying")};
  for (int i = 0; i < 8; ++i) c.ThrownPose[i] = poses[i];
  return c;
}

}  // namespace

// The frame row is dereferenced unchecked, so a row named "Tchako" has to exist. DownShiftY is set
// here, after the shared constructor, so a derived version that calls the protected constructor
// does not get this value.
Tchako::Tchako(uint8_t player, uint8_t altColour)
    : Tchako(player, altColour, *FrameRowOf("Tchako"), TchakoFiles, TchakoConstants) {
  Self().DownShiftY = TchakoDownShiftY;
}

Tchako::Tchako(uint8_t player, uint8_t altColour, const TFrameRow& row, const TFighterFiles& files,
               const TConstantBlock& constants)
    : TFighter(player, altColour, FrameFromRow(row)) {
  ApplyConstants(constants);
  ApplyRowSettings(row);
  StateCells = ChakoStateCells();
  SetKinds(std::span<const TKindRow>(KindTable, std::size(KindTable)));
  SetStates(StateTable());
  SetMoves(MoveTable());
  // Stance.Keys has no default in the header. A derived constructor's body runs after this one, so
  // it can still replace this and the other style members.
  Stance.Keys = ChakoStanceKeys;
  ReleaseMoves.ToggleKeys = {{1, ChakoCell("release 1"), 7}, {4, ChakoCell("release 2"), -1, 0},
                             {12, ChakoCell("release end"), 2}};
  // "release 2" comes on frame 10 and "release end" on frame 40, so the pose stands for 30 frames;
  // in the toggle keys it stands from 4 to 12.
  ReleaseMoves.SuperKeys = {{1, ChakoCell("release 1"), 7}, {5, ChakoCell("release 3"), -1, -5},
                            {10, ChakoCell("release 2"), -1, 0}, {40, ChakoCell("release end"), 2}};
  // The voice falls on the same frame as the "release 3" key above; retime the two together.
  ReleaseMoves.SuperVoiceFrame = 5;
  ReleaseMoves.SuperVoice = 65;
  LoadFiles(files, altColour);
  OwnFields(Own);
}

// Off the ground the air-jump tracker starts again.
void Tchako::ReleaseBefore() {
  // Back at 0, a used air jump (3) is available again, and up has to be released in the air before
  // the next one.
  if (Self().Airborne == 0) Own.AirJumpState = 0;
}

// In super release the wind pushes the opponent away every second frame, with a streak
// across the screen every 32nd.
void Tchako::ReleaseBetween() {
  TPlayerStatus& s = Self();
  // Even frames leave here, so everything below runs on odd frames only.
  if ((FightFrame & 1) == 0) return;
  TPlayerStatus& opp = Opp();
  // The push is one SpriteDir step, and an opponent who is juggled, crouching, frozen or in a move
  // above 64 is spared it.
  if (opp.Juggled == 0 && opp.Crouching == 0 && opp.ObjectsFrozen == 0 && opp.Move <= 64) opp.X += s.SpriteDir;
  // 31 is odd, so this frame gets past the test above; an even remainder would never match.
  if ((FightFrame & 31) == 31) {
    const int32_t y = 22 * Random(10);
    // The streak starts 230 behind x 160 as she faces: at -70 with SpriteDir 1, at 390 with
    // SpriteDir -1.
    SpawnObject(okWindStreak, 160 - 230 * s.SpriteDir, y);
  }
}

// Runs on top of the reaction given in KindTable. The arrow's age is overwritten whatever it was,
// which moves its update to a fixed point. The pillar cooldown sits in Own and not in the object,
// so one clash holds back both pillar kinds at once.
void Tchako::AfterClash(int32_t kind, int32_t slot) {
  if (kind == okArrow) Object(slot).Age = 21;  // it pauses, then drops faster
  if (kind == okPillar || kind == okSidePillar) Own.PillarCooldown = 13;
}

// The -1 entries are no voice numbers but fill places in the draw, making a voice rarer: Hit has
// the three voices of HitWhileBusy among seven entries. To change how often she speaks, change the
// number of -1 entries. A list without a case here plays nothing.
void Tchako::StateVoice(TStateVoice list) {
  switch (list) {
    case TStateVoice::HitWhileBusy:
      PlayRandomVoice({21, 23, 24});
      break;
    case TStateVoice::Hit:
      PlayRandomVoice({21, 23, 24, -1, -1, -1, -1});
      break;
    case TStateVoice::LaunchKo:
      PlayRandomVoice({29, 30});
      break;
    case TStateVoice::Launch:
      PlayRandomVoice({20, 22, 25, -1, -1, -1, -1});
      break;
    case TStateVoice::JustDefence:
      PlayRandomVoice({8, 31, -1, -1});
      break;
    case TStateVoice::AirRecovery:
      PlayRandomVoice({31, 33, 34, 27, 1, -1});
      break;
    case TStateVoice::Knockdown:
      PlayRandomVoice({20, 22, 25, -1, -1, -1});
      break;
  }
}
