// Tchoin's normals: where and when each hit box comes, the ranks, the end frames (also
// after a hit pause), crouch C's jump cancel, air C's hover and sparkles, and the air
// normals that land.
#include <utility>
#include <vector>

#include "fighters/move_end_step.h"
#include "fighters/tchoin_fixture.h"

namespace {

using namespace choin;

class TchoinMoveTest : public ChoinTest {};

struct NormalCase {
  int32_t Move;
  std::vector<std::pair<int32_t, int32_t>> Boxes;  // (frame, kind) spawned on that frame
  std::vector<std::pair<int32_t, int32_t>> Ranks;  // (frame, ActionRank after it)
  int32_t EndFrame;                                // the frame on which Move becomes 0
  int32_t EndState;
};

TEST_F(TchoinMoveTest, BoxesRanksAndEndFramesOfTheNine) {
  const NormalCase cases[] = {
      {1, {{3, okStandA}}, {{1, 6}, {3, 2}, {9, 1}}, 18, bsStand},
      {2, {{5, okStandB}}, {{1, 9}, {5, 4}}, 24, bsStand},
      {3, {{7, okStandC}}, {{1, 12}, {7, 6}}, 27, bsStand},
      {4, {{4, okCrouchA}}, {{1, 9}, {10, 3}}, 20, bsCrouch},
      {5, {{1, okCrouchB}, {10, okCrouchB}}, {{1, 9}, {10, 5}, {15, 4}}, 26, bsCrouch},
      {6, {{10, okCrouchC}}, {{1, 12}, {25, 9}}, 45, bsCrouch},
      {7, {{5, okAirA}}, {{1, 9}, {5, 3}, {11, 1}}, 19, bsAirborne},
      {8, {{5, okAirB}}, {{1, 9}, {18, 5}}, 27, bsAirborne},
      {9, {{5, okAirC}}, {{1, 15}}, 47, bsAirborne},
  };
  for (const NormalCase& k : cases) {
    SCOPED_TRACE(k.Move);
    const bool air = k.Move >= 7;
    Start(k.Move, air);
    std::vector<std::pair<int32_t, int32_t>> boxes;
    std::vector<std::pair<int32_t, int32_t>> ranks;
    int32_t end = 0;
    for (int32_t f = 1; f <= 60 && end == 0; ++f) {
      MoveFrame();
      if (s.Move == 0) end = f;
      for (int32_t kind = okStandA; kind <= okCrouchC; ++kind) {
        for (const TBattleObject* b : Live(kind)) {
          if (b->Age == 0) boxes.emplace_back(f, kind);
        }
      }
      // No object pass runs: a box's age tells the frame it came on.
      for (auto& b : BattleObjects[1]) b.Age += 1;
      for (const auto& [rf, rank] : k.Ranks)
        if (rf == f) ranks.emplace_back(f, c.ActionRank);
    }
    EXPECT_EQ(boxes, k.Boxes);
    EXPECT_EQ(ranks, k.Ranks);
    EXPECT_EQ(end, k.EndFrame);
    EXPECT_EQ(s.BasicState, k.EndState);
  }
}

// The boxes' places: in front of her by SpriteDir, at her feet's height less the offset.
TEST_F(TchoinMoveTest, BoxesArePlacedInFrontOfHer) {
  struct Case {
    int32_t Move, Frame, Kind, Dx, Dy;
  };
  const Case cases[] = {{1, 3, okStandA, 36, -50}, {3, 7, okStandC, 41, -55}, {5, 10, okCrouchB, 31, -29},
                        {6, 10, okCrouchC, 37, -28}, {8, 5, okAirB, 30, -27}, {9, 5, okAirC, 0, 0}};
  for (const int32_t dir : {1, -1}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << k.Move << " dir " << dir);
      s.Facing = dir;
      Start(k.Move, k.Move >= 7);
      for (int32_t f = 1; f <= k.Frame; ++f) MoveFrame();
      const auto live = Live(k.Kind);
      ASSERT_FALSE(live.empty());
      EXPECT_EQ(live.back()->X, s.X + k.Dx * dir);
      EXPECT_EQ(live.back()->Y, s.Y + k.Dy);
    }
  }
  s.Facing = 1;
}

// A hit pause holds the frame counter: the paused frame's keys are neither repeated
// nor skipped and the move ends that many frames later.
TEST_F(TchoinMoveTest, AHitPauseDelaysTheEndByItsLength) {
  Start(1);
  for (int f = 1; f <= 3; ++f) MoveFrame();
  s.HitPause = 4;
  int n = 3;
  while (s.Move != 0 && n < 60) {
    MoveFrame();
    ++n;
  }
  EXPECT_EQ(n, 18 + 4);
  EXPECT_EQ(Live(okStandA).size(), 1u);
}

// Only air B sets the startup counter (4).
TEST_F(TchoinMoveTest, OnlyAirBSetsTheStartupCounter) {
  for (int32_t move = 1; move <= 9; ++move) {
    Start(move, move >= 7);
    s.RecoveryTimer = 77;
    MoveFrame();
    EXPECT_EQ(s.RecoveryTimer, move == 8 ? 4 : 77) << move;
  }
}

// Air normals that land end at once in the landing state, also on their box's frame.
TEST_F(TchoinMoveTest, AirNormalsThatLandEndInTheLandingState) {
  for (int32_t move = 7; move <= 9; ++move) {
    SCOPED_TRACE(move);
    Start(move, true);
    for (int f = 1; f <= 4; ++f) MoveFrame();
    s.Airborne = 0;
    MoveFrame();
    EXPECT_EQ(s.Move, 0);
    EXPECT_EQ(s.BasicState, bsLanding);
    EXPECT_TRUE(Live(move == 7 ? okAirA : move == 8 ? okAirB : okAirC).empty());
  }
}

// The standing and air normals move by their tail on the frame they end too, past
// their last frame (air C on its frame 47 itself) or on landing; the standing tail slows
// on frames whose two low bits are set. The crouching ones do not move.
TEST_F(TchoinMoveTest, TheTailRunsOnTheFrameTheNormalEnds) {
  const NormalEndStep cases[] = {
      {{"stand A", 1, false, 0, 0, 3}, 18, 3},
      {{"stand B", 2, false, 0, 0, 3}, 24, 3},
      {{"stand C", 3, false, 0, 0, 3}, 27, 2},
      {{"crouch A", 4, false, 0, 0, 0}, 20, 3},
      {{"air A past its end", 7, true, 0, 0, 3}, 19, 3},
      {{"air B past its end", 8, true, 0, 0, 3}, 27, 3},
      {{"air C on its last frame", 9, true, 0, 0, 3}, 47, 3},
      {{"air B landing", 8, true, 0, 3, 3}, 3, 3},
      {{"air C landing on its first frame", 9, true, 0, 1, 3}, 1, 3},
  };
  for (const NormalEndStep& k : cases) ExpectNormalEndStep(*f1, k);
}

// Crouch C cancels into a jump from frame 11 on, only after its box touched the
// opponent and only while up is held; the jump runs from its frame 1 with an
// after-image emitter.
TEST_F(TchoinMoveTest, CrouchCCancelsIntoAJumpOnlyAfterItConnectedWithUpHeld) {
  struct Case {
    bool Connected, Up;
    int32_t AtFrame;
    bool Cancels;
  };
  const Case cases[] = {{true, true, 11, true}, {true, true, 10, false}, {false, true, 20, false},
                        {true, false, 20, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.Connected << k.Up << k.AtFrame);
    Start(6);
    c.KeyUp = 0;
    for (int f = 1; f < k.AtFrame; ++f) MoveFrame();
    s.MoveHit = k.Connected ? 1 : 0;
    c.KeyUp = k.Up ? 1 : 0;
    MoveFrame();
    EXPECT_EQ(s.Move == 0, k.Cancels);
    if (k.Cancels) {
      EXPECT_EQ(s.BasicState, bsAirborne);
      EXPECT_EQ(s.StateFrame, 0);
      EXPECT_EQ(c.ActionRank, 9);
      const auto emitters = Live(okAfterImageEmitter);
      ASSERT_EQ(emitters.size(), 1u);
      EXPECT_EQ(Param1(const_cast<TBattleObject&>(*emitters[0])).AsInt(), 999);
      EXPECT_EQ(emitters[0]->Color, 0x88FFFFCCu);
    }
  }
  c.KeyUp = 0;
}

// Air C stops the fall at frame 5, gives back half the horizontal speed (towards zero)
// at frame 20, and throws sparkles on frames 11, 15, ... 47, two draws each.
TEST_F(TchoinMoveTest, AirCHoversGivesBackHalfItsSpeedAndSparkles) {
  for (const int32_t v : {3, -3}) {
    SCOPED_TRACE(v);
    Start(9, true);
    s.VelocityX = v;
    s.JumpVelocity = 2;
    std::vector<int32_t> sparkleFrames;
    for (int32_t f = 1; f <= 47; ++f) {
      const size_t before = Live(okSparkle).size();
      const uint32_t seed = RandSeed;
      MoveFrame();
      const int draws = DrawsSince(seed);
      if (Live(okSparkle).size() > before) {
        sparkleFrames.push_back(f);
        EXPECT_EQ(draws, 2) << f;
      }
      if (f == 5) {
        EXPECT_EQ(s.VelocityX, 0);
        EXPECT_EQ(s.JumpVelocity, 0);
        EXPECT_EQ(s.AirTime, 0);
        EXPECT_EQ(s.GravityDivisor, 200);
        EXPECT_EQ(s.HitStunFrames, v);
        EXPECT_EQ(Live(okAirC).size(), 1u);
      }
      if (f == 20) {
        EXPECT_EQ(s.VelocityX, v / 2);
      }
    }
    EXPECT_EQ(sparkleFrames, (std::vector<int32_t>{11, 15, 19, 23, 27, 31, 35, 39, 43, 47}));
    EXPECT_EQ(s.Move, 0);
    const TBattleObject* first = Live(okSparkle).front();
    EXPECT_EQ(Scale(const_cast<TBattleObject&>(*first)).AsFloat(), 1.0f);
  }
}

// The sparkles' places: the first draw lifts them, the second spreads them sideways.
TEST_F(TchoinMoveTest, SparklesAreSpreadByTwoDrawsInOrder) {
  Start(9, true);
  for (int f = 1; f <= 10; ++f) MoveFrame();
  const uint32_t seed = RandSeed;
  const int32_t r1 = Random(29);
  const int32_t r2 = Random(29);
  RandSeed = seed;
  MoveFrame();
  const auto live = Live(okSparkle);
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0]->X, s.X - 28 + 2 * r2);
  EXPECT_EQ(live[0]->Y, s.Y - 4 * r1);
}

}  // namespace
