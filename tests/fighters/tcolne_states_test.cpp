// Tcolne's basic states, frame by frame: the idle and walk cycles with the walking
// bob, the crouch, the jump with its second jump, the glide, the vanishing back dash,
// the alternating guard cells, the landing that keeps its speed, the hit and get-up
// cells, the intro, the looping win pose and the air recovery.
#include "fakes/test_fighter.h"
#include "fighters/tcolne_fixture.h"

namespace {

using TcolneStateTest = ColneTest;

struct CellAt {
  int32_t Frame;  // the step after which it is checked
  TRect Cell;
  int32_t ShiftX;
};

TEST_F(TcolneStateTest, TheIdleCyclesOver69FramesWithItsCellsShifted) {
  f1->AirJumpState = 1;
  f1->SetBasicState(bsStand);
  s.DrawShiftX = 99;
  const CellAt cells[] = {{1, ColneCell("stand 1"), -4},  {10, ColneCell("stand 1"), -4}, {11, ColneCell("stand 2"), -4},
                          {26, ColneCell("stand 3"), -4}, {27, ColneCell("stand 4"), -4}, {51, ColneCell("stand 6"), -4},
                          {52, ColneCell("stand 7"), -4}, {69, ColneCell("stand 8"), -4},
                          {70, ColneCell("stand 8"), -4},  // the cycle starts over without a cell
                          {71, ColneCell("stand 1"), -4}};
  int32_t step = 0;
  for (const CellAt& k : cells) {
    while (step < k.Frame) {
      Step();
      ++step;
    }
    EXPECT_EQ(s.SpriteCell, k.Cell) << k.Frame;
    EXPECT_EQ(s.DrawShiftX, k.ShiftX) << k.Frame;
  }
  EXPECT_EQ(s.StateFrame, 1);
  EXPECT_EQ(f1->AirJumpState, 0);
}

// The walk moves 3 pixels a frame on a 31-frame cycle; its bob repeats every 24
// frames, whatever the cycle.
TEST_F(TcolneStateTest, TheWalkBobsOnItsOwnCount) {
  s.X = 100;
  OpponentAt(470);
  c.AxisX = 1;
  f1->SetBasicState(bsWalkForward);
  const int32_t x = s.X;
  std::vector<int32_t> bob;
  for (int i = 0; i < 50; ++i) {
    Step();
    bob.push_back(s.DrawShiftY);
    if (i + 1 == 9) { EXPECT_EQ(s.SpriteCell, ColneCell("walk 2")); }
    if (i + 1 == 32) { EXPECT_EQ(s.StateFrame, 0) << "the cycle starts over"; }
    if (i + 1 == 33) { EXPECT_EQ(s.SpriteCell, ColneCell("walk 1")); }
  }
  EXPECT_EQ(s.X, x + 150);
  EXPECT_EQ(s.VelocityX, 3);
  const std::vector<int32_t> cycle = {-1, -1, -1, -2, -2, -2, -3, -3, -3, -4, -4, -4,
                                      -4, -4, -4, -3, -3, -3, -2, -2, -2, -1, -1, -1};
  for (size_t i = 0; i < bob.size(); ++i) EXPECT_EQ(bob[i], cycle[i % 24]) << i;
  // A fresh walk starts its bob at the first entry; a stray count reads inside the table.
  f1->SetBasicState(bsWalkForward);
  s.HitStunFrames = -7;
  Step();
  EXPECT_EQ(s.DrawShiftY, -1);
}

TEST_F(TcolneStateTest, TheWalkBackAndTheCrouch) {
  c.AxisX = -1;
  f1->SetBasicState(bsWalkBack);
  const int32_t x = s.X;
  for (int i = 0; i < 11; ++i) Step();
  EXPECT_EQ(s.X, x - 22);
  EXPECT_EQ(s.SpriteCell, ColneCell("walk back 2"));
  c.AxisX = 0;
  c.KeyDown = 1;
  const CellAt crouch[] = {{1, ColneCell("crouch down 1"), 5}, {5, ColneCell("crouch down 2"), 5},
                           {9, ColneCell("crouch"), 0}};
  f1->SetBasicState(bsCrouch);
  int32_t step = 0;
  for (const CellAt& k : crouch) {
    while (step < k.Frame) {
      Step();
      ++step;
    }
    EXPECT_EQ(s.SpriteCell, k.Cell) << k.Frame;
    EXPECT_EQ(s.DrawShiftX, k.ShiftX) << k.Frame;
    EXPECT_EQ(s.Crouching, 1);
  }
  s.DrawShiftX = 9;
  f1->ReturnToCrouch();
  EXPECT_EQ(s.SpriteCell, ColneCell("crouch"));
  EXPECT_EQ(s.DrawShiftX, 0);
  EXPECT_EQ(s.StateFrame, 12);
}

// One jump height: three frames of crouch, the take-off on frame 4, the flight cells by
// vertical speed, the touch-down at 46 and standing at 52.
TEST_F(TcolneStateTest, TheJumpFromTakeOffToStanding) {
  struct Case {
    int32_t AxisX;
    int32_t SlideCount;
    int32_t VelocityX;
  };
  for (const Case& k : {Case{1, 0, 4}, Case{-1, 0, -3}, Case{0, 0, 0}, Case{1, 5, 3}}) {
    SCOPED_TRACE(k.AxisX * 10 + k.SlideCount);
    Fresh();
    BattleInfo.SlideCount = k.SlideCount;
    c.AxisX = static_cast<int16_t>(k.AxisX);
    c.KeyUp = 1;
    f1->SetBasicState(bsAirborne);
    for (int i = 1; i <= 3; ++i) {
      Step();
      EXPECT_EQ(c.ActionRank, 8);
      EXPECT_EQ(s.SpriteCell, ColneCell("take-off"));
      EXPECT_EQ(s.Airborne, 0);
    }
    Step();
    EXPECT_EQ(s.JumpVelocity, -7);
    EXPECT_EQ(s.AirTime, -2);
    EXPECT_EQ(s.GravityDivisor, 48);
    EXPECT_EQ(s.VelocityX, k.VelocityX);
    EXPECT_EQ(s.Airborne, 1);
    BattleInfo.SlideCount = 0;
    int32_t landed = -1;
    for (int i = 5; i < 200 && s.BasicState == bsAirborne; ++i) {
      Step();
      if (s.Airborne != 0) {
        const TRect expected = s.VelocityY > 5   ? ColneCell("fall fast")
                               : s.VelocityY > 3 ? ColneCell("fall")
                               : s.VelocityY > 1 ? ColneCell("fall slow")
                               : s.VelocityY > -3 ? ColneCell("apex")
                                                  : ColneCell("rise");
        EXPECT_EQ(s.SpriteCell, expected) << "VelocityY " << s.VelocityY;
        EXPECT_LE(s.StateFrame, 30);
      } else if (landed < 0) {
        landed = i;
        EXPECT_EQ(s.StateFrame, 46);
        EXPECT_EQ(s.SpriteCell, ColneCell("touch-down"));
        EXPECT_EQ(s.SheetIndex, 1);
        EXPECT_EQ(s.VelocityX, 0);
        EXPECT_EQ(SystemPitches(swSto), (std::vector<float>{1.2f}));
      } else if (s.StateFrame == 49) {
        EXPECT_EQ(s.SpriteCell, ColneCell("land recover"));
      }
    }
    EXPECT_EQ(s.BasicState, bsStand);
    EXPECT_GT(landed, 0);
  }
}

// Up released and pressed again in the air gives exactly one second jump, from where
// she is, after three crouching frames; holding up from the ground gives none.
TEST_F(TcolneStateTest, OneSecondJumpOnlyAfterUpIsReleasedAndPressedAgain) {
  FightClockOn = 1;
  f2->SetBasicState(bsStand);
  const auto run = [this](uint8_t bits, int frames) {
    input.Push(1, bits, frames);
    for (int i = 0; i < frames; ++i) StepTestBattle(*f1, *f2);
  };
  // Up held from the ground through the flight: no second jump.
  f1->SetBasicState(bsStand);
  run(inUp, 30);
  EXPECT_EQ(s.BasicState, bsAirborne);
  EXPECT_EQ(f1->AirJumpState, 0);
  EXPECT_GE(s.StateFrame, 26);
  // Released, then pressed: the jump starts over in the air.
  run(0, 2);
  EXPECT_EQ(f1->AirJumpState, 1);
  const int32_t height = s.Y;
  run(inUp, 1);
  EXPECT_EQ(f1->AirJumpState, 3);
  EXPECT_EQ(s.BasicState, bsAirborne);
  EXPECT_EQ(s.StateFrame, 0);
  run(inUp, 3);
  EXPECT_EQ(s.StateFrame, 3);
  EXPECT_EQ(PlayerControl[1].ActionRank, 8);
  run(inUp, 1);
  EXPECT_EQ(s.JumpVelocity, -7);
  EXPECT_EQ(s.AirTime, -2) << "a fresh take-off";
  const int32_t takeOff = s.Y;
  run(inUp, 3);
  EXPECT_LT(s.Y, takeOff) << "she rises again from there";
  EXPECT_GT(takeOff, height - 20);
  // A third press in the same air time does nothing.
  run(0, 3);
  run(inUp, 3);
  EXPECT_EQ(f1->AirJumpState, 3);
  EXPECT_GT(s.StateFrame, 4);
}

// The glide holds her height; forward released after frame 12 jumps to frame 40, so
// the slowing frames follow at once.
TEST_F(TcolneStateTest, TheGlide) {
  struct Case {
    const char* What;
    int32_t ForwardFrames;  // frames forward is held
    int32_t StandsAfter;
    int32_t Distance;
  };
  // 35 gliding frames at 5 (6 to 40), 3 × 4 and 1 × 6 slowing, the standing frame too.
  const Case cases[] = {{"held", 60, 50, 35 * 5 + 12 + 6}, {"released at once", 0, 23, 8 * 5 + 12 + 6}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.What);
    Fresh();
    Hover();
    const int32_t x = s.X;
    const int32_t y = s.Y;
    f1->SetBasicState(bsDashForward);
    int32_t stood = -1;
    for (int i = 1; i <= 60 && stood < 0; ++i) {
      c.AxisX = i <= k.ForwardFrames ? 1 : 0;
      Step();
      if (i == 1) { EXPECT_EQ(c.ActionRank, 9); }
      if (i == 5) {
        EXPECT_EQ(s.VelocityX, 5);
        EXPECT_EQ(c.ActionRank, 1);
        EXPECT_EQ(s.SpriteCell, ColneCell("glide"));
      }
      if (s.BasicState != bsDashForward) stood = i;
      if (stood < 0 && s.StateFrame <= 40) { EXPECT_EQ(s.Y, y) << "frame " << i; }
    }
    EXPECT_EQ(stood, k.StandsAfter);
    EXPECT_EQ(s.X, x + k.Distance);
    // An after-image 20 pixels behind on every frame whose counter ends in 7.
    const std::vector<ColneSpawn> images = Of(okAfterImage);
    ASSERT_FALSE(images.empty());
    for (const ColneSpawn& sp : images) {
      EXPECT_EQ(sp.StateFrame % 8, 7) << sp.Step;
      if (sp.StateFrame <= 40) { EXPECT_EQ(sp.Object.X, x + 5 * (sp.StateFrame - 5) - 20) << sp.Step; }
    }
  }
  // On a sliding stage the glide from the ground is slower.
  Fresh();
  BattleInfo.SlideCount = 3;
  c.AxisX = 1;
  f1->SetBasicState(bsDashForward);
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(s.VelocityX, 3);
}

// The back dash fades her out, hides her on frames 23 to 39 while she is steered 6
// pixels a frame in the direction held, and fades her in; she is invulnerable from
// frame 5 to the end and floats at her height.
TEST_F(TcolneStateTest, TheVanishingBackDash) {
  for (const int32_t held : {-1, 0, 1}) {
    SCOPED_TRACE(held);
    Fresh();
    s.VelocityX = 4;
    c.AxisX = static_cast<int16_t>(held);
    const int32_t x = s.X;
    f1->SetBasicState(bsBackDash);
    for (int f = 1; f <= 56; ++f) {
      Step();
      if (f == 1) { EXPECT_EQ(s.VelocityX, 0); }
      const bool hidden = f >= 23 && f <= 39;
      if (f < 56) {
        EXPECT_EQ(s.SpriteCell == ColneCell("hidden"), hidden) << f;
        EXPECT_EQ(s.Invulnerable, f >= 5 ? 1 : 0) << f;
        EXPECT_EQ(s.Y, GroundY) << f;
      }
      if (f == 8) { EXPECT_EQ(s.BodyColor, 0xDDEEBBEEu); }
      if (f == 20) { EXPECT_EQ(s.BodyColor, 0x88CC88CCu); }
      if (f == 44) { EXPECT_EQ(s.BodyColor, 0xBBCC88CCu); }
      if (f == 39) { EXPECT_EQ(s.X, x + 16 * 6 * held); }
    }
    EXPECT_EQ(s.BasicState, bsStand);
    EXPECT_EQ(s.Invulnerable, 0);
  }
}

// The guard cells alternate every two frames; an air guard shows the standing ones.
TEST_F(TcolneStateTest, TheGuardCellsAlternate) {
  struct Case {
    const char* What;
    int32_t State;
    uint8_t Airborne;
    int32_t Crouched;  // HitStunFrames
    TRect First, Second;
    uint8_t Stance;
  };
  const Case cases[] = {
      {"standing", bsGuard, 0, 0, ColneCell("guard a"), ColneCell("guard b"), 1},
      {"in the air", bsGuard, 1, 1, ColneCell("guard a"), ColneCell("guard b"), 1},
      {"crouching", bsGuard, 0, 1, ColneCell("crouch guard a"), ColneCell("crouch guard b"), 2},
      {"just defence in the air, crouched", bsJustDefence, 1, 1, ColneCell("crouch guard a"),
       ColneCell("crouch guard b"), 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.What);
    Fresh();
    f1->SetBasicState(k.State);
    s.HitStunFrames = k.Crouched;
    if (k.Airborne) Hover();
    for (int f = 1; f <= 8; ++f) {
      Step();
      EXPECT_EQ(s.SpriteCell, (s.StateFrame & 2) == 2 ? k.First : k.Second) << f;
      EXPECT_EQ(s.GuardStance, k.Stance);
    }
  }
}

TEST_F(TcolneStateTest, TheGuardCancelCostsItsMeterEvenWithNoneAndLeavesNoGuard) {
  ExpectTheGuardCancelLeavesNoGuardStance();
}

TEST_F(TcolneStateTest, TheLandingKeepsItsSpeedLosingOneOnOddFrames) {
  f1->AirJumpState = 3;
  f1->SetBasicState(bsLanding);
  s.VelocityX = 5;
  const int32_t x = s.X;
  std::vector<int32_t> speeds;
  for (int f = 1; f <= 8; ++f) {
    Step();
    speeds.push_back(s.VelocityX);
    if (f == 1) {
      EXPECT_EQ(s.SpriteCell, ColneCell("touch-down"));
      EXPECT_EQ(c.ActionRank, 1);
      EXPECT_EQ(f1->AirJumpState, 0);
      EXPECT_EQ(SystemPitches(swSto), (std::vector<float>{1.0f}));
    }
    if (f == 5) { EXPECT_EQ(s.SpriteCell, ColneCell("land recover")); }
  }
  EXPECT_EQ(speeds, (std::vector<int32_t>{4, 4, 3, 3, 2, 2, 1, 1}));
  EXPECT_EQ(s.X, x + 20);
  EXPECT_EQ(s.BasicState, bsStand);
}

// The crouching hit's first pose is set without a shift (the lean of the second pose
// stays), the second with shift −6.
TEST_F(TcolneStateTest, TheCrouchingHitPoses) {
  f1->SetBasicState(bsHitStun);
  s.HitReaction = 2;
  s.HitStunFrames = 20;
  s.DrawShiftX = 0;
  for (int f = 1; f <= 10; ++f) {
    Step();
    if (f == 1) {
      EXPECT_EQ(s.SpriteCell, ColneCell("crouch hit 1"));
      EXPECT_EQ(s.DrawShiftX, 0);
    }
    if (f == 3) {
      EXPECT_EQ(s.SpriteCell, ColneCell("crouch hit 2"));
      EXPECT_EQ(s.DrawShiftX, -6);
    }
  }
  EXPECT_EQ(s.SpriteCell, ColneCell("crouch hit 1"));
  EXPECT_EQ(s.DrawShiftX, -6);
}

// Voiceless, her hit stun keeps no reaction clock, and its hit pause only shows the
// pose on frame 1: even a stun of no frames waits for the pause to end.
TEST_F(TcolneStateTest, TheHitStunsPauseOnlyShowsThePose) {
  struct Case {
    int32_t Step;
    int32_t State, StateFrame, HitPause;
  };
  const Case cases[] = {{1, bsHitStun, 1, 1}, {2, bsHitStun, 1, 0}, {3, bsStand, 0, 0}};
  f1->SetBasicState(bsHitStun);
  s.HitReaction = 0;
  s.HitStunFrames = 0;
  s.HitPause = 2;
  s.ReactionFrame = 0;
  int32_t step = 0;
  for (const Case& k : cases) {
    StepUntil(step, k.Step);
    EXPECT_EQ(s.BasicState, k.State) << k.Step;
    EXPECT_EQ(s.StateFrame, k.StateFrame) << k.Step;
    EXPECT_EQ(s.HitPause, k.HitPause) << k.Step;
    EXPECT_EQ(s.ReactionFrame, 0) << k.Step;
  }
  // A longer stun runs its frames without counting either.
  f1->SetBasicState(bsHitStun);
  s.HitStunFrames = 20;
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(s.StateFrame, 5);
  EXPECT_EQ(s.ReactionFrame, 0);
}

// Lying after a launch or a knock-down, she gets up through her own two cells; a
// knocked-out Tcolne stays on her lying frame.
TEST_F(TcolneStateTest, GettingUpAndStayingDown) {
  struct Case {
    int32_t State, Lying;
  };
  for (const Case& k : {Case{bsLaunched, 111}, Case{bsDown, 101}}) {
    SCOPED_TRACE(k.State);
    Fresh();
    s.BasicState = k.State;
    s.StateFrame = k.Lying;
    std::vector<TRect> cells;
    for (int i = 0; i < 23; ++i) {
      Step();
      cells.push_back(s.SpriteCell);
    }
    EXPECT_EQ(cells[15], ColneCell("get up 1"));
    EXPECT_EQ(cells[17], ColneCell("get up 1"));
    EXPECT_EQ(cells[18], ColneCell("get up 2"));
    EXPECT_EQ(cells[21], ColneCell("get up 2"));
    EXPECT_EQ(s.BasicState, bsStand);
    Fresh();
    s.BasicState = k.State;
    s.StateFrame = k.Lying;
    s.HP = 0;
    KoState = koDown;
    for (int i = 0; i < 40; ++i) Step();
    EXPECT_EQ(s.BasicState, k.State);
    EXPECT_EQ(s.StateFrame, k.Lying);
    EXPECT_EQ(KoState, koSettled);
  }
}

TEST_F(TcolneStateTest, TheIntroEndsOn87AndTheWinPoseHoldsForGood) {
  f1->SetBasicState(bsIntro);
  for (int f = 1; f <= 86; ++f) {
    Step();
    if (f == 1) { EXPECT_EQ(s.SheetIndex, 2); }
    if (f == 77) { EXPECT_EQ(s.SpriteCell, ColneCell("intro 6")); }
  }
  EXPECT_EQ(s.BasicState, bsIntro);
  Step();
  EXPECT_EQ(s.BasicState, bsStand);
  f1->SetBasicState(bsWinPose);
  const TRect before = s.SpriteCell;
  for (int f = 1; f <= 400; ++f) {
    Step();
    if (f == 39) { EXPECT_EQ(s.SpriteCell, before); }
    if (f == 75) { EXPECT_EQ(s.SpriteCell, ColneCell("win 7")); }
    if (f == 209) { EXPECT_EQ(s.SpriteCell, ColneCell("win 6")); }
  }
  EXPECT_EQ(s.BasicState, bsWinPose);
  EXPECT_GE(s.StateFrame, 110);
  EXPECT_LE(s.StateFrame, 210);
}

// The air recovery hands over to the jump at frame 3: a crouching frame, then a full
// take-off from where she is.
TEST_F(TcolneStateTest, TheAirRecoveryHandsOverToAFreshJump) {
  Hover();
  s.AirTime = 10;
  f1->SetBasicState(bsAirRecovery);
  Step();
  EXPECT_EQ(s.SpriteCell, ColneCell("rise"));
  EXPECT_EQ(c.BufferWindow, 1);
  Step();
  EXPECT_EQ(s.BasicState, bsAirborne);
  EXPECT_EQ(s.AirTime, -3);
  EXPECT_EQ(s.JumpVelocity, -4);
  Step();
  EXPECT_EQ(s.StateFrame, 3);
  EXPECT_EQ(c.ActionRank, 8);
  Step();
  EXPECT_EQ(s.JumpVelocity, -7);
}

}  // namespace
