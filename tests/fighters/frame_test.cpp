// The fighter framework: the per-frame gates, the object row, the common kinds, the
// hit sequence and clash reactions, the dispatchers.
#include <algorithm>

#include "fakes/battle_fakes.h"
#include "fighters/frame_test_fighter.h"
#include "state/game_state.h"

namespace {

using FrameTest = FighterPairTest<TFrameTestFighter>;

// Draws keeps growing until a test clears it, so the result covers all that was recorded since the
// last clear, not just the latest frame. count_if returns a signed difference type; the cast
// brings it to the plain int the expectations compare with.
int CountLayer(const RecordingCanvas& canvas, int32_t layer) {
  return static_cast<int>(std::count_if(canvas.Draws.begin(), canvas.Draws.end(),
                                        [layer](const BattleDrawCall& d) { return d.Layer == layer; }));
}

// --- the per-frame gates ----------------------------------------------------------

struct GateCase {
  // A nonzero value does not hold each frame: in the table below a hit stop of 3 holds battle
  // frame 7 and lets battle frame 8 through, so the outcome depends on this field and BattleFrame
  // together.
  int32_t HitStop;
  int32_t BattleFrame;
  // Works apart from the hit stop: it takes away the states and leaves the input and the screen
  // position running.
  uint8_t Frozen;
  bool LogicRuns;   // input read, screen position refreshed
  bool StateRuns;   // gravity, states, moves
};

class GateTest : public FrameTest, public ::testing::WithParamInterface<GateCase> {};

// Each row gets one Tick, and side effects tell which stage ran: the device log for input, ScreenX
// for the position refresh, StatesRun and StateFrame for the states, Age for the objects and the
// layer counts for drawing. The last four expectations ignore the row, because no gate may reach
// objects or drawing.
TEST_P(GateTest, HitStopAndFrozenGateTheLogicButNeverObjectsOrDrawing) {
  const GateCase& c = GetParam();
  // With this off, RunState records the call and reports it as handled without entering the common
  // states. No common state can then touch StateFrame, so the single step checked below belongs to
  // the dispatcher.
  f1->RunCommonStates = false;
  BattleInfo.HitStop = c.HitStop;
  BattleFrame = c.BattleFrame;
  TPlayerStatus& s = PlayerStatus[1];
  s.Frozen = c.Frozen;
  const int32_t slot = f1->SpawnObject(tkStay, 0, 0);
  // A marker that survives a held frame. A refresh overwrites it with X − CameraX, which is what
  // the comparison after the Tick looks for.
  s.ScreenX = -999;
  const int32_t frameBefore = s.StateFrame;

  f1->Tick();

  const bool inputRead = std::count(input.Calls.begin(), input.Calls.end(), "device1") > 0;
  EXPECT_EQ(inputRead, c.LogicRuns);
  EXPECT_EQ(s.ScreenX == s.X - CameraX, c.LogicRuns);
  EXPECT_EQ(!f1->StatesRun.empty(), c.StateRuns);
  EXPECT_EQ(s.StateFrame, frameBefore + (c.StateRuns ? 1 : 0));
  EXPECT_EQ(BattleObjects[1][slot].Age, 1);  // objects run on every frame
  EXPECT_EQ(CountLayer(canvas, 100), 1);      // the body is drawn on every frame
  EXPECT_EQ(CountLayer(canvas, 25), 1);       // and its shadow
  EXPECT_EQ(CountLayer(canvas, 201), 2);      // and the two HUD pieces
}

// The eight combinations of hit stop 0 or 3, battle frame 7 or 8, and frozen 0 or 1. For example
// {3, 7, 0} stops logic and states alike, while in {3, 8, 1} the hit stop lets the frame through
// and the freeze still removes the states, leaving the logic alone.
INSTANTIATE_TEST_SUITE_P(Gates, GateTest,
                         ::testing::Values(GateCase{0, 7, 0, true, true}, GateCase{0, 8, 0, true, true},
                                           GateCase{3, 7, 0, false, false}, GateCase{3, 8, 0, true, true},
                                           GateCase{0, 7, 1, true, false}, GateCase{0, 8, 1, true, false},
                                           GateCase{3, 7, 1, false, false}, GateCase{3, 8, 1, true, false}));

// Move 1 is the test fighter's own and ends at MoveFrame 3, so it is still running after one Tick
// and the body goes to layer 101 instead of the 100 seen in the gate test. ReturnToCrouch comes
// first because it supplies the cell, and from it HalfHeight: (200 − 145) / 2 = 27.
TEST_F(FrameTest, BodyInAMoveIsDrawnInFrontAndTheShadowFollowsHeight) {
  TPlayerStatus& s = PlayerStatus[1];
  f1->ReturnToCrouch();  // cell 300,145-350,200: HalfHeight 27
  s.Y = 330;
  s.Move = 1;
  s.MoveFrame = 0;
  BattleFrame = 2;
  f1->Tick();
  const auto body = std::find_if(canvas.Draws.begin(), canvas.Draws.end(),
                                 [](const BattleDrawCall& d) { return d.Layer == 101; });
  ASSERT_NE(body, canvas.Draws.end());
  // The divisions are integer ones: 27 / 4 gives 6, and a Y still at 330 would give (370 − 330) /
  // 8 = 5, so the shadow would lie at 366 + 6 + 5 = 377 less the camera. The higher the body, the
  // lower its shadow on the screen.
  const auto shadow = std::find_if(canvas.Draws.begin(), canvas.Draws.end(),
                                   [](const BattleDrawCall& d) { return d.Layer == 25; });
  ASSERT_NE(shadow, canvas.Draws.end());
  // 366 + HalfHeight / 4 + (370 − Y) / 8 − CameraY, with Y as gravity left it.
  EXPECT_EQ(shadow->Cy, static_cast<float>(366 + s.HalfHeight / 4 + (370 - s.Y) / 8 - CameraY));
  EXPECT_EQ(shadow->Colour, 0x88000000u);
  // The negative sign turns the cell upside down and the quarter flattens it, so the shadow is a
  // squashed reflection.
  EXPECT_FLOAT_EQ(shadow->ScaleY, -0.25f);
  EXPECT_EQ(body->Cy, static_cast<float>(s.ScreenY - s.HalfHeight + s.DrawShiftY));
}

TEST_F(FrameTest, HudPiecesMirrorForPlayerTwo) {
  f2->Tick();
  std::vector<BattleDrawCall> hud;
  for (const auto& d : canvas.Draws) {
    if (d.Layer == 201) hud.push_back(d);
  }
  // The indexing below needs exactly two pieces, and their draw order counts: the first is the
  // mirrored one at 301, the second stands 38 pixels to its left, at 263, and is not mirrored.
  ASSERT_EQ(hud.size(), 2u);
  EXPECT_EQ(hud[0].Cx, 301.0f);
  EXPECT_EQ(hud[0].ScaleX, -1.0f);
  EXPECT_EQ(hud[1].Cx, 301.0f - 38.0f);
  EXPECT_EQ(hud[1].ScaleX, 1.0f);
}

// --- dispatchers ------------------------------------------------------------------

TEST_F(FrameTest, StateDispatchInHitPauseRunsOnlyTheReactionStates) {
  TPlayerStatus& s = PlayerStatus[1];
  f1->RunCommonStates = false;
  // Each round sets state, frame and pause anew, so no state sees what the one before it left. One
  // call takes HitPause from 2 to 1 and leaves StateFrame at 4 whether or not the routine ran.
  for (int32_t state : {bsStand, bsWalkForward, bsAirborne, bsGuard, bsJustDefence, bsHitStun, bsThrown,
                        bsLaunched, bsDown}) {
    f1->StatesRun.clear();
    s.BasicState = state;
    s.StateFrame = 4;
    s.HitPause = 2;
    f1->UpdateState();
    const bool runs = state == bsGuard || state == bsJustDefence || state == bsHitStun || state == bsThrown ||
                      state == bsLaunched || state == bsDown;
    EXPECT_EQ(f1->StatesRun.size(), runs ? 1u : 0u) << state;
    EXPECT_EQ(s.StateFrame, 4) << state;
    EXPECT_EQ(s.HitPause, 1) << state;
  }
}

// With both fighters on the same X there is no side to turn to, so Facing and the open dash window
// stay. Once the opponent is 10 pixels to the left, Facing flips to −1 and the window drops from 5
// to 0: a window opened for the old direction is not carried over.
TEST_F(FrameTest, FacingFollowsTheOpponentAndKeepsItWhenLevel) {
  TPlayerStatus& s = PlayerStatus[1];
  s.Facing = 1;
  s.DashForwardWindow = 5;
  PlayerStatus[2].X = s.X;
  f1->UpdateState();
  EXPECT_EQ(s.Facing, 1);
  EXPECT_EQ(s.DashForwardWindow, 5);
  PlayerStatus[2].X = s.X - 10;
  f1->UpdateState();
  EXPECT_EQ(s.Facing, -1);
  EXPECT_EQ(s.DashForwardWindow, 0);
}

TEST_F(FrameTest, MoveDispatchEndsMovesWithoutRoutineAndHoldsInHitPause) {
  TPlayerStatus& s = PlayerStatus[1];
  s.Move = 57;  // no routine
  f1->UpdateMove();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.DrawLayer, 1);

  // Move 1 asks MoveHeld before it looks at MoveFrame. The first two calls use up the HitPause of
  // 2 with MoveFrame still 0; the next three count 1, 2, 3, and reaching 3 calls EndMove.
  s.Move = 1;
  s.MoveFrame = 0;
  s.HitPause = 2;
  f1->UpdateMove();
  f1->UpdateMove();
  EXPECT_EQ(s.MoveFrame, 0);  // held twice
  EXPECT_EQ(s.HitPause, 0);
  f1->UpdateMove();
  f1->UpdateMove();
  f1->UpdateMove();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsStand);
}

TEST_F(FrameTest, ReturnToCrouchUsesTheFramesCrouchCellAndHoldFrame) {
  TFighterFrame frame;
  frame.CrouchCell = TRect{405, 130, 450, 200};
  frame.CrouchCellShifted = true;
  frame.CrouchHoldFrame = 12;
  // The frame is taken at construction, so the fighter has to be rebuilt. Resetting first destroys
  // the old player 1 before the new one exists; a bare assignment would construct the new one
  // while the old one was still alive.
  f1.reset();
  f1 = std::make_unique<TFrameTestFighter>(1, 0, frame);
  TPlayerStatus& s = PlayerStatus[1];
  s.Move = 4;
  s.DrawShiftX = 7;
  // Ends the running move and loads cell and starting StateFrame from the frame. HalfHeight
  // follows from the cell, (200 − 130) / 2 = 35, and the leftover shift of 7 is cleared.
  f1->ReturnToCrouch();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsCrouch);
  EXPECT_EQ(s.StateFrame, 12);
  EXPECT_EQ(s.SpriteCell, (TRect{405, 130, 450, 200}));
  EXPECT_EQ(s.HalfHeight, 35);
  EXPECT_EQ(s.DrawShiftX, 0);
}

// --- the object row ---------------------------------------------------------------

TEST_F(FrameTest, SpawnTakesTheFirstFreeSlotWithTheCommonInitialisation) {
  TPlayerStatus& s = PlayerStatus[1];
  s.SpriteDir = -1;
  EXPECT_EQ(f1->SpawnObject(tkStay, 0, 0), 0);
  EXPECT_EQ(f1->SpawnObject(tkStay, 0, 0), 1);
  EXPECT_EQ(f1->SpawnObject(tkStay, 0, 0), 2);
  // The reference stays bound to slot 1 through freeing and reuse, because the row is fixed
  // storage. Writing Kind 0 is enough to free the slot; the other fields are soiled so that a
  // skipped initialisation would show. The next spawn then takes slot 1 rather than 3, and InitBox
  // copies the last argument, 300, into Damage.
  TBattleObject& o = BattleObjects[1][1];
  o.Kind = 0;
  o.Age = 17;
  o.HitsLeft = 0;
  o.HoldFrames = 4;
  o.GuardMask = 3;
  o.FxAngle = 0.5f;
  o.Work14.SetInt(9);
  o.Work12.SetInt(44);  // a word the spawner leaves alone
  EXPECT_EQ(f1->SpawnObject(tkBox, 10, 20, 300), 1);
  EXPECT_EQ(o.Kind, tkBox);
  EXPECT_EQ(o.Direction, -1);
  EXPECT_EQ(o.Age, 0);
  EXPECT_EQ(o.HitsLeft, 1);
  EXPECT_EQ(o.HoldFrames, 0);
  EXPECT_EQ(o.GuardMask, 0);
  EXPECT_EQ(o.FxAngle, 0.0f);
  EXPECT_EQ(o.Work14.AsInt(), 0);
  EXPECT_EQ(o.Work12.AsInt(), 44);
  EXPECT_EQ(o.Damage, 300);
  EXPECT_EQ(f1->SpawnObject(tkStay, 0, 0), 3);
}

// tkNoRoutine has no row in the fighter's kind table. By default the spawn still occupies the slot
// and the next UpdateObjects frees it; with FreeKindWithoutInit the spawn itself frees it. In both
// cases the returned number is a valid index into the row.
TEST_F(FrameTest, AKindWithoutRoutinesHoldsItsSlotUntilTheNextPass) {
  const int32_t slot = f1->SpawnObject(tkNoRoutine, 0, 0);
  EXPECT_EQ(BattleObjects[1][slot].Kind, tkNoRoutine);
  f1->UpdateObjects();
  EXPECT_EQ(BattleObjects[1][slot].Kind, 0);

  TFighterFrame frame;
  frame.FreeKindWithoutInit = true;
  f2.reset();
  f2 = std::make_unique<TFrameTestFighter>(2, 0, frame);
  const int32_t slot2 = f2->SpawnObject(tkNoRoutine, 0, 0);
  EXPECT_EQ(BattleObjects[2][slot2].Kind, 0);
}

// The pass walks the slots upwards, so a child placed after its parent is still ahead of the walk.
// Updates holds (slot, age) pairs: the child reports age 1 in the pass that created it.
TEST_F(FrameTest, AnObjectSpawnedBehindTheSpawnerRunsInTheSamePass) {
  f1->SpawnObject(tkSpawner, 0, 0);  // slot 0; its child lands in slot 1
  f1->UpdateObjects();
  ASSERT_EQ(f1->Updates.size(), 2u);
  EXPECT_EQ(f1->Updates[0], (std::pair<int32_t, int32_t>{0, 1}));
  EXPECT_EQ(f1->Updates[1], (std::pair<int32_t, int32_t>{1, 1}));
}

// The counterpart of the case above: the walk has already gone past slot 0 when the child lands
// there, so it keeps age 0 and records no update until the next pass.
TEST_F(FrameTest, AnObjectSpawnedBeforeTheSpawnerWaitsForTheNextPass) {
  f1->SpawnObject(tkStay, 0, 0);
  f1->SpawnObject(tkSpawner, 0, 0);  // slot 1
  BattleObjects[1][0].Kind = 0;      // slot 0 free again: the child lands there
  f1->UpdateObjects();
  ASSERT_EQ(f1->Updates.size(), 1u);
  EXPECT_EQ(f1->Updates[0], (std::pair<int32_t, int32_t>{1, 1}));
  EXPECT_EQ(BattleObjects[1][0].Kind, tkStay);
  EXPECT_EQ(BattleObjects[1][0].Age, 0);
}

TEST_F(FrameTest, EmitterAfterImageLandsBehindItAndIsDrawnInTheSamePass) {
  f1->SpawnObject(tkStay, 0, 0);
  PlayerStatus[1].Airborne = 1;
  // Slot 0 is taken, so the emitter gets slot 1 and its image slot 2, ahead of the walk. The image
  // is therefore aged and drawn in this very pass. The emitter recolours what it spawned, and the
  // stored colour stays at alpha 0xBB while the draw fades.
  const int32_t emitter = f1->SpawnObject(okAfterImageEmitter, 20, 0);
  EXPECT_EQ(emitter, 1);
  BattleFrame = 12;
  f1->UpdateObjects();
  EXPECT_EQ(BattleObjects[1][2].Kind, okAfterImage);
  EXPECT_EQ(BattleObjects[1][2].Age, 1);
  EXPECT_EQ(BaseColor(BattleObjects[1][2]).Bits, 0xBBEEEEEEu);
  ASSERT_EQ(CountLayer(canvas, 99), 1);
}

// On the ground the requested duration of 40 is ignored: the emitter is there after four passes
// and gone on the fifth. In the air the duration of 8 counts, so it outlasts eight passes and goes
// on the ninth.
TEST_F(FrameTest, EmitterLivesFiveFramesOnTheGroundAndItsDurationInTheAir) {
  BattleFrame = 1;  // no after-images
  const int32_t ground = f1->SpawnObject(okAfterImageEmitter, 40, 0);
  for (int i = 0; i < 4; ++i) f1->UpdateObjects();
  EXPECT_EQ(BattleObjects[1][ground].Kind, okAfterImageEmitter);
  f1->UpdateObjects();
  EXPECT_EQ(BattleObjects[1][ground].Kind, 0);

  PlayerStatus[1].Airborne = 1;
  const int32_t air = f1->SpawnObject(okAfterImageEmitter, 8, 0);
  for (int i = 0; i < 8; ++i) f1->UpdateObjects();
  EXPECT_EQ(BattleObjects[1][air].Kind, okAfterImageEmitter);
  f1->UpdateObjects();
  EXPECT_EQ(BattleObjects[1][air].Kind, 0);
}

TEST_F(FrameTest, AFullRowHandsOutAScratchSlotAndTouchesNothing) {
  for (int32_t i = 0; i < ObjectSlots - 1; ++i) {
    ASSERT_EQ(f1->SpawnObject(tkStay, 0, 0), i);
    BattleObjects[1][i].X = i;
  }
  PlayerStatus[1].Airborne = 1;
  // The emitter has to hold the last slot: every slot is then live when its turn comes, and its
  // after-image can only go to the scratch object.
  ASSERT_EQ(f1->SpawnObject(okAfterImageEmitter, 20, 0), ObjectSlots - 1);
  for (auto& o : BattleObjects[1]) BaseColor(o).Bits = 0x12345678;

  EXPECT_EQ(f1->SpawnObject(tkStay, 1, 1), NoSlot);
  // The scratch object takes writes from callers that got no slot, so they need no check of their
  // own. It is soiled here because a later request has to hand it out as free again, with Kind 0;
  // an index past the row's end leads to a free object as well.
  TBattleObject& scratch = f1->Object(NoSlot);
  scratch.Kind = 5;
  scratch.X = 77;
  // The emitter in the last slot spawns into the full row and colours what it got.
  BattleFrame = 6;
  f1->UpdateObjects();
  for (int32_t i = 0; i < ObjectSlots - 1; ++i) {
    const TBattleObject& o = BattleObjects[1][i];
    EXPECT_EQ(o.Kind, tkStay) << i;
    EXPECT_EQ(o.X, i) << i;
    EXPECT_EQ(BaseColor(const_cast<TBattleObject&>(o)).Bits, 0x12345678u) << i;
  }
  EXPECT_EQ(CountLayer(canvas, 99), 0);  // no after-image anywhere
  EXPECT_EQ(f1->Object(NoSlot).Kind, 0);
  EXPECT_EQ(f1->Object(ObjectSlots).Kind, 0);
}

// --- common kinds by age ----------------------------------------------------------

struct ImageAge {
  // Counts passes from 1, so the recorded draw for an age is found at index age − 1.
  int32_t Age;
  uint32_t Colour;
};

// Thirty passes are more than the object lives, so the count of 23 draws shows both that it is
// drawn in the pass that frees it and that nothing follows. The canvas is cleared before each pass
// to keep the draws of different ages apart.
TEST_F(FrameTest, AfterImageFadesByAgeAndIsFreedAtAge23) {
  TPlayerStatus& s = PlayerStatus[1];
  s.SheetIndex = 0;
  s.SpriteCell = TRect{1, 3, 50, 101};
  s.SpriteDir = -1;
  const int32_t slot = f1->SpawnObject(okAfterImage, 200, 250);
  const TBattleObject& o = BattleObjects[1][slot];
  std::vector<uint32_t> colours;
  for (int i = 0; i < 30; ++i) {
    canvas.Draws.clear();
    f1->UpdateObjects();
    for (const auto& d : canvas.Draws) {
      colours.push_back(d.Colour);
      EXPECT_EQ(d.Layer, 99);
      EXPECT_EQ(d.Blend, BlendAlpha);
      EXPECT_EQ(d.ScaleX, -1.0f);
      EXPECT_EQ(d.L, 1.0f);
      EXPECT_EQ(d.B, 101.0f);
      EXPECT_EQ(d.Cx, static_cast<float>(200 - CameraX));
    }
  }
  ASSERT_EQ(colours.size(), 23u);  // ages 1..23
  // Alpha is 0xBB less 6 for each age: 187 − 6 = 0xB5 at age 1, 187 − 60 = 0x7F at age 10 and 187
  // − 138 = 0x31 at age 23. The other channels do not change.
  for (const ImageAge& c : {ImageAge{1, 0xB5EEAAEE}, ImageAge{2, 0xAFEEAAEE}, ImageAge{10, 0x7FEEAAEE},
                            ImageAge{23, 0x31EEAAEE}}) {
    EXPECT_EQ(colours[c.Age - 1], c.Colour) << c.Age;
  }
  EXPECT_EQ(o.Kind, 0);
}

TEST_F(FrameTest, RisingAfterImageFadesTowardsRedGrowsRisesAndLives26Frames) {
  const int32_t slot = f1->SpawnObject(okRisingAfterImage, 200, 250);
  const TBattleObject& o = BattleObjects[1][slot];
  std::vector<BattleDrawCall> draws;
  // Starting at 0 and stepping before each pass keeps FightFrame equal to the object's age, which
  // the count of odd frames below relies on.
  FightFrame = 0;
  for (int i = 0; i < 30; ++i) {
    canvas.Draws.clear();
    FightFrame += 1;
    f1->UpdateObjects();
    draws.insert(draws.end(), canvas.Draws.begin(), canvas.Draws.end());
  }
  ASSERT_EQ(draws.size(), 26u);
  // Alpha loses 6 per age as for the plain image, and green and blue lose 3 each: at age 26 green
  // is 170 − 78 = 0x5C and blue 238 − 78 = 0xA0, while red stays at 0xEE.
  for (const ImageAge& c : {ImageAge{1, 0xB5EEA7EB}, ImageAge{2, 0xAFEEA4E8}, ImageAge{26, 0x1FEE5CA0}}) {
    EXPECT_EQ(draws[c.Age - 1].Colour, c.Colour) << c.Age;
  }
  EXPECT_EQ(draws[0].Blend, BlendScreen);
  EXPECT_NEAR(draws[0].ScaleY, 1.007f, 1e-6);
  EXPECT_NEAR(draws[25].ScaleY, 1.0f + 26 * 0.007f, 1e-4);
  // Rises one pixel on each odd FightFrame: 13 of frames 1..26.
  EXPECT_EQ(draws[25].Cy, static_cast<float>(250 - 13 - CameraY));
  EXPECT_EQ(o.Kind, 0);
}

// A freeze stops the age together with the drawing. After five held passes the first free one
// still draws the colour of age 1, so no part of the fade is lost.
TEST_F(FrameTest, FrozenOwnerHoldsAfterImagesUnseen) {
  const int32_t slot = f1->SpawnObject(okAfterImage, 200, 250);
  PlayerStatus[1].ObjectsFrozen = 1;
  for (int i = 0; i < 5; ++i) f1->UpdateObjects();
  EXPECT_EQ(BattleObjects[1][slot].Age, 0);
  EXPECT_TRUE(canvas.Draws.empty());
  PlayerStatus[1].ObjectsFrozen = 0;
  f1->UpdateObjects();
  ASSERT_EQ(canvas.Draws.size(), 1u);
  EXPECT_EQ(canvas.Draws[0].Colour, 0xB5EEAAEEu);
}

TEST_F(FrameTest, CutInSlidesFadesAndEndsAtAge40IgnoringTheFreeze) {
  PlayerStatus[1].SpriteDir = 1;
  PlayerStatus[1].ObjectsFrozen = 1;
  PlayerStatus[1].Frozen = 1;
  const int32_t slot = f1->SpawnObject(okCutIn, 0, 0);
  std::vector<std::vector<BattleDrawCall>> frames;
  for (int i = 0; i < 45; ++i) {
    canvas.Draws.clear();
    f1->UpdateObjects();
    // Passes that draw nothing are left out, so an index equals age − 1 as long as the cut-in
    // draws without a gap. The slide goes 12 pixels a frame: 268 at age 1, less 8 × 12, gives the
    // 172 of age 9.
    if (!canvas.Draws.empty()) frames.push_back(canvas.Draws);
  }
  ASSERT_EQ(frames.size(), 40u);
  EXPECT_EQ(BattleObjects[1][slot].Kind, 0);
  // Age 1: sliding piece at 160 + 108, source row 84, faded by 9 × 0x18.
  ASSERT_EQ(frames[0].size(), 3u);
  EXPECT_EQ(frames[0][2].Cx, 268.0f);
  EXPECT_EQ(frames[0][2].T, 84.0f);
  EXPECT_EQ(frames[0][0].Colour, 0xFFFFFFFFu - 9u * 0x18000000u);
  // Ages 10-26 hold where age 9 left it.
  EXPECT_EQ(frames[9][2].Cx, 172.0f);
  EXPECT_EQ(frames[25][2].Cx, 172.0f);
  EXPECT_EQ(frames[15][0].Colour, 0xFFFFFFFFu);
  // Age 27 starts sliding out; age 31 starts fading.
  EXPECT_EQ(frames[26][2].Cx, 161.0f);
  EXPECT_EQ(frames[30][0].Colour, 0xFFFFFFFFu - 0x16000000u);
  EXPECT_EQ(frames[0][0].Layer, 30);
  EXPECT_EQ(frames[0][2].Layer, 31);
}

// --- hits, clashes and the release step ------------------------------------------

TEST_F(FrameTest, HitSequenceHitsOnceWithSparkAndRespectsHitsLeft) {
  TPlayerStatus& o = PlayerStatus[2];
  o.HalfHeight = 50;
  // UpdateObjects is called without a Tick, so the test fills the opponent cache itself. The body
  // top lies at Y − 100 + 10, and a 40 by 40 box centred 50 above the feet falls well inside the
  // body.
  f1->OppX = o.X;  // the opponent cache of this frame
  f1->OppBodyTop = o.Y - 2 * o.HalfHeight + 10;
  const int32_t slot = f1->SpawnObject(tkBox, o.X, o.Y - 50, 300);
  f1->UpdateObjects();
  ASSERT_EQ(f1->HitResults.size(), 1u);
  EXPECT_EQ(f1->HitResults[0], hrHit);
  EXPECT_EQ(BattleObjects[1][slot].HitsLeft, 0);
  ASSERT_FALSE(effects.Spawned.empty());
  EXPECT_EQ(effects.Spawned.back().Kind, 1);
  EXPECT_EQ(effects.Spawned.back().Dir, 1);
  f1->UpdateObjects();
  EXPECT_EQ(f1->HitResults.size(), 1u);
}

TEST_F(FrameTest, HitSequenceMissesAwayFromTheBody) {
  f1->SpawnObject(tkBox, 20, 100, 300);
  f1->UpdateObjects();
  EXPECT_TRUE(f1->HitResults.empty());
  EXPECT_TRUE(effects.Spawned.empty());
}

TEST_F(FrameTest, ClashReactionChangesOnlyTheOwnObjectAndOwner) {
  const int32_t box = f1->SpawnObject(tkBox, 0, 0, 100);
  const int32_t stay = f1->SpawnObject(tkStay, 0, 0);
  // tkBox's row names ClashOwnerPause, which pauses the owner for 13 frames and takes the object's
  // hit. tkStay's row has no reaction, so the pause is set back to 0 first to make an unwanted one
  // visible.
  f1->OnClash(box, 3);
  EXPECT_EQ(PlayerStatus[1].HitPause, 13);
  EXPECT_EQ(BattleObjects[1][box].HitsLeft, 0);
  PlayerStatus[1].HitPause = 0;
  f1->OnClash(stay, 3);  // no reaction
  EXPECT_EQ(PlayerStatus[1].HitPause, 0);
  EXPECT_EQ(BattleObjects[1][stay].HitsLeft, 1);
  f1->OnClash(NoSlot, 3);  // nothing to react with
  EXPECT_EQ(PlayerStatus[2].HitPause, 0);
}

TEST_F(FrameTest, ReleaseModeTwoDrainsSpawnsTheAuraOnOddFightFramesAndEnds) {
  TPlayerStatus& s = PlayerStatus[1];
  // Each Tick drains 9 from the gauge: 18 becomes 9, then 0, and the empty gauge ends the mode.
  // Both frames are needed to show an even FightFrame without an aura and an odd one with it.
  s.ReleaseMode = 2;
  s.ReleaseGauge = 18;
  s.Charge = 301;
  FightFrame = 4;
  BattleFrame = 2;
  f1->Tick();
  EXPECT_EQ(s.ReleaseGauge, 9);
  EXPECT_EQ(BattleObjects[1][0].Kind, 0);  // even FightFrame: no aura
  FightFrame = 5;
  f1->Tick();
  EXPECT_EQ(s.ChargeDecayTarget, 200);
  EXPECT_NE(s.ReleaseMode, 2);
  EXPECT_EQ(BattleObjects[1][0].Kind, okRisingAfterImage);  // the last frame still gets one
}

}  // namespace

namespace {

// --- the common release moves ------------------------------------------------------

class ReleaseMoveTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    TReleaseMoves& r = f1->ReleaseMoves;
    // The third key names no sheet, so the sheet set on frame 4 stays in use while the cell and
    // the shift change.
    r.ToggleKeys = {{.Frame = 1, .Cell = {0, 0, 40, 100}, .Sheet = 0},
                    {.Frame = 4, .Cell = {40, 0, 80, 100}, .Sheet = 1},
                    {.Frame = 12, .Cell = {80, 0, 120, 90}, .Shift = -3}};
    r.SuperKeys = {{.Frame = 1, .Cell = {0, 0, 40, 100}, .Sheet = 0}, {.Frame = 5, .Cell = {1, 1, 41, 99}, .Sheet = 1}};
    r.SuperVoiceFrame = 5;
    r.SuperVoice = 55;
  }
  // Runs the move until it ends; returns the frames it took.
  int RunToEnd(int32_t move) {
    // Counts calls, not move frames, so frames spent in a hit pause are included. The limit of 100
    // turns a move that never ends into a failed expectation instead of a hang.
    TPlayerStatus& s = PlayerStatus[1];
    s.Move = move;
    s.MoveFrame = 0;
    int frames = 0;
    while (s.Move == move && frames < 100) {
      ++frames;
      f1->UpdateMove();
      if (s.MoveFrame == 4 && move == mvToggleRelease) {
        EXPECT_EQ(s.ReleaseMode, 1);
      }
    }
    return frames;
  }
};

TEST_F(ReleaseMoveTest, ToggleSwitchesOnItsFrameShowsItsCellsAndEndsOnFrame16) {
  TPlayerStatus& s = PlayerStatus[1];
  s.HitPause = 2;  // held two frames
  // Sixteen frames of the move plus the two held ones give 18.
  EXPECT_EQ(RunToEnd(mvToggleRelease), 18);
  EXPECT_EQ(s.ReleaseMode, 1);
  EXPECT_EQ(s.BasicState, bsStand);
}

TEST_F(ReleaseMoveTest, ToggleKeysSetSheetAndShiftedCells) {
  TPlayerStatus& s = PlayerStatus[1];
  s.Move = mvToggleRelease;
  s.MoveFrame = 0;
  s.SpriteDir = 1;
  for (int i = 0; i < 12; ++i) f1->UpdateMove();
  EXPECT_EQ(s.SheetIndex, 1);
  EXPECT_EQ(s.SpriteCell, (TRect{80, 0, 120, 90}));
  EXPECT_EQ(s.DrawShiftX, -3);
  EXPECT_EQ(PlayerControl[1].ActionRank, 99);
  EXPECT_EQ(s.SpecialTimer, 90);
}

TEST_F(ReleaseMoveTest, SuperReleaseEntersModeTwoAndEndsTheFlash) {
  TPlayerStatus& s = PlayerStatus[1];
  s.Move = mvSuperRelease;
  s.MoveFrame = 0;
  // Ten frames are past the key on frame 5, so sheet 1 is showing and the opponent is frozen.
  // Thirty more lift both the freeze and the invulnerability before the move is over; the full run
  // afterwards takes 49 frames.
  for (int i = 0; i < 10; ++i) f1->UpdateMove();
  EXPECT_EQ(s.ReleaseMode, 2);
  EXPECT_EQ(PlayerStatus[2].Frozen, 1);
  EXPECT_EQ(s.SheetIndex, 1);
  for (int i = 0; i < 30; ++i) f1->UpdateMove();
  EXPECT_EQ(PlayerStatus[2].Frozen, 0);
  EXPECT_EQ(s.Invulnerable, 0);
  s.Move = 0;
  EXPECT_EQ(RunToEnd(mvSuperRelease), 49);
}

TEST_F(ReleaseMoveTest, AClassMayLeaveTheSpecialTimerAloneInBothReleaseMoves) {
  TPlayerStatus& s = PlayerStatus[1];
  f1->ReleaseMoves.ToggleSetsSpecialTimer = false;
  f1->ReleaseMoves.SuperSetsSpecialTimer = false;
  for (const int32_t move : {mvToggleRelease, mvSuperRelease}) {
    s.SpecialTimer = 0;
    s.Move = move;
    s.MoveFrame = 0;
    f1->UpdateMove();
    EXPECT_EQ(PlayerControl[1].ActionRank, 99) << move;
    EXPECT_EQ(s.SpecialTimer, 0) << move;
  }
}

}  // namespace

namespace {

TEST_F(FrameTest, GrabSeizesAnOpponentWithinReachUnlessJuggled) {
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerStatus& o = PlayerStatus[2];
  o.HalfHeight = 50;
  s.X = o.X - 20;
  s.Facing = 1;
  f1->OppX = o.X;
  f1->OppBodyTop = o.Y - 2 * o.HalfHeight + 10;
  // The box reaches from 6 left to 16 right of the thrower, short of the opponent's centre 20
  // pixels away, so the grab depends on the width of the body. Grab passes 108 as the frame the
  // move jumps to and 23 as the distance at which the opponent is placed.
  const TRect box{s.X + 5 - 11, s.Y - 20, s.X + 5 + 11, s.Y};

  // Both refusals come before the successful grab, and the state check after them shows that a
  // refused grab has not thrown the opponent.
  o.Juggled = 1;
  EXPECT_FALSE(f1->Grab(box));
  o.Juggled = 0;
  EXPECT_FALSE(f1->Grab(TRect{0, 0, 10, 10}));
  EXPECT_NE(o.BasicState, bsThrown);

  ASSERT_TRUE(f1->Grab(box));
  EXPECT_EQ(s.MoveFrame, 108);
  EXPECT_EQ(s.NoPush, 1);
  EXPECT_EQ(s.Invulnerable, 1);
  EXPECT_EQ(o.BasicState, bsThrown);
  EXPECT_EQ(o.HitStunFrames, 2);
  EXPECT_EQ(o.X, s.X + 23);
  EXPECT_EQ(o.Airborne, 0);
  EXPECT_EQ(PlayerControl[2].InputLocked, 1);
  EXPECT_EQ(PlayerControl[2].ActionRank, 999);
  EXPECT_EQ(effects.Spawned.back(), (SpawnedEffect{1, o.X - 5, s.Y - 40, 1}));
}

}  // namespace
