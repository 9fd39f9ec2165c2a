/*
 * Builds the fighter and plugs her into the framework: files, fields, states, constants, move and
 * object tables, cells and release-move keys. Construction runs in two stages, a shared one that a
 * derived class can reuse and a second one with this version's own data. After that, a move number
 * leads through the move table to a routine, and an object kind leads through the kind table to
 * its init, update and clash reaction. The hooks in between keep small per-frame state, the second
 * jump and the hit cooldown, and add the release-mode effects. FamiliarPresent links the super
 * release to a familiar that is already out.
 */
#include "fighters/tcolne/tcolne.h"

#include "battle/effects.h"
#include "fighters/common/own_fields.h"
#include "fighters/tcolne/tcolne_data.h"
#include "media/random.h"
#include "state/game_state.h"

// The shared stage. As the target of a delegating constructor it finishes before the body of the
// other one starts. It sets no constants, kinds, moves or cells, so a class that builds on it has
// to supply those in its own constructor.
Tcolne::Tcolne(uint8_t player, uint8_t altColour, const TFighterFrame& frame, const TFighterFiles& files)
    : TFighter(player, altColour, frame) {
  LoadFiles(files, altColour);
  // Works on *this because the fields are a base class of the fighter, not a member. A new field
  // belongs in TColneFields, and also in its RoundFields if a round must start with it cleared.
  OwnFields<TColneFields>(*this);
  // Set in the shared stage, so a derived class starts out with these states even when it brings
  // its own moves and kinds.
  SetStates(StateTable());
}

// The row found by name is dereferenced at once, here and again for the row settings, so the frame
// table must hold a row with exactly this name.
Tcolne::Tcolne(uint8_t player, uint8_t altColour)
    : Tcolne(player, altColour, FrameFromRow(*FrameRowOf("Tcolne"), TcolneCellTable), TcolneFiles) {
  ApplyConstants(TcolneConstants);
  ApplyRowSettings(*FrameRowOf("Tcolne"));
  // KindTable is private, so a derived class cannot hand it on and needs a kind table of its own.
  SetKinds(KindTable());
  SetMoves(MoveTable());

  UseColneCells();
}

// The cells of the common states and the keys of the two release moves (both versions
// of the character).
void Tcolne::UseColneCells() {
  StateCells.PreJump = ColneCell("take-off");
  StateCells.StandGuard = ColneCell("guard b");
  StateCells.CrouchGuard = ColneCell("crouch guard b");
  StateCells.H1 = ColneCell("high hit 1");
  StateCells.H2 = ColneCell("high hit 2");
  StateCells.B1 = ColneCell("body hit 1");
  StateCells.B2 = ColneCell("body hit 2");
  StateCells.C1 = ColneCell("crouch hit 1");
  StateCells.C2 = ColneCell("crouch hit 2");
  StateCells.Rise = ColneCell("crouch down 1");  // the slide of the hit stun
  StateCells.Flight = ColneCell("launched");
  StateCells.Tumble = ColneCell("falling");
  StateCells.ShortBody = ColneCell("short body");
  // The thrown and the launched lying poses share one cell, so an edit to "lying" shows in both.
  StateCells.ThrownLying = ColneCell("lying");
  StateCells.LyingLaunch = ColneCell("lying");
  StateCells.LyingDown = ColneCell("lying down");

  ReleaseMoves.ToggleKeys = {{1, ColneCell("toggle"), 2, 0}};
  // ReleaseMoveFrame tests the literal frames 4 and 40, the same numbers as ToggleFrame here and
  // SuperFlashEndFrame below. Nothing ties them together, so move them as a pair or the spawns
  // drift away from the move's timing.
  ReleaseMoves.ToggleFrame = 4;
  ReleaseMoves.ToggleEndFrame = 16;
  ReleaseMoves.ToggleSetsSpecialTimer = false;
  // Each key begins with its frame, in rising order: "call 2" comes in on 4, "call 6" on 15, and
  // the last key on 45, just before the end frame 47. A key placed after SuperEndFrame would have
  // no time to show.
  ReleaseMoves.SuperKeys = {{1, ColneCell("pose"), 2, 0},     {4, ColneCell("call 2"), -1, 0},
                            {15, ColneCell("call 6"), -1, -4}, {20, ColneCell("call 5"), -1, -2},
                            {25, ColneCell("call 4"), -1, -2}, {30, ColneCell("call 3"), -1, -2},
                            {35, ColneCell("call 5"), -1, -2}, {40, ColneCell("call 6"), -1, -4},
                            {45, ColneCell("call 2"), -1, 0}};
  ReleaseMoves.SuperStartFrame = 10;
  ReleaseMoves.SuperFlashEndFrame = 40;
  ReleaseMoves.SuperEndFrame = 47;
}

// The slot indexes EffectWaves directly, so it must be one that was loaded. The array keeps
// ownership of the wave; the sound player is only lent the pointer.
void Tcolne::PlayWave(int32_t slot, float pitch) { SystemSounds->PlaySystemSound(EffectWaves[slot].get(), 3, pitch); }

// --- the frame ---------------------------------------------------------------------------

// On the ground the second jump is never ready: it needs up released in the air.
void Tcolne::ReleaseBefore() {
  // This also wipes the value 3 of a used second jump, so touching the ground is what gives the
  // jump back.
  if (Self().Airborne == 0) AirJumpState = 0;
}

// Super release, after the drain (also on the frame it ran out): an airborne opponent
// sinks two more pixels a frame, and a shadow falls every 32 fight frames.
void Tcolne::ReleaseBetween() {
  TPlayerStatus& o = Opp();
  // Y grows downwards, so adding 2 lowers the opponent: 200 becomes 202, on top of the opponent's
  // own motion. Juggled or frozen opponents are left alone, and so are those in a move numbered 65
  // or higher.
  if (o.Juggled == 0 && o.ObjectsFrozen == 0 && o.Airborne != 0 && o.Move < 65) o.Y += 2;
  // The mask is true on frames 31, 63, 95 and so on, but not on frame 0, so the first shadow comes
  // only at the end of the first 32 frames.
  if ((FightFrame & 31) == 31) {
    const int32_t column = Random(16);
    // The shadow starts above the top edge, at y -30, on a grid of 20 pixels: column 7 gives x
    // 140.
    SpawnObject(ckShadow, column * 20, -30, 1, 0);
  }
}

void Tcolne::BeforeObjects() {
  // Stops at 0 and never goes negative: a cooldown of 3 reads 2, 1, 0 on the next calls and then
  // stays there until a strike sets it again.
  if (HitCooldown > 0) HitCooldown -= 1;
}

// --- moves -------------------------------------------------------------------------------

// 111 and 112 are the framework's release moves with her keys; 38, 63 and 101 have
// routines that do nothing.
std::span<const TMoveRow> Tcolne::MoveTable() {
  // A MoveRows entry gives three consecutive numbers one routine, so any difference between 21, 22
  // and 23 has to be made inside that routine. The rows are not in number order: 38 stands after
  // mvSuper.
  static constexpr TMoveRow kRows[] = {
      MoveRow(1, Routine<&Tcolne::MoveStandA>()),
      MoveRow(2, Routine<&Tcolne::MoveStandB>()),
      MoveRow(3, Routine<&Tcolne::MoveStandC>()),
      MoveRow(4, Routine<&Tcolne::MoveCrouchA>()),
      MoveRow(5, Routine<&Tcolne::MoveCrouchB>()),
      MoveRow(6, Routine<&Tcolne::MoveCrouchC>()),
      MoveRow(7, Routine<&Tcolne::MoveAirA>()),
      MoveRow(8, Routine<&Tcolne::MoveAirB>()),
      MoveRow(9, Routine<&Tcolne::MoveAirC>()),
      MoveRow(10, Routine<&Tcolne::MoveThrow>()),
      MoveRow(11, Routine<&Tcolne::Move11>()),
      MoveRow(12, Routine<&Tcolne::MoveForwardB>()),
      MoveRows(21, 23, Routine<&Tcolne::MoveRageCat>()),
      MoveRows(24, 26, Routine<&Tcolne::MoveBirth>()),
      MoveRows(27, 29, Routine<&Tcolne::MoveSummon>()),
      MoveRows(30, 32, Routine<&Tcolne::MoveHiddenTalent>()),
      MoveRow(36, Routine<&Tcolne::MoveGlide>()),
      MoveRow(37, Routine<&Tcolne::MoveLeap>()),
      MoveRow(mvSuper, Routine<&Tcolne::MoveTriDisaster>()),
      MoveRow(38, Routine<&Tcolne::MoveHold>()),
      MoveRow(63, Routine<&Tcolne::MoveHold>()),
      MoveRow(101, Routine<&Tcolne::MoveHold>()),
      MoveRow(mvGuardCancel, Routine<&Tcolne::MoveHouses>()),
  };
  // The span holds only a pointer and a length; it stays valid after the return because the array
  // is static.
  return kRows;
}

void Tcolne::ReleaseMoveFrame(int32_t move, int32_t frame) {
  const TPlayerStatus& s = Self();
  // Only a toggle that finds ReleaseMode above 0 on this frame brings the familiar, 50 pixels
  // above her position.
  if (move == mvToggleRelease && frame == 4 && s.ReleaseMode > 0) SpawnObject(ckFamiliar, s.X, s.Y - 50);
  if (move == mvSuperRelease && frame == 40) {
    SpawnObject(ckWing, s.X, s.Y, 0, 1.0f);
    // A familiar brought by an earlier toggle may still be out. The flag then keeps the super from
    // adding a second one, while the wing is spawned either way.
    if (FamiliarPresent == 0) SpawnObject(ckFamiliar, s.X, s.Y - 50);
  }
}

// --- the kind table ----------------------------------------------------------------------

std::span<const TKindRow> Tcolne::KindTable() {
  // The two clash reactions split the hitting kinds: 1 to 9, the objects of her normals, take
  // kBox, and the later ones that can clash take kHold. A null reaction marks a kind without one,
  // such as the sparks and trails.
  static constexpr const TClashReaction* kBox = &ClashOwnerPause;
  static constexpr const TClashReaction* kHold = &ClashObjectPause;
  // Some inits serve several kinds, so a change reaches them all: InitBox2Type sets up 2, 32, 33
  // and 36, InitNormalBoxA 1 and 7, InitFlareType 40 and 62. InitPlain is virtual, so a call
  // through its member pointer lands in a derived class's override. ckThrowMark has no update
  // routine; its init is all the code it has here.
  static constexpr TKindRow kKinds[] = {
      {ckLightSlash, Init<&Tcolne::InitNormalBoxA>(), Update<&Tcolne::UpdateLightSlash>(), kBox},
      {ckMediumBurst, Init<&Tcolne::InitBox2Type>(), Update<&Tcolne::UpdateMediumBurst>(), kBox},
      {ckHeavyFlash, Init<&Tcolne::InitHeavyFlash>(), Update<&Tcolne::UpdateHeavyFlash>(), kBox},
      {ckAirLightBox, Init<&Tcolne::InitAirLightBox>(), Update<&Tcolne::UpdateAirLightBox>(), kBox},
      {ckAirMediumBox, Init<&Tcolne::InitAirMediumBox>(), Update<&Tcolne::UpdateAirMediumBox>(), kBox},
      {ckAirHeavyFlash, Init<&Tcolne::InitAirHeavyFlash>(), Update<&Tcolne::UpdateAirHeavyFlash>(), kBox},
      {ckCrouchLightBox, Init<&Tcolne::InitNormalBoxA>(), Update<&Tcolne::UpdateCrouchLightBox>(), kBox},
      {ckSwipe, Init<&Tcolne::InitSwipe>(), Update<&Tcolne::UpdateSwipe>(), kBox},
      {ckLauncher, Init<&Tcolne::InitLauncher>(), Update<&Tcolne::UpdateLauncher>(), kBox},
      {ckStreak, Init<&Tcolne::InitStreak>(), Update<&Tcolne::UpdateStreak>(), nullptr},
      {ckSparkle, Init<&Tcolne::InitPlain>(), Update<&Tcolne::UpdateSparkle>(), nullptr},
      {ckSpark, Init<&Tcolne::InitPlain>(), Update<&Tcolne::UpdateSpark>(), nullptr},
      {ckBurst, Init<&Tcolne::InitPlain>(), Update<&Tcolne::UpdateBurst>(), nullptr},
      {ckRisingSign, Init<&Tcolne::InitPlain>(), Update<&Tcolne::UpdateRisingSign>(), nullptr},
      {ckMote, Init<&Tcolne::InitMote>(), Update<&Tcolne::UpdateMote>(), nullptr},
      {ckHatchingMote, Init<&Tcolne::InitPlain>(), Update<&Tcolne::UpdateHatchingMote>(), nullptr},
      {ckTrail, Init<&Tcolne::InitTrail>(), Update<&Tcolne::UpdateTrail>(), nullptr},
      {ckWisp, Init<&Tcolne::InitWisp>(), Update<&Tcolne::UpdateWisp>(), nullptr},
      {ckDivingStrike, Init<&Tcolne::InitDivingStrike>(), Update<&Tcolne::UpdateDivingStrike>(), kHold},
      {ckThrowMark, Init<&Tcolne::InitPlain>(), nullptr, nullptr},
      {ckSlidingShot, Init<&Tcolne::InitSlidingShot>(), Update<&Tcolne::UpdateSlidingShot>(), kHold},
      {ckJumper, Init<&Tcolne::InitBox2Type>(), Update<&Tcolne::UpdateJumper>(), kHold},
      {ckHopper, Init<&Tcolne::InitBox2Type>(), Update<&Tcolne::UpdateHopper>(), kHold},
      {ckShooter, Init<&Tcolne::InitPlain>(), Update<&Tcolne::UpdateShooter>(), kHold},
      {ckLayer, Init<&Tcolne::InitPlain>(), Update<&Tcolne::UpdateLayer>(), nullptr},
      {ckLeaper, Init<&Tcolne::InitBox2Type>(), Update<&Tcolne::UpdateLeaper>(), kHold},
      {ckFlare, Init<&Tcolne::InitFlareType>(), Update<&Tcolne::UpdateFlare>(), nullptr},
      {ckCarrier, Init<&Tcolne::InitPlain>(), Update<&Tcolne::UpdateCarrier>(), nullptr},
      {ckWing, Init<&Tcolne::InitWing>(), Update<&Tcolne::UpdateWing>(), kHold},
      {ckLeapStrike, Init<&Tcolne::InitLeapStrike>(), Update<&Tcolne::UpdateLeapStrike>(), kHold},
      {ckWingTrail, Init<&Tcolne::InitPlain>(), Update<&Tcolne::UpdateWingTrail>(), nullptr},
      {ckWingTrail2, Init<&Tcolne::InitPlain>(), Update<&Tcolne::UpdateWingTrail2>(), nullptr},
      {ckLeapStreak, Init<&Tcolne::InitPlain>(), Update<&Tcolne::UpdateLeapStreak>(), nullptr},
      {ckWingFlash, Init<&Tcolne::InitPlain>(), Update<&Tcolne::UpdateWingFlash>(), nullptr},
      {ckFeather, Init<&Tcolne::InitFeather>(), Update<&Tcolne::UpdateFeather>(), nullptr},
      {ckGlideFlash, Init<&Tcolne::InitPlain>(), Update<&Tcolne::UpdateGlideFlash>(), nullptr},
      {ckFallingSpark, Init<&Tcolne::InitPlain>(), Update<&Tcolne::UpdateFallingSpark>(), nullptr},
      {ckBlueFlare, Init<&Tcolne::InitFlareType>(), Update<&Tcolne::UpdateBlueFlare>(), nullptr},
      {ckSmoke, Init<&Tcolne::InitPlain>(), Update<&Tcolne::UpdateSmoke>(), nullptr},
      {ckHouse, Init<&Tcolne::InitHouse>(), Update<&Tcolne::UpdateHouse>(), kHold},
      {ckDebris, Init<&Tcolne::InitDebris>(), Update<&Tcolne::UpdateDebris>(), nullptr},
      {ckTalentStrike, Init<&Tcolne::InitTalentStrike>(), Update<&Tcolne::UpdateTalentStrike>(), kHold},
      {ckRunner, Init<&Tcolne::InitPlain>(), Update<&Tcolne::UpdateRunner>(), nullptr},
      {ckRunnerStrike, Init<&Tcolne::InitRunnerStrike>(), Update<&Tcolne::UpdateRunnerStrike>(), kHold},
      {ckFamiliar, Init<&Tcolne::InitFamiliar>(), Update<&Tcolne::UpdateFamiliar>(), kHold},
      {ckOpeningStrike, Init<&Tcolne::InitOpeningStrike>(), Update<&Tcolne::UpdateOpeningStrike>(), kHold},
      {ckStrikeTrail, Init<&Tcolne::InitStrikeTrail>(), Update<&Tcolne::UpdateStrikeTrail>(), nullptr},
      {ckConvergingMote, Init<&Tcolne::InitConvergingMote>(), Update<&Tcolne::UpdateConvergingMote>(), nullptr},
      {ckTrap, Init<&Tcolne::InitTrap>(), Update<&Tcolne::UpdateTrap>(), kHold},
      {ckFlashBurst, Init<&Tcolne::InitFlashBurst>(), Update<&Tcolne::UpdateFlashBurst>(), nullptr},
      {ckSuperHouse, Init<&Tcolne::InitSuperHouse>(), Update<&Tcolne::UpdateSuperHouse>(), kHold},
      {ckShadow, Init<&Tcolne::InitPlain>(), Update<&Tcolne::UpdateShadow>(), nullptr},
  };
  return kKinds;
}
