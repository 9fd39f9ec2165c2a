// Whole battle frames of two minimal fighters on the fighter base.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "fakes/battle_fakes.h"
#include "fakes/temp_dir.h"
#include "media/random.h"
#include "platform/files.h"
#include "fakes/test_fighter.h"
#include "state/game_state.h"

namespace {

// Each test starts with both fighters built, the phase set to fight and the clock on. The
// references s1 and s2 are bound to the global records, so a value written through them is what
// the next Step works on, and they stay valid when SetUp runs again.
class TestBattle : public FighterPairTest<TTestFighter> {
 protected:
  void SetUp() override {
    FighterPairTest::SetUp();
    BattlePhase = bpFight;
    FightClockOn = 1;
    // Past the intro.
    for (int i = 0; i < 11; ++i) Step();
    EXPECT_EQ(PlayerStatus[1].BasicState, bsStand);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) StepTestBattle(*f1, *f2);
  }
  TPlayerStatus& s1 = PlayerStatus[1];
  TPlayerStatus& s2 = PlayerStatus[2];
};

TEST_F(TestBattle, WalkJumpAndCrouch) {
  input.Push(1, inRight, 10);
  Step(10);
  EXPECT_EQ(s1.BasicState, bsWalkForward);
  EXPECT_GT(s1.X, 200);
  input.Push(1, inUp, 1);
  Step(1);
  EXPECT_EQ(s1.BasicState, bsAirborne);
  // Y grows downwards, so the peak of the jump is the smallest Y seen. The limit of 60 steps turns
  // a fighter that never lands into a failed check instead of an endless loop.
  int32_t top = s1.Y;
  for (int i = 0; i < 60 && s1.BasicState == bsAirborne; ++i) {
    Step();
    top = std::min(top, s1.Y);
  }
  EXPECT_LT(top, 290);
  EXPECT_EQ(s1.BasicState, bsStand);
  EXPECT_EQ(s1.Y, 370);
  input.Push(1, inDown, 3);
  Step(3);
  EXPECT_EQ(s1.BasicState, bsCrouch);
  // The three queued frames are used up and an empty queue reads as no keys, so this step releases
  // down.
  Step(1);
  EXPECT_EQ(s1.BasicState, bsStand);
}

TEST_F(TestBattle, NormalHitsAndIsGuarded) {
  s1.X = 270;
  s2.X = 310;
  input.Push(1, inA, 1);
  Step(12);
  ASSERT_EQ(f1->HitResults.size(), 1u);
  EXPECT_EQ(f1->HitResults[0], hrHit);
  EXPECT_EQ(s2.HP, 5700);
  EXPECT_EQ(s2.DamageScale, 80);
  Step(30);
  EXPECT_EQ(s2.BasicState, bsStand);
  EXPECT_EQ(s1.ComboHits, 0);  // the victim's return to neutral ended the combo
  // Player 2 now holds back (right, away from player 1).
  input.Push(2, inRight, 30);
  // Two empty frames put the attack behind the start of player 2's hold, whose 30 frames outlast
  // the 14 stepped.
  input.Push(1, 0, 2);
  input.Push(1, inA, 1);
  Step(14);
  ASSERT_EQ(f1->HitResults.size(), 2u);
  EXPECT_EQ(f1->HitResults[1], hrGuarded);
}

TEST_F(TestBattle, ProjectilesClashOnce) {
  s1.Meter = s2.Meter = 50000;
  // With neither left nor right in it, the same sequence serves both players although they face
  // each other.
  const std::vector<uint8_t> special = {inDown, 0, inDown, inDown | inA};
  for (uint8_t bits : special) {
    input.Push(1, bits);
    input.Push(2, bits);
  }
  Step(60);
  EXPECT_EQ(f2->Clashes.size(), 1u);
  EXPECT_EQ(f1->Clashes.size(), 1u);
  EXPECT_TRUE(f1->HitResults.empty());
  EXPECT_TRUE(f2->HitResults.empty());
  // Kind 0 marks a free slot, so player 1's projectile must be gone after the clash.
  EXPECT_EQ(BattleObjects[1][f1->Clashes[0].first].Kind, 0);
}

TEST_F(TestBattle, KnockOutSettlesInTheDownState) {
  s1.X = 270;
  s2.X = 310;
  s2.HP = 250;
  s2.StunGauge = 200;  // the hit launches
  input.Push(1, inA, 1);
  Step(8);
  EXPECT_EQ(KoState, koDown);
  EXPECT_EQ(Winner, 1);
  for (int i = 0; i < 120 && KoState != koSettled; ++i) Step();
  EXPECT_EQ(KoState, koSettled);
  EXPECT_EQ(s2.BasicState, bsDown);
}

// The course of a battle does not depend on whether voices are heard or on what is
// drawn: run the same inputs twice and compare the records frame by frame.
TEST_F(TestBattle, SameInputsGiveTheSameFrames) {
  TempDir dir;
  dir.Write("dat/testv.nrla", "voices");
  const std::string savedDataDir = DataDir;
  DataDir = dir / "dat/";
  auto run = [this](uint8_t voices) {
    // The waves must be listed before SetUp makes the fighters. At 8000 samples a second, 8000
    // samples last one second and 2000 a quarter.
    sound.Waves["v0.wav"] = {8000, 8000};
    sound.Waves["v1.wav"] = {8000, 2000};
    SetUp();
    EXPECT_EQ(f1->VoicesLoaded, 1);
    VoicesOn = voices;
    sound.Plays.clear();
    s1.Meter = 40000;
    const std::vector<uint8_t> script = {inRight, inRight, 0, inRight, inRight, inA, 0, 0, inA, 0, inA, 0,
                                         inA, inDown, 0, inDown, inDown | inC, 0, inUp, 0, 0, inD, inB,
                                         inLeft, inLeft, inA, 0, inA};
    // SetUp does not empty the input queues, so leftovers would leak into the next run: 28 bytes
    // of 3 frames make 84 entries, fewer than the 150 steps.
    for (uint8_t bits : script) input.Push(1, bits, 3);
    input.Push(2, inRight, 20);
    std::vector<int32_t> trace;
    for (int i = 0; i < 150; ++i) {
      Step();
      for (int p = 1; p <= 2; ++p) {
        const TPlayerStatus& s = PlayerStatus[p];
        trace.insert(trace.end(), {s.X, s.Y, s.HP, s.Meter, s.Charge, s.BasicState, s.Move, s.StunGauge});
      }
      // The seed also reveals an extra random draw that has not yet moved any of the recorded
      // fields.
      trace.push_back(static_cast<int32_t>(RandSeed));
    }
    // Proves that the two runs really differ in sound, without which equal traces would say
    // nothing.
    EXPECT_EQ(sound.Plays.empty(), voices == 0);
    TearDown();
    return trace;
  };
  // The two calls may be evaluated in either order, which is harmless because each run begins with
  // its own SetUp.
  EXPECT_EQ(run(1), run(0));
  DataDir = savedDataDir;
}

}  // namespace
