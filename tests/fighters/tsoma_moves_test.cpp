// Tsoma's normals and release moves as scripts: the frames they end on and the state
// they leave, the boxes they spawn (kind, frame, place), the crouching heavy's jump
// cancel, air C's turn into the air knife toss and its two knives. The moves run alone
// here (the move step only): no object runs and the row is emptied after every frame.
#include <vector>

#include "fighters/tsoma_fixture.h"

namespace {

using namespace soma;

using TsomaMoveTest = TsomaScriptTest;

// Each normal's box: its kind, frame and place (relative to him, facing right; the
// stand C step moves him one pixel after the bomb is out), and the frame the move ends on
// with the state it leaves. The air normals run until their end frame while he stays
// up, and standing in the air is the airborne state.
TEST_F(TsomaMoveTest, NormalsSpawnTheirBoxAndEndOnTheirFrame) {
  struct Case {
    int32_t Move;
    bool Air;
    int32_t Kind, Frame, Dx, Dy;
    int32_t LastFrame, State;
  };
  const Case cases[] = {
      {1, false, okSlashBox, 5, 25, -51, 16, bsStand},
      {2, false, okKickBox, 8, 42, -30, 32, bsStand},
      {3, false, okThrownBomb, 15, 58, -46, 46, bsStand},
      {4, false, okSlashBox, 5, 25, -10, 19, bsCrouch},
      {5, false, okSweepBox, 7, 32, -31, 24, bsCrouch},
      {6, false, okLauncherBox, 15, 39, -23, 36, bsCrouch},
      {7, true, okAirABox, 7, 28, -59, 17, bsAirborne},
      {8, true, okAirBBox, 8, 38, -18, 23, bsAirborne},
      {9, true, okAirCBox, 14, 10, -20, 33, bsAirborne},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Move);
    Place(k.Air);
    EXPECT_EQ(Run(k.Move), k.LastFrame);
    EXPECT_EQ(s.Move, 0);
    EXPECT_EQ(s.BasicState, k.State);
    const std::vector<Spawn> boxes = Of(k.Kind);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Frame, k.Frame);
    EXPECT_EQ(boxes[0].RelX, k.Dx);
    EXPECT_EQ(boxes[0].RelY, k.Dy);
  }
}

// Crouch A's box deals 83 and must be guarded crouching; stand A's deals 77.
TEST_F(TsomaMoveTest, CrouchAsBoxMustBeGuardedCrouching) {
  for (const int32_t move : {1, 4}) {
    Place(false);
    Run(move);
    const std::vector<Spawn> boxes = Of(okSlashBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Obj.Damage, move == 4 ? 83 : 77);
    EXPECT_EQ(boxes[0].Obj.GuardMask, move == 4 ? 5 : 0);
  }
}

// An air normal that lands ends at once: air A to C standing, the knife toss landing.
TEST_F(TsomaMoveTest, AirNormalsEndOnLanding) {
  for (const int32_t move : {7, 8, 9, 11}) {
    SCOPED_TRACE(move);
    Place(true);
    f1->StartMove(move);
    Continue(5);
    s.Airborne = 0;
    Continue(1);
    EXPECT_EQ(s.Move, 0);
    EXPECT_EQ(s.BasicState, move == 11 ? bsLanding : bsStand);
  }
}

// Crouch C that touched can be cancelled into the high jump with up on any frame from
// 17 to its last; without the touch, or before frame 17, up does nothing.
TEST_F(TsomaMoveTest, CrouchCCancelsIntoTheHighJumpAfterItsTouch) {
  struct Case {
    int32_t UpFrom;
    uint8_t Touched;
    int32_t CancelFrame;  // 0: no cancel
  };
  for (const Case k : {Case{1, 1, 17}, Case{30, 1, 30}, Case{36, 1, 36}, Case{1, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << k.UpFrom << " " << int(k.Touched));
    Place(false);
    for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
    f1->StartMove(6);
    int32_t cancelled = 0;
    for (int i = 0; i < 40 && s.Move == 6; ++i) {
      c.KeyUp = s.MoveFrame + 1 >= k.UpFrom ? 1 : 0;
      s.MoveHit = k.Touched;
      f1->UpdateMove();
      if (s.Move == 0 && s.BasicState == bsAirborne) cancelled = s.MoveFrame;
    }
    EXPECT_EQ(cancelled, k.CancelFrame);
    if (k.CancelFrame != 0) {
      EXPECT_EQ(s.HitStunFrames, 1);
      EXPECT_EQ(s.JumpVelocity, -6);
      EXPECT_EQ(c.ActionRank, 9);
      int32_t emitters = 0;
      for (TBattleObject& b : BattleObjects[1]) {
        if (b.Kind != okAfterImageEmitter) continue;
        ++emitters;
        EXPECT_EQ(Param1(b).AsInt(), 999);
        EXPECT_EQ(b.Color, 0x88FFFFCCu);
      }
      EXPECT_EQ(emitters, 1);
    } else {
      EXPECT_EQ(s.BasicState, bsCrouch);
    }
  }
}

// The standing and air normals take their step on the frame they end: at their end
// frame, or on landing (the knife toss only lands).
TEST_F(TsomaMoveTest, NormalsStepOnTheFrameTheyEnd) {
  struct Case {
    int32_t Move;
    bool Air;
    int32_t EndFrame;
    bool Lands;
  };
  for (const Case k : {Case{1, false, 16, false}, Case{3, false, 46, false}, Case{7, true, 17, false},
                       Case{9, true, 33, false}, Case{8, true, 6, true}, Case{11, true, 6, true}}) {
    SCOPED_TRACE(k.Move);
    Place(k.Air);
    f1->StartMove(k.Move);
    for (int i = 0; i < 60 && s.Move == k.Move && s.MoveFrame + 1 != k.EndFrame; ++i) Continue(1);
    ASSERT_EQ(s.Move, k.Move);
    s.VelocityX = 2;
    if (k.Lands) s.Airborne = 0;
    const int32_t x = s.X;
    Continue(1);
    EXPECT_EQ(s.Move, 0);
    EXPECT_EQ(s.X, x + 2);
  }
}

// Air C with up held turns into the knife toss on its first frame; the toss throws two
// knives at frame 15 of which only the first can hit, and goes on until he lands.
TEST_F(TsomaMoveTest, AirCWithUpTurnsIntoTheKnifeTossThatLastsUntilLanding) {
  Place(true);
  c.KeyUp = 1;
  f1->StartMove(9);
  Continue(1);
  EXPECT_EQ(s.Move, 11);
  EXPECT_EQ(s.MoveFrame, 1);
  EXPECT_EQ(s.JumpVelocity, -2);
  c.KeyUp = 0;
  Continue(200);
  EXPECT_EQ(s.Move, 11);  // still up: it has no end frame
  const std::vector<Spawn> knives = Of(okKnife);
  ASSERT_EQ(knives.size(), 2u);
  for (const Spawn& k : knives) EXPECT_EQ(k.Frame, 15);
  EXPECT_EQ(knives[0].Obj.HitsLeft, 1);
  EXPECT_EQ(knives[1].Obj.HitsLeft, 0);
  EXPECT_FLOAT_EQ(knives[0].Obj.FxAngle, -0.05f);
  EXPECT_FLOAT_EQ(knives[1].Obj.FxAngle, -0.02f);
  EXPECT_EQ(Of(okAirBBox).size(), 1u);
  EXPECT_EQ(Of(okSpark).size(), 4u);
}

TEST_F(TsomaMoveTest, ReleaseMovesEndOnTheirFrames) {
  struct Case {
    int32_t Move, LastFrame;
  };
  for (const Case k : {Case{mvToggleRelease, 16}, Case{mvSuperRelease, 49}}) {
    SCOPED_TRACE(k.Move);
    Place(false);
    s.Charge = 80000;
    s.ReleaseGauge = 0;
    EXPECT_EQ(Run(k.Move), k.LastFrame);
    EXPECT_EQ(s.Move, 0);
  }
}

// He has no throw and no move 101: they end at once. Moves 30 to 32, which no command
// of his asks for, have a routine that does nothing: a started one holds him.
TEST_F(TsomaMoveTest, MovesWithoutARoutineEndAndTheUnaskedOnesHold) {
  struct Case {
    int32_t Move;
    bool Holds;
  };
  for (const Case& k : {Case{10, false}, Case{101, false}, Case{30, true}, Case{31, true}, Case{32, true}}) {
    SCOPED_TRACE(k.Move);
    Place(false);
    f1->StartMove(k.Move);
    for (int32_t f = 1; f <= 5; ++f) f1->UpdateMove();
    EXPECT_EQ(s.Move, k.Holds ? k.Move : 0);
    if (k.Holds) { EXPECT_EQ(s.MoveFrame, 5); }
    s.Move = 0;
  }
}

}  // namespace
