// Tlucy's specials and super: the rising burst's leap by strength, the leap and strike
// and its EX grab (the catch carried and let go at 312, or the landing without one),
// the ice shards' three variants, and the super's four dashes with and without a catch.
#include <algorithm>
#include <vector>

#include "fighters/tlucy_fixture.h"
#include "state/game_state.h"

namespace {

using namespace lucy_test;

class TlucySpecialsTest : public TlucyTest {
 protected:
  void SetUp() override {
    TlucyTest::SetUp();
    s.X = 250;
    s.Y = GroundY;
    s.SpriteDir = s.Facing = 1;
    s.HP = 1000;
    s.Airborne = 0;
    o.X = 600;  // out of reach unless a case brings the opponent in
  }
  // One frame of the move, its objects and the victim guard; the opponent's body is
  // kept on the object in slot `onSlot` when it is given.
  void Step(int32_t onSlot = -1) {
    f1->UpdateMove();
    if (onSlot >= 0 && BattleObjects[1][onSlot].Kind != 0) {
      f1->OppX = BattleObjects[1][onSlot].X;
      f1->OppBodyTop = BattleObjects[1][onSlot].Y - 20;
    } else {
      f1->OppX = 2000;
    }
    f1->UpdateObjects();
    f1->GuardVictim();
  }
  // Runs until the move's frame is `frame` (true) or the move ended (false).
  bool RunTo(int32_t frame, int32_t limit = 400) {
    for (int i = 0; i < limit && s.Move != 0; ++i) {
      if (s.MoveFrame == frame) return true;
      Step();
    }
    return s.Move != 0 && s.MoveFrame == frame;
  }
  int32_t Count(int32_t kind) const {
    return static_cast<int32_t>(std::count_if(std::begin(BattleObjects[1]), std::end(BattleObjects[1]),
                                              [kind](const TBattleObject& b) { return b.Kind == kind; }));
  }
  // The slot of the first object of `kind` (-1: none).
  int32_t SlotOf(int32_t kind) const {
    for (int32_t i = 0; i < 61; ++i) {
      if (BattleObjects[1][i].Kind == kind) return i;
    }
    return -1;
  }
  void ClearObjects() {
    for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
  }
  static constexpr int32_t GroundY = 368;
};

// --- moves 21-23 --------------------------------------------------------------------------

TEST_F(TlucySpecialsTest, TheRisingBurstLeapsByItsStrengthFlashesOnlyAsEXAndLandsStanding) {
  struct Case {
    int32_t Move, Velocity, Gravity;
    bool Flash;
  };
  for (const Case k : {Case{21, -9, 38, false}, Case{22, -12, 38, false}, Case{23, -13, 50, true}}) {
    ClearObjects();
    SuperFlashActive = 0;
    s.HitPause = 0;
    s.X = 250;
    s.Airborne = 0;
    s.HP = 1000;
    f1->StartMove(k.Move);
    Step();
    EXPECT_EQ(SuperFlashActive == 1, k.Flash) << k.Move;
    EXPECT_EQ(s.HP, 900) << k.Move;
    EXPECT_EQ(f1->MoveName, "ﾋﾚﾝｿｳ");
    EXPECT_EQ(s.RecoveryTimer, 6);
    ASSERT_TRUE(RunTo(12)) << k.Move;
    EXPECT_EQ(SuperFlashActive, 0) << k.Move;
    EXPECT_EQ(s.JumpVelocity, k.Velocity) << k.Move;
    EXPECT_EQ(s.GravityDivisor, k.Gravity) << k.Move;
    EXPECT_EQ(s.Airborne, 1);
    const int32_t burst = SlotOf(lkBurst);
    ASSERT_GE(burst, 0) << k.Move;
    EXPECT_EQ(Param2(BattleObjects[1][burst]).AsInt(), k.Move - 21);  // its strength
    EXPECT_EQ(Count(lkSmoke), 1);
    // The fall loops over 41-60 until she lands; the landing stands after frame 110.
    for (int i = 0; i < 100; ++i) Step();
    EXPECT_GE(s.MoveFrame, 41) << k.Move;
    EXPECT_LE(s.MoveFrame, 60) << k.Move;
    s.Airborne = 0;
    Step();
    EXPECT_EQ(s.MoveFrame, 100);
    int32_t frames = 0;
    while (s.Move != 0 && frames < 30) {
      Step();
      ++frames;
    }
    EXPECT_EQ(frames, 11) << k.Move;  // 101-110, ended on 111
    EXPECT_EQ(s.BasicState, bsStand);
  }
}

// --- moves 24-26 --------------------------------------------------------------------------

TEST_F(TlucySpecialsTest, TheLeapStrikesAsAAndBAndGrabsAsEX) {
  struct Case {
    int32_t Move, StrikeFrame, Kind;
    int32_t Velocity;  // jump velocity on frame 6
    const char* Name;
  };
  for (const Case k : {Case{24, 16, lkStrike, -10, "ｹﾞｯｶﾋｼﾞﾝ"}, Case{25, 16, lkStrike, -10, "ｹﾞｯｶﾋｼﾞﾝ"},
                       Case{26, 19, lkGrab, -12, "ｹﾞｯｶﾋｮｳｼﾞﾝ"}}) {
    ClearObjects();
    s.HitPause = 0;
    s.Airborne = 0;
    f1->StartMove(k.Move);
    ASSERT_TRUE(RunTo(6)) << k.Move;
    EXPECT_EQ(s.JumpVelocity, k.Velocity) << k.Move;
    EXPECT_EQ(o.FacingLock, 18);
    EXPECT_EQ(f1->MoveName, k.Name);
    ASSERT_TRUE(RunTo(k.StrikeFrame - 1)) << k.Move;
    EXPECT_EQ(Count(k.Kind), 0) << k.Move;
    Step();
    EXPECT_EQ(Count(k.Kind), 1) << k.Move;
    EXPECT_EQ(Count(k.Kind == lkStrike ? lkGrab : lkStrike), 0) << k.Move;
    EXPECT_EQ(s.MoveFrame, k.Move == 26 ? 200 : k.StrikeFrame) << k.Move;
  }
}

// The landing slides of the strike (24) and of the dive (30): the speed they land
// with, the rank from frame 104, how far they slide after frame 101 and their end.
TEST_F(TlucySpecialsTest, TheLandingSlidesRunToTheirEnd) {
  struct Case {
    int32_t Move, LandAfter, LastFrame, Speed, Rank, Slide;
  };
  // 24: 102-103 at 4, 104-108 at 3, 109-113 at 1; 30: 102-103 at 14, 104-109 at 9,
  // 110-113 at 5, 114-119 at 1.
  for (const Case k :
       {Case{24, 30, 113, 4, 4, 2 * 4 + 5 * 3 + 5 * 1}, Case{30, 5, 119, 14, 9, 2 * 14 + 6 * 9 + 4 * 5 + 6}}) {
    ClearObjects();
    f1->SetBasicState(bsStand);
    s.Airborne = 0;
    s.X = 100;
    f1->StartMove(k.Move);
    ASSERT_TRUE(RunTo(k.LandAfter)) << k.Move;
    s.Airborne = 0;
    Step();
    EXPECT_EQ(s.MoveFrame, 100) << k.Move;
    Step();  // 101
    EXPECT_EQ(s.VelocityX, k.Speed) << k.Move;
    EXPECT_EQ(s.DrawShiftY, 5) << k.Move;
    EXPECT_EQ(s.SpecialTimer, 15) << k.Move;
    const int32_t x = s.X;
    ASSERT_TRUE(RunTo(k.LastFrame)) << k.Move;
    EXPECT_EQ(c.ActionRank, k.Rank) << k.Move;
    EXPECT_EQ(s.X - x, k.Slide) << k.Move;
    Step();
    EXPECT_EQ(s.Move, 0) << k.Move;
    EXPECT_EQ(s.BasicState, bsStand) << k.Move;
    EXPECT_EQ(s.X - x, k.Slide + 1) << k.Move;  // the frame that ends it slides on at 1
  }
}

// The leap that never lands ends after frame 60 and still moves that frame (at 4).
TEST_F(TlucySpecialsTest, TheLeapThatStaysUpStillMovesOnTheFrameItEnds) {
  f1->StartMove(24);
  ASSERT_TRUE(RunTo(60));
  ASSERT_EQ(s.VelocityX, 4);
  const int32_t x = s.X;
  Step();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.X, x + 4);
}

// The counter's burst of frame 6 leaves from where she stands before that frame's step
// back: five steps of 4 behind her start, 15 in front.
TEST_F(TlucySpecialsTest, TheCountersBurstLeavesBeforeItsFramesStepBack) {
  s.X = 250;
  f1->StartMove(105);
  ASSERT_TRUE(RunTo(6));
  const int32_t burst = SlotOf(lkSparkBurst);
  ASSERT_GE(burst, 0);
  EXPECT_EQ(BattleObjects[1][burst].X, 250 - 4 * 5 + 15);
  EXPECT_EQ(s.X, 250 - 4 * 6);
}

TEST_F(TlucySpecialsTest, TheEXGrabCarriesAJuggledOpponentAndTheGuardLetsItGoAt312) {
  o.Juggled = 1;
  o.BasicState = bsLaunched;
  f1->Result = hrLaunched;
  f1->StartMove(26);
  ASSERT_TRUE(RunTo(18));
  Step();  // frame 19: the grab spawns
  for (int i = 0; i < 4 && f1->GrabCaught == 0; ++i) Step(SlotOf(lkGrab));
  ASSERT_EQ(f1->GrabCaught, 1);
  EXPECT_EQ(o.BasicState, bsThrown);
  EXPECT_EQ(PlayerControl[2].InputLocked, 1);
  ASSERT_TRUE(RunTo(230));
  ASSERT_EQ(s.VelocityX, 2);
  EXPECT_EQ(o.X, s.X - 2 + 11);  // carried where she was before the frame's step
  EXPECT_EQ(o.Y, s.Y + 17);
  int32_t x = s.X;
  s.Airborne = 0;
  Step();  // lands: five crystals, the last one locked; stopped before the step
  EXPECT_EQ(s.MoveFrame, 300);
  EXPECT_EQ(Count(lkCrystal), 5);
  EXPECT_EQ(s.DrawShiftY, 3);
  EXPECT_EQ(s.X, x);
  ASSERT_TRUE(RunTo(311));
  EXPECT_EQ(PlayerControl[2].InputLocked, 1);
  Step();  // 312
  EXPECT_EQ(PlayerControl[2].InputLocked, 0);
  EXPECT_EQ(s.Invulnerable, 0);
  EXPECT_EQ(s.NoPush, 0);
  x = s.X;
  s.Airborne = 0;
  Step();  // the rebound lands: stopped before the step
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsLanding);
  EXPECT_EQ(s.X, x);
}

TEST_F(TlucySpecialsTest, TheEXGrabWithoutACatchStillFallsAndDropsItsCrystals) {
  o.Juggled = 0;  // a hit on a standing opponent does not catch
  o.X = 600;
  const int32_t ox = o.X, oy = o.Y;
  f1->StartMove(26);
  ASSERT_TRUE(RunTo(220));
  EXPECT_EQ(f1->GrabCaught, 0);
  s.Airborne = 0;
  Step();
  EXPECT_EQ(s.MoveFrame, 300);
  EXPECT_EQ(Count(lkCrystal), 5);
  int32_t locked = 0;
  for (TBattleObject& b : BattleObjects[1]) {
    if (b.Kind == lkCrystal && Param1(b).AsInt() == 1) ++locked;
  }
  EXPECT_EQ(locked, 1);
  EXPECT_EQ(o.X, ox);
  EXPECT_EQ(o.Y, oy);
  EXPECT_EQ(PlayerControl[2].InputLocked, 0);
}

// --- moves 27-29 --------------------------------------------------------------------------

TEST_F(TlucySpecialsTest, TheIceShardsThreeVariants) {
  // Move 27: two shards on frame 8, a shard and a crystal on 14, crystals on 18 and
  // 22; it lands from frame 16 on into the landing state.
  f1->StartMove(27);
  ASSERT_TRUE(RunTo(8));
  EXPECT_EQ(Count(lkShard), 2);
  EXPECT_EQ(s.JumpVelocity, -8);
  ASSERT_TRUE(RunTo(22));
  EXPECT_EQ(Count(lkShard), 3);
  EXPECT_EQ(Count(lkCrystal), 3);
  EXPECT_EQ(f1->MoveName, "ｷﾞﾝｾﾝｶ");
  EXPECT_EQ(s.X, 250 + 17);  // a pixel a frame from frame 6
  s.Airborne = 0;
  Step();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsLanding);

  // Move 28: from the ground a jump to frame 100, in the air a short hop to 106; three
  // crystals on 113, 117 and 121; no sideways motion.
  struct Rise {
    int32_t Airborne, WantVelocity, WantFrame;
  };
  for (const Rise k : {Rise{0, -8, 100}, Rise{1, -1, 106}}) {
    ClearObjects();
    f1->SetBasicState(bsStand);
    s.Airborne = k.Airborne;
    s.X = 250;
    f1->StartMove(28);
    ASSERT_TRUE(RunTo(4));
    Step();
    EXPECT_EQ(s.JumpVelocity, k.WantVelocity) << k.Airborne;
    EXPECT_EQ(s.MoveFrame, k.WantFrame) << k.Airborne;
    EXPECT_EQ(s.Airborne, 1);
    ASSERT_TRUE(RunTo(125));
    EXPECT_EQ(Count(lkCrystal), 3) << k.Airborne;
    EXPECT_EQ(s.X, 250);
    ASSERT_TRUE(RunTo(135));
    Step();
    EXPECT_EQ(s.Move, 0);
  }

  // Move 29 (EX): frame 2 thaws the flash, stops the opponent 8 frames and dashes up
  // behind a crystal emitter; it ends on landing.
  ClearObjects();
  f1->SetBasicState(bsStand);
  s.Airborne = 0;
  s.HitPause = 0;
  f1->StartMove(29);
  Step();
  EXPECT_EQ(SuperFlashActive, 1);
  while (s.HitPause > 0) Step();
  Step();  // frame 2
  EXPECT_EQ(SuperFlashActive, 0);
  EXPECT_EQ(s.MoveFrame, 201);
  EXPECT_EQ(o.HitPause, 8);
  EXPECT_EQ(o.FacingLock, 26);
  EXPECT_EQ(s.VelocityX, 15);
  EXPECT_EQ(s.NoPush, 1);
  EXPECT_EQ(Count(lkShardEmitter), 1);
  ASSERT_TRUE(RunTo(213));
  EXPECT_EQ(s.VelocityX, 6);
  s.Airborne = 0;
  Step();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsStand);
}

// --- move 66 ---------------------------------------------------------------------------------

TEST_F(TlucySpecialsTest, TheSuperWithoutACatchDashesFourTimesThenDropsFromTheLastTurn) {
  s.Meter = 100000;
  s.Charge = 100;
  f1->StartMove(66);
  Step();
  EXPECT_EQ(f1->MoveName, "ﾘｲﾝｶｰﾈｰｼｮﾝ");
  EXPECT_EQ(s.HP, 900);
  ASSERT_TRUE(RunTo(101, 300));
  EXPECT_EQ(s.Charge, 50);
  std::vector<int32_t> turnsAt;  // the sprite direction after each turn
  int32_t dir = s.SpriteDir;
  for (int i = 0; i < 400 && s.MoveFrame < 300; ++i) {
    Step();
    if (s.SpriteDir != dir) {
      dir = s.SpriteDir;
      turnsAt.push_back(s.HitStunFrames);
    }
  }
  EXPECT_EQ(turnsAt, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(s.MoveFrame, 300);
  EXPECT_EQ(Count(lkThrowThrough), 0);
  ASSERT_TRUE(RunTo(312));
  EXPECT_EQ(s.Invulnerable, 0);
  EXPECT_EQ(s.SpecialTimer, 99);
  const int32_t x = s.X;
  s.Airborne = 0;
  Step();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsLanding);
  EXPECT_EQ(s.X, x);  // the landing stops her before the frame's step
}

// A landing on frame 312 ends the super after that frame's keys: the alert they set
// goes with the move.
TEST_F(TlucySpecialsTest, TheSupersLandingOnFrame312EndsItAfterTheFramesKeys) {
  f1->StartMove(66);
  ASSERT_TRUE(RunTo(311, 2000));
  s.Airborne = 0;
  Step();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.SpecialTimer, 0);
}

TEST_F(TlucySpecialsTest, TheSupersCatchIsCarriedThrownThroughAtEachEdgeAndLetGoAt312) {
  f1->Result = hrLaunched;
  f1->StartMove(66);
  ASSERT_TRUE(RunTo(100, 300));
  // The first dash runs into the opponent.
  o.X = s.X + 60;
  Step(-1);  // 101: the grab spawns
  for (int i = 0; i < 4 && f1->Hang.SuperGrabbed == 0; ++i) Step(SlotOf(lkSuperGrab));
  ASSERT_EQ(f1->Hang.SuperGrabbed, 1);
  EXPECT_EQ(o.BasicState, bsThrown);
  Step();  // the dash carries it from the next frame on
  EXPECT_EQ(o.X, s.X + 35);
  EXPECT_EQ(o.Y, s.Y - 10);
  int32_t throws = 0;
  for (int i = 0; i < 400 && s.MoveFrame < 206; ++i) {
    const int32_t before = Count(lkThrowThrough);
    Step();
    if (Count(lkThrowThrough) > before) ++throws;
    ASSERT_EQ(PlayerControl[2].InputLocked, 1);
  }
  EXPECT_EQ(throws, 4);
  EXPECT_EQ(s.HitStunFrames, 4);
  // The finishing dive: 6, 10, 8, 6 and 4 a frame from its keys on.
  struct Key {
    int32_t Frame, Speed;
  };
  for (const Key k : {Key{206, 6}, Key{210, 10}, Key{213, 8}, Key{216, 6}, Key{219, 4}}) {
    ASSERT_TRUE(RunTo(k.Frame)) << k.Frame;
    EXPECT_EQ(s.VelocityX, k.Speed * s.SpriteDir) << k.Frame;
  }
  ASSERT_TRUE(RunTo(230));
  EXPECT_EQ(Count(lkSuperEmitter), 1);
  EXPECT_EQ(o.X, s.X + 11 * s.SpriteDir);
  EXPECT_EQ(o.Y, s.Y + 17);
  const int32_t x = s.X;
  s.Airborne = 0;
  Step();  // the landing: two crystals, the quake; stopped before the step
  EXPECT_EQ(s.MoveFrame, 300);
  EXPECT_EQ(s.X, x);
  ASSERT_TRUE(RunTo(311));
  EXPECT_EQ(PlayerControl[2].InputLocked, 1);
  Step();
  EXPECT_EQ(PlayerControl[2].InputLocked, 0);
  EXPECT_EQ(s.NoPush, 0);
}

}  // namespace
