// Every class's frame as its constructor builds it from its frame row: the values of
// the common states and the frame that differ between classes, held against each
// class's tables.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "battle/fighter_factory.h"
#include "fakes/battle_fakes.h"
#include "fighters/common/fighter.h"
#include "fighters/fighter_factory.h"
#include "platform/log.h"

namespace {

// Holds one fighter at a time. The tests ask for a frame by class name, so their tables need no
// character numbers.
class FrameOfClass : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // Takes away any maker set earlier, so that CreateFighter does not ask it and the fighters
    // come from the real classes.
    SetFighterMaker({});
  }
  void TearDown() override {
    // The fighter goes while the battle state of the base fixture is still up.
    built.reset();
    BattleTest::TearDown();
  }
  // The frame of a class built by the factory for player 1, or nullptr when no
  // character builds it.
  const TFighterFrame* FrameOf(std::string_view className) {
    // The first character and version with the name wins: Tchain is built as character 0, version
    // 0, though character 10 has the same class.
    for (int32_t id = 0; id <= 12; ++id) {
      for (const uint8_t v : {uint8_t{0}, uint8_t{1}}) {
        if (FighterClassName(id, v) != className) continue;
        // The frame returned lives inside this fighter, so a later call makes an earlier pointer
        // invalid. The new fighter is constructed before the old one is destroyed.
        built = CreateFighter(id, v, 1, 0);
        const auto* f = dynamic_cast<const TFighter*>(built.get());
        // Also null when the fighter built is not a TFighter, so a result that is not null proves
        // the cast will work again on `built`.
        return f != nullptr ? &f->Frame() : nullptr;
      }
    }
    return nullptr;
  }
  std::unique_ptr<Tcch> built;
};

// The guard, the crouch, the hit stun's crouching poses and the air recovery cell of
// every class (unset: the pre-jump cell; unset shift: the pose set plain).
struct StateCase {
  std::string_view Class;
  // Two pairs occur in the table: 2 and 5, or 4 and 8.
  int32_t CrouchDownEnd[2];
  bool GuardTurns;
  // The share of the push that goes to the attacker, as a fraction: 1/1 for Tchain, Tchain2 and
  // Tkanna, 2/3 for the others. The same three do not turn in the guard and do need a move for the
  // push.
  int32_t PushNum, PushDen;
  bool PushNeedsMove;
  bool CancelNeedsMeter;
  bool HitVoiceOneList;
  int32_t CrouchRepeat;
  // Unset is not the same as 0: Teigen has a shift of 0, Tcolne has none.
  std::optional<int32_t> CrouchShift1;
  int32_t CrouchShift2;
  std::optional<TRect> AirRecovery;
};
// Two names for the same empty value, so that a row tells which default it means.
constexpr std::optional<int32_t> kPlain = std::nullopt;
constexpr std::optional<TRect> kPreJump = std::nullopt;
// Shared by Tsarah, Tsarah2 and Tlucy.
constexpr TRect kLowAir = Bounds(50, 316, 50, 84);
// Shared by Tcolne and TBcolne.
constexpr TRect kColneRise = Bounds(302, 312, 50, 88);

// One row for each of the fifteen classes; a new class needs a row here, as nothing else makes
// this test look at it. The columns follow the order of the fields in StateCase, and several
// neighbours have the same type, so a swapped pair would still compile.
constexpr StateCase kStateCases[] = {
    {"Tchain", {2, 5}, false, 1, 1, true, true, false, 10, -3, -7, kPreJump},
    {"Tchain2", {2, 5}, false, 1, 1, true, false, false, 10, -3, -7, kPreJump},
    {"Tkanna", {2, 5}, false, 1, 1, true, false, true, 12, -3, -8, TRect{0, 100, 50, 200}},
    {"Teigen", {4, 8}, true, 2, 3, false, false, false, 10, 0, 0, Bounds(360, 125, 50, 75)},
    {"Tchako", {4, 8}, true, 2, 3, false, false, true, 10, 0, 0, kPreJump},
    {"Tchako2", {4, 8}, true, 2, 3, false, false, true, 10, 0, 0, kPreJump},
    {"Ttakaya", {2, 5}, true, 2, 3, false, false, true, 10, -3, -8, Bounds(350, 123, 50, 78)},
    {"Tcolne", {2, 5}, true, 2, 3, false, false, false, 10, kPlain, -6, kColneRise},
    {"Tserto", {4, 8}, true, 2, 3, false, false, false, 10, -3, -7, Bounds(300, 206, 46, 94)},
    {"Tsoma", {4, 8}, true, 2, 3, false, false, false, 10, kPlain, -6, Bounds(185, 116, 52, 85)},
    {"Tsarah", {2, 5}, true, 2, 3, false, false, false, 10, kPlain, -6, kLowAir},
    {"Tsarah2", {2, 5}, true, 2, 3, false, false, false, 10, kPlain, -6, kLowAir},
    {"Tlucy", {2, 5}, true, 2, 3, false, false, false, 10, kPlain, -6, kLowAir},
    {"TBcolne", {2, 5}, true, 2, 3, false, false, false, 10, kPlain, -6, kColneRise},
    {"Tchoin", {2, 5}, true, 2, 3, false, false, false, 10, kPlain, -6, Bounds(316, 0, 92, 125)},
};

TEST_F(FrameOfClass, EveryClassBuildsItsStatesValuesFromItsRow) {
  for (const StateCase& c : kStateCases) {
    SCOPED_TRACE(std::string(c.Class));
    const TFighterFrame* f = FrameOf(c.Class);
    // Stops the whole test, not just this row, because the lines below read through the pointer.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->States.CrouchDownEnd[0], c.CrouchDownEnd[0]);
    EXPECT_EQ(f->States.CrouchDownEnd[1], c.CrouchDownEnd[1]);
    EXPECT_EQ(f->States.GuardTurns, c.GuardTurns);
    EXPECT_EQ(f->States.GuardPushNum, c.PushNum);
    EXPECT_EQ(f->States.GuardPushDen, c.PushDen);
    EXPECT_EQ(f->States.GuardPushNeedsMove, c.PushNeedsMove);
    EXPECT_EQ(f->GuardCancelNeedsMeter, c.CancelNeedsMeter);
    EXPECT_EQ(f->HitVoiceOneList, c.HitVoiceOneList);
    EXPECT_EQ(f->HitStunCrouchRepeat, c.CrouchRepeat);
    // Compares the optionals themselves: unset equals unset but not 0, so a class that gained a
    // shift of 0 in place of none would fail.
    EXPECT_EQ(f->HitStunCrouchShift1, c.CrouchShift1);
    EXPECT_EQ(f->HitStunCrouchShift2, c.CrouchShift2);
    // An unset cell must stay unset in the frame; the pre-jump cell is not filled in when the
    // frame is built.
    EXPECT_EQ(f->AirRecoveryCell, c.AirRecovery);
  }
}

// The values only a few classes change, each with the class's value (every other
// class keeps the frame's default, which the first rows of each group show).
struct OwnCase {
  std::string_view Class;
  const char* What;
  // A lambda without captures converts to this plain function pointer, which lets the whole table
  // be constexpr. Each getter widens its field to double, so counts, flags and fractions fit one
  // column: a flag reads as 1 or 0, and the sheets 0xE0 as 224.
  double (*Get)(const TFighterFrame&);
  double Expected;
};
// A class appears once for each value checked, and `What` tells its rows apart in a failure. Rows
// with 0 matter as much as the others: Tchain's 0 for landing at once shows that the later
// classes' 1 is a change, and Teigen's 0 shows that the reaction is not counted there. In
// Tchain2's stand cycle the fifth cell begins on 37 and the cycle ends on 43, so that cell stays
// for seven frames.
constexpr OwnCase kOwnCases[] = {
    // The stand cycle: the frames its cells begin on and its last frame.
    {"Tchain", "stand cycle end", [](const TFighterFrame& f) -> double { return f.StandCycleEnd; }, 40},
    {"Tchain2", "third stand cell", [](const TFighterFrame& f) -> double { return f.StandStarts[2]; }, 19},
    {"Tchain2", "fifth stand cell", [](const TFighterFrame& f) -> double { return f.StandStarts[4]; }, 37},
    {"Tchain2", "stand cycle end", [](const TFighterFrame& f) -> double { return f.StandCycleEnd; }, 43},
    {"Tsoma", "second stand cell", [](const TFighterFrame& f) -> double { return f.StandStarts[1]; }, 10},
    {"Tsoma", "fourth stand cell", [](const TFighterFrame& f) -> double { return f.StandStarts[3]; }, 28},
    {"Tsoma", "no fifth stand cell", [](const TFighterFrame& f) -> double { return f.StandStarts[4]; }, 0},
    {"Tsoma", "stand cycle end", [](const TFighterFrame& f) -> double { return f.StandCycleEnd; }, 35},
    // The jump: take-off physics, the recovery's clear frame and the landing.
    {"Tchain", "normal jump gravity", [](const TFighterFrame& f) -> double { return f.States.JumpGravity; }, 36},
    {"Tserto", "normal jump velocity", [](const TFighterFrame& f) -> double { return f.States.JumpVelocity; }, -7},
    {"Tserto", "normal jump gravity", [](const TFighterFrame& f) -> double { return f.States.JumpGravity; }, 45},
    {"Tserto", "high jump velocity", [](const TFighterFrame& f) -> double { return f.States.HighJumpVelocity; },
     -8},
    {"Tserto", "high jump gravity", [](const TFighterFrame& f) -> double { return f.States.HighJumpGravity; }, 50},
    {"Tserto", "air time", [](const TFighterFrame& f) -> double { return f.States.JumpAirTime; }, -6},
    {"Tserto", "sideways speed", [](const TFighterFrame& f) -> double { return f.States.JumpSpeedX; }, 3},
    {"Tserto", "sliding sideways speed", [](const TFighterFrame& f) -> double { return f.States.SlideJumpSpeedX; },
     3},
    {"Tserto", "lands in the airborne state",
     [](const TFighterFrame& f) -> double { return f.AirborneLandsInPlace; }, 1},
    {"Tchain", "recovery clear frame", [](const TFighterFrame& f) -> double { return f.AirborneClearFrame; }, 12},
    {"Tserto", "flight hittable from frame", [](const TFighterFrame& f) -> double { return f.AirborneClearFrame; },
     8},
    {"Tserto", "flight rank from the jump's kind",
     [](const TFighterFrame& f) -> double { return f.AirborneRankFromStunFrames; }, 1},
    {"Tchain2", "recovery clear frame", [](const TFighterFrame& f) -> double { return f.AirborneClearFrame; }, 8},
    {"Tchain2", "rank from the stun frames",
     [](const TFighterFrame& f) -> double { return f.AirborneRankFromStunFrames; }, 1},
    {"Tchain2", "lands in the airborne state",
     [](const TFighterFrame& f) -> double { return f.AirborneLandsInPlace; }, 1},
    // The moves: the air normals of the later classes end on landing from their first
    // frame on.
    {"Tchain", "air normals end on landing at once",
     [](const TFighterFrame& f) -> double { return f.AirNormalsLandAtOnce; }, 0},
    {"Tserto", "air normals end on landing at once",
     [](const TFighterFrame& f) -> double { return f.AirNormalsLandAtOnce; }, 1},
    {"Tsarah", "air normals end on landing at once",
     [](const TFighterFrame& f) -> double { return f.AirNormalsLandAtOnce; }, 1},
    {"Tlucy", "air normals end on landing at once",
     [](const TFighterFrame& f) -> double { return f.AirNormalsLandAtOnce; }, 1},
    // The back dash hop.
    {"Tchain", "back dash speed", [](const TFighterFrame& f) -> double { return f.BackDashSpeed; }, 6},
    {"Tchain2", "back dash velocity", [](const TFighterFrame& f) -> double { return f.BackDashJumpVelocity; }, -3},
    {"Tchain2", "back dash speed", [](const TFighterFrame& f) -> double { return f.BackDashSpeed; }, 5},
    {"Tchain2", "sliding back dash speed", [](const TFighterFrame& f) -> double { return f.BackDashSlideSpeed; },
     5},
    {"Tchain2", "opponent refreshed after the input",
     [](const TFighterFrame& f) -> double { return f.RefreshOpponentAfterInput; }, 1},
    // Objects and after-images.
    {"Tkanna", "a kind without initialiser freed at once",
     [](const TFighterFrame& f) -> double { return f.FreeKindWithoutInit; }, 1},
    {"Tkanna", "after-images from the body", [](const TFighterFrame& f) -> double { return f.AfterImageFromBody; },
     1},
    {"Tsarah2", "after-images face the body",
     [](const TFighterFrame& f) -> double { return f.AfterImageDirFromSpriteDir; }, 1},
    {"Tlucy", "sheets never loaded", [](const TFighterFrame& f) -> double { return f.UnloadedSheets; }, 0xE0},
    {"Tchain", "sheets never loaded", [](const TFighterFrame& f) -> double { return f.UnloadedSheets; }, 0},
    // The damage states.
    {"Tkanna", "thrown poses", [](const TFighterFrame& f) -> double { return f.ThrownPoses; }, 9},
    {"Tchain", "thrown poses", [](const TFighterFrame& f) -> double { return f.ThrownPoses; }, 8},
    {"Tchako", "thrown counts the reaction", [](const TFighterFrame& f) -> double { return f.ThrownCountsReaction; },
     1},
    {"Tchako2", "thrown counts the reaction",
     [](const TFighterFrame& f) -> double { return f.ThrownCountsReaction; }, 1},
    {"Teigen", "hit stun counts the reaction",
     [](const TFighterFrame& f) -> double { return f.HitStunCountsReaction; }, 0},
    {"Teigen", "hit pause holds the pose", [](const TFighterFrame& f) -> double { return f.HitStunPauseHolds; }, 1},
    {"Tchain", "launch bounce tilt", [](const TFighterFrame& f) -> double { return f.LaunchBounceTilt; }, -0.25},
    {"Ttakaya", "launch bounce tilt", [](const TFighterFrame& f) -> double { return f.LaunchBounceTilt; }, 0},
    {"Tsarah", "wall bounce frames", [](const TFighterFrame& f) -> double { return f.LaunchWallBounceLast; }, 110},
    {"Tsarah2", "wall bounce frames", [](const TFighterFrame& f) -> double { return f.LaunchWallBounceLast; }, 100},
    // The super cut-in's path.
    {"Tchain2", "cut-in enters at", [](const TFighterFrame& f) -> double { return f.CutIn.Path.InX; }, -5},
    {"Tchain2", "cut-in rests at", [](const TFighterFrame& f) -> double { return f.CutIn.Path.RestX; }, 55},
    {"Tchain2", "cut-in echo", [](const TFighterFrame& f) -> double { return f.CutIn.Path.Echo; }, 1},
    {"Tkanna", "cut-in enters at", [](const TFighterFrame& f) -> double { return f.CutIn.Path.InX; }, 165},
    {"Tkanna", "cut-in rests at y", [](const TFighterFrame& f) -> double { return f.CutIn.Path.RestY; }, 170},
    {"Tkanna", "cut-in zoom", [](const TFighterFrame& f) -> double { return f.CutIn.Path.ZoomFrom; }, 25},
};

TEST_F(FrameOfClass, TheValuesAFewClassesChangeComeFromTheirRows) {
  for (const OwnCase& c : kOwnCases) {
    SCOPED_TRACE(std::string(c.Class) + ": " + c.What);
    const TFighterFrame* f = FrameOf(c.Class);
    ASSERT_NE(f, nullptr);
    // An exact comparison is enough: the whole numbers and -0.25 have exact values in a double.
    EXPECT_EQ(c.Get(*f), c.Expected);
  }
}

// The cut-in's style and face: the face a row names comes from the class's cell table.
TEST_F(FrameOfClass, TheCutInFaceComesFromTheCellTheRowNames) {
  struct FaceCase {
    std::string_view Class;
    TCutInStyle Style;
    TRect Face;
  };
  // The rectangles are written out instead of being looked up in the classes' tables, so a changed
  // cell fails here as well as a row that names the wrong one.
  constexpr FaceCase kFaces[] = {
      {"Tchain", TCutInStyle::Pieces, TRect{0, 16, 198, 256}},
      {"Tchain2", TCutInStyle::Path, TRect{0, 0, 128, 128}},
      {"Tkanna", TCutInStyle::Path, TRect{0, 0, 306, 254}},
      {"Teigen", TCutInStyle::Slide, TRect{0, 16, 198, 256}},
      {"Ttakaya", TCutInStyle::Sweep, TRect{38, 6, 255, 255}},
      {"Tserto", TCutInStyle::Slide, TRect{0, 0, 256, 256}},
      {"Tsoma", TCutInStyle::Sweep, TRect{121, 13, 255, 251}},
  };
  for (const FaceCase& c : kFaces) {
    SCOPED_TRACE(std::string(c.Class));
    const TFighterFrame* f = FrameOf(c.Class);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->CutIn.Style, c.Style);
    // Tchain, for example, must end up with 0, 16, 198, 256, the rectangle itself and not just a
    // name.
    EXPECT_EQ(f->CutIn.Face, c.Face);
  }
}

// A row naming a cell its class's table does not hold keeps the frame's default and
// says so once, instead of a made-up cell.
TEST_F(FrameOfClass, ACellTheTableDoesNotHoldIsLoggedAndLeftUnset) {
  // A copy, so the changes below do not reach the row that Tserto's fighters are built from.
  TFrameRow row = *FrameRowOf("Tserto");
  row.AirRecoveryCell = "no such cell";
  row.CutInFace = "no such face";
  // The single role is "apex", so both names set above miss and the later lookup of "apex" hits.
  static constexpr TCellRole kTable[] = {{"apex", 0, TRect{1, 2, 3, 4}, true}};
  // Forgets which messages were already given, or a line logged earlier in the run could keep this
  // one from appearing.
  logging::ResetOnce();
  const TFighterFrame f = FrameFromRow(row, kTable);
  EXPECT_FALSE(f.AirRecoveryCell.has_value());
  // The row carries a face of its own beside the name of one; when the name is not found, that
  // face stays.
  EXPECT_EQ(f.CutIn.Face, row.CutIn.Face);
  // Must come before the next check, since back() on an empty vector is undefined.
  ASSERT_FALSE(logLines.empty());
  // "no such" is part of both missing names, so the check holds whichever of them was logged last.
  EXPECT_NE(logLines.back().find("no such"), std::string::npos);
  row.AirRecoveryCell = "apex";
  // The face's name is still wrong here, which shows that one missing cell does not keep the other
  // from being found. The parentheses keep the macro from splitting the rectangle at its commas.
  EXPECT_EQ(FrameFromRow(row, kTable).AirRecoveryCell, (TRect{1, 2, 3, 4}));
}

// The guard the later classes share: it turns to the opponent, pushes an attacker
// at the stage edge back by two thirds of its own push whatever the attacker is
// doing, and the just defence's counter pays its 40000 whatever the meter holds.
TEST_F(FrameOfClass, TheLaterClassesGuardAsTheirCommonGuardDoes) {
  for (const std::string_view name : {"Tserto", "Tsoma", "Tsarah", "Tsarah2", "Tlucy", "TBcolne", "Tchoin"}) {
    SCOPED_TRACE(std::string(name));
    // Called for its effect: it puts the class's fighter into `built`, which the next line uses.
    ASSERT_NE(FrameOf(name), nullptr);
    auto* f = dynamic_cast<TFighter*>(built.get());
    // Made anew for each class and before player 2's status is set below, because building a
    // fighter writes to that status.
    const std::unique_ptr<Tcch> opponent = CreateFighter(0, 0, 2, 1);
    TPlayerStatus& s = PlayerStatus[1];
    TPlayerStatus& o = PlayerStatus[2];
    TPlayerControl& c = PlayerControl[1];
    o.X = 100;
    o.Y = 370;
    // The attacker is doing no move, the case in which a guard that needs one for its push would
    // differ.
    o.Move = 0;

    // Pushed out past the left edge, facing right but drawn facing left.
    f->SetBasicState(bsGuard);
    s.X = 21;
    s.Y = 370;
    s.Airborne = 0;
    s.HitPause = 0;
    // Facing and drawn direction start out opposed, otherwise the turn checked below would pass
    // without anything happening.
    s.Facing = 1;
    s.SpriteDir = -1;
    // The guarding fighter is pushed left at 6 a frame. Two thirds of that is 4, so the attacker
    // at 100 must be at 104 after one update; the whole push would take it to 106.
    s.VelocityX = -6;
    s.WallPushBack = 1;
    f->UpdateState();
    EXPECT_EQ(s.SpriteDir, 1);
    EXPECT_EQ(o.X, 104) << "the attacker goes back by 6 x 2 / 3";

    f->SetBasicState(bsJustDefence);
    s.StateFrame = 0;
    s.ReactionFrame = 0;
    // An empty meter is the telling case: the counter must start all the same and leave the meter
    // below zero, at -40000.
    s.Meter = 0;
    // The counter's button is held for its first frame as the just defence begins.
    c.ButtonHold[3] = 1;
    f->UpdateState();
    EXPECT_EQ(s.Move, mvGuardCancel);
    EXPECT_EQ(s.Meter, -40000);
    // The control and status are shared by the passes of this loop. A button still held or a
    // counter still running would carry over into the next class's guard.
    c.ButtonHold[3] = 0;
    s.Move = 0;
  }
}

}  // namespace
