// TBcolne's basic states, frame by frame: the 56-frame idle that never slides, the
// walks with their own exits, the crouch without crouch input, the lower jump with its
// second jump, the invulnerable glide, the vanishing back dash that keeps her speed,
// and the cells she shares with her first version.
#include "fighters/tbcolne_fixture.h"

namespace {

using TBcolneStateTest = BColneTest;

struct CellAt {
  int32_t Frame;  // the step after which it is checked
  TRect Cell;
};

TEST_F(TBcolneStateTest, TheIdleCyclesOver56FramesAndNeverSlides) {
  f1->AirJumpState = 1;
  BattleInfo.SlideCount = 5;
  s.VelocityX = 4;
  f1->SetBasicState(bsStand);
  const CellAt cells[] = {{1, BColneCell("b stand 1")},  {13, BColneCell("b stand 1")}, {14, BColneCell("b stand 2")},
                          {24, BColneCell("b stand 3")}, {34, BColneCell("b stand 4")}, {44, BColneCell("b stand 5")},
                          {56, BColneCell("b stand 5")}, {57, BColneCell("b stand 5")},  // no new cell
                          {58, BColneCell("b stand 1")}};
  const int32_t x = s.X;
  int32_t step = 0;
  for (const CellAt& k : cells) {
    while (step < k.Frame) {
      Step();
      ++step;
    }
    EXPECT_EQ(s.SpriteCell, k.Cell) << k.Frame;
    if (k.Frame == 57) { EXPECT_EQ(s.StateFrame, 0); }
  }
  EXPECT_EQ(s.X, x);
  EXPECT_EQ(s.VelocityX, 0);
  EXPECT_EQ(f1->AirJumpState, 0);
}

// The walks move 3 forward and 2 back a frame and leave by their own tests: the stick
// let go (or turned), down, or up (which wins over the others).
TEST_F(TBcolneStateTest, TheWalksAndTheirExits) {
  struct Case {
    int32_t State;
    int16_t AxisX;
    uint8_t Down, Up;
    int32_t After;
  };
  const Case cases[] = {
      {bsWalkForward, 1, 0, 0, bsWalkForward}, {bsWalkForward, 0, 0, 0, bsStand},
      {bsWalkForward, -1, 0, 0, bsStand},      {bsWalkForward, 1, 1, 0, bsStand},
      {bsWalkForward, 1, 0, 1, bsAirborne},    {bsWalkForward, 0, 1, 1, bsAirborne},
      {bsWalkBack, -1, 0, 0, bsWalkBack},      {bsWalkBack, 1, 0, 0, bsStand},
      {bsWalkBack, -1, 1, 0, bsStand},         {bsWalkBack, -1, 0, 1, bsAirborne},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.State << " " << k.AxisX << k.Down << k.Up);
    Fresh();
    c.AxisX = k.AxisX;
    c.KeyDown = k.Down;
    c.KeyUp = k.Up;
    f1->SetBasicState(k.State);
    const int32_t x = s.X;
    Step();
    EXPECT_EQ(s.BasicState, k.After);
    EXPECT_EQ(s.X, x + (k.State == bsWalkForward ? 3 : -2));
  }
  // Walking back cycles over 59 frames through its own cells.
  Fresh();
  c.AxisX = -1;
  f1->SetBasicState(bsWalkBack);
  for (int i = 0; i < 11; ++i) Step();
  EXPECT_EQ(s.SpriteCell, BColneCell("b walk back 2"));
  for (int i = 11; i < 51; ++i) Step();
  EXPECT_EQ(s.SpriteCell, BColneCell("b walk back 6"));
  for (int i = 51; i < 60; ++i) Step();
  EXPECT_EQ(s.StateFrame, 0);
  EXPECT_EQ(s.VelocityX, 0) << "the walk sets no speed";
  // The forward walk bobs on its own count, 24 frames a cycle.
  Fresh();
  c.AxisX = 1;
  f1->SetBasicState(bsWalkForward);
  std::vector<int32_t> bob;
  for (int i = 0; i < 30; ++i) {
    Step();
    bob.push_back(s.DrawShiftY);
  }
  for (size_t i = 0; i < bob.size(); ++i) EXPECT_EQ(bob[i], TBcolneWalkBob[(i % 24) / 3]) << i;
}

TEST_F(TBcolneStateTest, TheCrouchLeavesWhenDownIsLetGo) {
  c.KeyDown = 1;
  f1->SetBasicState(bsCrouch);
  for (int i = 0; i < 9; ++i) Step();
  EXPECT_EQ(s.SpriteCell, ColneCell("crouch"));
  EXPECT_EQ(s.Crouching, 1);
  c.KeyDown = 0;
  Step();
  EXPECT_EQ(s.BasicState, bsStand);
}

// The take-off on frame 4 at −6 with gravity divisor 50; the stage's slide does not
// slow it; the touch-down at frame 46 with pitch 1.2 and standing at 52.
TEST_F(TBcolneStateTest, TheJumpTakesOffLowerAndLands) {
  struct Case {
    int16_t AxisX;
    int32_t VelocityX;
  };
  for (const Case& k : {Case{1, 4}, Case{-1, -3}, Case{0, 0}}) {
    SCOPED_TRACE(k.AxisX);
    Fresh();
    BattleInfo.SlideCount = 5;
    c.AxisX = k.AxisX;
    c.KeyUp = 1;
    f1->SetBasicState(bsAirborne);
    for (int i = 1; i <= 3; ++i) {
      Step();
      EXPECT_EQ(c.ActionRank, 8);
      EXPECT_EQ(s.SpriteCell, ColneCell("take-off"));
    }
    Step();
    EXPECT_EQ(s.JumpVelocity, -6);
    EXPECT_EQ(s.AirTime, -2);
    EXPECT_EQ(s.GravityDivisor, 50);
    EXPECT_EQ(s.VelocityX, k.VelocityX);
    EXPECT_EQ(s.Airborne, 1);
    EXPECT_EQ(c.ActionRank, 0);
    BattleInfo.SlideCount = 0;
    int32_t steps = 4;
    while (s.Airborne != 0 && steps < 200) {
      Step();
      ++steps;
    }
    EXPECT_EQ(s.StateFrame, 46);
    EXPECT_EQ(s.SpriteCell, ColneCell("touch-down"));
    EXPECT_EQ(SystemPitches(swSto), (std::vector<float>{1.2f}));
    for (int i = 0; i < 6; ++i) Step();
    EXPECT_EQ(s.BasicState, bsStand);
  }
}

// The glide: invulnerable on frames 5 to 60, 6 a frame without falling, at least to
// frame 12; let go after that it slows at once; the end steps at 3 and then 1 a frame
// and stands on frame 70 without moving.
TEST_F(TBcolneStateTest, TheGlideIsInvulnerableFromFrame5To60) {
  struct Case {
    const char* What;
    int32_t ForwardFrames;
    int32_t GlideFrames;  // frames of the glide proper, 6 a frame
  };
  const Case cases[] = {{"held", 200, 55}, {"let go at once", 0, 8}, {"let go at 20", 20, 16}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.What);
    Fresh();
    s.X = 60;
    OpponentAt(580);
    f1->SetBasicState(bsDashForward);
    const int32_t x = s.X;
    std::vector<uint8_t> invulnerable;
    int32_t frames = 0;
    while (s.BasicState == bsDashForward && frames < 100) {
      c.AxisX = frames < k.ForwardFrames ? 1 : 0;
      Step();
      ++frames;
      invulnerable.push_back(s.Invulnerable);
      if (frames == 1) {
        EXPECT_EQ(s.BodyColor, 0xDDEEBBEEu);
        EXPECT_EQ(s.SpriteCell, ColneCell("glide start"));
      }
      if (frames == 5) {
        EXPECT_EQ(s.BodyColor, 0xAACC88CCu);
        EXPECT_EQ(c.ActionRank, 1);
      }
      if (frames == 12) {
        EXPECT_EQ(s.AirTime, -1) << "it holds its height";
        EXPECT_EQ(s.JumpVelocity, 0);
      }
    }
    EXPECT_EQ(s.BasicState, bsStand);
    EXPECT_EQ(frames, 70 - 60 + 5 + k.GlideFrames);
    EXPECT_EQ(s.X, x + 6 * k.GlideFrames + 3 * 4 + 5) << "6 a frame, then 3 and 1";
    for (int f = 1; f <= frames; ++f) {
      const bool glide = f >= 5 && f < 5 + k.GlideFrames + 1;
      EXPECT_EQ(invulnerable[f - 1], glide ? 1 : 0) << f;
    }
  }
}

// The back dash keeps her speed on its first frame, vanishes from frame 23 to 39 while
// the stick steers her 6 a frame, and is invulnerable from frame 5 until it stands.
TEST_F(TBcolneStateTest, TheVanishingBackDash) {
  s.VelocityX = 2;
  f1->SetBasicState(bsBackDash);
  const int32_t x = s.X;
  Step();
  EXPECT_EQ(s.VelocityX, 2);
  EXPECT_EQ(c.ActionRank, 9);
  EXPECT_EQ(s.SpriteCell, ColneCell("vanish start"));
  for (int f = 2; f <= 55; ++f) {
    c.AxisX = f >= 24 && f <= 39 ? 1 : 0;
    Step();
    if (f == 23) { EXPECT_EQ(s.SpriteCell, ColneCell("hidden")); }
    if (f >= 5) { EXPECT_EQ(s.Invulnerable, 1) << f; }
  }
  EXPECT_EQ(s.X, x + 6 * 16);
  Step();
  EXPECT_EQ(s.BasicState, bsStand);
  EXPECT_EQ(s.Invulnerable, 0);
}

TEST_F(TBcolneStateTest, TheGuardCancelCostsItsMeterEvenWithNoneAndLeavesNoGuard) {
  ExpectTheGuardCancelLeavesNoGuardStance();
}

// What she shares with her first version: the guard and hit cells, the intro and the
// win pose that loops back to frame 110, the air recovery's cell.
TEST_F(TBcolneStateTest, SharedCellsOfTheGuardTheIntroAndTheWinPose) {
  f1->SetBasicState(bsGuard);
  s.HitStunFrames = 1;
  Step();
  Step();
  EXPECT_EQ(s.SpriteCell, ColneCell("crouch guard a"));
  EXPECT_EQ(s.GuardStance, 2);
  EXPECT_EQ(c.ActionRank, 14);
  f1->SetBasicState(bsIntro);
  for (int i = 0; i < 47; ++i) Step();
  EXPECT_EQ(s.SpriteCell, ColneCell("intro 2"));
  for (int i = 47; i < 87; ++i) Step();
  EXPECT_EQ(s.BasicState, bsStand);
  f1->SetBasicState(bsWinPose);
  for (int i = 0; i < 210; ++i) Step();
  EXPECT_EQ(s.StateFrame, 110);
  EXPECT_EQ(s.SpriteCell, ColneCell("win 6"));
  f1->SetBasicState(bsAirRecovery);
  Step();
  EXPECT_EQ(s.SpriteCell, ColneCell("rise"));
  Step();
  EXPECT_EQ(s.JumpVelocity, -4);
  EXPECT_EQ(s.AirTime, -3);
  EXPECT_EQ(s.BasicState, bsAirborne);
}

}  // namespace
