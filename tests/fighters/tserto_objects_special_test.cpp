// Tserto's objects of its specials and super: each hitting kind's windows (in update
// frames, holds included) and TakeHit arguments, what a hit does besides, the impact
// pause the flames wait on, the objects each kind leaves behind, the flash quad, the
// ground blast's wrapping glow, the super blast's growth and the props' lives.
#include <algorithm>
#include <vector>

#include "fakes/battle_fakes.h"
#include "fighters/hit_args.h"
#include "fighters/object_hit_recorder.h"
#include "fighters/tserto/tserto.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {

using namespace serto;

class TsertoSpecialObjectTest : public ObjectHitTest<Tserto> {
 protected:
  // Steps the row `n` times with the opponent far away.
  void Away(int n) {
    f1->OppX = -1000;
    for (int i = 0; i < n; ++i) f1->Step();
  }
  // The kinds spawned into the row since it was fresh, in slot order, without `kind`.
  std::vector<int32_t> OtherKinds(int32_t kind) const {
    std::vector<int32_t> kinds;
    for (const TBattleObject& b : BattleObjects[1]) {
      if (b.Kind != 0 && b.Kind != kind) kinds.push_back(b.Kind);
    }
    return kinds;
  }
  int32_t Count(int32_t kind) const {
    return static_cast<int32_t>(std::count_if(std::begin(BattleObjects[1]), std::end(BattleObjects[1]),
                                              [kind](const TBattleObject& b) { return b.Kind == kind; }));
  }
  TPlayerStatus& o = PlayerStatus[2];
};

// A pillar hits twice from age 12 (its second hit after the 9 held frames), the dual
// slash's once from 14; the ground blast twice from 7 after an 11-frame hold; the
// thrusts once on their first frames; the super's blast once from age 5.
TEST_F(TsertoSpecialObjectTest, HitWindowsByKind) {
  const THitWindowCase cases[] = {
      {okThrust, 200, 300, {1}},         {okExThrust, 200, 300, {1}},    {okPillar, 200, 300, {12, 22}},
      {okDualPillar, 200, 300, {14}},    {okGroundBlast, 200, 330, {7, 19}}, {okSuperBlast, 200, 370, {5}},
  };
  ExpectHitWindows(cases, 60);
}

// A thrust can hit only on ages 1 to 4: an opponent that arrives on age 5 is missed.
TEST_F(TsertoSpecialObjectTest, AThrustHitsOnlyOnItsFirstFourAges) {
  for (const int32_t kind : {okThrust, okExThrust}) {
    for (const auto& [arrives, hitOn] : {std::pair{4, 4}, std::pair{5, 0}}) {
      SCOPED_TRACE(testing::Message() << kind << " arriving on " << arrives);
      Fresh();
      const int32_t slot = f1->SpawnObject(kind, 200, 300);
      Away(arrives - 1);
      Follow(slot, 10);
      EXPECT_EQ(f1->HitFrames, hitOn ? std::vector<int32_t>{hitOn} : std::vector<int32_t>{});
    }
  }
}

struct SpecialArgsCase {
  int32_t Kind;
  int32_t Y;  // spawn y
  HitArgs Args;  // push per Dir
  int32_t OwnPause, OppPause, Hold, Impact;
  bool SparkHigh;  // the sparks 40 above the opponent's feet, else at the object's y
};

TEST_F(TsertoSpecialObjectTest, TakeHitArgumentsPausesAndImpactByKind) {
  const SpecialArgsCase cases[] = {
      {okThrust, 300, {bsHitStun, 84, 58, 1, 300, 2, 24, 4, 1}, 3, 6, 0, 0, false},
      {okExThrust, 300, {bsHitStun, 124, 60, 1, 300, 2, 24, 4, 1}, 3, 6, 0, 0, false},
      {okPillar, 300, {bsLaunched, 178, 70, 3, 250, 3, 24, 4, 1}, 0, 7, 9, 4, true},
      {okDualPillar, 300, {bsHitStun, 243, 110, 8, 250, 3, 24, 4, 1}, 0, 7, 11, 5, true},
      {okGroundBlast, 330, {bsLaunched, 188, 92, 5, 330, 3, 24, 4, 1}, 0, 6, 11, 5, false},
      {okSuperBlast, 370, {bsLaunched, 137, 74, 9, 370, 2, 35, 2, 0}, 0, 4, 0, 0, true},
  };
  for (const int32_t dir : {1, -1}) {
    for (const SpecialArgsCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.Kind << " dir " << dir);
      Fresh();
      s.SpriteDir = dir;
      f1->ImpactPause = 0;
      o.Y = 370;
      const int32_t slot = f1->SpawnObject(c.Kind, 200, c.Y);
      TBattleObject& b = BattleObjects[1][slot];
      for (int i = 0; i < 40 && f1->Hits.empty(); ++i) Follow(slot, 1);
      ASSERT_EQ(f1->Hits.size(), 1u);
      HitArgs want = c.Args;
      want.PushX *= dir;
      EXPECT_EQ(ArgsOf(f1->Hits[0]), want);
      EXPECT_EQ(s.HitPause, c.OwnPause);
      EXPECT_EQ(o.HitPause, c.OppPause);
      EXPECT_EQ(b.HoldFrames, c.Hold);
      EXPECT_EQ(f1->ImpactPause, c.Impact);
      ASSERT_FALSE(effects.Spawned.empty());
      const SpawnedEffect& spark = effects.Spawned.back();
      EXPECT_EQ(spark.Kind, 3);
      EXPECT_EQ(spark.X, o.X - 5 * dir);
      EXPECT_EQ(spark.Y, c.SparkHigh ? o.Y - 40 : b.Y);
    }
  }
}

// A guarded blow's spark (kind 6, turned by the opponent's number): the pillar and the
// super's blast put it where their hit spark goes, 40 above the opponent's feet; the
// dual slash's pillar, the ground blast and the thrusts at their own height.
TEST_F(TsertoSpecialObjectTest, TheGuardSparkOfEachBlow) {
  struct Case {
    int32_t Kind;
    int32_t Y;  // spawn y
    bool SparkHigh;
  };
  const Case cases[] = {
      {okThrust, 300, false},  {okExThrust, 300, false},    {okPillar, 300, true},
      {okDualPillar, 300, false}, {okGroundBlast, 330, false}, {okSuperBlast, 370, true},
  };
  for (const int32_t dir : {1, -1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.Kind << " dir " << dir);
      Fresh();
      s.SpriteDir = dir;
      f1->Result = hrGuarded;
      o.Y = 370;
      const int32_t slot = f1->SpawnObject(c.Kind, 200, c.Y);
      const TBattleObject& b = BattleObjects[1][slot];
      for (int i = 0; i < 40 && f1->Hits.empty(); ++i) Follow(slot, 1);
      ASSERT_EQ(f1->Hits.size(), 1u);
      ASSERT_FALSE(effects.Spawned.empty());
      EXPECT_EQ(effects.Spawned.back(), (SpawnedEffect{6, o.X - 5 * dir, c.SparkHigh ? o.Y - 40 : b.Y, 2}));
    }
  }
}

// What the blows do to the opponent besides: the pillar slams an airborne opponent
// down, the dual slash throws a launched one down hard, the super's blast launches low.
TEST_F(TsertoSpecialObjectTest, TheBlowsSlamThrowDownAndLaunchLow) {
  struct Case {
    int32_t Kind;
    uint8_t Result;
    int32_t OppY, OppJump;
    int32_t WantJump, WantY, WantState, WantRecovery;
  };
  const Case cases[] = {
      {okPillar, hrHit, 300, -5, 8, 300, bsStand, 0},        // in the air: slammed down
      {okPillar, hrHit, 370, -5, -5, 370, bsStand, 0},       // on the ground: as it was
      {okPillar, hrGuarded, 300, -5, -5, 300, bsStand, 0},   // guarded: as it was
      {okDualPillar, hrLaunched, 370, -5, 10, 359, bsThrown, 32},
      {okDualPillar, hrHit, 370, -5, -5, 370, bsStand, 0},
      {okSuperBlast, hrLaunched, 370, -7, -3, 370, bsStand, 40},  // a high launch lowered
      {okSuperBlast, hrLaunched, 370, -1, -1, 370, bsStand, 40},
      {okSuperBlast, hrGuarded, 370, -7, -7, 370, bsStand, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Kind << " result " << int{c.Result} << " opponent y " << c.OppY);
    Fresh();
    f1->Result = c.Result;
    o.Y = c.OppY;
    o.JumpVelocity = c.OppJump;
    o.BasicState = bsStand;
    o.RecoveryDelay = 0;
    o.Facing = -1;
    const int32_t slot = f1->SpawnObject(c.Kind, 200, 300);
    for (int i = 0; i < 40 && f1->Hits.empty(); ++i) Follow(slot, 1);
    ASSERT_EQ(f1->Hits.size(), 1u);
    EXPECT_EQ(o.JumpVelocity, c.WantJump);
    EXPECT_EQ(o.Y, c.WantY);
    EXPECT_EQ(o.BasicState, c.WantState);
    EXPECT_EQ(o.RecoveryDelay, c.WantRecovery);
    if (c.WantState == bsThrown) {
      EXPECT_EQ(o.Airborne, 1);
      EXPECT_FLOAT_EQ(o.SpriteAngle, 0.1f);
    }
    EXPECT_EQ(effects.Spawned.back().Kind, c.Result == hrGuarded ? 6 : 3);
  }
}

// What each kind leaves on the stage, by age: the pillars' flames and dust (the dual
// slash's a frame later), the ground blast's flame columns, the super blast's dust and
// column; and the screen shake they write on those ages. (A prop spawned into a later
// slot runs in the same pass: a column has slid 3 already.)
TEST_F(TsertoSpecialObjectTest, TheKindsSpawnTheirPropsAndShakeTheScreenOnTheirAges) {
  struct Spawn {
    int32_t Age, Kind, X, Y;
    int32_t ShakeX, ShakeY;  // after that age's update
  };
  struct Case {
    int32_t Kind, X, Y;
    std::vector<Spawn> Spawns;
  };
  const Case cases[] = {
      {okPillar, 200, 0, {{3, okFlame, 186, 135, 0, 0}, {6, okFlame, 202, 220, 0, -10}, {10, okFlame, 210, 310, 0, 5},
                          {12, okDust, 186, 370, 0, 0}}},
      {okDualPillar, 200, 0, {{3, okFlame, 186, 135, 0, 0}, {7, okFlame, 202, 220, 0, -10},
                              {11, okFlame, 210, 310, 0, 5}, {14, okDust, 186, 370, 0, 0}}},
      {okGroundBlast, 200, 330, {{1, okFlameColumn, 233, 315, 6, 8}, {4, okFlameColumn, 208, 315, 6, -4},
                                 {7, okFlameColumn, 183, 315, 0, 0}}},
      {okSuperBlast, 200, 0, {{2, okDust, 179, 370, 0, -8}, {5, okFlameColumn, 188, 315, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Kind);
    Fresh();
    ShakeX = ShakeY = 0;
    const int32_t slot = f1->SpawnObject(c.Kind, c.X, c.Y);
    for (const Spawn& want : c.Spawns) {
      SCOPED_TRACE(want.Age);
      bool before[ObjectSlots];
      while (BattleObjects[1][slot].Age < want.Age) {
        for (int32_t i = 0; i < ObjectSlots; ++i) before[i] = BattleObjects[1][i].Kind != 0;
        Away(1);
      }
      // The first new prop of the kind is the one this age left.
      const TBattleObject* got = nullptr;
      for (int32_t i = 0; i < ObjectSlots && got == nullptr; ++i) {
        if (!before[i] && BattleObjects[1][i].Kind == want.Kind) got = &BattleObjects[1][i];
      }
      ASSERT_NE(got, nullptr);
      EXPECT_EQ(got->X, want.X);
      EXPECT_EQ(got->Y, want.Y);
      EXPECT_EQ(ShakeX, want.ShakeX);
      EXPECT_EQ(ShakeY, want.ShakeY);
    }
  }
  // The pillars leave two dusts, one either way.
  Fresh();
  f1->SpawnObject(okPillar, 200, 0);
  Away(12);
  EXPECT_EQ(Count(okDust), 2);
}

// The flames hold their animation while a blow's impact pause runs, though they are
// not paused themselves; the flame column still slides on.
TEST_F(TsertoSpecialObjectTest, TheFlamesWaitOnTheImpactPause) {
  for (const int32_t kind : {okFlame, okFlameColumn}) {
    SCOPED_TRACE(kind);
    Fresh();
    const int32_t slot = f1->SpawnObject(kind, 200, 300);
    TBattleObject& b = BattleObjects[1][slot];
    Away(4);
    ASSERT_EQ(b.Age, 4);
    const int32_t x = b.X;
    for (int i = 0; i < 5; ++i) {
      f1->ImpactPause = 3;
      Away(1);
    }
    EXPECT_EQ(b.Age, 4);
    EXPECT_EQ(b.X - x, kind == okFlameColumn ? 15 : 0);
    f1->ImpactPause = 0;
    Away(1);
    EXPECT_EQ(b.Age, 5);
  }
  // The blows count the pause down once a frame each.
  Fresh();
  f1->SpawnObject(okPillar, 200, 0);
  f1->ImpactPause = 4;
  Away(3);
  EXPECT_EQ(f1->ImpactPause, 1);
}

// The falling blade lands as a ground blast 29 ahead of its last point with dust
// behind; one that never reaches the ground goes at age 101 without a blast.
TEST_F(TsertoSpecialObjectTest, TheFallingBladeLandsAsABlastOrVanishes) {
  for (const int32_t dir : {1, -1}) {
    SCOPED_TRACE(dir);
    Fresh();
    s.SpriteDir = dir;
    const int32_t slot = f1->SpawnObject(okFallingBlade, 100, 300);
    Away(8);
    ASSERT_EQ(BattleObjects[1][slot].Kind, okFallingBlade);
    EXPECT_EQ(BattleObjects[1][slot].Y, 364);
    Away(1);  // y 372: on the ground
    EXPECT_EQ(BattleObjects[1][slot].Kind == okFallingBlade, false);
    bool blast = false, dust = false;
    for (const TBattleObject& b : BattleObjects[1]) {
      if (b.Kind == okGroundBlast) {
        blast = true;
        EXPECT_EQ(b.X, 100 + dir * 14 * 8 + dir * 29);
        EXPECT_EQ(b.Y, 330);
      }
      if (b.Kind == okDust) {
        dust = true;
        EXPECT_EQ(b.X, 100 + dir * 14 * 9 - dir * 15);
        EXPECT_EQ(b.Direction, dir);
      }
    }
    EXPECT_TRUE(blast);
    EXPECT_TRUE(dust);
  }
  Fresh();
  const int32_t slot = f1->SpawnObject(okFallingBlade, 100, -2000);
  Away(100);
  EXPECT_EQ(BattleObjects[1][slot].Kind, okFallingBlade);
  Away(1);
  EXPECT_EQ(BattleObjects[1][slot].Kind, 0);
  EXPECT_EQ(Count(okGroundBlast), 0);
}

// The big blows flash the whole screen on their first ages: an untextured additive
// quad at layer 109 fading by 0x22 a frame. The ground blast's glow wraps round: alpha
// 2 on age 4, then 238 falling by 20.
TEST_F(TsertoSpecialObjectTest, TheFlashQuadAndTheBlastGlow) {
  for (const int32_t kind : {okPillar, okDualPillar, okGroundBlast, okSuperBlast}) {
    SCOPED_TRACE(kind);
    Fresh();
    f1->SpawnObject(kind, 200, 330);
    for (int age = 1; age <= 5; ++age) {
      canvas.Draws.clear();
      Away(1);
      const auto flash = std::find_if(canvas.Draws.begin(), canvas.Draws.end(),
                                      [](const BattleDrawCall& d) { return d.Layer == 109; });
      if (age > 3) {
        EXPECT_EQ(flash, canvas.Draws.end()) << age;
        continue;
      }
      ASSERT_NE(flash, canvas.Draws.end()) << age;
      EXPECT_EQ(flash->Tex, nullptr);
      EXPECT_EQ(flash->Colour, 0x88FFFF88u - static_cast<uint32_t>(age) * 0x22000000u);
      EXPECT_EQ(flash->Blend, BlendAdd);
      EXPECT_FLOAT_EQ(flash->R, 320.0f);
      EXPECT_FLOAT_EQ(flash->B, 240.0f);
      EXPECT_FLOAT_EQ(flash->Cx, 160.0f);
      EXPECT_FLOAT_EQ(flash->Cy, 120.0f);
    }
  }
  Fresh();
  f1->SpawnObject(okGroundBlast, 200, 330);
  Away(3);
  for (const uint32_t alpha : {0x02u, 0xEEu, 0xDAu}) {
    canvas.Draws.clear();
    Away(1);
    const auto glow = std::find_if(canvas.Draws.begin(), canvas.Draws.end(),
                                   [](const BattleDrawCall& d) { return d.Layer == 103; });
    ASSERT_NE(glow, canvas.Draws.end());
    EXPECT_EQ(glow->Colour, (alpha << 24) | 0xFFFFFFu);
    EXPECT_FLOAT_EQ(glow->ScaleY, -1.8f);
  }
}

// The ground blast slides 6 a frame on ages 8 to 20 and stands on age 21, the age that
// frees it: that age tests its hit where it stood on age 20 (its box reaches 30 past its
// centre, the opponent's body 18).
TEST_F(TsertoSpecialObjectTest, TheGroundBlastTestsItsLastHitWhereItStopped) {
  struct Case {
    int32_t Dir;
    int32_t Gap;  // from the blast's centre on age 20 to the body's, ahead of it
    bool Hits;
  };
  const Case cases[] = {{1, 46, true}, {1, 48, false}, {-1, 46, true}, {-1, 48, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Dir * k.Gap);
    Fresh();
    s.SpriteDir = k.Dir;
    const int32_t slot = f1->SpawnObject(okGroundBlast, 200, 330);
    const TBattleObject& b = BattleObjects[1][slot];
    Away(20);
    ASSERT_EQ(b.Age, 20);
    const int32_t stood = b.X;
    EXPECT_EQ(stood, 200 + k.Dir * 6 * 13);
    f1->OppX = stood + k.Dir * k.Gap;
    f1->OppBodyTop = 300;
    f1->Step();
    EXPECT_EQ(b.Kind, 0);
    EXPECT_EQ(b.X, stood);
    EXPECT_EQ(f1->HitFrames, k.Hits ? std::vector<int32_t>{21} : std::vector<int32_t>{});
  }
  s.SpriteDir = 1;
}

// The super's blast grows upward on ages 6 to 13, fades from 14 and goes on 24; it
// slides 7 a frame.
TEST_F(TsertoSpecialObjectTest, TheSuperBlastGrowsUpwardFadesAndGoes) {
  Fresh();
  const int32_t slot = f1->SpawnObject(okSuperBlast, 200, 0);
  TBattleObject& b = BattleObjects[1][slot];
  EXPECT_EQ(b.Y, 370);
  Away(13);
  EXPECT_EQ(b.Height, 180 + 8 * 30);
  EXPECT_EQ(b.AnchorY, 90 + 8 * 15);
  EXPECT_EQ(b.X, 200 + 13 * 7);
  Away(10);
  EXPECT_EQ(Fade(b), 10 * 0x14000008u);
  Away(1);
  EXPECT_EQ(b.Kind, 0);
}

// The props: the dust lives 24 frames and throws six sparks (two draws each, on odd
// ages 11 to 21), the flame four (13 to 19); a spark lives 24 frames and drifts.
TEST_F(TsertoSpecialObjectTest, ThePropsLiveTheirAgesAndThrowTheirSparks) {
  struct Case {
    int32_t Kind;
    int32_t Sparks;
  };
  for (const Case& c : {Case{okDust, 6}, Case{okFlame, 4}}) {
    SCOPED_TRACE(c.Kind);
    Fresh();
    const uint32_t seed = RandSeed;
    const int32_t slot = f1->SpawnObject(c.Kind, 200, 300, 1, 1.0f);
    Away(24);
    EXPECT_EQ(BattleObjects[1][slot].Kind, c.Kind);
    EXPECT_EQ(Count(okSpark), c.Sparks);
    Away(1);
    EXPECT_EQ(BattleObjects[1][slot].Kind, 0);
    // Each spark draws once more at its start; the draws repeat from the same seed.
    const uint32_t after = RandSeed;
    Fresh();
    RandSeed = seed;
    f1->SpawnObject(c.Kind, 200, 300, 1, 1.0f);
    Away(25);
    EXPECT_EQ(RandSeed, after);
  }
  Fresh();
  const int32_t slot = f1->SpawnObject(okSpark, 200, 300, -2, 0);
  TBattleObject& b = BattleObjects[1][slot];
  const int32_t vy = VY(b).AsInt();
  EXPECT_TRUE(vy == -2 || vy == -1);
  Away(10);
  EXPECT_EQ(b.X, 200 - 20);
  EXPECT_EQ(Fade(b), 10 * 0x0A000000u);
  Away(1);  // age 11: slower, rising by 1
  EXPECT_EQ(VX(b).AsInt(), -1);
  EXPECT_EQ(VY(b).AsInt(), -1);
  Away(13);
  EXPECT_EQ(b.Kind, okSpark);
  Away(1);
  EXPECT_EQ(b.Kind, 0);
}

// The thrusts take their angle from the spawn and lift their picture by it; the EX
// thrust stands 20 further on.
TEST_F(TsertoSpecialObjectTest, TheThrustsTakeTheirAngleAndLift) {
  struct Case {
    int32_t Kind;
    float Angle;
    int32_t Lift, X;
  };
  for (const int32_t dir : {1, -1}) {
    for (const Case& c : {Case{okThrust, 0.065f, 11, 200}, Case{okThrust, -0.02f, -3, 200},
                          Case{okExThrust, 0.065f, 7, 220}, Case{okExThrust, 0.04f, 4, 220}}) {
      Fresh();
      s.SpriteDir = dir;
      const int32_t slot = f1->SpawnObject(c.Kind, 200, 300, 0, c.Angle);
      TBattleObject& b = BattleObjects[1][slot];
      EXPECT_EQ(VY(b).AsInt(), c.Lift);
      EXPECT_FLOAT_EQ(b.FxAngle, F32(dir) * c.Angle);
      EXPECT_EQ(b.X, 200 + (c.X - 200) * dir);
      EXPECT_EQ(b.HitsLeft, 1);
    }
  }
}

}  // namespace

namespace {

// The spawner leaves the fade (the colour word) as the slot's last object left it: a
// box or a slash in a slot a faded super blast left keeps that fade; the props clear it
// themselves.
TEST_F(TsertoSpecialObjectTest, ASpawnKeepsTheFadeItsSlotKeptUnlessItsKindClearsIt) {
  struct Case {
    int32_t Kind;
    uint32_t Fade;
  };
  for (const Case& c : {Case{okLightBox, 0x12000034u}, Case{okStandSlash, 0x12000034u}, Case{okDust, 0u}}) {
    Fresh();
    s.Move = 3;
    Fade(BattleObjects[1][0]) = 0x12000034u;
    const int32_t slot = f1->SpawnObject(c.Kind, 200, 370, 1, 1.0f);
    ASSERT_EQ(slot, 0);
    EXPECT_EQ(Fade(BattleObjects[1][0]), c.Fade) << c.Kind;
  }
}

}  // namespace
