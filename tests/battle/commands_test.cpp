/*
 * Feeds scripted input bits, one byte per frame, to player 1 and checks which move is requested,
 * what it costs and how the action rank changes. Run passes each byte to Frame, which decodes it
 * and calls the fighter's dash, motion and command steps in a fixed order. Motion progress, button
 * holds and meter persist between runs in the global player records, so tests call SetUp again
 * wherever a script must start fresh. The air recovery tests build on the same fixture but mostly
 * set the state by hand and call the dash and recovery check directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/fighter_base.h"
#include "fakes/battle_fakes.h"
#include "state/game_state.h"

namespace {

using Script = std::vector<uint8_t>;

// Parentheses select the count-and-value constructor, so Repeat(inDown, 12) is twelve frames of
// down; braces would mean a two-element list.
Script Repeat(uint8_t bits, int n) { return Script(n, bits); }
Script operator+(Script a, const Script& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class CommandTest : public FighterPairTest<Tcch> {
 protected:
  void SetUp() override {
    FighterPairTest::SetUp();
    for (int k = 1; k <= 4; ++k) {
      // The button's strength is added to this base: in slot 1, A gives 21, B 22 and the EX
      // version 23. The matching costs below are 1000, 2000 and 5000.
      s1.GroundSpecial[k] = 18 + 3 * k;  // 21, 24, 27, 30
      s1.SpecialCost[1][k] = 1000;
      s1.SpecialCost[2][k] = 2000;
      s1.SpecialCost[3][k] = 5000;
    }
    s1.AirSpecial[1] = 21;
    s1.MotionMove[2] = 61;
    s1.MotionMove[3] = 62;
    s1.MotionMove[4] = 63;
    s1.SuperCost[1] = 50000;
    s1.BasicState = bsStand;
    s1.Meter = 60000;
    // Exactly the EX threshold: the table below gets the EX move at 500 and loses it at 499.
    s1.Charge = 500;
    PlayerControl[1].BufferWindow = 5;
  }
  // One input step of player 1 (facing right, so stage and facing directions agree);
  // the requested move of the frame.
  int16_t Frame(uint8_t bits) {
    // Decoding comes first because the dash check reads the axis and button holds it produces.
    // Command interpretation comes last, after both motion steps have updated their progress.
    c1.InputBits = bits;
    DecodeInputBits(1);
    f1->CheckDashAndRecovery();
    f1->UpdateMotions();
    f1->DetectMotion4();
    f1->InterpretCommand();
    return s1.RequestedMove;
  }
  // Runs the script with the action rank held at `rank` and returns the move requested
  // on its last frame.
  int16_t Run(const Script& script, int32_t rank = 0) {
    int16_t move = 0;
    for (uint8_t bits : script) {
      // An accepted request raises the rank, which could block later frames of the script, so it
      // is put back before every frame. After Run, the rank shows what the last frame did to it.
      c1.ActionRank = rank;
      move = Frame(bits);
    }
    return move;
  }
  // References to elements of the global arrays, so they stay valid however often SetUp runs.
  TPlayerStatus& s1 = PlayerStatus[1];
  TPlayerControl& c1 = PlayerControl[1];
};

// Releasing down undoes a completed down, release, down: the button comes with down held.
const Script DownDown = {inDown, 0, inDown};
const Script SuperMotion = {inRight, inLeft, inDown, inRight};  // pure down, then pure forward as well

TEST_F(CommandTest, Commands) {
  // The rank is the one Run holds. A refused request leaves it unchanged; an accepted one sets it
  // to 20 for the toggle, 50 for normals and specials, or 99 for the super and super release.
  struct Case {
    const char* name;
    Script script;
    int32_t charge, meter, rank;
    int16_t move;
    int32_t rankAfter, meterAfter;
    int32_t decayTarget = 0;
  };
  // With 499 charge, C falls back to the B version: move 22 for 2000, leaving 58000. At rank 15
  // that fallback is refused, although the EX move still passes. A special needs only some meter,
  // not its full price: 1 − 5000 gives −4999. When no special comes out, the button can still give
  // a normal, such as crouching C, move 6.
  const Case cases[] = {
      {"EX special with charge", DownDown + Script{inDown | inC}, 500, 60000, 0, 23, 50, 55000},
      {"EX special without charge", DownDown + Script{inDown | inC}, 499, 60000, 0, 22, 50, 58000},
      {"EX special at rank 15", DownDown + Script{inDown | inC}, 500, 60000, 15, 23, 50, 55000},
      {"no EX charge at rank 15", DownDown + Script{inDown | inC}, 499, 60000, 15, 0, 15, 60000},
      {"B special", DownDown + Script{inDown | inB}, 500, 60000, 0, 22, 50, 58000},
      {"A special", DownDown + Script{inDown | inA}, 500, 60000, 0, 21, 50, 59000},
      {"motion still complete 13 frames later", DownDown + Repeat(inDown, 12) + Script{inDown | inC}, 500,
       60000, 0, 23, 50, 55000},
      {"motion forgotten after 14 frames", DownDown + Repeat(inDown, 13) + Script{inDown | inC}, 500, 60000,
       0, 6, 50, 60000},
      {"down forward A", Script{inDown, inRight, inA}, 500, 60000, 0, 24, 50, 59000},
      {"up after down forward cancels", Script{inDown, inRight, inUp, inA}, 500, 60000, 0, 1, 50, 60000},
      {"super", SuperMotion + Script{inC}, 800, 60000, 0, mvSuper, 99, 10000},
      {"no super below 800 charge", SuperMotion + Script{inC}, 799, 60000, 0, 26, 50, 55000},
      {"no special with meter 0", DownDown + Script{inDown | inC}, 500, 0, 0, 6, 50, 0},
      {"special with meter 1", DownDown + Script{inDown | inC}, 500, 1, 0, 23, 50, -4999},
      {"D toggles release mode", Script{inD}, 500, 60000, 0, mvToggleRelease, 20, 60000},
      {"D after a super release ended", Script{inD}, 500, 60000, 0, 0, 0, 60000, 300},
      {"super release", DownDown + Script{inDown | inD}, 600, 60000, 0, mvSuperRelease, 99, 60000},
      {"no super release below 600 charge", DownDown + Script{inDown | inD}, 599, 60000, 0, mvToggleRelease,
       20, 60000},
      {"C and A at rank 3", Script{inC | inA}, 500, 60000, 3, 3, 50, 60000},
      {"C fails at rank 6 and A is not tried", Script{inC | inA}, 500, 60000, 6, 0, 6, 60000},
      {"crouching B", Script{inDown | inB}, 500, 60000, 4, 5, 50, 60000},
      {"crouching B at rank 5", Script{inDown | inB}, 500, 60000, 5, 0, 5, 60000},
  };
  for (const Case& c : cases) {
    SetUp();
    // Set after SetUp, which would otherwise overwrite them with 500 and 60000.
    s1.Charge = c.charge;
    s1.Meter = c.meter;
    s1.ChargeDecayTarget = c.decayTarget;
    EXPECT_EQ(Run(c.script, c.rank), c.move) << c.name;
    EXPECT_EQ(c1.ActionRank, c.rankAfter) << c.name;
    EXPECT_EQ(s1.Meter, c.meterAfter) << c.name;
    TearDown();
  }
}

TEST_F(CommandTest, TwoCompletedMotions) {
  // Down held long, back, down (motion 4), then forward (motion 2); motion 3 is
  // complete too. Specials take the highest slot, the D moves the lowest motion.
  const Script script = Repeat(inDown, 30) + Script{inLeft, inDown, inRight};
  // 30 is slot 4's base at A strength; slot 2 would have given 24.
  EXPECT_EQ(Run(script + Script{inA}), 30);
  SetUp();
  // 61 is MotionMove[2], chosen over 62 and 63 of the higher slots.
  EXPECT_EQ(Run(script + Script{inD}), 61);
  EXPECT_EQ(c1.ActionRank, 50);
}

TEST_F(CommandTest, MotionFourNeedsTwentyFiveFramesOfDown) {
  EXPECT_EQ(s1.MotionState[4], 0);
  Run(Repeat(inDown, 24) + Script{inLeft, inDown});
  // A MotionState of 10 marks a completed motion; 24 frames of down fall one short.
  EXPECT_NE(s1.MotionState[4], 10);
  SetUp();
  Run(Repeat(inDown, 25) + Script{inLeft, inDown});
  EXPECT_EQ(s1.MotionState[4], 10);
}

TEST_F(CommandTest, TripleTapOfDownCompletesMotionSix) {
  Run(Script{inDown, 0, inDown, 0, inDown});
  EXPECT_EQ(s1.MotionState[6], 10);
  SetUp();
  s1.Airborne = 1;
  Run(Script{inDown, 0, inDown, 0, inDown});
  EXPECT_NE(s1.MotionState[6], 10);
}

TEST_F(CommandTest, AButtonIsBufferedForFiveFrames) {
  std::vector<int16_t> moves;
  // No SetUp between runs, so A counts as held throughout. The press frame is the first of the
  // five that BufferWindow allows.
  for (int i = 0; i < 7; ++i) moves.push_back(Run(Script{inA}));
  EXPECT_EQ(moves, (std::vector<int16_t>{1, 1, 1, 1, 1, 0, 0}));
}

TEST_F(CommandTest, NormalsWaitForGuardAndHitPause) {
  s1.GuardStance = 1;
  EXPECT_EQ(Run(Script{inA}), 0);
  SetUp();
  s1.HitPause = 3;
  EXPECT_EQ(Run(Script{inA}), 0);
  SetUp();
  // A pause of 2 already lets the normal through; 3 does not.
  s1.HitPause = 2;
  EXPECT_EQ(Run(Script{inA}), 1);
  SetUp();
  s1.Airborne = 1;
  EXPECT_EQ(Run(Script{inC}, 5), 9);
  SetUp();
  s1.Airborne = 1;
  // Air B is refused at rank 4, where the table above still accepts crouching B.
  EXPECT_EQ(Run(Script{inB}, 4), 0);
}

TEST_F(CommandTest, AirSpecialsUseTheAirSlot) {
  s1.Airborne = 1;
  EXPECT_EQ(Run(DownDown + Script{inDown | inA}), 21);
  SetUp();
  s1.Airborne = 1;
  // State and timer are set by hand in place of a real motion input. The A press then falls
  // through to the air normal, move 7.
  s1.MotionState[2] = 10;  // slot 2 has no air move: the try fails and costs nothing
  s1.MotionTimer[2] = 5;
  EXPECT_EQ(Run(Script{inA}), 7);
  EXPECT_EQ(s1.Meter, 60000);
}

TEST_F(CommandTest, DashWindows) {
  // A back tap held n frames leaves 17 − n on the release frame.
  for (int n : {1, 5, 16, 17, 20}) {
    SetUp();
    Run(Repeat(inLeft, n) + Script{0});
    // Holding for 16 frames leaves 1; 17 and 20 both stop at 0.
    EXPECT_EQ(s1.DashBackWindow, std::max(17 - n, 0)) << n;
  }
  SetUp();
  // Unlike back, a forward press held for 30 frames still opens a window on release.
  Run(Repeat(inRight, 30) + Script{0});
  EXPECT_EQ(s1.DashForwardWindow, 10);
  Run(Script{inRight});
  EXPECT_EQ(s1.DashForwardWindow, 9);  // the fighter's input step dashes while above 0
  SetUp();
  s1.DashBackWindow = -2;  // after a just defence the back press is not a first tap
  Run(Script{inLeft, 0});
  // A fresh one-frame tap would have left 16 here.
  EXPECT_EQ(s1.DashBackWindow, 0);
}

class AirRecoveryTest : public CommandTest {
 protected:
  // Meets every recovery condition, the stun and launch values with little or no room to spare, so
  // each refused case needs to spoil just one of them.
  void SetUp() override {
    CommandTest::SetUp();
    s1.BasicState = bsLaunched;
    s1.Airborne = 1;
    s1.Juggled = 1;
    s1.StunGauge = 400;
    s1.VelocityY = 1;
    s1.LaunchFrames = 21;
    s1.RecoveryDelay = 20;
    s1.X = 200;
    s1.Y = 300;
  }
};

TEST_F(AirRecoveryTest, BecomesPossibleOnceWhenTheConditionsHold) {
  EXPECT_TRUE(f1->CheckDashAndRecovery());
  EXPECT_EQ(s1.RecoveryAllowed, 1);
  // True is returned only on the call that grants recovery; the flag is already set here.
  EXPECT_FALSE(f1->CheckDashAndRecovery());
  struct Case {
    const char* name;
    int32_t stun, vy, stateFrame, launchFrames, ko;
  };
  const Case refused[] = {
      {"stun at 300", 300, 1, 0, 21, koNone},
      {"still rising", 400, 0, 99, 21, koNone},
      {"too soon", 400, 1, 0, 20, koNone},
      {"knocked out", 400, 1, 0, 21, koDown},
  };
  for (const Case& c : refused) {
    SetUp();
    s1.StunGauge = c.stun;
    s1.VelocityY = c.vy;
    s1.StateFrame = c.stateFrame;
    s1.LaunchFrames = c.launchFrames;
    KoState = c.ko;
    EXPECT_FALSE(f1->CheckDashAndRecovery()) << c.name;
    EXPECT_EQ(s1.RecoveryAllowed, 0) << c.name;
  }
  SetUp();
  // Without downward speed, 100 frames in the state also suffice; the refused case above had 99.
  // This also relies on SetUp clearing the knock-out left by the last row.
  s1.VelocityY = 0;
  s1.StateFrame = 100;
  EXPECT_TRUE(f1->CheckDashAndRecovery());
}

TEST_F(AirRecoveryTest, RecoveryByButtonOrDoubleTap) {
  struct Case {
    const char* name;
    int32_t buttonA, buttonB;
    int16_t axisX;
    int32_t backWindow, forwardWindow;
    int32_t state, rank;
  };
  // A hold count of 1 is a fresh press and 2 a held button. A tap counts only while its dash
  // window is open. The starting rank of 999 makes an untouched rank visible.
  const Case cases[] = {
      {"A: air guard", 1, 0, 0, 0, 0, bsGuard, 99},
      {"B: air recovery", 0, 1, 0, 0, 0, bsAirRecovery, 99},
      {"held B does nothing", 0, 2, 0, 0, 0, bsLaunched, 999},
      {"back tap", 0, 0, -1, 6, 0, bsBackDash, 0},
      {"forward tap", 0, 0, 1, 0, 6, bsDashForward, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    // The list is compared whole, so effects from an earlier case must not remain.
    effects.Spawned.clear();
    s1.RecoveryAllowed = 1;
    c1.ActionRank = 999;
    c1.ButtonHold[0] = c.buttonA;
    c1.ButtonHold[1] = c.buttonB;
    c1.AxisX = c.axisX;
    s1.DashBackWindow = c.backWindow;
    s1.DashForwardWindow = c.forwardWindow;
    EXPECT_FALSE(f1->CheckDashAndRecovery());
    EXPECT_EQ(s1.BasicState, c.state) << c.name;
    EXPECT_EQ(c1.ActionRank, c.rank) << c.name;
    if (c.state != bsLaunched) {
      EXPECT_EQ(effects.Spawned, (std::vector<SpawnedEffect>{{11, 200, 300, 1}})) << c.name;
    }
  }
  SetUp();
  s1.RecoveryAllowed = 1;
  c1.ButtonHold[0] = 1;
  f1->CheckDashAndRecovery();
  EXPECT_EQ(s1.GravityDivisor, 48);
  SetUp();
  s1.RecoveryAllowed = 1;
  c1.ButtonHold[1] = 1;
  f1->CheckDashAndRecovery();
  EXPECT_EQ(s1.Invulnerable, 1);
}

TEST_F(AirRecoveryTest, TrainingDummyRecoversAtOnce) {
  c1.ControllerType = ctDummy;
  TrainingOptions.AutoRecover = 1;
  // With no button pressed, the call that grants recovery also performs it, and returns true where
  // a player's own recovery returns false.
  EXPECT_TRUE(f1->CheckDashAndRecovery());
  EXPECT_EQ(s1.BasicState, bsAirRecovery);
  EXPECT_EQ(s1.Invulnerable, 1);
  EXPECT_EQ(c1.ActionRank, 99);
}

}  // namespace
