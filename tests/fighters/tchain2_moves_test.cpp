// Tchain2's rebuilt normals, its new specials and its super: end frames, skipped
// frames, the follow-up, the embers, and the super missed and hit.
#include <algorithm>

#include "fighters/tchain2_fixture.h"

namespace {

// Each case runs one move with the opponent out of reach, so no hit can change its length.
// EndFrame is the number of MoveStep calls until Move returns to 0; for the forward case the 38
// steps include the change from move 6 to move 12.
TEST_F(Tchain2Test, NormalsEndOnTheirFrames) {
  struct Case {
    int32_t Move;
    bool Air;
    uint8_t Input;  // held while the move runs
    int32_t EndFrame;
    int32_t State;
  };
  const Case cases[] = {
      {6, false, 0, 29, bsCrouch},         {6, false, inRight, 38, bsCrouch},  // forward: the sliding kick
      {7, true, 0, 21, bsAirborne},        {9, true, 0, 33, bsAirborne},
      {101, false, 0, 74, bsStand},        {mvSuperRelease, false, 0, 49, bsStand},
  };
  OpponentAway();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Move);
    f1->Record = false;
    s.Y = GroundY;
    s.Airborne = 0;
    if (k.Air) Aloft();
    s.ReleaseMode = 0;
    // The axis is written directly because MoveStep leaves out the input step. Facing is 1 here,
    // so +1 means forward.
    c.AxisX = static_cast<int16_t>(k.Input == inRight ? 1 : 0);
    f1->StartMove(k.Move);
    int frames = 0;
    int32_t lastMove = k.Move;
    while (s.Move != 0 && frames < 200) {
      // Read before the step, since the step that ends a move clears Move. After the loop it holds
      // the move that ran last: 12 when forward turned 6 into the sliding kick.
      lastMove = s.Move;
      MoveStep();
      ++frames;
    }
    EXPECT_EQ(frames, k.EndFrame);
    EXPECT_EQ(lastMove, k.Input == inRight ? 12 : k.Move);
    EXPECT_EQ(s.BasicState, k.State);
  }
}

TEST_F(Tchain2Test, AirNormalsStandOnTheFrameTheyLand) {
  s.Y = GroundY - 20;
  s.Airborne = 1;
  s.GravityDivisor = 36;
  s.JumpVelocity = 4;
  const std::vector<int32_t> frames = RunMove(9);
  // Left in the air, move 9 lasts 33 frames, so fewer than 10 means the landing cut it short.
  EXPECT_LT(frames.size(), 10u);
  EXPECT_EQ(s.BasicState, bsStand);
}

// The air normals and the spin keep the jump's drift on every frame they run, the frame
// they end on included: their last frame in the air, or the frame they land.
TEST_F(Tchain2Test, AirNormalsDriftOnTheFrameTheyEnd) {
  // Lands picks how the move ends: by running out its frames high in the air, or by touching the
  // ground at once.
  struct Case {
    int32_t Move;
    bool Lands;
  };
  const Case cases[] = {{7, false}, {8, false}, {9, false}, {11, false},
                        {7, true},  {8, true},  {9, true},  {11, true}};
  OpponentAway();
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.Move) + (k.Lands ? " landing" : " in the air"));
    f1->Record = false;
    for (auto& o : BattleObjects[1]) o = TBattleObject{};
    s.X = 100;
    Aloft();
    if (k.Lands) {  // touches the ground on the move's first frame
      s.Y = GroundY - 1;
      s.JumpVelocity = 4;
      s.AirTime = -10;
    }
    f1->StartMove(k.Move);
    // Set after StartMove, so the drift being measured is exactly 2 whatever the start did to the
    // velocity.
    s.VelocityX = 2;
    int32_t x = s.X;
    int frames = 0;
    while (s.Move != 0 && frames < 60) {
      // Keeps the position from before each step. When the loop ends, x is where the fighter stood
      // before the last frame, and s.X must be 2 further on.
      x = s.X;
      MoveStep();
      ++frames;
    }
    // The loop also stops after 60 steps, so this tells a finished move from one that hung.
    EXPECT_EQ(s.Move, 0);
    EXPECT_EQ(s.BasicState, k.Lands ? bsStand : bsAirborne);
    EXPECT_EQ(s.X, x + 2) << "the drift of the last frame";
  }
}

// Tchain2 has no fourth special group: its moves 30-32 run a routine that does nothing,
// so a fighter put into one stays in it.
TEST_F(Tchain2Test, MovesOfTheMissingFourthGroupHoldTheFighter) {
  for (const int32_t move : {30, 31, 32}) {
    SCOPED_TRACE(move);
    f1->StartMove(move);
    MoveStep();
    MoveStep();
    EXPECT_EQ(s.Move, move);
    EXPECT_EQ(s.MoveFrame, 2);
    // The routine never ends these moves, so the test has to clear Move itself before the next
    // one.
    s.Move = 0;
  }
}

TEST_F(Tchain2Test, CrouchingCIsInvulnerableOnFrames4To10AndSendsItsBoxOn11) {
  f1->StartMove(6);
  for (int f = 1; f <= 11; ++f) {
    MoveStep();
    EXPECT_EQ(s.Invulnerable, f >= 4 && f <= 10 ? 1 : 0) << f;
    // MoveStep updates the objects after the move, so the box must outlive its first update to be
    // counted on frame 11.
    EXPECT_EQ(CountKind(t2LowSlideBox) > 0, f == 11) << f;
  }
}

TEST_F(Tchain2Test, SlideKickSendsItsBoxOnFrame10WhileAdvancing) {
  OpponentAway();
  s.X = 40;
  c.AxisX = 1;
  f1->StartMove(6);
  int32_t x = s.X;
  for (int f = 1; f <= 17; ++f) {
    MoveStep();
    if (f >= 10) {
      // x is still the starting 40 when frame 10 is checked, so the first pass also proves that
      // frames 1-9 do not advance: 40 + 4 = 44. Eight such frames bring him to 72 on frame 17.
      EXPECT_EQ(s.X, x + 4) << f;
      x = s.X;
    }
    if (f == 10) {
      bool found = false;
      for (const TBattleObject& o : BattleObjects[1]) {
        if (o.Kind == t2SlideKickBox) {
          found = true;
          // With the fighter at 44 on this frame, the box is spawned at 75 and its own update in
          // the same MoveStep takes it to 80.
          EXPECT_EQ(o.X, s.X + 31 + 5);  // spawned 31 ahead, then its first step
        }
      }
      EXPECT_TRUE(found);
    }
  }
}

TEST_F(Tchain2Test, FlameBurstSkipsItsFramesByVersion) {
  struct Case {
    int32_t Move;
    bool Air;
    std::vector<int32_t> Skipped;
  };
  const Case cases[] = {
      {24, false, {5, 6, 12, 13, 14, 16, 17, 18}}, {25, false, {}}, {26, false, {}},
      {24, true, {5, 6, 12, 13, 14, 16, 17, 18}},  {25, true, {12, 13, 14}}, {26, true, {12, 13, 14}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.Move) + (k.Air ? " air" : " ground"));
    for (auto& o : BattleObjects[1]) o = TBattleObject{};
    f1->Record = false;
    OpponentAway();
    s.Y = GroundY;
    s.Airborne = 0;
    s.X = 40;
    if (k.Air) Aloft();
    // RunMove notes MoveFrame + 1 before each step, so a skipped frame is simply absent. Move 24
    // gives 1-4, 7-11, 15 and 19-41, which is 33 steps.
    const std::vector<int32_t> frames = RunMove(k.Move);
    std::vector<int32_t> expected;
    for (int32_t f = 1; f <= 41; ++f) {
      bool skipped = false;
      for (const int32_t n : k.Skipped) skipped = skipped || n == f;
      if (!skipped) expected.push_back(f);
    }
    EXPECT_EQ(frames, expected);
    // The skipped frames all come before 23, so each version sheds the same 13 embers, and they
    // are still alive when the move ends.
    EXPECT_EQ(CountKind(t2Ember), 13);  // one ember on each of frames 23-35
    if (k.Air) {
      EXPECT_EQ(s.BasicState, bsAirborne);
      EXPECT_EQ(s.HitStunFrames, 9);  // the fall's rank from airborne frame 8
    }
  }
}

TEST_F(Tchain2Test, FlameBurstEmbersDriftBack) {
  f1->Record = false;
  OpponentAway();
  s.X = 40;
  f1->StartMove(25);
  for (int f = 1; f <= 23; ++f) MoveStep();
  for (const TBattleObject& o : BattleObjects[1]) {
    if (o.Kind != t2Ember) continue;
    // Frame 23 gives 23 % 5 = 3, so the ember moves by -4, which is backwards for a fighter facing
    // right.
    EXPECT_EQ(o.Work1.AsInt(), -(23 % 5 + 1));
    EXPECT_EQ(o.Work2.AsInt(), 0);
  }
  // Also guards the loop above, which would pass without checking anything if no ember had been
  // spawned.
  EXPECT_EQ(CountKind(t2Ember), 1);
}

TEST_F(Tchain2Test, ShortFlameBurstRestartsAsTheStrongerVersionsWithTheSecondMotion) {
  for (const int button : {1, 2}) {
    f1->Record = false;
    f1->StartMove(24);
    while (s.MoveFrame < 24) MoveStep();
    // The motion and the button are given only once frame 24 has run, so the next step is the one
    // that restarts the move. MoveFrame is then 0: the stronger version has not yet run its first
    // frame.
    s.MotionState[2] = 10;
    c.ButtonHold[button] = 1;
    MoveStep();
    EXPECT_EQ(s.Move, button == 1 ? 25 : 26);
    EXPECT_EQ(s.MoveFrame, 0);
    c.ButtonHold[button] = 0;
    // Cleared so that the next pass does not start with the motion already entered and branch
    // early.
    s.MotionState[2] = 0;
    s.Move = 0;
  }
}

TEST_F(Tchain2Test, FlameRushEndsInTheAirAtRank15OrFreeInSuperRelease) {
  for (const int32_t mode : {0, 2}) {
    SCOPED_TRACE(mode);
    f1->Record = false;
    Aloft();
    s.ReleaseMode = mode;
    const std::vector<int32_t> frames = RunMove(27);
    EXPECT_EQ(frames.back(), 59);
    EXPECT_EQ(s.BasicState, bsAirborne);
    // In the airborne state this field holds the rank of the fall; 0 leaves him free to act.
    EXPECT_EQ(s.HitStunFrames, mode == 2 ? 0 : 15);
    for (auto& o : BattleObjects[1]) o = TBattleObject{};
  }
}

TEST_F(Tchain2Test, ExFlameRushRepeatsItsRushOnce) {
  OpponentAway();
  f1->Record = false;
  Aloft();
  std::vector<int32_t> frames = RunMove(29);
  // std::unique drops only neighbouring repeats, so a frame held during the flash counts once
  // while the second run through the rush stays in the list.
  frames.erase(std::unique(frames.begin(), frames.end()), frames.end());  // the flash's hold
  int ones = 0;
  for (const int32_t f : frames) ones += f == 2 ? 1 : 0;
  EXPECT_EQ(ones, 2);
  // The move's 59 frames plus the 30 that the repeat plays again, 89 in all.
  EXPECT_EQ(frames.size(), 59u + 30u);
}

TEST_F(Tchain2Test, MissedSuperEndsOnFrame90) {
  OpponentAway();
  s.Charge = 301;
  const std::vector<int32_t> frames = RunMove(mvSuper);
  EXPECT_EQ(frames.back(), 90);
  EXPECT_EQ(s.BasicState, bsStand);
  // An odd charge shows the rounding: half of 301 is kept as 150.
  EXPECT_EQ(s.Charge, 150);
  EXPECT_EQ(f1->SuperHitCount, 0);
}

TEST_F(Tchain2Test, SuperThatHitsRunsToItsLastFrame) {
  for (const bool launches : {false, true}) {
    SCOPED_TRACE(launches);
    for (auto& o : BattleObjects[1]) o = TBattleObject{};
    f1->Hits.clear();
    // Recorded hits deal nothing, so this result alone tells the super whether its launching hit
    // succeeded.
    f1->LaunchResult = launches ? hrLaunched : hrHit;
    s.Y = GroundY;
    s.Airborne = 0;
    s.X = 100;
    const int32_t opponentX = PlayerStatus[2].X = f1->OppX = 145;
    f1->StartMove(mvSuper);
    std::vector<int32_t> frames;
    bool followed = false;
    int32_t placedX = 0;
    while (s.Move != 0 && frames.size() < 900) {
      MoveStep();
      frames.push_back(s.MoveFrame);
      // Keeps the position from the first step that shows frame 100, before the loop starts moving
      // the opponent along with him. Expected is 145 - 40 = 105.
      if (s.MoveFrame == 100 && placedX == 0) placedX = s.X;
      if (s.MoveFrame > 100) {  // the battle keeps the two apart: the opponent stays ahead
        PlayerStatus[2].X = s.X + 40;
        f1->OppX = PlayerStatus[2].X;
      }
      followed = followed || s.SpriteCell == C2(c2Follow1);
    }
    EXPECT_EQ(placedX, opponentX - 40);
    EXPECT_EQ(frames.back(), 367);
    EXPECT_EQ(followed, launches);  // without the launch frames 136-170 are skipped
    EXPECT_EQ(s.BasicState, bsStand);
    EXPECT_GE(f1->SuperHitCount, launches ? 2 : 1);
  }
}

// The flame columns' lock (his own HitStunFrames) counts down on every frame of the
// super's flight, 181 to 359, the landing frame too; the landing's hold, 361 to 366,
// leaves it as it stands.
TEST_F(Tchain2Test, TheColumnsLockCountsDownInTheFlightOnly) {
  // FrameBefore is written into MoveFrame, so the first step runs the frame after it. The lock
  // starts at 4: three flight steps from 300 leave 1, while six steps of the hold leave 4.
  struct Case {
    int32_t FrameBefore;
    bool Aloft;
    int32_t Steps, LockAfter, FrameAfter;
  };
  const Case cases[] = {
      {180, true, 1, 3, 181}, {300, true, 3, 1, 303}, {358, true, 1, 3, 359},
      {250, false, 1, 3, 360},  // the landing
      {360, false, 6, 4, 366},  // the hold
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.FrameBefore);
    f1->StartMove(mvSuper);
    s.MoveFrame = k.FrameBefore;
    if (k.Aloft) {
      Aloft();
    } else {
      s.Y = GroundY;
      s.Airborne = 0;
    }
    s.HitStunFrames = 4;
    for (int32_t i = 0; i < k.Steps; ++i) MoveStep();
    EXPECT_EQ(s.HitStunFrames, k.LockAfter);
    EXPECT_EQ(s.MoveFrame, k.FrameAfter);
    EXPECT_EQ(s.Move, mvSuper);
  }
}

TEST_F(Tchain2Test, SuperEmbersFanOut) {
  f1->SuperHitCount = 2;
  f1->StartMove(mvSuper);
  // The next step runs frame 122, which sends out the whole fan at once.
  s.MoveFrame = 121;
  MoveStep();
  std::vector<int32_t> vx;
  for (const TBattleObject& o : BattleObjects[1]) {
    if (o.Kind != t2Ember) continue;
    vx.push_back(o.Work1.AsInt());
    EXPECT_GE(o.Work2.AsInt(), -7);
    EXPECT_LE(o.Work2.AsInt(), -1);
  }
  // The eleven speeds match steps of 1.5 from -7.5 to 7.5 cut towards zero, so -7.5 gives -7 and
  // 1.5 gives 1. The comparison follows slot order, so the embers must also be spawned from left
  // to right.
  EXPECT_EQ(vx, (std::vector<int32_t>{-7, -6, -4, -3, -1, 0, 1, 3, 4, 6, 7}));
}

}  // namespace
