/*
 * Sets up one fighter for the shared framework and adds one hook of her own. The constructor loads
 * her files and constants, then registers the cells, object kinds, states and moves that the
 * framework works from. Each spawned object finds its behaviour through its kind's row in the
 * table, which pairs a setup routine with an update routine and, for some kinds, a clash handler.
 * The release hook spawns one of those kinds, limited by a counter kept in her own fields.
 */
#include "fighters/teigen/teigen.h"

#include "fighters/common/own_fields.h"
#include "media/random.h"
#include "state/game_state.h"

using namespace eigen;

namespace {

// The cells of the framework's states: crouch, guard, landing, recovery and damage.
TStateCells EigenStateCells() {
  TStateCells c;
  c.CrouchDown[0] = EigenCell("crouch down");
  c.CrouchDown[1] = EigenCell("crouch half");
  c.PreJump = EigenCell("prejump");
  c.Rise = EigenCell("landing");
  c.HitSlide = EigenCell("slide");
  c.StandGuard = EigenCell("stand guard");
  c.CrouchGuard = EigenCell("crouch guard");
  c.H1 = EigenCell("high hit 1");
  c.H2 = EigenCell("high hit 2");
  c.B1 = EigenCell("body hit 1");
  c.B2 = EigenCell("body hit 2");
  c.C1 = EigenCell("crouch hit 1");
  c.C2 = EigenCell("crouch hit 2");
  c.Flight = EigenCell("launched");
  c.Tumble = EigenCell("falling");
  c.LyingLaunch = EigenCell("lying");
  c.LyingDown = EigenCell("lying down");
  c.GetUp[0] = EigenCell("get up 1");
  c.GetUp[1] = EigenCell("get up 2");
  c.DownTumble[0] = EigenCell("thrown body 1");
  c.DownTumble[1] = EigenCell("thrown body 2");
  // The position in this list is the pose number, so the order matters: entry 4, for example,
  // becomes ThrownPose[4] and shows "thrown high 1". Five entries reuse cells already assigned
  // above.
  const TRect poses[8] = {EigenCell("falling"),       EigenCell("launched"),      EigenCell("thrown body 1"),
                          EigenCell("thrown body 2"), EigenCell("thrown high 1"), EigenCell("thrown high 2"),
                          EigenCell("thrown short"),  EigenCell("lying down")};
  for (int i = 0; i < 8; ++i) c.ThrownPose[i] = poses[i];
  return c;
}

}  // namespace

// The fourth column is optional, and a row without it keeps that member's default. The two flames
// share both routines and differ here only in the clash handler.
const TKindRow Teigen::KindTable[] = {
    {okLightBox, Init<&Teigen::InitBox>(), Update<&Teigen::UpdateLightBox>(), &ClashOwnerPause},
    {okMediumBox, Init<&Teigen::InitBox>(), Update<&Teigen::UpdateMediumBox>(), &ClashOwnerPause},
    {okHeavyBox, Init<&Teigen::InitBox>(), Update<&Teigen::UpdateHeavyBox>(), &ClashOwnerPause},
    {okFollowBox, Init<&Teigen::InitFollowBox>(), Update<&Teigen::UpdateFollowBox>(), &ClashOwnerPause},
    {okLauncherBox, Init<&Teigen::InitLauncherBox>(), Update<&Teigen::UpdateLauncherBox>(), &ClashOwnerPause},
    {okRisingBox, Init<&Teigen::InitFollowBox>(), Update<&Teigen::UpdateRisingBox>(), &ClashOwnerPause},
    {okHandFlash, Init<&Teigen::InitVisual>(), Update<&Teigen::UpdateHandFlash>()},
    {okShot, Init<&Teigen::InitVisual>(), Update<&Teigen::UpdateShot>()},
    {okExplosion, Init<&Teigen::InitExplosion>(), Update<&Teigen::UpdateExplosion>(), &ClashObjectPause},
    {okSpark, Init<&Teigen::InitVisual>(), Update<&Teigen::UpdateSpark>()},
    // The rising flame never reads its hold: a clash only costs it its hit.
    {okRisingFlame, Init<&Teigen::InitFlame>(), Update<&Teigen::UpdateFlame>(), &ClashObjectPause},
    {okDivingFlame, Init<&Teigen::InitFlame>(), Update<&Teigen::UpdateFlame>()},
    {okDashBox, Init<&Teigen::InitDashBox>(), Update<&Teigen::UpdateDashBox>()},
    {okDashTrail, Init<&Teigen::InitPlain>(), Update<&Teigen::UpdateDashTrail>()},
    {okExBlast, Init<&Teigen::InitExBlast>(), Update<&Teigen::UpdateExBlast>(), &ClashObjectPause},
    {okSuperShot, Init<&Teigen::InitVisual>(), Update<&Teigen::UpdateSuperShot>()},
    {okSuperExplosion, Init<&Teigen::InitSuperExplosion>(), Update<&Teigen::UpdateSuperExplosion>(),
     &ClashObjectPause},
    {okLight, Init<&Teigen::InitLight>(), Update<&Teigen::UpdateLight>()},
    {okPalmBox, Init<&Teigen::InitPalmBox>(), Update<&Teigen::UpdatePalmBox>()},
};
// Taken from the array itself, so a new row is counted without a second edit.
const size_t Teigen::KindCount = std::size(Teigen::KindTable);

// The row lookup is dereferenced at once, so a frame row named "Teigen" must exist before she is
// built.
Teigen::Teigen(uint8_t player, uint8_t altColour)
    : TFighter(player, altColour, FrameFromRow(*FrameRowOf("Teigen"), TeigenCellTable)) {
  LoadFiles(TeigenFiles, altColour);
  ApplyConstants(TeigenConstants);
  ApplyRowSettings(*FrameRowOf("Teigen"));
  StateCells = EigenStateCells();
  SetKinds(std::span<const TKindRow>(KindTable, KindCount));
  SetStates(StateTable());
  SetMoves(MoveTable());
  // The release moves: no cue for the computer opponent in either.
  ReleaseMoves.ToggleKeys = {{1, EigenCell("release pose"), 0}, {4, EigenCell("release 2")},
                             {12, EigenCell("release pose")}};
  ReleaseMoves.ToggleSetsSpecialTimer = false;
  // Both key lists begin and end on the release pose; this one passes through "release 1" first
  // and places its last key at 40 instead of 12.
  ReleaseMoves.SuperKeys = {{1, EigenCell("release pose"), 0}, {5, EigenCell("release 1")},
                            {10, EigenCell("release 2")}, {40, EigenCell("release pose")}};
  ReleaseMoves.SuperSetsSpecialTimer = false;
  OwnFields(Own);
}


// In release mode 2, after the aura: while fewer than eight floating lights are up, a
// new one 82 pixels above her feet, up to 10 pixels to either side.
void Teigen::ReleaseAfter() {
  const TPlayerStatus& s = Self();
  // A count of 7 still lets one more light through, while 8 stops it. The count is only read here,
  // and a call adds at most one light.
  if (s.ReleaseMode != 2 || Own.OrbCount >= 8) return;
  // Random(21) yields 0 to 20, so subtracting 10 centres the offset: 0 becomes -10 and 20 becomes
  // 10.
  const int32_t dx = Random(21) - 10;
  // The x argument is an offset from her, but the y is a full position: with her Y at 300 the
  // light starts at 218.
  SpawnObject(okLight, dx, s.Y - 82);
}
