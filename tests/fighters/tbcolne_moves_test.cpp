// TBcolne's normals: each move's end, the objects it spawns (frame, kind, place), the
// standing-C follow-up, crouching C's jump cancel, the second jump out of air A and B,
// air C's hang, and the throw she does not have.
#include "fighters/tbcolne_fixture.h"

namespace {

using TBcolneMoveTest = BColneTest;

struct SpawnAt {
  int32_t MoveFrame, Kind, Dx, Dy;  // the place from her X and Y before the move
  friend bool operator==(const SpawnAt&, const SpawnAt&) = default;
};

void PrintTo(const SpawnAt& a, std::ostream* os) {
  *os << "{" << a.MoveFrame << ", " << a.Kind << ", " << a.Dx << ", " << a.Dy << "}";
}

struct NormalCase {
  int32_t Move;
  bool Air;
  int32_t EndsAt;     // the step on which Move leaves it
  int32_t EndState;
  int32_t Charge;     // her charge after the move
  std::vector<SpawnAt> Spawns;
};

TEST_F(TBcolneMoveTest, EachNormalsObjectsAndEnd) {
  const NormalCase cases[] = {
      {1, false, 17, bsStand, 6, {{4, bkSlash, 29, -48}}},
      {2, false, 27, bsStand, 10, {{4, bkFlame, 24, -56}}},
      {3, false, 47, bsStand, 15, {{12, bkBurst, 41, -36}}},
      {4, false, 15, bsCrouch, 6, {{4, bkJab, 30, -27}}},
      {5, false, 22, bsCrouch, 10, {{5, bkSweep, 22, -15}, {8, bkSweep, 43, -15}}},
      {6, false, 40, bsCrouch, 15,
       {{13, bkPillar, 37, -20}, {13, bkDebris, 30, 70}, {13, bkDebris, 41, 70}, {18, bkPillar, 69, -20},
        {18, bkDebris, 63, 70}}},
      {7, true, 19, bsAirborne, 4, {{5, bkKickBox, 16, -40}}},
      {8, true, 18, bsAirborne, 6, {{6, bkClaw, 30, -33}}},
      {9, true, 36, bsAirborne, 10, {{6, bkCreature, 52, -48}}},
  };
  for (const NormalCase& k : cases) {
    SCOPED_TRACE(k.Move);
    Fresh();
    s.Y = 300;
    if (k.Air) Hover(300);
    s.Charge = 0;
    const int32_t x = s.X;
    const int32_t y = s.Y;
    EXPECT_EQ(RunMove(k.Move), k.EndsAt);
    EXPECT_EQ(s.BasicState, k.EndState);
    EXPECT_EQ(s.Charge, k.Charge);
    std::vector<SpawnAt> spawns;
    for (const ColneSpawn& sp : Spawns) {
      if (sp.Object.Kind == bkAmbientSpark || sp.Object.Kind == okAfterImage) continue;
      // The followers and the flame place themselves from her; the debris stand on y 370.
      spawns.push_back({sp.MoveFrame, sp.Object.Kind, sp.Object.X - x, sp.Object.Y - y});
    }
    EXPECT_EQ(spawns, k.Spawns);
  }
}

// Standing C: the sweeping flames follow only when the burst struck.
TEST_F(TBcolneMoveTest, StandingCFollowsUpOnlyWhenTheBurstStruck) {
  for (const bool struck : {false, true}) {
    Fresh();
    const int32_t x = s.X;
    f1->FollowUpArmed = 1;  // from an earlier burst: the move's first frame clears it
    f1->StartMove(3);
    for (int i = 1; i <= 20; ++i) Step();
    EXPECT_EQ(f1->FollowUpArmed, 0);
    if (struck) f1->FollowUpArmed = 1;
    Continue(3);
    const std::vector<ColneSpawn> sweeps = Of(bkSweep);
    if (!struck) {
      EXPECT_TRUE(sweeps.empty());
      continue;
    }
    ASSERT_EQ(sweeps.size(), 2u);
    EXPECT_EQ(sweeps[0].MoveFrame, 25);
    EXPECT_EQ(sweeps[1].MoveFrame, 29);
    // She stepped 1 + 1 + 2 + 2 forward by then.
    EXPECT_EQ(sweeps[0].Object.X, x + 6 + 40);
    EXPECT_EQ(sweeps[1].Object.X, x + 6 + 63);
    EXPECT_EQ(sweeps[0].Object.Y, s.Y - 35);
  }
}

// Crouching C turns into a jump on up from frame 19 on once a pillar struck; before
// that, or without a strike, holding up changes nothing.
TEST_F(TBcolneMoveTest, CrouchingCJumpCancelsAfterAStrike) {
  struct Case {
    const char* What;
    bool Struck;
    int32_t UpFrom;
    int32_t CancelledAt;  // −1: the move runs to its end
  };
  const Case cases[] = {{"struck, up held", true, 1, 19}, {"struck, up late", true, 30, 30},
                        {"no strike", false, 1, -1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.What);
    Fresh();
    f1->StartMove(6);
    int32_t cancelled = -1;
    for (int step = 1; step <= 40 && s.Move == 6; ++step) {
      c.KeyUp = step >= k.UpFrom ? 1 : 0;
      if (step == 14 && k.Struck) s.MoveHit = 1;
      Step();
      if (s.Move == 0 && s.BasicState == bsAirborne) cancelled = step;
    }
    EXPECT_EQ(cancelled, k.CancelledAt);
    if (cancelled < 0) {
      EXPECT_EQ(s.BasicState, bsCrouch);
      continue;
    }
    EXPECT_EQ(c.ActionRank, 9);
    ASSERT_EQ(f1->CountKinds({okAfterImageEmitter}), 1);
    for (const TBattleObject& ob : BattleObjects[1]) {
      if (ob.Kind == okAfterImageEmitter) {
        EXPECT_EQ(ob.Work3.AsInt(), 999);
        EXPECT_EQ(ob.Color, 0x88FFFFCCu);
      }
    }
  }
}

// Air A and B take the second jump once the rank is 5 or less (A from its second
// frame, B from its seventh), up having been let go since the jump; even in hit pause.
TEST_F(TBcolneMoveTest, AirAAndBCancelIntoTheSecondJump) {
  struct Case {
    int32_t Move;
    int32_t CancelsAt;
  };
  for (const Case& k : {Case{7, 2}, Case{8, 7}}) {
    SCOPED_TRACE(k.Move);
    Fresh();
    Hover(250);
    c.KeyUp = 1;
    c.ActionRank = 9;
    f1->AirJumpState = 1;
    f1->StartMove(k.Move);
    int32_t step = 0;
    while (s.Move == k.Move && step < 30) {
      if (step + 1 == k.CancelsAt) s.HitPause = 3;
      Step();
      ++step;
    }
    EXPECT_EQ(step, k.CancelsAt);
    EXPECT_EQ(s.BasicState, bsAirborne);
    EXPECT_EQ(s.StateFrame, 0);
    EXPECT_EQ(s.HitPause, 0);
    EXPECT_EQ(f1->AirJumpState, 3);
    EXPECT_EQ(c.ActionRank, 8);
  }
  // Up held since the jump: it only marks the release to come.
  Fresh();
  Hover(250);
  c.KeyUp = 0;
  f1->StartMove(7);
  Step();
  EXPECT_EQ(f1->AirJumpState, 1);
  EXPECT_EQ(s.Move, 7);
}

// Air C holds her height on frames 6 to 19, drifts on the others, and ends at once
// when she lands, that frame's drift still taken.
TEST_F(TBcolneMoveTest, AirCHangsAndEndsOnLanding) {
  Hover(250);
  s.AirTime = 0;
  s.GravityDivisor = 28;
  s.VelocityX = 2;
  f1->StartMove(9);
  for (int i = 1; i <= 5; ++i) Step();
  const int32_t x = s.X;
  for (int i = 6; i <= 19; ++i) {
    Step();
    EXPECT_EQ(s.JumpVelocity, 0) << i;
    EXPECT_EQ(s.AirTime, 1) << i;
  }
  EXPECT_EQ(s.X, x) << "no drift while hanging";
  Step();
  EXPECT_EQ(s.X, x + 2);
  s.Airborne = 0;
  Step();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsStand);
  EXPECT_EQ(s.X, x + 4);
}

TEST_F(TBcolneMoveTest, SheHasNoThrow) { EXPECT_EQ(RunMove(mvThrow), 1); }

}  // namespace
