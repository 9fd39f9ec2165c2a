// Tsoma's objects of the normals and the knives: each kind's hit window and TakeHit
// arguments, the launcher's connected mark, the slashes' drawing, the thrown bomb's
// short touch and its two-hit burst, the knives' life, bounce, trail and registry, and
// the sparks' random angles.
#include <cmath>
#include <optional>
#include <vector>

#include "fighters/object_hit_recorder.h"
#include "fighters/tsoma/tsoma.h"
#include "state/game_state.h"

namespace {

using namespace soma;

class TsomaObjectTest : public ObjectHitTest<Tsoma> {
 protected:
  void SetUp() override {
    ObjectHitTest::SetUp();
    s.Move = 0;
    s.MoveFrame = 0;
    s.Crouching = 0;
  }
  int32_t Count(int32_t kind) const {
    int32_t n = 0;
    for (const TBattleObject& b : BattleObjects[1]) n += b.Kind == kind;
    return n;
  }
  // Keeps the opponent's body away from every object.
  void Away() {
    f1->OppX = -1000;
    f1->OppBodyTop = -1000;
  }
};

// Relative boxes (4, 5, 6) are spawned at an offset from him (26, −70: y 300).
TEST_F(TsomaObjectTest, HitWindowsByKind) {
  const THitWindowCase cases[] = {
      {okSlashBox, 200, 300, {1}},  {okKickBox, 200, 300, {1}},     {okAirABox, 26, -70, {1}},
      {okAirBBox, 26, -70, {1}},    {okAirCBox, 26, -70, {1}},      {okLauncherBox, 200, 300, {1}},
      {okSweepBox, 200, 300, {2}},  // its hit comes at age 2
      {okKnife, 200, 300, {1}},
      // Two hits from age 2, the second after a 9-frame hold.
      {okBurst, 200, 300, {2, 12}},
  };
  ExpectHitWindows(cases, 40);
}

struct ArgsCase {
  int32_t Kind;
  THitSpec Hit;  // expected, spawned at 200, 300 (the relative boxes at offset 26, −70)
  int32_t Update;  // the update frame of the hit
  std::optional<int32_t> OwnPause, OppPause;
};

TEST_F(TsomaObjectTest, TakeHitArgumentsAndPausesByKind) {
  const ArgsCase cases[] = {
      {okSlashBox, HitOf(bsHitStun, 77, 65, 4, 300, 2, 21, 0, 1, 4), 1, 6, 8},
      {okKickBox, HitOf(bsHitStun, 136, 82, 4, 300, 2, 23, 0, 1, 4), 1, 8, 10},
      {okAirABox, HitOf(bsHitStun, 95, 45, 4, 300, 2, 22, 2, 1, 1), 1, 9, 11},
      {okAirBBox, HitOf(bsHitStun, 114, 65, 4, 300, 2, 22, 2, 1, 2), 1, 9, 11},
      {okAirCBox, HitOf(bsHitStun, 191, 99, 2, 300, 3, 25, 2, 1, 3), 1, 9, 11},
      {okLauncherBox, HitOf(bsLaunched, 225, 123, 2, 300, 2, 27, 5, 1, 2), 1, 8, 11},
      {okSweepBox, HitOf(bsHitStun, 149, 103, 2, 300, 3, 27, 5, 1, 4), 2, 9, 10},
      {okBurst, HitOf(bsHitStun, 130, 83, 6, 300, 3, 34, 0, 1, 3), 2, 4, 7},
      {okKnife, HitOf(bsLaunched, 151, 82, 3, 300, 3, 24, 0, 1, 23), 1, std::nullopt, 7},
  };
  for (const ArgsCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    Fresh();
    const bool relative = c.Kind == okAirABox || c.Kind == okAirBBox || c.Kind == okAirCBox;
    const int32_t slot = relative ? f1->SpawnObject(c.Kind, 26, -70) : f1->SpawnObject(c.Kind, 200, 300);
    s.HitPause = -1;
    PlayerStatus[2].HitPause = -1;
    Follow(slot, c.Update);
    ASSERT_EQ(f1->Hits.size(), 1u);
    const THitSpec& h = f1->Hits[0];
    ExpectSameTakeHit(h, c.Hit);
    EXPECT_EQ(h.Spark, c.Hit.Spark);
    EXPECT_EQ(s.HitPause, c.OwnPause.value_or(-1));
    EXPECT_EQ(PlayerStatus[2].HitPause, c.OppPause.value_or(-1));
  }
}

// Air A's and air B's boxes take 2 from his rank when they hit; the knife, the air C
// box and crouch B's hold 11, 9 and 9 frames after their hit.
TEST_F(TsomaObjectTest, AfterTheirHitBoxesLowerTheRankOrHold) {
  struct Case {
    int32_t Kind, Update, RankTaken, Hold;
  };
  for (const Case k : {Case{okAirABox, 1, 2, 0}, Case{okAirBBox, 1, 2, 0}, Case{okAirCBox, 1, 0, 9},
                       Case{okSweepBox, 2, 0, 9}, Case{okKnife, 1, 0, 11}}) {
    SCOPED_TRACE(k.Kind);
    Fresh();
    PlayerControl[1].ActionRank = 15;
    const bool relative = k.Kind == okAirABox || k.Kind == okAirBBox || k.Kind == okAirCBox;
    const int32_t slot = relative ? f1->SpawnObject(k.Kind, 26, -70) : f1->SpawnObject(k.Kind, 200, 300);
    Follow(slot, k.Update);
    EXPECT_EQ(PlayerControl[1].ActionRank, 15 - k.RankTaken);
    EXPECT_EQ(BattleObjects[1][slot].HoldFrames, k.Hold);
  }
}

// The launcher marks the move connected when it hits and when it is guarded; only a
// hit lifts the opponent.
TEST_F(TsomaObjectTest, TheLauncherMarksTheMoveConnectedEvenWhenGuarded) {
  for (const uint8_t result : {uint8_t(hrHit), uint8_t(hrGuarded)}) {
    SCOPED_TRACE(int(result));
    Fresh();
    f1->Result = result;
    s.MoveHit = 0;
    PlayerStatus[2].JumpVelocity = 0;
    Follow(f1->SpawnObject(okLauncherBox, 200, 300), 1);
    EXPECT_EQ(s.MoveHit, 1);
    EXPECT_EQ(PlayerStatus[2].JumpVelocity, result == hrGuarded ? 0 : -5);
  }
}

// Stand A's slash is drawn; crouch A's (guard mask 5) is not. The slash's spark is 1
// while he crouches, 4 standing.
TEST_F(TsomaObjectTest, TheSlashIsDrawnUnlessItMustBeGuardedCrouching) {
  for (const int32_t mask : {0, 5}) {
    SCOPED_TRACE(mask);
    Fresh();
    Away();
    const int32_t slot = f1->SpawnObject(okSlashBox, 200, 300);
    BattleObjects[1][slot].GuardMask = mask;
    f1->Step();
    EXPECT_EQ(canvas.Draws.size(), mask == 5 ? 0u : 1u);
  }
  for (const int32_t crouching : {0, 1}) {
    Fresh();
    s.Crouching = crouching;
    Follow(f1->SpawnObject(okSlashBox, 200, 300), 1);
    ASSERT_EQ(f1->Hits.size(), 1u);
    EXPECT_EQ(f1->Hits[0].Spark, crouching != 0 ? 1 : 4);
  }
}

// The thrown bomb bursts only when it touches the body in its first 8 frames: a burst
// and four sparks, two to each side.
TEST_F(TsomaObjectTest, TheThrownBombBurstsOnlyInItsFirstEightFrames) {
  for (const int32_t touch : {1, 5, 8, 9, 20}) {
    SCOPED_TRACE(touch);
    Fresh();
    Away();
    const int32_t slot = f1->SpawnObject(okThrownBomb, 200, 300);
    TBattleObject& bomb = BattleObjects[1][slot];
    for (int32_t age = 1; age < touch; ++age) f1->Step();
    f1->OppX = bomb.X;
    f1->OppBodyTop = bomb.Y - 20;
    f1->Step();
    const bool bursts = touch <= 8;
    EXPECT_EQ(Count(okBurst), bursts ? 1 : 0);
    EXPECT_EQ(Count(okSpark), bursts ? 4 : 0);
    int32_t right = 0;
    for (const TBattleObject& b : BattleObjects[1]) right += b.Kind == okSpark && b.Direction == 1;
    EXPECT_EQ(right, bursts ? 2 : 0);
  }
}

// The bomb is gone at age 33.
TEST_F(TsomaObjectTest, TheThrownBombFallsAndGoesAtAgeThirtyThree) {
  Away();
  const int32_t slot = f1->SpawnObject(okThrownBomb, 200, 300);
  for (int32_t age = 1; age <= 32; ++age) f1->Step();
  EXPECT_EQ(BattleObjects[1][slot].Kind, okThrownBomb);
  EXPECT_EQ(BattleObjects[1][slot].Y, 300 + 24);  // one pixel a frame from age 9
  f1->Step();
  EXPECT_EQ(BattleObjects[1][slot].Kind, 0);
}

// A knife lives 45 frames, leaves a trail on ages 7, 15, 23, ... (its speed less 5,
// facing its way) and gives its registry entry back when it goes.
TEST_F(TsomaObjectTest, AKnifeLivesFortyFiveFramesLeavingTrailsAndThenFreesItsEntry) {
  Away();
  s.SpriteDir = -1;
  const int32_t slot = f1->SpawnObject(okKnife, 200, 300, 11, 0.0f);
  TBattleObject& knife = BattleObjects[1][slot];
  EXPECT_EQ(KnifeEntry(knife).AsInt(), 0);
  EXPECT_EQ(f1->Own.KnifeSlots[0], slot);
  std::vector<int32_t> trailAges;
  for (int32_t age = 1; age <= 44; ++age) {
    f1->Step();
    for (const TBattleObject& b : BattleObjects[1]) {
      if (b.Kind == okTrail && b.Age == 1) trailAges.push_back(age);  // spawned and run this pass
    }
    ASSERT_EQ(knife.Kind, okKnife) << age;
  }
  EXPECT_EQ(knife.X, 200 - 44 * 11);
  EXPECT_EQ(trailAges, (std::vector<int32_t>{7, 15, 23, 31, 39}));
  for (const TBattleObject& b : BattleObjects[1]) {
    if (b.Kind != okTrail) continue;
    EXPECT_EQ(b.Direction, -1);
    EXPECT_EQ(OffsetX(const_cast<TBattleObject&>(b)).AsInt(), 6);
  }
  f1->Step();
  EXPECT_EQ(knife.Kind, 0);
  EXPECT_EQ(f1->Own.KnifeSlots[0], NoEntry);
}

// Thrown along the floor, a knife bounces up with its picture flipped.
TEST_F(TsomaObjectTest, AKnifeBelowTheFloorBouncesUp) {
  Away();
  const int32_t slot = f1->SpawnObject(okKnife, 200, 360, 10, 0.05f);
  TBattleObject& knife = BattleObjects[1][slot];
  const float vy = knife.FxVY;
  ASSERT_GT(vy, 0.0f);
  for (int i = 0; i < 20 && knife.Y <= 370; ++i) f1->Step();
  ASSERT_GT(knife.Y, 370);
  EXPECT_FLOAT_EQ(knife.FxVY, -vy);
  EXPECT_FLOAT_EQ(knife.FxAngle, -0.05f);
}

// A knife destroyed in a clash gives its entry back at once; one that hit keeps it.
TEST_F(TsomaObjectTest, AClashDestroysAKnifeAndFreesItsEntry) {
  const int32_t hit = f1->SpawnObject(okKnife, 200, 300, 0, 0.0f);
  const int32_t clashed = f1->SpawnObject(okKnife, 100, 300, 0, 0.0f);
  Follow(hit, 1);
  ASSERT_EQ(f1->Hits.size(), 1u);
  f1->OnClash(clashed, 0);
  EXPECT_EQ(BattleObjects[1][clashed].Kind, 0);
  EXPECT_EQ(f1->Own.KnifeSlots[0], hit);
  EXPECT_EQ(f1->Own.KnifeSlots[1], NoEntry);
}

// With the row full no knife is made and no entry is taken.
TEST_F(TsomaObjectTest, AKnifeThatIsNotSpawnedTakesNoEntry) {
  for (TBattleObject& b : BattleObjects[1]) b.Kind = okTrail;
  EXPECT_EQ(f1->SpawnObject(okKnife, 200, 300, 10, 0.0f), NoSlot);
  for (int32_t e : f1->Own.KnifeSlots) EXPECT_EQ(e, NoEntry);
}

// Sparks leave at random angles: direction 1 on his right (0 to 0.5 turn), −1 on the
// left (0.5 to 1), at 5 to 7 pixels a frame.
TEST_F(TsomaObjectTest, SparksLeaveAtRandomAnglesOnTheirSide) {
  for (const int32_t dir : {1, -1}) {
    SCOPED_TRACE(dir);
    Fresh();
    const TBattleObject& a = BattleObjects[1][f1->SpawnObject(okSpark, 200, 300, dir)];
    const TBattleObject& b = BattleObjects[1][f1->SpawnObject(okSpark, 200, 300, dir)];
    EXPECT_NE(a.FxAngle, b.FxAngle);
    for (const TBattleObject* sp : {&a, &b}) {
      const float base = dir == 1 ? 0.0f : 0.5f;
      EXPECT_GE(sp->FxAngle, base);
      EXPECT_LT(sp->FxAngle, base + 0.5f);
      EXPECT_EQ(sp->Direction, dir);
      const float speed = std::hypot(sp->FxVX, sp->FxVY);
      EXPECT_GE(speed, 4.99f);
      EXPECT_LE(speed, 7.01f);
    }
  }
}

}  // namespace
