// Tsoma's specials and super as scripts (the move step only, the row emptied after
// every frame unless a case keeps it), and his bombs and explosions as objects: the
// floating bomb's long hang and its knife trigger, the explosions' hits and shared
// pause, the timed bombs' fuse, the knife fans, the sixth bomb refused, the counter's
// path and the super's miss, hit and full row.
#include <vector>

#include "fighters/object_hit_recorder.h"
#include "fighters/tsoma_fixture.h"
#include "fighters/tsoma/tsoma.h"
#include "state/game_state.h"

namespace {

using namespace soma;

using TsomaSpecialTest = TsomaScriptTest;

// Knife fans: 24 throws level, 25 up on the ground and down in the air, the EX 26 fans
// four hitting knives from level to 0.15 turn up on the ground, centred 0.1 lower in
// the air; in each the extra knives cannot hit.
TEST_F(TsomaSpecialTest, KnifeFansByVersionAndPlace) {
  struct Case {
    int32_t Move;
    bool Air;
    std::vector<float> HittingAngles;
    size_t Total;
  };
  const Case cases[] = {
      {24, false, {0.0f, 0.0f}, 3},
      {25, false, {-0.1f, -0.1f}, 3},
      {25, true, {0.1f, 0.1f}, 3},
      {26, false, {0.0f, -0.05f, -0.1f, -0.15f}, 8},
      {26, true, {0.1f, 0.05f, 0.0f, -0.05f}, 8},
  };
  for (const int32_t dir : {1, -1}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << k.Move << (k.Air ? " air" : " ground") << " dir " << dir);
      Place(k.Air);
      s.Facing = s.SpriteDir = dir;
      EXPECT_EQ(Run(k.Move), 40);
      const std::vector<Spawn> knives = Of(okKnife);
      ASSERT_EQ(knives.size(), k.Total);
      std::vector<float> hitting;
      for (const Spawn& sp : knives) {
        EXPECT_EQ(sp.Frame, 22);
        if (sp.Obj.HitsLeft > 0) hitting.push_back(sp.Obj.FxAngle * F32(dir));
      }
      ASSERT_EQ(hitting.size(), k.HittingAngles.size());
      for (size_t i = 0; i < hitting.size(); ++i) EXPECT_NEAR(hitting[i], k.HittingAngles[i], 1e-6f) << i;
    }
  }
}

// The floating bomb toss places a bomb at frame 14 only while fewer than five are out.
TEST_F(TsomaSpecialTest, ASixthFloatingBombIsRefused) {
  for (const int32_t out : {0, 4, 5}) {
    for (const int32_t move : {27, 28, 29}) {
      SCOPED_TRACE(testing::Message() << move << " with " << out);
      Place(false);
      f1->Own.BombCount = out;
      EXPECT_EQ(Run(move), 30);
      const std::vector<Spawn> bombs = Of(okFloatingBomb);
      ASSERT_EQ(bombs.size(), out < 5 ? 1u : 0u);
      if (out < 5) {
        EXPECT_EQ(bombs[0].Frame, 14);
        EXPECT_EQ(bombs[0].Obj.X, 254);
        EXPECT_EQ(f1->Own.BombCount, out + 1);
      }
      EXPECT_EQ(Of(okSpark).size(), out < 5 ? 5u : 2u);
    }
  }
}

// The jackknife: 7 × 17 = 119 pixels forward on frames 10 to 16, 17 back on frame 17
// after turning round; the explosion at frame 21 only when he then faces the opponent.
TEST_F(TsomaSpecialTest, TheCounterGoesThroughTurnsAndExplodesOnlyFacingTheOpponent) {
  for (const int32_t opponentX : {250, 400}) {
    SCOPED_TRACE(opponentX);
    Place(false);
    o.X = opponentX;
    f1->StartMove(mvGuardCancel);
    for (int32_t f = 1; f <= 16; ++f) f1->UpdateMove();
    EXPECT_EQ(s.X, 200 + 119);
    EXPECT_EQ(s.Invulnerable, 1);
    f1->UpdateMove();
    EXPECT_EQ(s.X, 200 + 102);
    EXPECT_EQ(s.SpriteDir, -1);
    int32_t explosions = 0;
    for (int32_t f = 18; f <= 52 && s.Move == mvGuardCancel; ++f) {
      f1->UpdateMove();
      for (TBattleObject& b : BattleObjects[1]) {
        explosions += b.Kind == okExplosion;
        b = TBattleObject{};
      }
    }
    EXPECT_EQ(explosions, opponentX < 302 ? 1 : 0);
    EXPECT_EQ(s.Move, 0);
    EXPECT_EQ(s.Invulnerable, 0);
  }
}

// The vanishing hop has no hit: 21 and 22 spawn no explosion and are invulnerable on
// frames 9 to 16; the EX 23 from its flash to frame 16, with two explosions.
TEST_F(TsomaSpecialTest, OnlyTheExVanishingHopExplodes) {
  for (const int32_t move : {21, 22, 23}) {
    SCOPED_TRACE(move);
    Place(false);
    s.Invulnerable = 0;
    f1->StartMove(move);
    int32_t invulnerableFrom = 0, invulnerableTo = 0;
    for (int i = 0; i < 100 && s.MoveFrame < 30 && s.Move == move; ++i) {
      f1->UpdateMove();
      const int32_t f = s.MoveFrame;
      s.Airborne = 1;  // no gravity runs here: he stays up
      for (TBattleObject& b : BattleObjects[1]) {
        if (b.Kind != 0) spawns.push_back({s.MoveFrame, b.X - s.X, b.Y - s.Y, b});
        b = TBattleObject{};
      }
      if (s.Invulnerable != 0 && invulnerableFrom == 0) invulnerableFrom = f;
      if (s.Invulnerable != 0) invulnerableTo = f;
    }
    const std::vector<Spawn> explosions = Of(okExplosion);
    ASSERT_EQ(explosions.size(), move == 23 ? 2u : 0u);
    if (move == 23) {
      EXPECT_EQ(explosions[0].Frame, 5);
      EXPECT_EQ(explosions[1].Frame, 11);
      EXPECT_EQ(explosions[0].Obj.GuardMask, 0);
    }
    EXPECT_EQ(invulnerableFrom, move == 23 ? 1 : 9);
    EXPECT_EQ(invulnerableTo, 16);
  }
}

// The vanishing hop ends on the first frame after 21 that finds him on the ground,
// restarting the stand cycle (StateFrame 100) with the landing sound, frame 100 too; up
// on frame 100 it ends all the same (into the flight, at its frame 5).
TEST_F(TsomaSpecialTest, TheVanishingHopEndsOnItsLandingOrAtFrameHundred) {
  struct Case {
    int32_t LandsOn;  // 0: still up
    int32_t StateFrame;
  };
  for (const Case k : {Case{30, 100}, Case{100, 100}, Case{0, 5}}) {
    SCOPED_TRACE(k.LandsOn);
    Place(false);
    f1->StartMove(21);
    for (int i = 0; i < 120 && s.Move == 21; ++i) {
      s.Airborne = s.MoveFrame + 1 == k.LandsOn ? 0 : 1;
      Continue(1);
    }
    EXPECT_EQ(s.Move, 0);
    EXPECT_EQ(s.MoveFrame, k.LandsOn != 0 ? k.LandsOn : 100);
    EXPECT_EQ(s.StateFrame, k.StateFrame);
  }
}

// The super halves the charge at frame 7; a miss ends it at frame 83 with no bombs.
TEST_F(TsomaSpecialTest, TheSupersMissEndsAtFrameEightyThree) {
  s.Charge = 901;
  f1->StartMove(mvSuper);
  for (int32_t f = 1; f <= 7; ++f) f1->UpdateMove();
  EXPECT_EQ(s.Charge, 450);
  spawns.clear();
  EXPECT_EQ(Continue(), 83);
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(Of(okTimedBomb).size(), 0u);
  EXPECT_EQ(Of(okDashSlash).size(), 1u);
}

// When the slash connects (hit or guarded) the super throws four timed bombs, then
// three more at frame 102, and dances three passes: 17 knives that can hit.
TEST_F(TsomaSpecialTest, TheSupersHitThrowsSevenBombsAndSeventeenHittingKnives) {
  f1->StartMove(mvSuper);
  for (int32_t f = 1; f <= 50; ++f) f1->UpdateMove();
  for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
  f1->Own.SuperConnected = 1;
  spawns.clear();
  EXPECT_EQ(Continue(), 279);
  EXPECT_EQ(s.Move, 0);
  const std::vector<Spawn> bombs = Of(okTimedBomb);
  ASSERT_EQ(bombs.size(), 7u);
  const int32_t fuses[7] = {49, 84, 113, 0, 133, 66, 28};
  const int32_t rises[7] = {-6, -7, -8, -4, -9, -7, -5};
  const int32_t phases[7] = {5, 9, 15, 0, 22, 30, 0};
  for (size_t i = 0; i < 7; ++i) {
    TBattleObject b = bombs[i].Obj;
    EXPECT_EQ(VY(b).AsInt(), fuses[i]) << i;
    EXPECT_EQ(OffsetY(b).AsInt(), rises[i]) << i;
    EXPECT_EQ(Param1(b).AsInt(), phases[i]) << i;
  }
  int32_t hitting = 0, all = 0;
  for (const Spawn& k : Of(okSuperKnife)) {
    ++all;
    hitting += k.Obj.HitsLeft > 0;
  }
  EXPECT_EQ(hitting, 17);
  EXPECT_EQ(all, 3 * 13);  // thirteen knives a pass
}

// At frame 215 of the knife dance the knife leaves before the two sparks.
TEST_F(TsomaSpecialTest, TheDanceThrowsFrame215sKnifeBeforeItsSparks) {
  f1->StartMove(mvSuper);
  for (int32_t f = 1; f <= 50; ++f) f1->UpdateMove();
  for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
  f1->Own.SuperConnected = 1;
  for (int i = 0; i < 300 && s.Move == mvSuper && s.MoveFrame != 215; ++i) Continue(1);
  std::vector<int32_t> kinds;
  for (const Spawn& sp : spawns)
    if (sp.Frame == 215) kinds.push_back(sp.Obj.Kind);
  EXPECT_EQ(kinds, (std::vector<int32_t>{okSuperKnife, okSpark, okSpark}));
}

// The knife throw and the floating-bomb toss in the air move on the frame they end
// too (the throw's hop back at −3, the toss's drift).
TEST_F(TsomaSpecialTest, TheAirThrowsStepOnTheFrameTheyEnd) {
  struct Case {
    int32_t Move, Drift, EndFrame, Speed;
  };
  for (const Case k : {Case{24, 0, 40, -3}, Case{27, 2, 30, 2}}) {
    SCOPED_TRACE(k.Move);
    Place(true);
    s.VelocityX = k.Drift;
    f1->StartMove(k.Move);
    for (int i = 0; i < 60 && s.Move == k.Move && s.MoveFrame + 1 != k.EndFrame; ++i) Continue(1);
    ASSERT_EQ(s.Move, k.Move);
    ASSERT_EQ(s.VelocityX, k.Speed);
    const int32_t x = s.X;
    Continue(1);
    EXPECT_EQ(s.Move, 0);
    EXPECT_EQ(s.X, x + k.Speed);
  }
}

// With the row full, the super's spawns and the values it writes after them touch no
// live object.
TEST_F(TsomaSpecialTest, TheSupersFullRowsTouchNoLiveSlot) {
  f1->StartMove(mvSuper);
  for (int32_t f = 1; f <= 50; ++f) f1->UpdateMove();
  for (TBattleObject& b : BattleObjects[1]) {
    b = TBattleObject{};
    b.Kind = okTrail;
    b.HitsLeft = 1;
    OffsetY(b).SetInt(77);
    Param1(b).SetInt(77);
  }
  f1->Own.SuperConnected = 1;
  for (int i = 0; i < 300 && s.Move == mvSuper; ++i) f1->UpdateMove();
  for (TBattleObject& b : BattleObjects[1]) {
    EXPECT_EQ(b.Kind, okTrail);
    EXPECT_EQ(b.HitsLeft, 1);
    EXPECT_EQ(OffsetY(b).AsInt(), 77);
    EXPECT_EQ(Param1(b).AsInt(), 77);
  }
}

// --- bombs and explosions as objects ---------------------------------------------------

class TsomaBombTest : public ObjectHitTest<Tsoma> {
 protected:
  void SetUp() override {
    ObjectHitTest::SetUp();
    s.Move = 0;
    f1->OppX = -1000;
    f1->OppBodyTop = -1000;
  }
  int32_t Count(int32_t kind) const {
    int32_t n = 0;
    for (const TBattleObject& b : BattleObjects[1]) n += b.Kind == kind;
    return n;
  }
  // Clears the row except the slot given.
  void KeepOnly(int32_t slot) {
    for (int32_t i = 0; i < ObjectSlots; ++i)
      if (i != slot) BattleObjects[1][i] = TBattleObject{};
  }
};

// A floating bomb hangs 2100 frames, then sinks a pixel a frame and is gone at y 361
// (or age 2221), taking one from the bomb count.
TEST_F(TsomaBombTest, AFloatingBombHangsThenSinksAndIsCounted) {
  const int32_t slot = f1->SpawnObject(okFloatingBomb, 200, 300);
  EXPECT_EQ(f1->Own.BombCount, 1);
  TBattleObject& bomb = BattleObjects[1][slot];
  for (int32_t age = 1; age <= 2100; ++age) {
    f1->Step();
    KeepOnly(slot);
  }
  EXPECT_EQ(bomb.Kind, okFloatingBomb);
  EXPECT_EQ(bomb.Y, 300);
  for (int32_t age = 2101; age <= 2160; ++age) {
    f1->Step();
    KeepOnly(slot);
  }
  EXPECT_EQ(bomb.Y, 360);
  f1->Step();
  EXPECT_EQ(bomb.Kind, 0);
  EXPECT_EQ(f1->Own.BombCount, 0);
}

// A knife touching it on an odd age sets it off: an explosion there, unguardable in
// any stance when the bomb was placed in release mode 2. The knife flies on, spent or
// not.
TEST_F(TsomaBombTest, AKnifeSetsOffAFloatingBomb) {
  struct Case {
    int32_t Mode;
    int32_t KnifeHits;
    uint8_t Mask;
  };
  for (const Case k : {Case{0, 1, 0}, Case{2, 0, 7}}) {
    SCOPED_TRACE(k.Mode);
    Fresh();
    f1->Own = TSomaFields{};
    s.ReleaseMode = k.Mode;
    const int32_t bomb = f1->SpawnObject(okFloatingBomb, 200, 300);
    s.ReleaseMode = 0;
    const int32_t knife = f1->SpawnObject(okKnife, 200, 300, 0, 0.0f);
    BattleObjects[1][knife].HitsLeft = k.KnifeHits;
    f1->Step();  // age 1: odd
    EXPECT_NE(BattleObjects[1][bomb].Kind, okFloatingBomb);
    EXPECT_EQ(f1->Own.BombCount, 0);
    EXPECT_EQ(BattleObjects[1][knife].Kind, okKnife);
    ASSERT_EQ(Count(okExplosion), 1);
    for (const TBattleObject& b : BattleObjects[1]) {
      if (b.Kind == okExplosion) {
        EXPECT_EQ(b.GuardMask, k.Mask);
      }
    }
    EXPECT_EQ(BattleInfo.FlashTimer, 5);
  }
}

// A registry entry whose slot no longer holds a knife does not set a bomb off.
TEST_F(TsomaBombTest, OnlyALiveKnifeSetsOffABomb) {
  const int32_t bomb = f1->SpawnObject(okFloatingBomb, 200, 300);
  const int32_t knife = f1->SpawnObject(okKnife, 200, 300, 0, 0.0f);
  BattleObjects[1][knife].Kind = okTrail;  // the slot taken by something else
  f1->Step();
  EXPECT_EQ(BattleObjects[1][bomb].Kind, okFloatingBomb);
}

// The explosions' hits: 17 (guard mask from the spawn) and 33, from age 3.
TEST_F(TsomaBombTest, ExplosionsHitFromAgeThreeAndPauseEveryBlast) {
  struct Case {
    int32_t Kind;
    THitSpec Hit;
  };
  for (const Case& k : {Case{okExplosion, HitOf(bsLaunched, 345, 65, 3, 300, 3, 25, 7, 1, 3)},
                       Case{okSuperExplosion, HitOf(bsLaunched, 224, 54, 2, 300, 3, 25, 0, 1, 3)}}) {
    SCOPED_TRACE(k.Kind);
    Fresh();
    f1->Own.BlastPauseFrames = 0;
    const int32_t slot = f1->SpawnObject(k.Kind, 200, 300, 7);
    PlayerStatus[2].HitPause = -1;
    EXPECT_EQ(Follow(slot, 5), (std::vector<int32_t>{3}));
    ExpectSameTakeHit(f1->Hits[0], k.Hit);
    EXPECT_EQ(PlayerStatus[2].HitPause, 6);
    // Nine frames of pause for every blast and flame: the counter falls once a pass.
    EXPECT_EQ(f1->Own.BlastPauseFrames, 7);
    const int32_t age = BattleObjects[1][slot].Age;
    f1->Step();
    EXPECT_EQ(BattleObjects[1][slot].Age, age);
  }
}

// Timed bombs go off after their fuse (+104) only while the super runs.
TEST_F(TsomaBombTest, TimedBombsExplodeOnlyDuringTheSuper) {
  for (const int32_t move : {mvSuper, 0}) {
    SCOPED_TRACE(move);
    Fresh();
    s.Move = move;
    s.Y = 300;
    const int32_t slot = f1->SpawnObject(okTimedBomb, 200, 100, 0, 1.0f);
    int32_t explodedAt = 0;
    for (int32_t i = 1; i <= 200 && BattleObjects[1][slot].Kind == okTimedBomb; ++i) {
      f1->Step();
      if (Count(okSuperExplosion) > 0 && explodedAt == 0) explodedAt = i;
    }
    EXPECT_EQ(explodedAt, move == mvSuper ? 105 : 0);
  }
  // Sinking past the floor on a frame its fuse has run in the super, it is freed and
  // still explodes that frame (into the free slot before it).
  Fresh();
  s.Move = mvSuper;
  const int32_t first = f1->SpawnObject(okTrail, 0, 0);
  const int32_t slot = f1->SpawnObject(okTimedBomb, 200, 370, 0, 1.0f);
  BattleObjects[1][first] = TBattleObject{};
  BattleObjects[1][slot].Age = 200;
  f1->Step();
  EXPECT_EQ(BattleObjects[1][slot].Kind, 0);
  EXPECT_EQ(Count(okSuperExplosion), 1);
}

}  // namespace
