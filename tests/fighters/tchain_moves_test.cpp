// Tchain's normal moves: when each sends its hit boxes and with what, its cancel ranks,
// charge, end frame with and without hit pause, and the throw's entry from standing C
// (the throw itself is the framework's grab throw, tested with Tchain's states).
#include "fighters/tchain_moves_test.h"

namespace {

struct NormalCase {
  int32_t Move;
  bool Air;
  // In a run without hit pause, steps and frames agree, so this also serves to place the pause in
  // the second test.
  int32_t BoxFrame;        // first hit box
  int32_t BoxKind;
  // Kind 18 is compared relative to the fighter too. For the other kinds these are the raw
  // arguments and hold no position.
  int32_t BoxX, BoxY;      // its spawn arguments (x relative to X for kinds 1)
  int32_t EndFrame;
  int32_t Charge;
  // Only the frames around a change are listed, so 5 with 15 and 6 with 4 fixes the drop to frame
  // 6.
  std::map<int32_t, int32_t> Ranks;  // ActionRank after these frames
  int32_t PauseBuffer;     // BufferWindow while held in hit pause (−1: unchanged)
  // The air moves expect bsAirborne, because Hover keeps the fighter up past the end of the move.
  int32_t EndState;
};

// Ranks can go below zero, as for move 9 from frame 23. Moves 11 and 101 have −1 as their buffer
// because a pause leaves it alone.
const NormalCase kNormals[] = {
    {1, false, 2, 1, 20, -47, 13, 3, {{1, 15}, {3, 15}, {4, 2}, {9, 1}}, 12, bsStand},
    {2, false, 7, 2, 0, 0, 28, 4, {{1, 15}, {4, 7}, {7, 6}, {9, 4}, {18, 3}}, 12, bsStand},
    {3, false, 9, 3, 0, 93, 42, 5, {{1, 21}, {9, 12}, {17, 7}, {23, 8}, {29, 6}}, 8, bsStand},
    {4, false, 4, 1, 23, -25, 13, 3, {{1, 15}, {6, 3}, {9, 2}}, 9, bsCrouch},
    {5, false, 5, 1, 27, -10, 16, 4, {{1, 15}, {5, 9}, {9, 5}, {13, 4}}, 10, bsCrouch},
    {6, false, 8, 5, 0, 0, 34, 5, {{1, 21}, {18, 21}, {19, 9}, {33, 9}}, 12, bsCrouch},
    {7, true, 3, 4, 74, -26, 21, 3, {{1, 15}, {5, 15}, {6, 4}, {10, 2}, {13, 0}}, 10, bsAirborne},
    {8, true, 4, 4, 130, -10, 25, 4, {{1, 15}, {4, 6}, {8, 4}, {18, 2}}, 10, bsAirborne},
    {9, true, 9, 4, 50, -32, 39, 5, {{1, 21}, {9, 10}, {20, 5}, {23, -10}, {38, -10}}, 12, bsAirborne},
    {11, true, 11, 6, 0, 0, 36, 5, {{1, 15}, {10, 15}, {11, 8}}, -1, bsAirborne},
    {101, false, 14, 18, 35, -60, 37, 14, {{1, 15}, {19, 15}, {20, 9}}, -1, bsStand},
};

class NormalMoveTest : public ChainMoveTest, public ::testing::WithParamInterface<NormalCase> {};

TEST_P(NormalMoveTest, BoxRanksChargeAndEnd) {
  const NormalCase& k = GetParam();
  if (k.Air) Hover();
  // The start position is saved before the run, as the fighter may have moved by the time the box
  // is compared.
  const int32_t x0 = s.X;
  const int32_t y0 = s.Y;
  const MoveRun r = Run(k.Move);
  // The list must not be empty before front() is taken from it.
  ASSERT_FALSE(f1->Of(k.BoxKind).empty());
  const ChainSpawn box = f1->Of(k.BoxKind).front();
  EXPECT_EQ(box.Frame, k.BoxFrame);
  if (k.BoxKind == 1 || k.BoxKind == 18) {
    EXPECT_EQ(box.X, x0 + k.BoxX);
    EXPECT_EQ(box.Y, y0 + k.BoxY);
  } else {
    EXPECT_EQ(box.X, k.BoxX);
    EXPECT_EQ(box.Y, k.BoxY);
  }
  EXPECT_EQ(r.EndCall, k.EndFrame);
  EXPECT_EQ(r.ChargeGained, k.Charge);
  for (const auto& [frame, rank] : k.Ranks) EXPECT_EQ(r.RankAt.at(frame), rank) << "frame " << frame;
  EXPECT_EQ(s.BasicState, k.EndState);
  EXPECT_EQ(s.Move, 0);
}

TEST_P(NormalMoveTest, HitPauseHoldsTheMoveAndSetsItsBuffer) {
  const NormalCase& k = GetParam();
  if (k.Air) Hover();
  f1->StartMove(k.Move);
  // The pause begins one step after the first box. For move 1, steps 3 to 8 are held on frame 2
  // and the end goes from 13 to 19.
  const MoveRun r = Continue(k.Move, 400, k.BoxFrame + 1, 6);
  // Standing C keeps its keyframes through the pause but ends later all the same.
  EXPECT_EQ(r.EndCall, k.EndFrame + 6);
  if (k.Move == 3) {
    // Its second box still comes on frame 23, although the frame was not held during the pause.
    EXPECT_EQ(f1->Of(3).at(1).Frame, 23);
  } else {
    EXPECT_EQ(r.FrameAt.at(k.BoxFrame + 6), k.BoxFrame) << "held on its frame";
  }
  EXPECT_EQ(c.BufferWindow, 5) << "the end resets the buffer";
  Fresh();
  if (k.Air) Hover();
  f1->StartMove(k.Move);
  // The value 77 is a marker: if it is still there during the pause, the move did not touch the
  // buffer.
  c.BufferWindow = 77;
  // The run stops on the second held step, before the end of the move can reset the buffer to 5.
  Continue(k.Move, k.BoxFrame + 2, k.BoxFrame + 1, 6);
  EXPECT_EQ(c.BufferWindow, k.PauseBuffer >= 0 ? k.PauseBuffer : 77);
}

// The move number names each case, which works because no move appears twice in the table.
INSTANTIATE_TEST_SUITE_P(Tchain, NormalMoveTest, ::testing::ValuesIn(kNormals),
                         [](const auto& info) { return "Move" + std::to_string(info.param.Move); });

// The first hit each ground normal deals to an opponent standing in front.
TEST_F(ChainMoveTest, GroundNormalsHitWithTheirValues) {
  struct Case {
    // HitFrame is used only as a lower bound for the end of the move; the other values are
    // compared with the first recorded hit.
    int32_t Move, HitFrame, NewState, Damage, Stun, StunFrames;
    uint8_t GuardMask;
  };
  // The crouching moves 4 to 6 carry a guard mask of 5 and the standing ones 0. Move 6 sends its
  // first box on frame 8, but its row gives 10 for the hit.
  for (const Case& k : {Case{1, 2, bsHitStun, 65, 65, 18, 0}, Case{2, 7, bsHitStun, 122, 80, 18, 0},
                        Case{3, 9, bsHitStun, 93, 75, 18, 0}, Case{4, 4, bsHitStun, 69, 65, 18, 5},
                        Case{5, 5, bsHitStun, 102, 91, 18, 5}, Case{6, 10, bsLaunched, 198, 80, 23, 5}}) {
    Fresh();
    OpponentAt(215);
    // The last argument makes the objects act during the run, without which no box could hit.
    const MoveRun r = Run(k.Move, 400, -1, 0, true);
    ASSERT_FALSE(f1->Hits.empty()) << k.Move;
    const THitSpec& h = f1->Hits[0];
    EXPECT_EQ(h.NewState, k.NewState) << k.Move;
    EXPECT_EQ(h.Damage, k.Damage) << k.Move;
    EXPECT_EQ(h.Stun, k.Stun) << k.Move;
    EXPECT_EQ(h.StunFrames, k.StunFrames) << k.Move;
    EXPECT_EQ(h.GuardMask, k.GuardMask) << k.Move;
    EXPECT_GT(r.EndCall, k.HitFrame) << k.Move;
  }
}

TEST_F(ChainMoveTest, CrouchingLightsOverwriteTheirBoxAndHitWithIt) {
  OpponentAt(215);
  Run(4, 400, -1, 0, true);
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->Hits[0].Damage, 69);
  EXPECT_EQ(f1->Hits[0].Stun, 65);
  EXPECT_EQ(f1->Hits[0].GuardMask, 5);
  // There is no Fresh between the two moves, so the first hit is removed here and the opponent is
  // put back at 215.
  f1->Hits.clear();
  OpponentAt(215);
  Run(5, 400, -1, 0, true);
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->Hits[0].Damage, 102);
  EXPECT_EQ(f1->Hits[0].Stun, 91);
  EXPECT_EQ(f1->Hits[0].GuardMask, 5);
  const ChainSpawn box = f1->Of(1).back();
  // The box is read from its slot after the move, so this is the size it was given last, with the
  // anchor at half the width.
  EXPECT_EQ(BattleObjects[1][box.Slot].Width, 50);
  EXPECT_EQ(BattleObjects[1][box.Slot].AnchorX, 25);
}

TEST_F(ChainMoveTest, AirNormalsMarkTheirHitEffect) {
  for (const auto& [move, effect] : {std::pair{7, 1}, std::pair{8, 2}, std::pair{9, 2}}) {
    Fresh();
    Hover();
    f1->StartMove(move);
    // The boxes come on frames 3, 4 and 9, so ten updates are enough for all three moves.
    for (int i = 0; i < 10; ++i) f1->UpdateMove();
    const ChainSpawn box = f1->Of(4).front();
    EXPECT_EQ(HitEffectKind(BattleObjects[1][box.Slot]).AsInt(), effect) << move;
  }
}

// An air move ends on the frame it lands, in the landing state; the jump's drift still
// carries it on that frame, as on every frame the move runs.
TEST_F(ChainMoveTest, AnAirNormalThatLandsEndsInTheLandingState) {
  for (const int32_t move : {7, 8, 9, 11}) {
    SCOPED_TRACE(move);
    Fresh();
    Hover();
    f1->StartMove(move);
    // The drift is set after StartMove, so that starting the move cannot change it.
    s.VelocityX = 3;
    for (int i = 0; i < 5; ++i) f1->UpdateMove();
    // Clearing the flag stands in for touching the ground, and the next update has to notice it.
    s.Airborne = 0;
    const int32_t x = s.X;
    f1->UpdateMove();
    EXPECT_EQ(s.Move, 0);
    EXPECT_EQ(s.BasicState, bsLanding);
    EXPECT_EQ(s.X, x + 3);
  }
}

TEST_F(ChainMoveTest, AirCChainsIntoTheSpinWithDownAndC) {
  Hover();
  f1->StartMove(9);
  for (int i = 0; i < 15; ++i) f1->UpdateMove();
  // The inputs stay held from here on, so update 16 sees them and must ignore them, and update 17
  // accepts them.
  c.ButtonHold[2] = 1;
  c.AxisY = 1;
  f1->UpdateMove();
  EXPECT_EQ(s.Move, 9) << "not before frame 17";
  EXPECT_EQ(s.MoveFrame, 16);
  f1->UpdateMove();
  EXPECT_EQ(s.Move, 11);
  // The spin has been started but not yet updated, so its frame is still 0.
  EXPECT_EQ(s.MoveFrame, 0);
}

TEST_F(ChainMoveTest, TheSpinLiftsOnlyWhileRisingSlowlyOrFalling) {
  // Negative speeds go up. The limit is strict: −3 stays as it is, while −2 becomes −5 and 4
  // becomes 1.
  for (const int32_t vy : {-5, -3, -2, 4}) {
    Hover();
    s.JumpVelocity = vy;
    f1->StartMove(11);
    f1->ApplyGravity();
    f1->UpdateMove();
    EXPECT_EQ(s.GravityDivisor, 40);
    if (vy > -3) {
      EXPECT_EQ(s.JumpVelocity, vy - 3) << vy;
      EXPECT_EQ(s.AirTime, -1) << vy;
    } else {
      EXPECT_EQ(s.JumpVelocity, vy) << vy;
    }
  }
}

TEST_F(ChainMoveTest, CrouchingCJumpsHighOnlyAfterAHitWithUpHeld) {
  for (const bool hit : {false, true}) {
    Fresh();
    f1->StartMove(6);
    c.KeyUp = 1;
    for (int i = 0; i < 19; ++i) {
      // The hit is marked just before the 19th update, so the jump must be decided on frame 19,
      // the same frame on which the rank falls to 9 without a hit.
      if (i == 18) s.MoveHit = hit ? 1 : 0;
      f1->UpdateMove();
    }
    if (hit) {
      EXPECT_EQ(s.Move, 0);
      EXPECT_EQ(s.BasicState, bsAirborne);
      EXPECT_EQ(s.HitStunFrames, 1);
      EXPECT_EQ(c.ActionRank, 40);
      bool emitter = false;
      // The emitter is looked for in the object slots, where the objects of this player are kept.
      for (const auto& ob : BattleObjects[1]) emitter |= ob.Kind == okAfterImageEmitter;
      EXPECT_TRUE(emitter);
    } else {
      EXPECT_EQ(s.Move, 6);
      EXPECT_EQ(c.ActionRank, 9);
    }
  }
}

// --- the throw ---------------------------------------------------------------------

TEST_F(ChainMoveTest, StandingCWithADirectionNearTheOpponentThrows) {
  struct Case {
    int16_t Axis;
    int32_t OppX;
    uint8_t Guard;
    int32_t Move;
  };
  // At 20 pixels either direction throws. No direction, a guarding opponent or a distance of 60
  // pixels leaves standing C running.
  for (const Case& k : {Case{1, 200, 0, 10}, Case{-1, 200, 0, 10}, Case{0, 200, 0, 3}, Case{1, 200, 1, 3},
                        Case{1, 240, 0, 3}}) {
    // The cases run without Fresh, so each one sets the position, guard and direction again before
    // starting the move.
    OpponentAt(k.OppX);
    o.GuardStance = k.Guard;
    c.AxisX = k.Axis;
    f1->StartMove(3);
    f1->UpdateMove();
    EXPECT_EQ(s.Move, k.Move) << k.Axis << " " << k.OppX << " " << int{k.Guard};
    if (k.Move == 10) {
      // The throw replaces standing C within its first update, so it has not yet run a frame of
      // its own.
      EXPECT_EQ(s.MoveFrame, 0);
      EXPECT_EQ(c.ActionRank, 30);
    }
  }
}

}  // namespace
