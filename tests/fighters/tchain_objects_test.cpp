// Tchain's hit boxes: TakeHit arguments, hit windows and closing writes through a
// recording fighter; the clash reactions.
#include "fakes/battle_fakes.h"
#include "fighters/tchain/tchain.h"
#include "shell/game_state.h"

namespace {

class RecordingChain : public Tchain {
 public:
  using Tchain::Tchain;
  using Tchain::OnClash;
  uint8_t DealHit(const THitSpec& hit) override {
    Hits.push_back(hit);
    HitAges.push_back(current_);
    return Result;
  }
  void Run(int32_t slot) {
    current_ = BattleObjects[Player][slot].Age + 1;
    UpdateObjects();
  }
  std::vector<THitSpec> Hits;
  std::vector<int32_t> HitAges;
  uint8_t Result = hrHit;

 private:
  int32_t current_ = 0;
};

class TchainObjectTest : public FighterPairTest<RecordingChain> {
 protected:
  void SetUp() override {
    FighterPairTest::SetUp();
    // Player 1 right in front of player 2, whose body the cache covers.
    TPlayerStatus& o = PlayerStatus[2];
    o.HalfHeight = 50;
    s.X = o.X - 30;
    s.SpriteDir = 1;
    f1->OppX = o.X;
    f1->OppBodyTop = o.Y - 2 * o.HalfHeight + 10;
  }
  // The ages at which a box of `kind` hits while it keeps hits in hand.
  std::vector<int32_t> HitWindow(int32_t kind, int32_t x, int32_t y) {
    const int32_t slot = f1->SpawnObject(kind, x, y);
    for (int i = 0; i < 12; ++i) {
      if (BattleObjects[1][slot].Kind == kind) BattleObjects[1][slot].HitsLeft = 9;
      f1->Run(slot);
    }
    return f1->HitAges;
  }
  TPlayerStatus& s = PlayerStatus[1];
};

TEST_F(TchainObjectTest, LightBoxHitsOnAges1To5WithItsArguments) {
  const TPlayerStatus& o = PlayerStatus[2];
  EXPECT_EQ(HitWindow(1, o.X, o.Y - 50), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  const THitSpec& h = f1->Hits[0];
  EXPECT_EQ(h.NewState, bsHitStun);
  EXPECT_EQ(h.Damage, 65);
  EXPECT_EQ(h.Stun, 65);
  EXPECT_EQ(h.PushX, 4);
  EXPECT_EQ(h.HitY, o.Y - 50);
  EXPECT_EQ(h.PushDecay, 2);
  EXPECT_EQ(h.StunFrames, 18);
  EXPECT_EQ(h.WallPushBack, 1);
  EXPECT_EQ(s.HitPause, 5);
  EXPECT_EQ(PlayerStatus[2].HitPause, 6);
  EXPECT_EQ(effects.Spawned.back().Kind, 1);
}

TEST_F(TchainObjectTest, AirBoxFollowsTheFighterAndHitsOnAges1To6) {
  s.Y = PlayerStatus[2].Y - 40;
  PlayerControl[1].ActionRank = 10;
  const int32_t slot = f1->SpawnObject(4, 88, -10);
  BattleObjects[1][slot].Work14.SetInt(2);  // the move's hit-effect kind
  f1->Run(slot);
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->Hits[0].Damage, 88);
  EXPECT_EQ(f1->Hits[0].Stun, 50);
  EXPECT_EQ(f1->Hits[0].StunFrames, 16);
  EXPECT_EQ(f1->Hits[0].GuardMask, 2);
  EXPECT_EQ(f1->Hits[0].HitY, s.Y - 10);
  EXPECT_EQ(effects.Spawned.back().Kind, 2);
  EXPECT_EQ(PlayerControl[1].ActionRank, 8);
  EXPECT_EQ(s.HitPause, 9);
  f1->Hits.clear();
  f1->HitAges.clear();
  EXPECT_EQ(HitWindow(4, 50, -10), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(TchainObjectTest, SpinBoxLaunchesWithItsJumpAndSkipsTheScalingWhenGuarded) {
  f1->Result = hrLaunched;
  const int32_t slot = f1->SpawnObject(6, 0, 0);
  f1->Run(slot);
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->Hits[0].Damage, 216);
  EXPECT_EQ(f1->Hits[0].Stun, 129);
  EXPECT_EQ(f1->Hits[0].PushX, 6);
  EXPECT_EQ(f1->Hits[0].StunFrames, 29);
  EXPECT_EQ(PlayerStatus[2].JumpVelocity, 8);
  EXPECT_EQ(effects.Spawned.back().Kind, 3);

  f1->Result = hrGuarded;
  PlayerStatus[2].JumpVelocity = 0;
  const int32_t again = f1->SpawnObject(6, 0, 0);
  f1->Run(again);
  EXPECT_EQ(PlayerStatus[2].JumpVelocity, 0);
  EXPECT_EQ(effects.Spawned.back().Kind, 6);  // the guard spark
  EXPECT_EQ(effects.Spawned.back().Dir, 2);   // with the opponent's player number
}

TEST_F(TchainObjectTest, FrozenOwnerHoldsTheBoxes) {
  s.ObjectsFrozen = 1;
  const int32_t slot = f1->SpawnObject(1, PlayerStatus[2].X, PlayerStatus[2].Y - 50);
  for (int i = 0; i < 8; ++i) f1->Run(slot);
  EXPECT_TRUE(f1->Hits.empty());
  EXPECT_EQ(BattleObjects[1][slot].Age, 0);
}

struct SlashWindow {
  int32_t Kind;
  int32_t First, Last;  // ages at which the slash can land its first hit
};

TEST_F(TchainObjectTest, DrawnSlashesHitOnlyInsideTheirWindows) {
  for (const SlashWindow& w : {SlashWindow{2, 1, 4}, SlashWindow{3, 1, 6}, SlashWindow{5, 3, 8}}) {
    for (int32_t age = 1; age <= 14; ++age) {
      for (auto& o : BattleObjects[1]) o = TBattleObject{};
      f1->Hits.clear();
      const int32_t slot = f1->SpawnObject(w.Kind, 0, 100);
      TBattleObject& o = BattleObjects[1][slot];
      f1->OppX = -1000;  // out of reach until `age`
      for (int32_t a = 1; a < age; ++a) f1->Run(slot);
      f1->OppX = o.X + (o.Age == 5 && w.Kind == 2 ? 20 : 0);
      f1->OppBodyTop = o.Y - 20;
      f1->Run(slot);
      EXPECT_EQ(f1->Hits.size(), age >= w.First && age <= w.Last ? 1u : 0u) << w.Kind << " age " << age;
    }
  }
}

TEST_F(TchainObjectTest, RisingSlashLaunchesOnceAndPausesItself) {
  const int32_t slot = f1->SpawnObject(5, 0, 0);
  TBattleObject& o = BattleObjects[1][slot];
  f1->OppX = o.X;
  f1->OppBodyTop = o.Y - 20;
  for (int i = 0; i < 3; ++i) f1->Run(slot);
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->Hits[0].NewState, bsLaunched);
  EXPECT_EQ(f1->Hits[0].GuardMask, 5);
  EXPECT_EQ(o.HitsLeft, 0);
  EXPECT_EQ(o.HoldFrames, 7);
  EXPECT_EQ(s.MoveHit, 1);
  for (int i = 0; i < 7; ++i) f1->Run(slot);
  EXPECT_EQ(o.Age, 3);  // held
}

TEST_F(TchainObjectTest, HeavySlashCarriesTheOpponentWhenItsMoveSaysSo) {
  const int32_t slot = f1->SpawnObject(3, 1, 240, 1);
  TBattleObject& o = BattleObjects[1][slot];
  Param1(o).SetInt(1);
  f1->OppX = o.X;
  f1->OppBodyTop = o.Y - 20;
  f1->Run(slot);
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->Hits[0].Damage, 240);
  EXPECT_EQ(f1->Hits[0].Stun, 75);
  EXPECT_EQ(effects.Spawned.back().Kind, 3);
  EXPECT_EQ(PlayerStatus[2].JumpVelocity, -1);
  EXPECT_EQ(PlayerStatus[2].VelocityX, 3);
  EXPECT_EQ(PlayerStatus[2].HitPause, 8);
}

struct ClashCase {
  int32_t Kind;
  int32_t OwnerPause, Hold, HitsLeft, StunFrames;
};

TEST_F(TchainObjectTest, ClashReactionsByKind) {
  for (const ClashCase& c : {ClashCase{1, 13, 0, 1, 0}, ClashCase{6, 13, 0, 1, 0}, ClashCase{5, 5, 13, 1, 0},
                             ClashCase{15, 5, 13, 1, 0}, ClashCase{10, 13, 0, 1, 2}, ClashCase{12, 0, 13, 1, 0},
                             ClashCase{32, 0, 13, 1, 0}, ClashCase{16, 0, 5, 2, 0}, ClashCase{11, 0, 0, 2, 0}}) {
    TBattleObject& o = BattleObjects[1][7];
    o.Kind = c.Kind;
    o.HitsLeft = 2;
    o.HoldFrames = 0;
    s.HitPause = 0;
    s.HitStunFrames = 0;
    f1->OnClash(7, 0);
    EXPECT_EQ(s.HitPause, c.OwnerPause) << c.Kind;
    EXPECT_EQ(o.HoldFrames, c.Hold) << c.Kind;
    EXPECT_EQ(o.HitsLeft, c.HitsLeft) << c.Kind;
    EXPECT_EQ(s.HitStunFrames, c.StunFrames) << c.Kind;
  }
}

}  // namespace
