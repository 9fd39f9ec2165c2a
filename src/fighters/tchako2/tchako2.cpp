/*
 * Builds a second fighter on top of Tchako, mostly by giving the inherited code other data. The
 * constructor lets Tchako set herself up first, then replaces the object kinds, states, moves,
 * cells and tuning values that differ. After that the object table decides which methods start,
 * update and clash each spawned object. Two methods add behaviour of their own: one spawns fog
 * during the super release, the other changes the voice for a launch and leaves the rest to
 * Tchako.
 */
#include "fighters/tchako2/tchako2.h"

#include "fighters/common/own_fields.h"
#include "state/game_state.h"

using namespace chako;
using namespace chako2;

// Each row ties an object kind to its initialiser, its update and, where given, a clash handler; a
// row with no fourth entry leaves the handler at its default. The pairing goes by row and not by
// name: okSpinKick runs the air slash and okHopKickBox the uppercut box. Both kamikaze kinds share
// one initialiser and one update, so a change there affects both.
const TKindRow Tchako2::KindTable[33] = {
    {okBox, Init<&Tchako2::InitStrikeBox>(), Update<&Tchako2::UpdateStrikeBox>(), &ClashOwnerPause},
    {okFrostBreath, Init<&Tchako2::InitFrostBreath>(), Update<&Tchako2::UpdateFrostBreath>(), &ClashObjectPause},
    {okSpinKick, Init<&Tchako2::InitAirSlash>(), Update<&Tchako2::UpdateAirSlash>(), &ClashOwnerPause},
    {okAirBox, Init<&Tchako2::InitAirKickBox>(), Update<&Tchako2::UpdateAirKickBox>(), &ClashOwnerPause},
    {okIceBlade, Init<&Tchako2::InitIceBox>(), Update<&Tchako2::UpdateIceBlade>(), &ClashObjectPause},
    {okIceShard, Init<&Tchako2::InitIceBox>(), Update<&Tchako2::UpdateIceShard>()},
    {okIceSpike, Init<&Tchako2::InitIceSpike>(), Update<&Tchako2::UpdateIceSpike>(), &ClashHoldOnly},
    {okDiveKickBox, Init<&Tchako2::InitDiveKickBox>(), Update<&Tchako2::UpdateDiveKickBox>(), &ClashOwnerPause},
    {okHopKickBox, Init<&Tchako2::InitPlaced>(), Update<&Tchako2::UpdateUppercutBox>(), &ClashOwnerPause},
    {okLightColumn, Init<&Tchako2::InitLightColumn>(), Update<&Tchako2::UpdateLightColumn>(), &ClashObjectPause},
    {okLightRay, Init<&Tchako2::InitLightRay>(), Update<&Tchako2::UpdateLightRay>(), &ClashObjectPause},
    {okSparkle, Init<&Tchako2::InitObject>(), Update<&Tchako2::UpdateSparkle>(), &ClashObjectPause},
    {okIceDust, Init<&Tchako2::InitObject>(), Update<&Tchako2::UpdateIceDust>(), &ClashObjectPause},
    {okFrostWave, Init<&Tchako2::InitObject>(), Update<&Tchako2::UpdateFrostWave>()},
    {okFogCloud, Init<&Tchako2::InitFogCloud>(), Update<&Tchako2::UpdateFogCloud>()},
    {okFogPuff, Init<&Tchako2::InitFogPuff>(), Update<&Tchako2::UpdateFogPuff>()},
    {okIcePillar, Init<&Tchako2::InitPillar>(), Update<&Tchako2::UpdateIcePillar>(), &ClashObjectPause},
    {okIceChip, Init<&Tchako2::InitIceChip>(), Update<&Tchako2::UpdateIceChip>()},
    {okFrostMote, Init<&Tchako2::InitObject>(), Update<&Tchako2::UpdateFrostMote>(), &ClashObjectPause},
    {okMonolith, Init<&Tchako2::InitIceBox>(), Update<&Tchako2::UpdateIceMonolith>(), &ClashObjectPause},
    {okGreatIceSpike, Init<&Tchako2::InitIceBox>(), Update<&Tchako2::UpdateGreatIceSpike>()},
    {okHangingPillar, Init<&Tchako2::InitPillar>(), Update<&Tchako2::UpdateHangingPillar>(),
     &ClashObjectPause},
    {okPuff, Init<&Tchako2::InitPuff>(), Update<&Tchako2::UpdatePuff>()},
    {okKamikazeBomb, Init<&Tchako2::InitKamikaze>(), Update<&Tchako2::UpdateKamikaze>(), &ClashHoldOrFree},
    {okKamikazeFlier, Init<&Tchako2::InitKamikaze>(), Update<&Tchako2::UpdateKamikaze>(), &ClashHoldOrFree},
    {okExSummon, Init<&Tchako2::InitKamikazeCarrier>(), Update<&Tchako2::UpdateKamikazeCarrier>()},
    {okBurst, Init<&Tchako2::InitPlaced>(), Update<&Tchako2::UpdateBurst>()},
    {okBlade, Init<&Tchako2::InitBlade>(), Update<&Tchako2::UpdateBlade>(), &ClashDestroy},
    {okBladeImage, Init<&Tchako2::InitBladeTrail>(), Update<&Tchako2::UpdateBladeTrail>()},
    {okAstralFlare, Init<&Tchako2::InitAstralFlare>(), Update<&Tchako2::UpdateAstralFlare>(), &ClashObjectPause},
    {okFlareStreak, Init<&Tchako2::InitObject>(), Update<&Tchako2::UpdateFlareStreak>()},
    {okFlareSpark, Init<&Tchako2::InitFlareSpark>(), Update<&Tchako2::UpdateFlareSpark>()},
};

namespace {

// The cells of the framework's states: Tchako's, with her own standing guard.
TStateCells Chako2StateCells(TStateCells c) {
  // The parameter is a copy, so the result has to be assigned back to take effect. Cell and sheet
  // index are set as a pair, because a cell's rectangle only makes sense on its own sheet.
  c.StandGuard = Chako2Cell("stand guard");
  c.StandGuardSheet = 0;
  return c;
}

}  // namespace

// The frame table must have a row named "Tchako2", since the result of FrameRowOf is dereferenced
// at once. The base constructor has finished before the body runs, so the assignments below have
// the last word.
Tchako2::Tchako2(uint8_t player, uint8_t altColour)
    : Tchako(player, altColour, *FrameRowOf("Tchako2"), Tchako2Files, Tchako2Constants) {
  StateCells = Chako2StateCells(StateCells);
  // The span only points at the table, which lives as long as the program, so it stays valid after
  // the constructor returns.
  SetKinds(std::span<const TKindRow>(KindTable, std::size(KindTable)));
  SetStates(Chako2States());
  SetMoves(Chako2Moves());
  // The inherited StateJump and StateIntro read these two members when she touches down, so her
  // own cells appear without overriding either method.
  JumpLandingCell = Chako2Cell("landing");
  IntroLandingCell = Chako2Cell("intro landing");
  // Assigning a whole braced value resets the members it does not name to their defaults instead
  // of keeping Tchako's. The single assignments to Boxes further down leave its other members as
  // they were.
  Throw = {.GrabLeft = 10, .GrabWidth = 20, .LandingCell = Chako2Cell("throw land"), .ScalesDamage = false};
  HopKick = {.Startup = 7, .RankFrame = 26};
  Boxes.BoxDamage = 65;
  Boxes.Box.PushX = 3;
  Boxes.AirBoxPitch = 1.0f;
  Boxes.AirBox.StunFrames = 19;
  Boxes.AirBoxScalesDamage = false;
  Boxes.HopKickBox.StunFrames = 28;
  Boxes.SpinKickHoldsWhole = false;
  Boxes.DiveKickBoxNeedsAir = true;
  Stance = {.Keys = Chako2StanceKeys, .SetsTimer = false, .MeterGain = false};
  Summon = {.Keys = Chako2SummonKeys,
            .Charge = 20,
            .Startup = 12,
            .Name = Chako2NameSummon,
            .CallFrame = 12,
            .Ranks = {{{12, 25}, {24, 15}, {61, 8}}},
            .EndFrame = 67};
  // Tchako's UpdateKamikazeCarrier plays this name and pitch with each blade it throws.
  BladeWave = {"wslash01.wav", 1.2f};
  // The super release: its own first cell and frames; the toggle is Tchako's.
  ReleaseMoves.SuperKeys = {{1, Chako2Cell("release start"), 0},   {6, ChakoCell("win 10"), 7, 7},
                            {12, ChakoCell("win 11"), -1, 11},     {18, ChakoCell("win 12"), -1, 13},
                            {25, ChakoCell("win 13"), -1, 11},     {32, ChakoCell("win 14"), -1, 9},
                            {48, ChakoCell("win 10"), -1, 5}};
  // These frames are matched by hand to the keys above: the voice and the start fall on the keys
  // at 6 and 12, and the end comes three frames after the last key at 48. Moving a key does not
  // move them.
  ReleaseMoves.SuperVoiceFrame = 6;
  ReleaseMoves.SuperStartFrame = 12;
  ReleaseMoves.SuperFlashEndFrame = 42;
  ReleaseMoves.SuperEndFrame = 51;
  OwnFields(static_cast<TChako2Fields&>(*this));
}

// While the super release lasts, an ice-fog cloud every 128th fight frame, each one
// higher above her than the last until the height passes 150 and starts again.
void Tchako2::ReleaseAfter() {
  // The mask lets one frame in 128 through: 127, 255, 383 and so on.
  const TPlayerStatus& s = Self();
  if (s.ReleaseMode != 2 || (FightFrame & 127) != 127) return;
  // The cloud uses the height from before the increase, so it is never placed more than 150 above
  // her.
  SpawnObject(okFogCloud, s.X, s.Y - FogHeight, 2, 0);
  // The remainder varies the step without a random call. Starting from 0 at fight frame 127, the
  // steps are 14, 29, 44, 59 and 74, which puts the clouds at 0, 14, 43, 87 and 146; the next sum,
  // 220, goes back to 0.
  FogHeight += FightFrame % 113;
  if (FogHeight > 150) FogHeight = 0;
}

void Tchako2::StateVoice(TStateVoice list) {
  // The early return keeps Tchako's launch voice from being requested on top of this one.
  if (list == TStateVoice::Launch) {
    PlayRandomVoice({20, 22, 25, -1, -1, -1});
    return;
  }
  Tchako::StateVoice(list);
}
