// Tlucy's objects beyond the burst, the crystals and the grab: the strike (16), the
// throw-through (37), the shards (30), the two crystal emitters (31, 38) and her clash
// table.
#include <string>
#include <vector>

#include "fighters/tlucy_fixture.h"
#include "fighters/tsarah/tsarah.h"
#include "platform/log.h"
#include "state/game_state.h"

namespace {

using namespace lucy_test;

class TlucyObjectsTest : public TlucyTest {
 protected:
  void ClearObjects() {
    for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
    f1->Hits.clear();
  }
  int32_t Count(int32_t kind) const {
    int32_t n = 0;
    for (const TBattleObject& b : BattleObjects[1]) n += b.Kind == kind ? 1 : 0;
    return n;
  }
};

TEST_F(TlucyObjectsTest, TheStrikeFollowsTheBodyAndHitsOnceFromAge4WithItsPauses) {
  s.X = 200;
  s.Y = 368;
  s.SpriteDir = -1;
  ASSERT_EQ(f1->SpawnObject(lkStrike, 0, 0), 0);
  f1->UpdateObjects();
  EXPECT_EQ(BattleObjects[1][0].X, 200 - 5);
  EXPECT_EQ(BattleObjects[1][0].Y, 368 - 26);
  EXPECT_EQ(HitAges(*f1, 40), (std::vector<int32_t>{4}));
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->Hits[0], (LucyHit{4, bsHitStun, 331, 99, -4, 368 - 26, 4, 29, 0, 0}));
  EXPECT_EQ(s.HitPause, 8);
  EXPECT_EQ(o.HitPause, 11);
  // Freed after age 14; that frame (an odd age) still drops its particle, into the
  // slot it has just freed.
  EXPECT_EQ(Count(lkStrike), 0) << "freed after age 14";
  EXPECT_EQ(BattleObjects[1][0].Kind, lkParticle);
}

TEST_F(TlucyObjectsTest, TheThrowThroughHitsAtOnceAndThrowsTheOpponentUnlessGuarded) {
  for (const uint8_t result : {hrLaunched, hrGuarded}) {
    ClearObjects();
    f1->Result = result;
    o.BasicState = bsLaunched;
    o.HitStunFrames = 5;
    o.HitPause = 0;
    s.SpriteDir = 1;
    ASSERT_EQ(f1->SpawnObject(lkThrowThrough, 300, 300), 0);
    EXPECT_EQ(HitAges(*f1, 10), (std::vector<int32_t>{1})) << int(result);
    ASSERT_EQ(f1->Hits.size(), 1u);
    EXPECT_EQ(f1->Hits[0], (LucyHit{1, bsLaunched, 311, 115, 0, 296, 2, 22, 0, 1})) << int(result);
    EXPECT_EQ(o.HitPause, 3);
    EXPECT_EQ(o.BasicState == bsThrown, result != hrGuarded) << int(result);
    EXPECT_EQ(o.HitStunFrames, result != hrGuarded ? 0 : 5);
  }
  // It flies 15 ahead and 4 up a frame and is gone after age 4.
  ClearObjects();
  f1->SpawnObject(lkThrowThrough, 300, 300);
  f1->OppX = 2000;
  std::vector<int32_t> xs;
  for (int i = 0; i < 6; ++i) {
    f1->UpdateObjects();
    xs.push_back(BattleObjects[1][0].Kind == lkThrowThrough ? BattleObjects[1][0].X : 0);
  }
  EXPECT_EQ(xs, (std::vector<int32_t>{315, 330, 345, 360, 0, 0}));
}

TEST_F(TlucyObjectsTest, TheShardShrinksAndGoesAfterAge16) {
  s.SpriteDir = 1;
  ASSERT_EQ(f1->SpawnObject(lkShard, 300, 300, 0, 0.04f), 0);
  EXPECT_FLOAT_EQ(BattleObjects[1][0].FxAngle, 0.04f);
  int32_t ages = 0;
  while (BattleObjects[1][0].Kind == lkShard && ages < 30) {
    f1->UpdateObjects();
    ++ages;
  }
  EXPECT_EQ(ages, 17);
  EXPECT_EQ(BattleObjects[1][0].HitsLeft, 0);
}

// The frame an emitter goes on (an odd age) still drops its crystal.
TEST_F(TlucyObjectsTest, TheEmittersDropACrystalOnEveryOddAgeUntilTheyGo) {
  struct Case {
    int32_t Kind, Life, Crystals;
    int32_t FirstDx, FirstDy;  // the first crystal from the emitter's spawn point
  };
  // Kind 31 flies 8 ahead and 3 up before its first drop, 20 further ahead; kind 38
  // sits on the body 26 up and drops 2 ahead.
  for (const Case k : {Case{lkShardEmitter, 16, 9, 8 + 20, -3}, Case{lkSuperEmitter, 20, 11, 2 - 100, -26 + 68}}) {
    ClearObjects();
    s.SpriteDir = 1;
    s.X = 200;
    s.Y = 368;
    ASSERT_EQ(f1->SpawnObject(k.Kind, 300, 300), 0);
    int32_t ages = 0;
    while (BattleObjects[1][0].Kind == k.Kind && ages < 40) {
      f1->UpdateObjects();
      ++ages;
    }
    EXPECT_EQ(ages, k.Life + 1) << k.Kind;
    EXPECT_EQ(Count(lkCrystal), k.Crystals) << k.Kind;
    EXPECT_EQ(BattleObjects[1][1].Kind, lkCrystal);
    EXPECT_EQ(BattleObjects[1][1].X, 300 + k.FirstDx) << k.Kind;
    EXPECT_EQ(BattleObjects[1][1].Y, 300 + k.FirstDy) << k.Kind;
  }
}

// Her effects name sheets 5 to 7, which she never loads: they draw nothing, and the
// run says so once; her body sheets draw.
TEST_F(TlucyObjectsTest, HerEffectsDrawNothingFromTheSheetsSheNeverLoads) {
  ASSERT_NE(f1->Sheets[2], nullptr);
  ASSERT_EQ(f1->Sheets[7], nullptr);
  logging::ResetOnce();
  logLines.clear();
  s.SpriteDir = 1;
  for (const int32_t kind : {lkBurst, lkStrike, lkCrystal, lkShard, lkDive, 1}) f1->SpawnObject(kind, 300, 300, 0, 0.1f);
  canvas.Draws.clear();
  for (int i = 0; i < 6; ++i) f1->UpdateObjects();
  EXPECT_TRUE(canvas.Draws.empty());
  int32_t lines = 0;
  for (const std::string& l : logLines) lines += l.find("holds no picture") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
}

// The effects she shares with Tsarah run by her own rules: none stands still on a frame
// that holds objects (they age on through a flash), her spark is drawn unfiltered and
// her smoke's first picture faces its direction. Tsarah's keep her rules.
TEST_F(TlucyObjectsTest, HerSharedEffectsRunByHerOwnRules) {
  enum Field { kAgeWhileFrozen, kFilter, kScaleX };
  struct Case {
    const char* What;
    int32_t LucyKind, SarahKind;
    Field Measured;
    float Lucy, Sarah;  // the age after three frozen updates, or the first draw's filter or x scale
  };
  const Case cases[] = {
      {"spark, held", lkSpark, skTrail, kAgeWhileFrozen, 3, 0},
      {"spark burst, held", lkSparkBurst, skBurst, kAgeWhileFrozen, 3, 0},
      {"flash, held", lkFlash, skRing, kAgeWhileFrozen, 3, 0},
      {"particle, held", lkParticle, skParticle, kAgeWhileFrozen, 3, 0},
      {"smoke, held", lkSmoke, skSplash, kAgeWhileFrozen, 3, 0},
      {"streak, held", lkStreak, skGlint, kAgeWhileFrozen, 3, 0},
      {"spark, filter", lkSpark, skTrail, kFilter, 0, 1},
      {"smoke, first picture", lkSmoke, skSplash, kScaleX, 1.0f, -1.0f},
  };
  Tsarah sarah(1, 0);
  // Her effects' sheets hold a picture here, so that they draw.
  struct Lend {
    TFighter& F;
    ~Lend() { F.Sheets[6] = F.Sheets[7] = nullptr; }
  } lend{*f1};
  f1->Sheets[6] = f1->Sheets[7] = f1->Sheets[0];
  for (const Case& k : cases) {
    for (const bool lucy : {true, false}) {
      SCOPED_TRACE(testing::Message() << k.What << (lucy ? ", Tlucy" : ", Tsarah"));
      TFighter& f = lucy ? static_cast<TFighter&>(*f1) : static_cast<TFighter&>(sarah);
      ClearObjects();
      s.SpriteDir = 1;
      s.ObjectsFrozen = k.Measured == kAgeWhileFrozen ? 1 : 0;
      ASSERT_EQ(f.SpawnObject(lucy ? k.LucyKind : k.SarahKind, 300, 300, 1, 1.0f), 0);
      canvas.Draws.clear();
      for (int i = 0; i < (k.Measured == kAgeWhileFrozen ? 3 : 1); ++i) f.UpdateObjects();
      s.ObjectsFrozen = 0;
      ASSERT_FALSE(canvas.Draws.empty());
      const float got = k.Measured == kAgeWhileFrozen ? F32(BattleObjects[1][0].Age)
                        : k.Measured == kFilter      ? F32(canvas.Draws[0].Bilinear)
                                                     : canvas.Draws[0].ScaleX;
      EXPECT_FLOAT_EQ(got, lucy ? k.Lucy : k.Sarah);
    }
  }
}

TEST_F(TlucyObjectsTest, HerClashTable) {
  struct Case {
    std::vector<int32_t> Kinds;
    int32_t OwnPause, Hold, HitsAfter;  // from 2 hits
  };
  const Case cases[] = {
      {{1, 2, 3, 4, 5, 6, 7, 8, lkBurst, lkStrike, lkGrab, lkDive, lkSuperGrab}, 13, 0, 1},
      {{lkSpike}, 0, 13, 1},
      {{lkThrowThrough}, 0, 13, 2},
      {{9, lkSpark, lkSparkBurst, lkFlash, lkParticle, lkSmoke, lkStreak, lkCrystal, lkShard, lkShardEmitter, lkGlint,
        lkFlyingHit, lkSuperEmitter},
       0, 0, 2},
  };
  for (const Case& k : cases) {
    for (const int32_t kind : k.Kinds) {
      ClearObjects();
      s.HitPause = 0;
      TBattleObject& b = BattleObjects[1][0];
      b.Kind = kind;
      b.HitsLeft = 2;
      f1->OnClash(0, 0);
      EXPECT_EQ(s.HitPause, k.OwnPause) << kind;
      EXPECT_EQ(b.HoldFrames, k.Hold) << kind;
      EXPECT_EQ(b.HitsLeft, k.HitsAfter) << kind;
    }
  }
}

}  // namespace
