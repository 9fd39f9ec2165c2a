// Tlucy: her constants, the meter of super release and the life her specials cost, her
// jump by kind (the weak hop after three air turns), the loops of her neutral states,
// her dashes, stand A's second swing, crouch C's jump cancel and the hits of her
// normals' boxes (kinds 1-9).
#include <algorithm>
#include <vector>

#include "fighters/tlucy_fixture.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {

using namespace lucy_test;

TEST_F(TlucyTest, WritesHerConstantsIntoHerPlayerRecord) {
  EXPECT_EQ(s.SpecialCost[1][1], 21000);
  EXPECT_EQ(s.SpecialCost[2][3], 22000);
  EXPECT_EQ(s.SpecialCost[3][1], 36000);
  EXPECT_EQ(s.SpecialCost[3][2], 36000);
  EXPECT_EQ(s.SpecialCost[3][3], 26000);
  for (int v = 1; v <= 3; ++v) {
    EXPECT_EQ(s.SpecialCost[v][4], 24000) << v;
    EXPECT_EQ(s.SpecialCost[v][5], 99999) << v;
  }
  EXPECT_EQ(s.SuperCost[1], 50000);
  // 18 + 3 * k gives 21, 24, 27 and 30 for the four specials, the lowest move number of each group
  // of strengths. The ground and air tables must agree, because she can do the same four in either
  // place, and ground slot 5 stays 0.
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(s.GroundSpecial[k], 18 + 3 * k) << k;
    EXPECT_EQ(s.AirSpecial[k], 18 + 3 * k) << k;
    EXPECT_EQ(s.SpecialHasEx[k], 1) << k;
  }
  EXPECT_EQ(s.GroundSpecial[5], 0);
  EXPECT_EQ(s.MotionMove[1], 0);
  EXPECT_EQ(s.MotionMove[2], 62);
  EXPECT_EQ(s.MotionMove[3], 63);
  EXPECT_EQ(s.MotionMove[4], 0);
  EXPECT_EQ(s.NormalReach[2], 68);
  EXPECT_EQ(s.SpecialReach[3][3], 150);
  EXPECT_EQ(s.AiMoveChoices[2], 63);
  EXPECT_EQ(f1->AirStateStart, 10);
  EXPECT_EQ(f1->GravityDefault, 38);
  EXPECT_EQ(f1->VoicesLoaded, 0);
}

// --- release mode 2 and the life cost ---------------------------------------------------

TEST_F(TlucyTest, SuperReleaseAdds800MeterAFrameUpTo80000AlsoOnTheFrameItRunsOut) {
  struct Case {
    int32_t Mode, Gauge, Meter;
    int32_t WantMode, WantGauge, WantMeter;
  };
  // ReleaseStep takes 10 from the gauge and adds 800 to the meter while the mode is 2. In the
  // second row 79500 + 800 would be 80300, so the meter stops at 80000. In the third the gauge
  // reaches 0 and the mode drops to 0, yet the 800 is still paid. Modes 1 and 0 leave all three
  // values as they were.
  const Case cases[] = {
      {2, 500, 1000, 2, 490, 1800},
      {2, 500, 79500, 2, 490, 80000},  // capped
      {2, 10, 1000, 0, 0, 1800},      // the last frame of the mode still gains
      {1, 500, 1000, 1, 500, 1000},   // release mode 1 gains nothing
      {0, 500, 1000, 0, 500, 1000},
  };
  for (const Case& k : cases) {
    s.ReleaseMode = k.Mode;
    s.ReleaseGauge = k.Gauge;
    s.Meter = k.Meter;
    f1->ReleaseStep();
    EXPECT_EQ(s.ReleaseMode, k.WantMode) << k.Gauge << " " << k.Meter;
    EXPECT_EQ(s.ReleaseGauge, k.WantGauge) << k.Gauge << " " << k.Meter;
    EXPECT_EQ(s.Meter, k.WantMeter) << k.Gauge << " " << k.Meter;
  }
}

TEST_F(TlucyTest, ASpecialCosts100HpLeaving50RecoverableUnlessItEmptiesHpOrRunsInReleaseMode1) {
  struct Case {
    int32_t Mode, Hp, WantHp, WantRed;
  };
  // With 1000 HP she pays 100 and half of it, 50, becomes recoverable. At exactly 100 HP the cost
  // empties her, and at 60 HP the result stops at 0 instead of going to -40; in both cases no
  // recoverable damage is left. Release mode 2 pays as normal, while mode 1 pays nothing.
  for (const Case k : {Case{0, 1000, 900, 50}, Case{2, 1000, 900, 50}, Case{0, 100, 0, 0}, Case{0, 60, 0, 0},
                       Case{1, 1000, 1000, 0}}) {
    s.ReleaseMode = k.Mode;
    s.HP = k.Hp;
    // The recoverable damage is cleared for each row, so the value checked below is what this one
    // payment left and not a sum over the rows.
    s.RedDamage = 0;
    f1->PayLifeCost();
    EXPECT_EQ(s.HP, k.WantHp) << k.Mode << " " << k.Hp;
    EXPECT_EQ(s.RedDamage, k.WantRed) << k.Mode << " " << k.Hp;
  }
}

// --- the jump ---------------------------------------------------------------------------

TEST_F(TlucyTest, TheJumpTakesOffOnFrame10ByItsKindAndTheFourthAirTurnIsAWeakHop) {
  struct Case {
    int32_t Kind, Turns, AxisX;
    int32_t WantVelocity, WantGravity, WantVX;
  };
  // Negative velocities go up, since Y grows downwards. The sideways speed takes its sign from the
  // stick, so kind 1 with the stick at -1 gives -3 and a centred stick gives 0. Kind 3 is listed
  // twice to fix the threshold: after two air turns she still rises at -5, after three at just -1,
  // with gravity and sideways speed unchanged.
  const Case cases[] = {
      {0, 0, 1, -8, 38, 3},  {1, 0, -1, -7, 43, -3}, {2, 0, 1, -6, 36, 5},
      {3, 2, 1, -5, 32, 3},  {3, 3, 1, -1, 32, 3},   {7, 0, 0, -8, 38, 0},
  };
  for (const Case& k : cases) {
    EnterFresh(bsAirborne, k.Kind, k.Turns, k.AxisX);
    RunStateFrames(bsAirborne, 10);
    EXPECT_EQ(s.JumpVelocity, k.WantVelocity) << k.Kind << " " << k.Turns;
    EXPECT_EQ(s.GravityDivisor, k.WantGravity) << k.Kind;
    EXPECT_EQ(s.VelocityX, k.WantVX) << k.Kind;
    EXPECT_EQ(s.AirTime, -5);
    EXPECT_EQ(s.Airborne, 1);
  }
}

TEST_F(TlucyTest, TheAirTurnJumpsAgainAsKind3AndCountsTheTurnsUntilSheStands) {
  s.Airborne = 1;
  s.Y = 250;
  s.SpriteDir = 1;
  f1->StartMove(62);
  f1->UpdateMove();
  EXPECT_EQ(s.SpriteDir, -1);  // turned round
  // The turn has to finish within these four updates after the first one. The loop stops as soon
  // as the move ends, so the airborne state is read before any of its own frames have run.
  for (int i = 0; i < 4 && s.Move == 62; ++i) f1->UpdateMove();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsAirborne);
  EXPECT_EQ(s.HitStunFrames, 3);
  EXPECT_EQ(f1->Hang.AirJumpCount, 1);
  // The stand state is written straight into the record and its frame counter set to 0, so the
  // single frame run next is the first of standing. That frame clears the air turn count, which
  // gives her full jumps back.
  s.StateFrame = 0;
  s.BasicState = bsStand;
  RunStateFrames(bsStand, 1);
  EXPECT_EQ(f1->Hang.AirJumpCount, 0);
}

TEST_F(TlucyTest, TheFlightLoopsOver80To90AndTheLandingStandsAfterFrame115) {
  EnterFresh(bsAirborne, 0, 0, 0);
  RunStateFrames(bsAirborne, 10);
  s.Airborne = 1;
  // The take-off used frames 1 to 10, so 80 more frames reach 90 and the remaining five show the
  // start of the second pass, from 80 on. Fewer than 81 frames here would leave nothing after 90
  // to look at.
  const std::vector<int32_t> flight = RunStateFrames(bsAirborne, 85);
  const auto at90 = std::find(flight.begin(), flight.end(), 90);
  ASSERT_NE(at90, flight.end());
  // This must hold before the next line reads the element after 90; if 90 were the last frame
  // recorded, that read would go past the end of the vector.
  ASSERT_NE(at90 + 1, flight.end());
  EXPECT_EQ(*(at90 + 1), 80);  // frame 91 goes back to 80
  EXPECT_LE(*std::max_element(flight.begin(), flight.end()), 90);
  s.Airborne = 0;
  RunStateFrames(bsAirborne, 1);
  EXPECT_EQ(s.StateFrame, 100);
  EXPECT_EQ(s.VelocityX, 0);
  // Frames 101 to 115 are fifteen, and the frame that hands over to standing is the sixteenth. The
  // run returns early when the state changes, so asking for 30 still yields 16 entries.
  const std::vector<int32_t> landing = RunStateFrames(bsAirborne, 30);
  EXPECT_EQ(landing.size(), 16u);
  EXPECT_EQ(s.BasicState, bsStand);
}

// --- neutral states -----------------------------------------------------------------------

// The intro, the win pose, the landing and the guards: the cell and sheet each shows
// after so many frames of its state, and where it goes next.
TEST_F(TlucyTest, TheIntroWinPoseLandingAndGuardsShowHerCells) {
  struct Case {
    const char* What;
    int32_t State, Frames;
    int32_t Airborne, StunFrames;  // the guard's stance: in the air, crouching (1)
    TRect Cell;
    int32_t Sheet;
    int32_t After;  // the state after one more frame
  };
  const Case cases[] = {
      {"intro", bsIntro, 1, 0, 0, Bounds(199, 421, 56, 80), 2, bsIntro},
      {"intro end", bsIntro, 51, 0, 0, Bounds(63, 121, 65, 80), 0, bsStand},
      {"win pose", bsWinPose, 40, 0, 0, Bounds(124, 325, 63, 75), 2, bsWinPose},
      {"win pose held", bsWinPose, 90, 0, 0, Bounds(400, 395, 51, 52), 0, bsWinPose},
      {"landing", bsLanding, 1, 0, 0, Bounds(296, 320, 66, 80), 1, bsLanding},
      {"landing end", bsLanding, 7, 0, 0, Bounds(362, 320, 52, 80), 1, bsStand},
      {"standing guard", bsGuard, 1, 0, 0, Bounds(335, 115, 52, 86), 0, bsGuard},
      {"crouching guard", bsGuard, 1, 0, 1, Bounds(408, 450, 52, 60), 0, bsGuard},
      {"air guard", bsGuard, 1, 1, 0, Bounds(389, 117, 46, 83), 0, bsGuard},
      {"standing just defence", bsJustDefence, 1, 0, 0, Bounds(188, 415, 51, 85), 0, bsJustDefence},
      {"crouching just defence", bsJustDefence, 1, 0, 1, Bounds(402, 453, 48, 55), 0, bsJustDefence},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.What);
    EnterFresh(k.State, k.StunFrames, 0, 0);
    // The guard states choose their cell by stance, so the airborne flag has to be in place before
    // the first frame runs. The sheet, pause and reaction frame are put back because all rows
    // share one record: a sheet index of 2 left by one row could hide that the next state never
    // set its own.
    s.Airborne = k.Airborne;
    s.SheetIndex = 0;
    s.HitPause = 0;
    s.ReactionFrame = 0;
    RunStateFrames(k.State, k.Frames);
    EXPECT_EQ(s.SpriteCell, k.Cell);
    EXPECT_EQ(s.SheetIndex, k.Sheet);
    // One further frame separates the rows that hold from those that end. The intro still shows
    // its last cell after 51 frames and stands on the 52nd; the landing shows its last cell after
    // 7 and stands on the 8th.
    RunStateFrames(k.State, 1);
    EXPECT_EQ(s.BasicState, k.After);
  }
}

TEST_F(TlucyTest, TheNeutralStatesLoopOverTheirOwnFrames) {
  struct Case {
    int32_t State, Frames;
    int32_t LoopFirst, LoopLast;  // the frames they keep running over once looped
    int32_t AxisX, KeyDown;       // the stick that keeps the state
  };
  for (const Case k : {Case{bsStand, 200, 1, 68, 0, 0}, Case{bsWalkForward, 200, 8, 43, 1, 0},
                       Case{bsWalkBack, 300, 52, 106, -1, 0}, Case{bsCrouch, 300, 29, 99, 0, 1}}) {
    EnterFresh(k.State, 0, 0, k.AxisX);
    c.KeyDown = k.KeyDown;
    const std::vector<int32_t> seen = RunStateFrames(k.State, k.Frames);
    // A run that left the state early would return fewer entries. Checking the size first also
    // keeps the iterator arithmetic of the next line inside the vector.
    ASSERT_EQ(static_cast<int32_t>(seen.size()), k.Frames) << k.State;
    // The tail is one full pass of the loop, LoopLast - LoopFirst + 1 frames: 68 for standing, 36
    // for walking forward, 55 for walking back and 71 for crouching. The frame counts in the table
    // are long enough for the lead-in, such as frames 1 to 51 of the back walk, to be over before
    // the tail begins.
    const std::vector<int32_t> tail(seen.end() - (k.LoopLast - k.LoopFirst + 1), seen.end());
    for (const int32_t f : tail) {
      // The frame that loops back sets no cell and counts as the one before the loop.
      EXPECT_TRUE((f >= k.LoopFirst && f <= k.LoopLast) || f == k.LoopFirst - 1 || f == 0) << k.State << " " << f;
    }
  }
}

TEST_F(TlucyTest, WalkingBackSpeedsUpAfter45Frames) {
  EnterFresh(bsWalkBack, 0, 0, -1);
  s.X = 300;
  std::vector<int32_t> steps;
  for (int i = 0; i < 50; ++i) {
    const int32_t x = s.X;
    RunStateFrames(bsWalkBack, 1);
    // Old position minus new makes a step to the left positive. Entry i belongs to state frame i +
    // 1, so entry 45 is frame 46, the first at the higher speed. The first 48 frames cover 45 + 2
    // + 3 + 2 = 52 pixels.
    steps.push_back(x - s.X);
  }
  for (int i = 0; i < 45; ++i) EXPECT_EQ(steps[i], 1) << i + 1;
  EXPECT_EQ(steps[45], 2);  // frame 46
  EXPECT_EQ(steps[46], 3);  // frame 47
  EXPECT_EQ(steps[47], 2);
}

TEST_F(TlucyTest, TheBackDashHopsFromTheGroundButKeepsItsHeightInTheAir) {
  for (const bool air : {false, true}) {
    EnterFresh(bsBackDash, 0, 0, 0);
    s.SpriteDir = 1;
    s.Airborne = air ? 1 : 0;
    RunStateFrames(bsBackDash, 14);
    // On the ground the dash gives itself a lift of -3 and becomes airborne; started in the air it
    // leaves the vertical speed at 0. Both versions share the speed of 5 away from where she faces
    // and the gravity divisor of 30.
    EXPECT_EQ(s.JumpVelocity, air ? 0 : -3) << air;
    EXPECT_EQ(s.VelocityX, -5);
    EXPECT_EQ(s.GravityDivisor, 30);
    EXPECT_EQ(s.Airborne, 1);
  }
}

TEST_F(TlucyTest, TheAirDashEndsAfterItsSecondPassWhileTheGroundDashRunsOnWhileForwardIsHeld) {
  for (const bool air : {false, true}) {
    EnterFresh(bsDashForward, 0, 0, 0);
    s.Facing = 1;
    s.Airborne = air ? 1 : 0;
    // With her facing 1, a stick of 1 is forward, and it stays held through both runs. The air
    // dash therefore ends in spite of the held stick, while on the ground the same input keeps the
    // dash alive for all 120 frames.
    c.AxisX = 1;
    const std::vector<int32_t> seen = RunStateFrames(bsDashForward, 120);
    // State frame 200 is the start of the air dash's ending, so finding it among the recorded
    // frames tells that the dash gave out. The ground dash stops through other frames, up to 65,
    // and does not pass through 200.
    const bool ended = std::find(seen.begin(), seen.end(), 200) != seen.end();
    EXPECT_EQ(ended, air) << air;
    if (!air) {
      EXPECT_EQ(s.BasicState, bsDashForward);
    }
  }
  // Let go on the ground: it stops and stands after frame 65.
  EnterFresh(bsDashForward, 0, 0, 0);
  c.AxisX = 0;
  RunStateFrames(bsDashForward, 80);
  EXPECT_EQ(s.BasicState, bsStand);
}

// Held back, the back dash goes on into the fast back walk at its frame 50.
TEST_F(TlucyTest, TheBackDashHeldBackWalksOnFromFrame50) {
  EnterFresh(bsBackDash, 0, 0, -1);
  RunStateFrames(bsBackDash, 19);
  s.Airborne = 0;
  RunStateFrames(bsBackDash, 1);  // lands: frame 100
  ASSERT_EQ(s.StateFrame, 100);
  // Twenty is an upper limit, since the run stops when the state changes; that is why the frame
  // can still be read as exactly 50 below. Entering the back walk at 50 skips its 45 slow frames
  // and comes in just before its loop of 52 to 106.
  RunStateFrames(bsBackDash, 20);
  EXPECT_EQ(s.BasicState, bsWalkBack);
  EXPECT_EQ(s.StateFrame, 50);
}

// The forward dash and the landing move by VelocityX on the frame they end too: the
// dash standing after its stop (at 1 a frame) or landing from the air (at 3), the
// landing standing after frame 7.
TEST_F(TlucyTest, TheDashAndTheLandingStillMoveOnTheFrameTheyEnd) {
  struct Case {
    const char* What;
    int32_t State;
    int32_t Airborne;
    int32_t LastFrame;  // the frame before the one that ends it
    int32_t Speed;
    int32_t After;
  };
  const Case cases[] = {
      {"dash, stop", bsDashForward, 0, 65, 1, bsStand},
      {"dash, air end", bsDashForward, 1, 210, 3, bsLanding},
      {"landing", bsLanding, 0, 7, 3, bsStand},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.What);
    EnterFresh(k.State, 0, 0, 0);  // nothing held: the dash ends at once
    s.Airborne = k.Airborne;
    s.X = 250;
    // The state is played up to the frame before its end instead of having its frame number
    // written, so whatever it sets up on the way is in place. The bound of 300 keeps a state that
    // never gets there from hanging the test, and the assertion after the loop reports it.
    for (int i = 0; i < 300 && s.BasicState == k.State && s.StateFrame != k.LastFrame; ++i) {
      RunStateFrames(k.State, 1);
    }
    ASSERT_EQ(s.StateFrame, k.LastFrame);
    // The speed is planted just before the ending frame, so the distance checked below can only
    // come from that frame applying VelocityX. Clearing the airborne flag next matters for the air
    // row, which waits at 210 until she touches down.
    s.VelocityX = k.Speed;
    s.Airborne = 0;
    const int32_t x = s.X;
    RunStateFrames(k.State, 1);
    EXPECT_EQ(s.BasicState, k.After);
    EXPECT_EQ(s.X, x + k.Speed);
  }
}

// Lying, she is drawn 6 pixels lower after a launch and 9 after a knock-down.
TEST_F(TlucyTest, SheLiesWithHerOwnShiftAfterALaunchAndAfterAKnockDown) {
  struct Case {
    int32_t State, Landings;
    TRect Cell;
    int32_t ShiftY;
  };
  for (const Case k : {Case{bsLaunched, 2, Bounds(405, 37, 104, 38), 6}, Case{bsDown, 1, Bounds(406, 3, 102, 31), 9}}) {
    SCOPED_TRACE(k.State);
    EnterFresh(k.State, 0, 0, 0);
    s.HitPause = 0;
    RunStateFrames(k.State, 1);
    // A launched body comes to rest on its second landing and a knocked-down one on its first. The
    // airborne flag is cleared before each of these frames, so that every pass is a fresh landing.
    for (int i = 0; i < k.Landings; ++i) {
      s.Airborne = 0;
      RunStateFrames(k.State, 1);
    }
    EXPECT_EQ(s.SpriteCell, k.Cell);
    EXPECT_EQ(s.DrawShiftY, k.ShiftY);
  }
}

// She has no voices, yet the launch (frame 6) and the air recovery (frame 2) still ask
// for one and draw its random number; the hurt and just-defence voices are never asked
// for.
TEST_F(TlucyTest, HerVoiceRequestsDrawOnlyWhereTheStatesMakeThem) {
  struct Case {
    const char* What;
    int32_t State, Before, HitPause;
    bool Draws;
  };
  const Case cases[] = {
      {"launched, frame 6", bsLaunched, 5, 0, true},
      {"air recovery, frame 2", bsAirRecovery, 1, 0, true},
      {"hit stun, first reaction frame", bsHitStun, 0, 5, false},
      {"just defence, first reaction frame", bsJustDefence, 0, 5, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.What);
    EnterFresh(k.State, 0, 0, 0);
    s.Airborne = 1;
    s.HP = 500;
    s.ReactionFrame = 0;
    s.HitStunFrames = 20;
    s.HitPause = k.HitPause;
    RunStateFrames(k.State, k.Before);
    // The seed is taken after the lead-in frames, so only a draw made on the one frame under test
    // can change it. With Before at 5 that is frame 6 of the launch; with Before at 0 it is the
    // very first frame, run inside a hit pause of 5.
    const uint32_t seed = RandSeed;
    RunStateFrames(k.State, 1);
    EXPECT_EQ(RandSeed != seed, k.Draws);
  }
}

// --- normals ------------------------------------------------------------------------------

TEST_F(TlucyTest, StandASwingsAgainOnlyWhenAIsPressedOnFrames6To14) {
  auto run = [&](int32_t pressFrame) {
    std::vector<int32_t> frames, boxFrames;
    s.HitStunFrames = 0;
    f1->StartMove(1);
    for (int i = 0; i < 80 && s.Move == 1; ++i) {
      // MoveFrame + 1 is the frame the coming update will run, so the button is down for that
      // frame alone. A pressFrame of 0 matches no frame and serves as the run without a press.
      c.ButtonHold[0] = s.MoveFrame + 1 == pressFrame ? 1 : 0;
      f1->UpdateMove();
      frames.push_back(s.MoveFrame);
      for (TBattleObject& b : BattleObjects[1]) {
        if (b.Kind == 1) boxFrames.push_back(s.MoveFrame);
        // Emptying the slots after each frame means a box is noted once, on the frame that spawned
        // it, and not again on each later frame it would have lived.
        b = TBattleObject{};
      }
    }
    return std::pair{frames.back(), boxFrames};
  };
  // 5 and 15 lie just outside the window and 6 and 14 are its two ends. Outside it the move ends
  // on frame 17 with one box from frame 5; inside it runs on to 48 and swings a second box on
  // frame 34.
  for (const int32_t press : {0, 5, 15}) {
    EXPECT_EQ(run(press), (std::pair{17, std::vector<int32_t>{5}})) << press;
  }
  for (const int32_t press : {6, 14}) {
    EXPECT_EQ(run(press), (std::pair{48, std::vector<int32_t>{5, 34}})) << press;
  }
}

TEST_F(TlucyTest, TheNormalsEndOnTheirLastFrameAndAirNormalsAlsoOnLanding) {
  struct Case {
    int32_t Move, LastFrame;
    bool LandAt3;
  };
  for (const Case k : {Case{2, 25, false}, Case{3, 41, false}, Case{4, 15, false}, Case{5, 27, false},
                       Case{6, 39, false}, Case{7, 18, false}, Case{8, 24, false}, Case{9, 32, false},
                       Case{7, 3, true}, Case{9, 3, true}}) {
    s.BasicState = k.Move >= 7 ? bsAirborne : bsStand;
    s.Airborne = k.Move >= 7 ? 1 : 0;
    f1->StartMove(k.Move);
    int32_t last = 0;
    for (int i = 0; i < 60 && s.Move == k.Move; ++i) {
      // The flag is cleared while MoveFrame is still 2, so the update that follows runs frame 3 as
      // the landing frame. MoveFrame keeps its value when a move ends, which is why it can be read
      // after the update that finished the move.
      if (k.LandAt3 && s.MoveFrame == 2) s.Airborne = 0;
      f1->UpdateMove();
      last = s.MoveFrame;
      for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
    }
    EXPECT_EQ(last, k.LastFrame) << k.Move;
    EXPECT_EQ(s.Move, 0) << k.Move;
    // Moves 4 to 6 return to the crouch and an air normal that runs its full length goes back to
    // the airborne state. Everything else stands, including the air normals that landed on frame
    // 3.
    const int32_t want = k.Move >= 4 && k.Move <= 6 ? bsCrouch : k.Move >= 7 && !k.LandAt3 ? bsAirborne : bsStand;
    EXPECT_EQ(s.BasicState, want) << k.Move;
  }
}

// An air normal that lands runs that frame's keys before it ends standing: landed on
// frame 1 it still takes its charge, on its box frame it still leaves its attached box;
// a landing frame without keys adds nothing.
TEST_F(TlucyTest, AnAirNormalThatLandsStillRunsThatFramesKeysBeforeItEnds) {
  struct Case {
    int32_t Move, LandOn;
    int32_t Charge;  // gained over the move
    int32_t Box;     // the kind spawned on the landing frame (0: none)
  };
  for (const Case k : {Case{7, 1, 3, 0}, Case{8, 1, 4, 0}, Case{9, 1, 5, 0}, Case{7, 6, 3, 4}, Case{8, 10, 4, 5},
                       Case{9, 10, 5, 6}, Case{7, 3, 3, 0}}) {
    SCOPED_TRACE(testing::Message() << k.Move << " landing on " << k.LandOn);
    s.BasicState = bsAirborne;
    s.Airborne = 1;
    s.Charge = 0;
    f1->StartMove(k.Move);
    int32_t updates = 0;
    int32_t box = 0;
    while (s.Move == k.Move && updates < 40) {
      // The slots are emptied before the update, not after it, so what the last update spawned is
      // still there to be read. As box is also set back to 0 on each pass, it ends up describing
      // the landing frame alone: move 7 landing on frame 6 leaves kind 4, landing on frame 3
      // leaves 0.
      for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
      if (s.MoveFrame + 1 == k.LandOn) s.Airborne = 0;
      f1->UpdateMove();
      ++updates;
      box = 0;
      for (const TBattleObject& b : BattleObjects[1]) box = b.Kind != 0 ? b.Kind : box;
    }
    EXPECT_EQ(updates, k.LandOn);
    EXPECT_EQ(s.Move, 0);
    EXPECT_EQ(s.BasicState, bsStand);
    EXPECT_EQ(s.Charge, k.Charge);
    EXPECT_EQ(box, k.Box);
  }
}

// The standing and air normals take their step on the frame they end: at their last
// frame, stand A without its second swing at 17, an air normal on landing.
TEST_F(TlucyTest, TheNormalsStepOnTheFrameTheyEnd) {
  struct Case {
    int32_t Move;
    int32_t EndFrame;
    bool Lands;
  };
  for (const Case k : {Case{1, 17, false}, Case{1, 48, false}, Case{2, 25, false}, Case{3, 41, false},
                       Case{7, 18, false}, Case{9, 32, false}, Case{8, 5, true}}) {
    SCOPED_TRACE(testing::Message() << k.Move << " " << k.EndFrame);
    for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
    const bool air = k.Move >= 7;
    s.BasicState = air ? bsAirborne : bsStand;
    s.Airborne = air ? 1 : 0;
    f1->StartMove(k.Move);
    for (int i = 0; i < 60 && s.Move == k.Move && s.MoveFrame + 1 != k.EndFrame; ++i) {
      // The press arrives for frame 10, inside stand A's window of 6 to 14, and sends the move on
      // to end at 48 instead of 17. The other rows leave the button up.
      c.ButtonHold[0] = k.EndFrame == 48 && s.MoveFrame == 9 ? 1 : 0;  // the second swing
      f1->UpdateMove();
      for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
    }
    ASSERT_EQ(s.Move, k.Move);
    ASSERT_EQ(s.MoveFrame + 1, k.EndFrame);
    // The speed is set just before the last frame, so the 2 pixels measured below must come from
    // the frame that ends the move, whatever speed the move had given her earlier.
    s.VelocityX = 2;
    if (k.Lands) s.Airborne = 0;
    const int32_t x = s.X;
    f1->UpdateMove();
    EXPECT_EQ(s.Move, 0);
    EXPECT_EQ(s.X, x + 2);
  }
}

TEST_F(TlucyTest, CrouchCJumpCancelsFromFrame14OnceTheSweepConnected) {
  struct Case {
    bool Connected, Up;
    int32_t Frame;
    bool Cancels;
  };
  // The rows mark both ends of the cancel: frame 13 is one too early and 14 the first that works.
  // Frame 39 is also the one on which crouch C ends, so there the jump has to win over the return
  // to the crouch. The last two rows drop one condition each, the hit or the held up key.
  for (const Case k : {Case{true, true, 14, true}, Case{true, true, 38, true}, Case{true, true, 39, true},
                       Case{true, true, 13, false}, Case{false, true, 20, false}, Case{true, false, 20, false}}) {
    s.BasicState = bsCrouch;
    f1->StartMove(6);
    for (int i = 0; i < 40 && s.Move == 6; ++i) {
      const bool at = s.MoveFrame + 1 == k.Frame;
      s.MoveHit = at && k.Connected ? 1 : 0;
      c.KeyUp = at && k.Up ? 1 : 0;
      f1->UpdateMove();
      // Leaving before the slots are emptied keeps what the cancel frame spawned, which the search
      // for the after-image emitter below relies on. The slots are cleared at the end of the row
      // instead.
      if (at) break;
      for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
    }
    EXPECT_EQ(s.Move == 0 && s.BasicState == bsAirborne, k.Cancels) << k.Frame;
    if (k.Cancels) {
      EXPECT_EQ(s.JumpVelocity, -6);
      EXPECT_EQ(s.HitStunFrames, 1);
      EXPECT_EQ(c.ActionRank, 9);
      EXPECT_TRUE(std::any_of(std::begin(BattleObjects[1]), std::end(BattleObjects[1]),
                              [](const TBattleObject& b) { return b.Kind == okAfterImageEmitter; }));
    }
    for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
  }
}

// --- the boxes' hits ----------------------------------------------------------------------

struct BoxCase {
  int32_t Kind;
  std::vector<int32_t> Ages;  // the ages it hits on with the opponent inside all along
  LucyHit First;              // Age and HitY filled in
  // These are compared on the first hit of a box: the pause she takes, the pause the opponent
  // takes, and the HoldFrames left on the box itself.
  int32_t OwnPause, OppPause, Hold;
};

TEST_F(TlucyTest, EachBoxHitsWithTsarahsArgumentsOnItsOwnAgesAndSetsThePauses) {
  const BoxCase cases[] = {
      {1, {1}, {0, bsHitStun, 72, 59, 3, 0, 2, 21, 0, 1}, 4, 7, 4},
      {2, {1, 2}, {0, bsHitStun, 68, 55, 4, 0, 3, 23, 0, 1}, 5, 4, 5},
      {3, {5}, {0, bsHitStun, 210, 103, 8, 0, 3, 34, 0, 1}, 8, 11, 8},
      {4, {1}, {0, bsHitStun, 87, 45, 3, 0, 2, 22, 2, 1}, 9, 11, 0},
      {5, {1}, {0, bsHitStun, 114, 65, 4, 0, 2, 22, 2, 1}, 9, 11, 0},
      {6, {1}, {0, bsHitStun, 189, 99, 3, 0, 3, 25, 2, 1}, 9, 12, 9},
      {7, {2, 3}, {0, bsLaunched, 98, 93, 2, 0, 2, 27, 5, 1}, 7, 10, 6},
      {8, {2}, {0, bsHitStun, 127, 103, 3, 0, 3, 27, 5, 1}, 9, 10, 9},
      {9, {1}, {0, bsHitStun, 77, 63, 3, 0, 2, 24, 5, 1}, 6, 9, 6},
  };
  for (const BoxCase& k : cases) {
    for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
    f1->Hits.clear();
    s.HitPause = o.HitPause = 0;
    s.SpriteDir = -1;
    c.ActionRank = 6;
    const int32_t slot = f1->SpawnObject(k.Kind, 300, 250);
    ASSERT_EQ(slot, 0);
    std::vector<int32_t> ages;
    for (int i = 0; i < 30; ++i) {
      TBattleObject& b = BattleObjects[1][0];
      // The opponent is moved back onto the box before every update, so it stays within reach
      // throughout. The ages collected are then set by the box's own rules and not by its flight:
      // kind 3 waits until age 5, kind 2 hits at 1 and 2.
      f1->OppX = b.X;
      f1->OppBodyTop = b.Y - 20;
      const size_t before = f1->Hits.size();
      f1->UpdateObjects();
      if (f1->Hits.size() > before) {
        ages.push_back(f1->Hits.back().Age);
        // The pauses are read at the first hit only, because kinds 2 and 7 hit a second time.
        if (before == 0) {
          EXPECT_EQ(s.HitPause, k.OwnPause) << k.Kind;
          EXPECT_EQ(o.HitPause, k.OppPause) << k.Kind;
          EXPECT_EQ(BattleObjects[1][0].HoldFrames, k.Hold) << k.Kind;
          if (k.Kind == 4 || k.Kind == 5) {
            EXPECT_EQ(c.ActionRank, 4) << k.Kind;
          }
        }
      }
      if (BattleObjects[1][0].Kind == 0) break;
    }
    EXPECT_EQ(ages, k.Ages) << k.Kind;
    ASSERT_FALSE(f1->Hits.empty()) << k.Kind;
    // The table is written for facing right with two fields left at 0. The age is taken from the
    // first expected one, the push changes sign because she faces left here, so kind 3 expects -8,
    // and HitY is copied from the recorded hit so that it does not take part in the comparison.
    LucyHit want = k.First;
    want.Age = k.Ages.front();
    want.PushX *= -1;  // facing left
    want.HitY = f1->Hits.front().HitY;
    EXPECT_EQ(f1->Hits.front(), want) << k.Kind;
  }
}

TEST_F(TlucyTest, TheSweepLaunchesHigherAndScalesTheComboOnlyWhenNotGuarded) {
  for (const uint8_t result : {hrLaunched, hrGuarded}) {
    for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
    f1->Result = result;
    s.MoveHit = 0;
    o.JumpVelocity = 0;
    f1->SpawnObject(7, 300, 250);
    for (int i = 0; i < 3; ++i) {
      f1->OppX = BattleObjects[1][0].X;
      f1->OppBodyTop = BattleObjects[1][0].Y - 20;
      f1->UpdateObjects();
    }
    EXPECT_EQ(s.MoveHit, 1) << int(result);
    // Both results mark the move as having hit, but a guard must leave the opponent's vertical
    // speed at the 0 set above. Three updates are enough for the box, which hits at ages 2 and 3.
    EXPECT_EQ(o.JumpVelocity, result == hrGuarded ? 0 : -5) << int(result);
  }
}

// --- the specials' objects -------------------------------------------------------------

TEST_F(TlucyTest, TheBurstHits3To6TimesByStrengthEveryThirdAgeAfterItsLockAndLaunches) {
  struct Case {
    int32_t Strength;
    std::vector<int32_t> Ages;
  };
  // The last hit comes at 4 + 3 * (hits - 1): age 10 for three hits, 13 for four and 19 for six.
  // Strength runs from 0 to 2, as moves 21 to 23 pass it.
  for (const Case& k : {Case{0, {4, 7, 10}}, Case{1, {4, 7, 10, 13}}, Case{2, {4, 7, 10, 13, 16, 19}}}) {
    for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
    f1->Hits.clear();
    s.SpriteDir = 1;
    ASSERT_EQ(f1->SpawnObject(lkBurst, 300, 300, k.Strength), 0);
    EXPECT_EQ(HitAges(*f1, 80), k.Ages) << k.Strength;
    ASSERT_FALSE(f1->Hits.empty());
    const LucyHit& h = f1->Hits.front();
    EXPECT_EQ((std::vector<int32_t>{h.NewState, h.Damage, h.Stun, h.PushX, h.PushDecay, h.StunFrames, h.GuardMask,
                                    h.WallPushBack}),
              (std::vector<int32_t>{bsLaunched, 142, 77, 4, 4, 25, 0, 0}));
    EXPECT_EQ(o.JumpVelocity, -8);
  }
}

TEST_F(TlucyTest, TheBurstsSparksStopAgeingOnTheFrameItHits) {
  ASSERT_EQ(f1->SpawnObject(lkBurst, 300, 300, 0), 0);
  const int32_t spark = f1->SpawnObject(lkSpark, 300, 300, 1, 0.0f);
  for (int i = 0; i < 3; ++i) f1->UpdateObjects();  // ages 1-3: no hit yet
  const int32_t before = BattleObjects[1][spark].Age;
  f1->OppX = BattleObjects[1][0].X;
  f1->OppBodyTop = BattleObjects[1][0].Y - 20;
  f1->UpdateObjects();  // age 4: the burst hits
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->BurstHit, 1);
  EXPECT_EQ(BattleObjects[1][spark].Age, before);
  // While the burst is held after its hit nothing clears the mark: the sparks wait
  // with it, and age again once it runs.
  f1->OppX = 0;
  std::vector<int32_t> ages;
  for (int i = 0; i < 6; ++i) {
    f1->UpdateObjects();
    ages.push_back(BattleObjects[1][spark].Age);
  }
  // With the opponent out of reach no new hit renews the mark. Four updates pass with the spark's
  // age unchanged while the burst is held, and the fifth and sixth age it by one each.
  EXPECT_EQ(ages, (std::vector<int32_t>{before, before, before, before, before + 1, before + 2}));
}

TEST_F(TlucyTest, ACrystalFiresItsSpikeAtAge14AndHandsItsLockOn) {
  struct Case {
    int32_t HeadStart, Lock;
    int32_t WantUpdates;  // updates until the spike appears
  };
  // The head start counts towards the 14 ages, so 11 leaves 3 updates and 4 leaves 10. The last
  // row repeats the third with a lock, to show that the lock does not change the timing.
  for (const Case k : {Case{0, 0, 14}, Case{11, 0, 3}, Case{4, 0, 10}, Case{4, 1, 10}}) {
    for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
    s.SpriteDir = 1;
    ASSERT_EQ(f1->SpawnObject(lkCrystal, 300, 300, k.HeadStart, -0.25f), 0);
    Param1(BattleObjects[1][0]).SetInt(k.Lock);
    int32_t updates = 0;
    int32_t spike = -1;
    for (; updates < 20 && spike < 0;) {
      f1->UpdateObjects();
      ++updates;
      // The search starts at slot 1 because the crystal itself was placed in slot 0.
      for (int i = 1; i < 61; ++i) {
        if (BattleObjects[1][i].Kind == lkSpike) spike = i;
      }
    }
    EXPECT_EQ(updates, k.WantUpdates) << k.HeadStart;
    ASSERT_GE(spike, 0);
    const TBattleObject& sp = BattleObjects[1][spike];
    // A quarter turn back: straight down 40 pixels from the crystal.
    EXPECT_EQ(sp.X, 300);
    EXPECT_EQ(sp.Y, 300 - 40);
    EXPECT_EQ(Param1(BattleObjects[1][spike]).AsInt(), k.Lock);
    // Its hit opens at age 5 unless the crystal carried a lock.
    for (int i = 0; i < 5; ++i) f1->UpdateObjects();
    EXPECT_EQ(BattleObjects[1][spike].HitsLeft, k.Lock == 0 ? 1 : 0) << k.Lock;
  }
}

TEST_F(TlucyTest, TheLeapsGrabCatchesOnlyAnOpponentTheHitLeftJuggled) {
  struct Case {
    uint8_t Result;
    int32_t Juggled;
    bool Caught;
  };
  // A catch needs both a hit that was not guarded and an opponent left juggled. The second row
  // fails on the juggle, and the third is guarded even though the opponent is juggled.
  for (const Case k : {Case{hrLaunched, 1, true}, Case{hrHit, 0, false}, Case{hrGuarded, 1, false}}) {
    for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
    f1->GrabCaught = 0;
    f1->Result = k.Result;
    o.Juggled = k.Juggled;
    o.BasicState = bsHitStun;
    s.SpriteDir = 1;
    // The move number is written directly and the move is not started, so the grab object acts
    // alone and what changes below comes from its update.
    s.Move = 26;
    s.Invulnerable = 0;
    ASSERT_EQ(f1->SpawnObject(lkGrab, s.X, s.Y), 0);
    f1->OppX = s.X + 5;
    f1->OppBodyTop = s.Y - 40;
    f1->UpdateObjects();
    ASSERT_EQ(f1->Hits.size() > 0, true);
    EXPECT_EQ(f1->GrabCaught == 1, k.Caught) << int(k.Result);
    EXPECT_EQ(o.BasicState == bsThrown, k.Caught) << int(k.Result);
    if (k.Caught) {
      EXPECT_EQ(o.SpriteDir, -1);
      EXPECT_FLOAT_EQ(o.SpriteAngle, 0.14f);
      EXPECT_EQ(s.Invulnerable, 1);
      EXPECT_EQ(PlayerControl[2].InputLocked, 1);
    }
    // The recorded hits are emptied so that the check in the next row counts that row's own hit
    // and not one left from here.
    f1->Hits.clear();
  }
}

// --- the moves around the hang ------------------------------------------------------------

TEST_F(TlucyTest, TheDiveAndTheRisingDashCarriedPastTheStageEdgeHangThere) {
  struct Case {
    int32_t Move, Charge;
    int32_t WantCharge;  // after frame 1 (-1: not looked at)
  };
  // Move 63 takes 20 charge on its first frame: 100 becomes 80, and 10 ends at 0 instead of -10,
  // so too little charge does not stop the dash from reaching the edge. The -1 rows skip that
  // check.
  for (const Case k : {Case{30, 100, -1}, Case{32, 100, -1}, Case{63, 100, 80}, Case{63, 10, 0}}) {
    for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
    f1->SetBasicState(bsAirborne);
    s.Airborne = 1;
    s.Y = 200;
    s.X = 400;
    s.SpriteDir = s.Facing = k.Move == 63 ? -1 : 1;  // the dash goes away from the opponent
    s.Charge = k.Charge;
    f1->StartMove(k.Move);
    // Forty updates must be enough to get from X 400 to the stage edge. The loop stops once the
    // move ends, so the hang is seen as the move left it.
    for (int i = 0; i < 40 && s.Move == k.Move; ++i) {
      f1->UpdateMove();
      if (i == 0 && k.WantCharge >= 0) {
        EXPECT_EQ(s.Charge, k.WantCharge) << k.Move;
      }
    }
    EXPECT_EQ(s.Move, 0) << k.Move;
    EXPECT_EQ(s.BasicState, bsAirHang) << k.Move;
  }
}

TEST_F(TlucyTest, TheCounterStaysInvulnerableThroughBothDashes) {
  s.Meter = 50000;
  // Full life makes the cost visible: the counter pays the same 100 as the specials, which leaves
  // 900 after the 35 updates.
  s.HP = 1000;
  f1->StartMove(105);
  for (int i = 0; i < 35; ++i) f1->UpdateMove();
  EXPECT_EQ(s.Move, 105);
  EXPECT_EQ(s.Invulnerable, 1);
  EXPECT_EQ(s.HP, 900);  // its life cost
  EXPECT_EQ(f1->MoveName, "戻り散月");
}

}  // namespace
