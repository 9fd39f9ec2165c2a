// The conformance suite: every fighter class the factory builds, put through the
// frame every class shares (standing, walking, the jump, a guard, a hit, a throw, a
// knock-out, the round end). A class joins by being built in the factory; this is
// the first suite a new class passes.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/bsupport.h"
#include "battle/fighter_base.h"
#include "battle/fighter_factory.h"
#include "fighters/fighter_factory.h"
#include "battle/records.h"
#include "fakes/battle_fakes.h"
#include "fakes/test_fighter.h"
#include "fighters/common/fighter.h"
#include "state/game_state.h"

namespace {

struct BuiltClass {
  std::string Name;
  int32_t CharId;
  uint8_t Variant;
};

// Every class the factory builds, once each, by the first character and version
// byte that choose it.
std::vector<BuiltClass> BuiltClasses() {
  std::vector<BuiltClass> out;
  std::set<std::string> seen;
  for (int32_t id = 0; id <= 12; ++id) {
    for (const uint8_t v : {uint8_t{0}, uint8_t{1}}) {
      const std::string name(FighterClassName(id, v));
      if (seen.insert(name).second) out.push_back({name, id, v});
    }
  }
  return out;
}

class Conformance : public BattleTest, public ::testing::WithParamInterface<BuiltClass> {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    SetFighterMaker({});
    const BuiltClass& c = GetParam();
    f1 = CreateFighter(c.CharId, c.Variant, 1, 0);
    f2 = CreateFighter(c.CharId, c.Variant, 2, 1);
    FightClockOn = 1;
    for (int p = 1; p <= 2; ++p) {
      PlayerControl[p].InputLocked = 0;
      Fighters[p]->SetBasicState(bsStand);
    }
    Step();
  }
  void TearDown() override {
    f1.reset();
    f2.reset();
    BattleTest::TearDown();
  }
  // One battle frame as the battle manager runs it.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) StepTestBattle(*f1, *f2);
  }
  // Steps until `done` holds (at most `limit` frames); the frames it took, or −1.
  template <class P>
  int StepUntil(P done, int limit) {
    for (int n = 0; n < limit; ++n) {
      if (done()) return n;
      Step();
    }
    return done() ? limit : -1;
  }
  static bool Neutral(int32_t state) {
    return state == bsStand || state == bsCrouch || state == bsWalkForward || state == bsWalkBack;
  }
  // Player 2 hits player 1 with a plain hit of the common hit boxes' kind.
  uint8_t HitPlayer1(int32_t newState, int32_t damage, int32_t stunFrames, uint8_t guardMask = 0) {
    return f2->TakeHit(1, newState, damage, 40, -4, s.Y - 50, 2, stunFrames, guardMask, 1);
  }

  std::unique_ptr<Tcch> f1, f2;
  TPlayerStatus& s = PlayerStatus[1];
};

TEST_P(Conformance, StandsThenWalksTowardAndAwayFromTheOpponent) {
  EXPECT_EQ(s.BasicState, bsStand);
  EXPECT_GT(s.SpriteCell.Bottom - s.SpriteCell.Top, 0) << "a standing cell";
  const int32_t x = s.X;
  input.Push(1, inRight, 30);
  Step(30);
  EXPECT_EQ(s.BasicState, bsWalkForward);
  EXPECT_GT(s.X, x);
  const int32_t near = s.X;
  input.Push(1, inLeft, 30);
  Step(30);
  EXPECT_LT(s.X, near);
  Step(5);
  EXPECT_TRUE(Neutral(s.BasicState)) << s.BasicState;
}

TEST_P(Conformance, JumpsLeavesTheGroundAndLandsOnItsFeet) {
  input.Push(1, inUp, 2);
  int32_t top = s.Y;
  for (int i = 0; i < 120; ++i) {
    Step();
    top = std::min(top, s.Y);
  }
  EXPECT_LT(top, GroundY - 20) << "it left the ground";
  EXPECT_EQ(StepUntil([&] { return s.Airborne == 0 && Neutral(s.BasicState); }, 200) >= 0, true);
  EXPECT_EQ(s.Y, GroundY);
}

TEST_P(Conformance, GuardsAHitWhileHoldingBackAndRecovers) {
  input.Push(1, inLeft, 40);
  Step(3);
  const int32_t hp = s.HP;
  EXPECT_EQ(HitPlayer1(bsHitStun, 300, 20), hrGuarded);
  EXPECT_TRUE(s.BasicState == bsGuard || s.BasicState == bsJustDefence) << s.BasicState;
  EXPECT_GE(StepUntil([&] { return Neutral(s.BasicState); }, 120), 0);
  EXPECT_GT(s.HP, hp - 300) << "a guarded hit takes less than its damage";
}

TEST_P(Conformance, IsHitAndStandsAgainAfterItsStun) {
  const int32_t hp = s.HP;
  EXPECT_NE(HitPlayer1(bsHitStun, 300, 20), hrGuarded);
  EXPECT_EQ(s.BasicState, bsHitStun);
  EXPECT_LT(s.HP, hp);
  EXPECT_GE(StepUntil([&] { return Neutral(s.BasicState); }, 120), 20);
}

TEST_P(Conformance, IsThrownLandsAndGetsUp) {
  Tcch& thrower = *f2;
  PlayerControl[1].ActionRank = 999;
  PlayerControl[1].InputLocked = 1;
  thrower.ForceState(bsThrown, 1);
  s.HitStunFrames = 2;
  Step(5);
  EXPECT_EQ(s.BasicState, bsThrown) << "held until the release";
  // The release: a hit in the thrown state with a throw upward.
  thrower.TakeHit(1, bsThrown, 400, 30, -5, s.Y - 30, 7, 39, 7, 1);
  s.Airborne = 1;
  s.JumpVelocity = -6;
  s.AirTime = -4;
  PlayerControl[1].InputLocked = 0;
  s.Juggled = 0;
  EXPECT_GE(StepUntil([&] { return s.BasicState == bsLaunched || s.BasicState == bsDown; }, 120), 0);
  EXPECT_GE(StepUntil([&] { return Neutral(s.BasicState); }, 400), 0) << "it gets up";
  EXPECT_EQ(s.Y, GroundY);
}

// A knock-out always settles: whatever state the final hit leaves the loser in, it
// ends lying with the knock-out settled and never stands again.
TEST_P(Conformance, AKnockOutAlwaysSettlesOnTheGround) {
  struct Case {
    const char* What;
    int32_t NewState;
    bool Crouching;
  };
  for (const Case& c : {Case{"a plain hit", bsHitStun, false}, Case{"a knock-down", bsDown, false},
                        Case{"a launch", bsLaunched, false}, Case{"a hit on a crouching fighter", bsHitStun, true}}) {
    SCOPED_TRACE(c.What);
    BattleTest::TearDown();
    f1.reset();
    f2.reset();
    SetUp();
    if (c.Crouching) {
      input.Push(1, inDown, 400);
      Step(12);
    }
    s.HP = 1;
    HitPlayer1(c.NewState, 300, 20);
    ASSERT_EQ(KoState, koDown);
    EXPECT_GE(StepUntil([] { return KoState == koSettled; }, 150), 0);
    Step(60);
    EXPECT_EQ(KoState, koSettled);
    EXPECT_FALSE(Neutral(s.BasicState)) << s.BasicState;
  }
}

// Only the loser is put down: a winner whose life chip damage took to 0 or below
// stays on its feet through the knock-out.
TEST_P(Conformance, AWinnerWithoutLifeStaysOnItsFeet) {
  TPlayerStatus& winner = PlayerStatus[2];
  for (const int32_t hp : {0, -35}) {
    SCOPED_TRACE(hp);
    BattleTest::TearDown();
    f1.reset();
    f2.reset();
    SetUp();
    winner.HP = hp;
    s.HP = 1;
    HitPlayer1(bsDown, 300, 20);
    ASSERT_EQ(KoState, koDown);
    ASSERT_EQ(Winner, 2);
    for (int n = 0; n < 150; ++n) {
      Step();
      ASSERT_TRUE(Neutral(winner.BasicState)) << "frame " << n << ": state " << winner.BasicState;
    }
    EXPECT_EQ(KoState, koSettled);
  }
}

TEST_P(Conformance, TheRoundEndPutsItBackOnItsFeet) {
  s.BasicState = bsRoundOver;
  Step();
  EXPECT_EQ(s.BasicState, bsStand);
}

// The round reset reaches the fighter: a victim hold it kept ends with the round.
TEST_P(Conformance, TheRoundResetEndsWhatTheFighterKeptForTheRound) {
  auto* f = dynamic_cast<TFighter*>(f1.get());
  ASSERT_NE(f, nullptr) << "a class on the fighter framework";
  f->VictimHeldBy = mvThrow;
  f->VictimFrozenBy = mvSuper;
  TBsupport support;
  support.ResetRound(false);
  EXPECT_EQ(f->VictimHeldBy, 0);
  EXPECT_EQ(f->VictimFrozenBy, 0);
}

INSTANTIATE_TEST_SUITE_P(Factory, Conformance, ::testing::ValuesIn(BuiltClasses()),
                         [](const ::testing::TestParamInfo<BuiltClass>& i) { return i.param.Name; });

}  // namespace
