// Teigen's objects: each kind's hit windows (in update frames, holds and cooldowns
// included) and TakeHit arguments through a recording fighter; the flames' shared
// budget and cooldown; the dash box that sends the shoulder dash to its rising part;
// the floating lights of the release mode.
#include <optional>
#include <vector>

#include "fakes/battle_fakes.h"
#include "fighters/object_hit_recorder.h"
#include "fighters/common/object_words.h"
#include "fighters/teigen/teigen.h"
#include "state/game_state.h"

namespace {

using namespace eigen;

class TeigenObjectTest : public ObjectHitTest<Teigen> {
 protected:
  void SetUp() override {
    ObjectHitTest::SetUp();
    s.Move = 0;
    s.MoveFrame = 0;
  }
  // The follow boxes take their height from the owner in their first update.
  std::pair<int32_t, int32_t> PlaceOf(TBattleObject& o) override {
    const bool follows = o.Kind == okFollowBox || o.Kind == okRisingBox || o.Kind == okDashBox;
    return {o.X, follows && o.Age == 0 ? s.Y + VY(o).AsInt() : o.Y};
  }
};

TEST_F(TeigenObjectTest, HitWindowsByKind) {
  const THitWindowCase cases[] = {
      {okLightBox, 200, 300, {1}},
      {okMediumBox, 200, 300, {1}},
      {okHeavyBox, 200, 300, {1}},
      {okFollowBox, 26, -20, {1}},
      {okLauncherBox, 200, 300, {1}},
      {okRisingBox, 36, -45, {1}},
      // Two hits: 9 held frames and a cooldown of 5 between them.
      {okExplosion, 200, 300, {1, 16}},
      // Five hits from age 9: each followed by 8 held frames and 3 of cooldown.
      {okExBlast, 200, 300, {9, 21, 33, 45, 57}},
      {okSuperExplosion, 200, 300, {1, 16}},
      {okPalmBox, 200, 300, {1}},
  };
  ExpectHitWindows(cases, 80);
}

struct ArgsCase {
  int32_t Kind;
  THitSpec Hit;  // expected, spawned at 200, 300 (the follow boxes at offset 26, -70)
  std::optional<int32_t> OwnPause, OppPause;
};

TEST_F(TeigenObjectTest, TakeHitArgumentsAndPausesByKind) {
  const ArgsCase cases[] = {
      {okLightBox, HitOf(bsHitStun, 77, 69, 4, 300, 2, 21, 0, 1, 1), 6, 8},
      {okMediumBox, HitOf(bsHitStun, 77, 82, 4, 300, 2, 23, 0, 1, 2), 8, 10},  // grows at age 3
      {okHeavyBox, HitOf(bsHitStun, 213, 121, 8, 300, 3, 37, 0, 1, 2), 10, 11},
      {okFollowBox, HitOf(bsHitStun, 80, 56, 4, 300, 2, 21, 2, 1, 0), 9, 11},
      {okLauncherBox, HitOf(bsLaunched, 201, 123, 2, 300, 2, 27, 5, 1, 2), 8, 18},
      {okRisingBox, HitOf(bsHitStun, 80, 56, 4, 300, 2, 26, 2, 1, 3), 4, 7},
      {okExplosion, HitOf(bsLaunched, 142, 83, 2, 300, 4, 27, 0, 0, 3), 2, 12},
      {okRisingFlame, HitOf(bsLaunched, 116, 78, 2, 300, 2, 27, 0, 1, 3), 6, 9},
      {okDivingFlame, HitOf(bsLaunched, 114, 61, 5, 300, 2, 27, 0, 1, 3), 7, 9},
      {okDashBox, HitOf(bsLaunched, 168, 81, 4, 300, 2, 22, 0, 1, 3), 6, 10},
      {okSuperExplosion, HitOf(bsLaunched, 159, 54, 4, 300, 2, 27, 0, 0, 3), std::nullopt, 11},
      {okPalmBox, HitOf(bsHitStun, 293, 151, 8, 300, 4, 44, 0, 1, 3), 10, 11},
  };
  for (const ArgsCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    Fresh();
    s.HitReaction = 0;  // the flames' cooldown and budget
    s.ReactionFrame = 3;
    s.HitPause = 0;
    const bool follows = c.Kind == okFollowBox || c.Kind == okRisingBox || c.Kind == okDashBox;
    const int32_t slot = follows ? f1->SpawnObject(c.Kind, 26, -70, 9) : f1->SpawnObject(c.Kind, 200, 300, 77);
    BattleObjects[1][slot].Direction = 1;
    s.HitPause = -1;
    PlayerStatus[2].HitPause = -1;
    Follow(slot, 1);
    ASSERT_EQ(f1->Hits.size(), 1u);
    const THitSpec& h = f1->Hits[0];
    ExpectSameTakeHit(h, c.Hit);
    EXPECT_EQ(h.Spark, c.Hit.Spark);
    EXPECT_EQ(s.HitPause, c.OwnPause.value_or(-1));
    EXPECT_EQ(PlayerStatus[2].HitPause, c.OppPause.value_or(-1));
  }
}

// The flames of one kick share the owner's budget and cooldown: with flames over the
// opponent on every frame, hits come at least 5 (rising) or 4 (diving) frames apart
// and no more than the budget allows.
TEST_F(TeigenObjectTest, FlamesShareTheirKicksBudgetAndCooldown) {
  struct Case {
    int32_t Kind, Budget, Gap;
  };
  for (const Case c : {Case{okRisingFlame, 3, 5}, Case{okDivingFlame, 3, 4}, Case{okDivingFlame, 2, 4}}) {
    SCOPED_TRACE(testing::Message() << c.Kind << " budget " << c.Budget);
    Fresh();
    s.HitReaction = 0;
    s.ReactionFrame = c.Budget;
    f1->OppX = 200;
    f1->OppBodyTop = 280;
    for (int frame = 1; frame <= 40; ++frame) {
      // Two fresh flames on the opponent on every frame, as overlapping flames are.
      f1->SpawnObject(c.Kind, 200, 300);
      f1->SpawnObject(c.Kind, 200, 300);
      // The kick's own step holds the opponent's hit pause off and counts the cooldown.
      s.HitPause = 0;
      f1->Step();
      if (s.HitReaction > 0) s.HitReaction -= 1;
      for (auto& o : BattleObjects[1])
        if (o.Age >= 3 && (o.Kind == okRisingFlame || o.Kind == okDivingFlame)) o = TBattleObject{};
    }
    ASSERT_EQ(static_cast<int32_t>(f1->HitFrames.size()), c.Budget);
    for (size_t i = 1; i < f1->HitFrames.size(); ++i) EXPECT_GE(f1->HitFrames[i] - f1->HitFrames[i - 1], c.Gap);
    EXPECT_EQ(s.ReactionFrame, 0);
  }
}

// The dash box vanishes at its first touch and sends the shoulder dash to its rising
// part, guarded or not; outside the dash it only hits.
TEST_F(TeigenObjectTest, DashBoxSendsTheShoulderDashToItsRisingPart) {
  struct Case {
    int32_t Move;
    uint8_t Result;
    int32_t MoveFrame;
  };
  for (const Case c : {Case{27, hrHit, 30}, Case{28, hrGuarded, 30}, Case{29, hrHit, 30}, Case{24, hrHit, 20}}) {
    SCOPED_TRACE(testing::Message() << "move " << c.Move << " result " << int{c.Result});
    Fresh();
    f1->Result = c.Result;
    s.Move = c.Move;
    s.MoveFrame = 20;
    const int32_t slot = f1->SpawnObject(okDashBox, 15, -56, 13);
    EXPECT_EQ(Follow(slot, 1), std::vector<int32_t>{1});
    EXPECT_EQ(BattleObjects[1][slot].Kind, 0);
    EXPECT_EQ(s.MoveFrame, c.MoveFrame);
  }
  // Untouched it lives its given lifetime, and stands still while she is in hit pause.
  Fresh();
  const int32_t slot = f1->SpawnObject(okDashBox, 15, -56, 9);
  f1->OppX = -500;
  s.HitPause = 3;
  for (int i = 0; i < 5; ++i) f1->Step();
  EXPECT_EQ(BattleObjects[1][slot].Kind, okDashBox);
  s.HitPause = 0;
  for (int i = 0; i < 9; ++i) f1->Step();
  EXPECT_EQ(BattleObjects[1][slot].Kind, okDashBox);
  f1->Step();
  EXPECT_EQ(BattleObjects[1][slot].Kind, 0);
}

// The shots burst into their explosions: the light shot after 11 frames of flight, the
// medium after 15; the super's shot of frame 56 (VX 14, VY 2, Param1 1) after 4.
TEST_F(TeigenObjectTest, ShotsBurstIntoExplosionsAfterTheirFlight) {
  struct Case {
    int32_t Kind, VY, Travel, Speed, Burst, Into;
  };
  for (const Case c : {Case{okShot, 0, 11, 6, 12, okExplosion}, Case{okShot, -3, 15, 6, 16, okExplosion},
                       Case{okSuperShot, 2, 1, 14, 5, okSuperExplosion}}) {
    SCOPED_TRACE(c.Kind);
    Fresh();
    f1->OppX = -500;
    const int32_t slot = f1->SpawnObject(c.Kind, 100, 300, c.VY);
    TBattleObject& o = BattleObjects[1][slot];
    o.Direction = 1;
    Param1(o).SetInt(c.Travel);
    if (c.Kind == okSuperShot) VX(o).SetInt(c.Speed);
    int32_t burst = 0;
    for (int i = 1; i <= 30 && burst == 0; ++i) {
      f1->Step();
      if (o.Kind != c.Kind) burst = i;
    }
    EXPECT_EQ(burst, c.Burst);
    const int32_t flown = c.Burst - 1;
    int32_t explosions = 0;
    for (const TBattleObject& e : BattleObjects[1]) {
      if (e.Kind != c.Into) continue;
      ++explosions;
      EXPECT_EQ(e.X, 100 + c.Speed * flown);
      EXPECT_EQ(e.Y, 300 + c.VY * flown - 10);
    }
    EXPECT_EQ(explosions, 1);
  }
}

// Release mode 2 streams floating lights, at most eight at a time; one leaving the top
// of the stage makes room for the next.
TEST_F(TeigenObjectTest, ReleaseLightsAreCountedUntilTheyLeaveTheTop) {
  Fresh();
  f1->Own.OrbCount = 0;
  for (int i = 0; i < 8; ++i) {
    const int32_t slot = f1->SpawnObject(okLight, 4, 288);
    EXPECT_EQ(BattleObjects[1][slot].X, s.X + 4);
  }
  EXPECT_EQ(f1->Own.OrbCount, 8);
  for (int i = 0; i < 400 && f1->Own.OrbCount > 0; ++i) f1->Step();
  EXPECT_EQ(f1->Own.OrbCount, 0);
  for (const TBattleObject& o : BattleObjects[1]) EXPECT_NE(o.Kind, okLight);
}

}  // namespace
