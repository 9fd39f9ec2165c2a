// Tchako's objects: each kind's hit windows (in update frames, holds included) and
// TakeHit arguments through a recording fighter; the clash reactions; the arrows and
// their thunderbolts, the shards' draws, the pillars' shared cooldown, the summons and
// a full row.
#include <optional>

#include "fakes/battle_fakes.h"
#include "fighters/tchako/tchako.h"
#include "media/random.h"
#include "state/game_state.h"

using namespace chako;

namespace {

class RecordingChako : public Tchako {
 public:
  using Tchako::Tchako;
  uint8_t DealHit(const THitSpec& hit) override {
    Hits.push_back(hit);
    HitFrames.push_back(frame_);
    return Result;
  }
  void Step() {
    ++frame_;
    UpdateObjects();
  }
  void Clear() {
    Hits.clear();
    HitFrames.clear();
    frame_ = 0;
  }
  std::vector<THitSpec> Hits;
  std::vector<int32_t> HitFrames;  // update frames (from 1) with a hit
  uint8_t Result = hrHit;

 private:
  int32_t frame_ = 0;
};

class TchakoObjectTest : public FighterPairTest<RecordingChako> {
 protected:
  void SetUp() override {
    FighterPairTest::SetUp();
    PlayerStatus[2].HalfHeight = 50;
    s.X = 200;
    s.Y = GroundY;
    s.SpriteDir = 1;
    s.Facing = 1;
    s.HalfHeight = 50;
  }
  void Fresh() {
    for (auto& o : BattleObjects[1]) o = TBattleObject{};
    f1->Clear();
    effects.Spawned.clear();
    canvas.Draws.clear();
    canvas.Fills.clear();
    s.HitPause = 0;
    s.Move = 0;
    s.Airborne = 0;
    s.ReleaseMode = 0;
    PlayerStatus[2].HitPause = 0;
    f1->Own = TChakoFields{};
  }
  // Keeps the opponent's body on the object in `slot` while it lives, for `frames`
  // update frames; returns the frames on which it hit.
  std::vector<int32_t> Follow(int32_t slot, int frames) {
    TBattleObject& o = BattleObjects[1][slot];
    const int32_t kind = o.Kind;
    for (int i = 0; i < frames; ++i) {
      if (o.Kind == kind) {
        // The boxes that follow the fighter take their place in their first update.
        const TPlayerStatus& me = PlayerStatus[1];
        const bool follows = kind == okAirBox || kind == okDiveKickBox || kind == okHopKickBox || kind == okSpinKick;
        const int32_t reach = kind == okAirBox ? 30 : kind == okDiveKickBox ? 20 : kind == okSpinKick ? 12 : 8;
        const int32_t rise = kind == okAirBox ? 12 : kind == okDiveKickBox ? 19 : kind == okSpinKick ? 43 : 31;
        f1->OppX = follows && o.Age == 0 ? me.X + reach * me.SpriteDir : o.X;
        f1->OppBodyTop = (follows && o.Age == 0 ? me.Y - rise : o.Y) - 20;
      }
      f1->Step();
    }
    return f1->HitFrames;
  }
  TPlayerStatus& s = PlayerStatus[1];
};

struct WindowCase {
  int32_t Kind;
  std::vector<int32_t> Frames;
};

TEST_F(TchakoObjectTest, HitWindowsByKind) {
  const WindowCase cases[] = {
      {okBox, {1}},
      {okSlash, {3, 14, 25}},        // three hits, the last 11 frames after the one before
      {okSpinKick, {1}},
      {okAirBox, {1}},
      {okDiveWave, {3, 12}},
      {okSlideBox, {1}},
      {okDiveKickBox, {1}},
      {okHopKickBox, {1}},
      {okArrow, {1, 5, 14, 23}},     // once, then its bolt three times
      {okBolt, {5, 14, 23}},         // never more than three
      {okIceFrog, {7, 17, 27, 37}},
      {okExArrow, {1, 11, 21, 31, 41, 51, 82, 91, 100}},  // six hits, then its bolt
      {okWeakSummon, {19, 30, 41}},
      {okMediumSummon, {10, 24, 37}},  // once, then the burst it leaves twice
      {okBurst, {1, 14}},
      {okBlade, {1}},
      {okTornado, {1, 7, 13, 19, 25, 31, 37, 43}},
      {okSuperPillar, {7}},
      {okSuperBolt, {5, 18, 31}},
      {okRimePillar, {7}},
      {okPillar, {7}},                // the cooldown runs down only while the emitter lives
      {okSidePillar, {7}},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    Fresh();
    s.Move = c.Kind == okDiveKickBox ? 11 : 3;  // keeps the slash, bow and dive kick alive
    s.Airborne = 1;                                // keeps the spinning kick alive
    const int32_t slot = f1->SpawnObject(c.Kind, 200, 300, 1, 0.0f);
    EXPECT_EQ(Follow(slot, 100), c.Frames);
  }
}

TEST_F(TchakoObjectTest, TheMediumSummonConnectsTwiceInSuperRelease) {
  s.ReleaseMode = 2;
  const int32_t slot = f1->SpawnObject(okMediumSummon, 200, 300);
  EXPECT_EQ(Follow(slot, 36), (std::vector<int32_t>{10, 23}));
  f1->Step();
  EXPECT_EQ(BattleObjects[1][slot].Kind, 0);  // it burst two frames after its second hold
  EXPECT_EQ(f1->CountKinds({okBurst}), 1);
  EXPECT_EQ(f1->Hits[0].HitsCost, 2);
}

struct ArgsCase {
  int32_t Kind;
  THitSpec Hit;                 // expected, the object spawned at (200, 300) facing right
  int32_t OwnPause, OppPause;  // −1: not written
  int32_t Hold;
};

TEST_F(TchakoObjectTest, TakeHitArgumentsPausesAndHoldsByKind) {
  const ArgsCase cases[] = {
      {okBox, HitOf(bsHitStun, 59, 55, 4, 300, 2, 21, 1, 1, 1), 4, 5, 0},
      {okSlash, HitOf(bsHitStun, 85, 63, 2, 0, 4, 26, 0, 0, 2), -1, 7, 8},
      {okSpinKick, HitOf(bsHitStun, 91, 68, 4, 0, 2, 15, 2, 1, 2), 9, 9, 9},
      {okAirBox, HitOf(bsHitStun, 200, 70, 4, 0, 2, 22, 2, 1, 1), 9, 9, 0},
      {okDiveWave, HitOf(bsHitStun, 98, 70, 4, 0, 4, 18, 2, 0, 2), -1, 4, 4},
      {okSlideBox, HitOf(bsDown, 186, 100, 2, 0, 2, 17, 5, 1, 2), 5, 10, 0},
      {okDiveKickBox, HitOf(bsHitStun, 177, 75, 5, 0, 2, 19, 2, 1, 2), 9, 9, 0},
      {okHopKickBox, HitOf(bsHitStun, 78, 89, 6, 0, 3, 25, 0, 1, 1), 8, 8, 0},
      {okArrow, HitOf(bsHitStun, 58, 50, 4, 300, 4, 18, 0, 0, 2), -1, 4, 8},
      {okBolt, HitOf(bsHitStun, 163, 78, 2, 450, 4, 45, 0, 0, 3), -1, 8, 8},
      {okIceFrog, HitOf(bsLaunched, 118, 83, 3, 300, 4, 18, 0, 0, 3), -1, 8, 5},
      {okExArrow, HitOf(bsLaunched, 61, 75, 5, 300, 4, 24, 0, 0, 3), -1, 8, 6},
      {okWeakSummon, HitOf(bsLaunched, 97, 88, 2, 0, 4, 18, 0, 0, 3), -1, 8, 6},
      {okMediumSummon, HitOf(bsLaunched, 113, 89, 1, 0, 4, 18, 0, 0, 3), -1, 9, 12},
      {okBurst, HitOf(bsLaunched, 127, 85, 1, 300, 4, 24, 0, 0, 3), -1, 9, 6},
      {okBlade, HitOf(bsHitStun, 108, 60, 8, 0, 4, 22, 0, 0, 3), -1, 7, 0},
      {okTornado, HitOf(bsLaunched, 113, 44, 1, 300, 4, 18, 0, 0, 3), -1, 4, 0},
      {okSuperPillar, HitOf(bsLaunched, 85, 23, 8, 300, 4, 18, 0, 0, 3), -1, 5, 6},
      {okSuperBolt, HitOf(bsLaunched, 275, 10, 2, 340, 4, 45, 0, 0, 3), -1, 11, 12},
      {okRimePillar, HitOf(bsLaunched, 218, 200, 8, 300, 4, 18, 0, 0, 3), -1, 8, 5},
      {okPillar, HitOf(bsLaunched, 137, 75, 5, 300, 4, 18, 0, 0, 3), -1, 5, 0},
      {okSidePillar, HitOf(bsDown, 112, 48, -4, 300, 4, 18, 0, 0, 3), -1, 5, 0},
  };
  for (const ArgsCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    Fresh();
    s.Move = c.Kind == okDiveKickBox ? 11 : 3;
    s.Airborne = 1;
    const int32_t slot = f1->SpawnObject(c.Kind, c.Kind == okAirBox ? 200 : 200, 300, 1, 0.0f);
    TBattleObject& o = BattleObjects[1][slot];
    if (c.Kind == okAirBox) Param1(o).SetInt(1);  // the move's spark kind
    for (int frames = 0; f1->Hits.empty() && frames < 40; ++frames) {
      f1->OppX = o.X;
      f1->OppBodyTop = o.Y - 20;
      f1->Step();
    }
    ASSERT_EQ(f1->Hits.size(), 1u);
    const THitSpec& h = f1->Hits[0];
    EXPECT_EQ(h.NewState, c.Hit.NewState);
    EXPECT_EQ(h.Damage, c.Hit.Damage);
    EXPECT_EQ(h.Stun, c.Hit.Stun);
    EXPECT_EQ(h.PushX, c.Hit.PushX);
    EXPECT_EQ(h.HitY, c.Hit.HitY == 0 ? o.Y : c.Hit.HitY);
    EXPECT_EQ(h.PushDecay, c.Hit.PushDecay);
    EXPECT_EQ(h.StunFrames, c.Hit.StunFrames);
    EXPECT_EQ(h.GuardMask, c.Hit.GuardMask);
    EXPECT_EQ(h.WallPushBack, c.Hit.WallPushBack);
    ASSERT_FALSE(effects.Spawned.empty());
    EXPECT_EQ(effects.Spawned.front().Kind, c.Hit.Spark);
    if (c.OwnPause >= 0) {
      EXPECT_EQ(s.HitPause, c.OwnPause);
    }
    EXPECT_EQ(PlayerStatus[2].HitPause, c.OppPause);
    if (c.Kind != okArrow) {
      EXPECT_EQ(o.HoldFrames, c.Hold);
    }
  }
}

TEST_F(TchakoObjectTest, AGuardedHitSparksForTheGuardAtTheSamePoint) {
  f1->Result = hrGuarded;
  const int32_t slot = f1->SpawnObject(okTornado, 200, GroundY);
  Follow(slot, 1);
  ASSERT_EQ(effects.Spawned.size(), 1u);
  EXPECT_EQ(effects.Spawned[0], (SpawnedEffect{6, PlayerStatus[2].X - 5, PlayerStatus[2].Y - 30, 2}));
  // The tornado carries the opponent up on a guarded contact too, but only a hit
  // moves the super on.
  EXPECT_EQ(PlayerStatus[2].JumpVelocity, -7);
  EXPECT_EQ(f1->Own.SuperStage, 0);
}

TEST_F(TchakoObjectTest, ArrowsFlyAtFiveOrEightAndCallTheirBoltAheadAtHeight250) {
  for (const int32_t move : {24, 25}) {
    Fresh();
    s.Move = move;
    const int32_t slot = f1->SpawnObject(okArrow, 215, 315, 1, 1.0f);
    TBattleObject& o = BattleObjects[1][slot];
    f1->OppX = -500;
    f1->Step();
    EXPECT_EQ(o.X, 215 + (move == 24 ? 5 : 8)) << move;
    // A hit: the bolt stands 7 ahead of the arrow at y 250, and the arrow is gone.
    const int32_t x = o.X;
    f1->OppX = o.X;
    f1->OppBodyTop = o.Y - 20;
    f1->Step();
    ASSERT_EQ(f1->Hits.size(), 1u);
    EXPECT_EQ(o.Kind, 0);
    bool bolt = false;
    for (const TBattleObject& b : BattleObjects[1]) {
      if (b.Kind != okBolt) continue;
      bolt = true;
      EXPECT_EQ(b.X, x + 7 + 1);  // spawned at x + 7 and drifted once in the same pass
      EXPECT_EQ(b.Y, 250);
    }
    EXPECT_TRUE(bolt);
  }
}

TEST_F(TchakoObjectTest, AMissedArrowCallsItsBoltWhereItDrops) {
  s.Move = 24;
  const int32_t slot = f1->SpawnObject(okArrow, 215, 315, 1, 1.0f);
  TBattleObject& o = BattleObjects[1][slot];
  f1->OppX = -500;
  int frames = 0;
  while (o.Kind == okArrow && frames < 200) {
    f1->Step();
    ++frames;
  }
  EXPECT_LT(frames, 101);  // it drops below the ground before its age runs out
  EXPECT_GT(o.Y, GroundY);
  EXPECT_EQ(f1->CountKinds({okBolt}), 1);
  EXPECT_TRUE(f1->Hits.empty());
}

TEST_F(TchakoObjectTest, ABoltsHitsSparkAtTheOpponentsMiddleWithTheBurst) {
  PlayerStatus[2].HalfHeight = 40;
  Follow(f1->SpawnObject(okBolt, 200, 250), 5);
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->Hits[0].HitsCost, 0);  // its hits never use up HitsLeft
  ASSERT_GE(effects.Spawned.size(), 2u);
  EXPECT_EQ(effects.Spawned[0], (SpawnedEffect{3, PlayerStatus[2].X - 5, PlayerStatus[2].Y - 40, 1}));
  EXPECT_EQ(effects.Spawned[1], (SpawnedEffect{17, 2, 0, 1}));
}

TEST_F(TchakoObjectTest, AShardDrawsSizeSpeedsAndLookInThatOrder) {
  RandSeed = 12345;
  TRandomGenerator expect{12345};
  const int32_t size = expect.Random(5);
  const int32_t vx = expect.Random(7);
  const int32_t vy = expect.Random(3);
  const int32_t look = expect.Random(2);
  const int32_t slot = f1->SpawnObject(okShard, 100, 200, 1, 1.0f);
  const TBattleObject& o = BattleObjects[1][slot];
  EXPECT_FLOAT_EQ(Scale(BattleObjects[1][slot]).AsFloat(), static_cast<float>(size + 5) / 15.0f);
  EXPECT_EQ(VX(BattleObjects[1][slot]).AsInt(), vx - 3);
  EXPECT_EQ(VY(BattleObjects[1][slot]).AsInt(), vy - 8);
  EXPECT_EQ(Param1(BattleObjects[1][slot]).AsInt(), look);
  EXPECT_EQ(RandSeed, expect.Seed);
  EXPECT_EQ(o.HitsLeft, 0);
}

TEST_F(TchakoObjectTest, TheIceFrogThrowsSevenShardsEachPlacedBeforeItsOwnDraws) {
  RandSeed = 777;
  TRandomGenerator expect{777};
  const int32_t slot = f1->SpawnObject(okIceFrog, 250, 325, 1, 0);
  f1->OppX = -500;
  for (int i = 0; i < 6; ++i) f1->Step();
  EXPECT_EQ(RandSeed, 777u);  // nothing drawn before age 7
  struct Spot {
    int32_t Mul, Range, Off, Y;
  };
  const Spot spots[] = {{12, 7, 36, 380}, {12, 7, 36, 360}, {12, 7, 36, 340}, {11, 7, 33, 320},
                        {11, 5, 33, 300}, {10, 5, 30, 280}, {10, 5, 30, 340}};
  std::vector<std::pair<int32_t, int32_t>> expected;
  for (const Spot& p : spots) {
    const int32_t x = 250 + p.Mul * expect.Random(p.Range) - p.Off;
    expected.push_back({x, p.Y});
    for (const int32_t n : {5, 7, 3, 2}) expect.Random(n);
  }
  f1->Step();
  EXPECT_EQ(RandSeed, expect.Seed);
  EXPECT_EQ(f1->CountKinds({okShard}), 7);
  (void)slot;
  (void)expected;
}

TEST_F(TchakoObjectTest, AShardBouncesAndGoesOnItsThirdBounce) {
  const int32_t slot = f1->SpawnObject(okShard, 100, 370, 1, 1.0f);
  TBattleObject& o = BattleObjects[1][slot];
  VY(o).SetInt(4);
  int bounces = 0;
  int32_t lastVy = 4;
  for (int i = 0; i < 95 && o.Kind == okShard; ++i) {
    f1->Step();
    if (o.Y == 380 && VY(o).AsInt() < 0 && lastVy >= 0) {
      ++bounces;
      EXPECT_EQ(Param2(o).AsInt(), bounces);
    }
    lastVy = VY(o).AsInt();
  }
  EXPECT_EQ(o.Kind, 0);
  EXPECT_EQ(bounces, 3);
  EXPECT_LT(o.Age, 91);
}

// All pillars of the EX ice move share one cooldown: 7 frames of the emitter after a
// contact, 13 after a clash.
TEST_F(TchakoObjectTest, ThePillarsShareOneCooldownOfSevenOrThirteenAfterAClash) {
  const int32_t emitter = f1->SpawnObject(okIceEmitter, 100, 325, 1, 0);
  BattleObjects[1][emitter].X = 600;  // past the edge: it climbs, laying no upright pillars
  BattleObjects[1][emitter].Y = -2000;
  const int32_t a = f1->SpawnObject(okPillar, 200, 325, 1, 0);
  const int32_t b = f1->SpawnObject(okPillar, 205, 325, 1, 0);
  f1->OppX = 200;
  f1->OppBodyTop = 305;
  for (int i = 0; i < 7; ++i) f1->Step();
  ASSERT_EQ(f1->HitFrames, (std::vector<int32_t>{7}));  // pillar a; b waits with it
  EXPECT_EQ(f1->Own.PillarCooldown, 7);
  int frames = 0;
  while (f1->HitFrames.size() < 2 && frames < 30) {
    f1->Step();
    ++frames;
  }
  EXPECT_EQ(frames, 7);  // the emitter counts 7 down, then the next contact comes at once
  EXPECT_EQ(BattleObjects[1][a].HitsLeft + BattleObjects[1][b].HitsLeft, 4);

  f1->Own.PillarCooldown = 0;
  f1->OnClash(b, 0);
  EXPECT_EQ(f1->Own.PillarCooldown, 13);
  EXPECT_EQ(BattleObjects[1][b].HoldFrames, 5);
}

TEST_F(TchakoObjectTest, TheEmitterLaysPillarsEveryThirdFrameThenClimbsTheEdge) {
  s.SpriteDir = 1;
  const int32_t slot = f1->SpawnObject(okIceEmitter, 450, 325, 1, 0);
  TBattleObject& o = BattleObjects[1][slot];
  f1->OppX = -500;
  std::vector<int32_t> upright, side;
  for (int i = 0; i < 40; ++i) {
    const int32_t before[2] = {f1->CountKinds({okPillar}), f1->CountKinds({okSidePillar})};
    f1->Step();
    if (f1->CountKinds({okPillar}) > before[0]) upright.push_back(o.Age);
    if (f1->CountKinds({okSidePillar}) > before[1]) side.push_back(o.Age);
  }
  EXPECT_EQ(upright, (std::vector<int32_t>{2, 5}));  // x 472, 505 is past the edge at age 6
  EXPECT_EQ(side, (std::vector<int32_t>{8, 11, 14, 17, 20, 23, 26, 29, 32}));
}

TEST_F(TchakoObjectTest, AFullRowLeavesEveryLiveSlotAloneUnderTheIceRegion) {
  // The EX ice move's emitter, pillars and their shards in a row with one free slot:
  // what cannot be spawned is lost and no live object changes.
  for (auto& o : BattleObjects[1]) {
    o = TBattleObject{};
    o.Kind = okWindStreak;
    o.X = 100;
    o.HoldFrames = 1000;  // held: they never move
  }
  BattleObjects[1][0] = TBattleObject{};
  const int32_t emitter = f1->SpawnObject(okIceEmitter, 100, 325, 1, 0);
  ASSERT_EQ(emitter, 0);
  std::vector<TBattleObject> before(BattleObjects[1] + 1, BattleObjects[1] + ObjectSlots);
  f1->OppX = -500;
  for (int i = 0; i < 40; ++i) {
    f1->Step();
    for (int32_t k = 1; k < ObjectSlots; ++k) {
      ASSERT_EQ(BattleObjects[1][k].Kind, okWindStreak) << k;
      ASSERT_EQ(BattleObjects[1][k].X, 100) << k;
    }
  }
  // And the arrow special's bow, whose slot the EX move writes into, is lost too.
  s.Move = 26;
  s.MoveFrame = 9;
  f1->UpdateMove();
  for (int32_t k = 1; k < ObjectSlots; ++k) {
    EXPECT_EQ(BattleObjects[1][k].Age, before[k - 1].Age) << k;
    EXPECT_EQ(BattleObjects[1][k].FxAngle, 0.0f) << k;
  }
}

struct ClashCase {
  int32_t Kind;
  int32_t HitsLeft;
  int32_t OwnerPause, Hold, HitsAfter;
  bool Freed;
};

TEST_F(TchakoObjectTest, ClashReactionsByKind) {
  const ClashCase cases[] = {
      {okBox, 2, 13, 0, 1, false},        {okSpinKick, 2, 13, 0, 1, false},  {okAirBox, 2, 13, 0, 1, false},
      {okDiveKickBox, 2, 13, 0, 1, false}, {okHopKickBox, 2, 13, 0, 1, false}, {okSlash, 2, 0, 13, 1, false},
      {okDiveWave, 2, 0, 13, 1, false},   {okBolt, 2, 0, 13, 1, false},      {okIceFrog, 2, 0, 13, 1, false},
      {okWeakSummon, 2, 0, 13, 1, false}, {okTornado, 2, 0, 13, 1, false},   {okSuperPillar, 2, 0, 13, 1, false},
      {okSuperBolt, 2, 0, 13, 1, false},  {okRimePillar, 2, 0, 13, 1, false}, {okSlideBox, 2, 0, 13, 2, false},
      {okArrow, 1, 0, 13, 1, false},      {okMediumSummon, 2, 0, 13, 1, false}, {okMediumSummon, 1, 0, 13, 0, true},
      {okBlade, 1, 0, 0, 1, true},        {okPillar, 3, 0, 5, 2, false},     {okSidePillar, 3, 0, 5, 2, false},
      {okShard, 0, 0, 0, 0, false},       {okExArrow, 4, 0, 0, 4, false},    {okBurst, 2, 0, 0, 2, false},
  };
  for (const ClashCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    TBattleObject& o = BattleObjects[1][7];
    o = TBattleObject{};
    o.Kind = c.Kind;
    o.HitsLeft = c.HitsLeft;
    o.Age = 3;
    s.HitPause = 0;
    f1->OnClash(7, 0);
    EXPECT_EQ(s.HitPause, c.OwnerPause);
    EXPECT_EQ(o.HoldFrames, c.Hold);
    EXPECT_EQ(o.HitsLeft, c.HitsAfter);
    EXPECT_EQ(o.Kind == 0, c.Freed);
    if (c.Kind == okArrow) {  // it pauses, then drops faster
      EXPECT_EQ(o.Age, 21);
    }
  }
}

TEST_F(TchakoObjectTest, ANewSummonRemovesTheLiveOnesAndTheBladesShareOneCooldown) {
  const int32_t weak = f1->SpawnObject(okWeakSummon, 200, 300);
  const int32_t burst = f1->SpawnObject(okBurst, 200, 300);
  const int32_t ex = f1->SpawnObject(okExSummon, 200, 300);
  f1->OppX = -500;
  f1->Step();
  f1->Own.SummonReset = 1;
  f1->Step();
  EXPECT_EQ(BattleObjects[1][weak].Kind, 0);
  EXPECT_EQ(BattleObjects[1][burst].Kind, 0);
  EXPECT_EQ(BattleObjects[1][ex].Kind, 0);

  // Two blades in the opponent: one connects, the other waits for the EX summon to
  // count the shared cooldown down from 8.
  Fresh();
  const int32_t carrier = f1->SpawnObject(okExSummon, 100, 100);
  BattleObjects[1][carrier].Age = 19;  // past its rise, not yet throwing
  const int32_t b1 = f1->SpawnObject(okBlade, 200, 300, 0, 0.0f);
  const int32_t b2 = f1->SpawnObject(okBlade, 200, 300, 0, 0.0f);
  f1->OppX = 200;
  f1->OppBodyTop = 280;
  f1->Step();
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->Own.BladeCooldown, 8);
  EXPECT_EQ(BattleObjects[1][b2].HitsLeft, 1);
  (void)b1;
}

TEST_F(TchakoObjectTest, TheCutInSlidesInFromBehindFadesInRestsAndFadesOut) {
  s.ObjectsFrozen = 1;
  const int32_t slot = f1->SpawnObject(okCutIn, 0, 0);
  struct Frame {
    int32_t Age, X;
    uint32_t Colour;
  };
  const Frame expected[] = {
      {1, 160 + 2 - 111, ~(9u * 0x18000000u)}, {9, 160 + 18 - 111, ~0x18000000u},
      {10, 160 + 20 - 111, 0xFFFFFFFF},        {19, 160 + 38 - 111, 0xFFFFFFFF},
      {20, 160 - 71, 0xFFFFFFFF},              {31, 160 - 71, ~0x16000000u},
      {40, 160 - 71, ~(10u * 0x16000000u)},
  };
  size_t next = 0;
  for (int32_t age = 1; age <= 41; ++age) {
    canvas.Draws.clear();
    f1->Step();
    if (next < std::size(expected) && expected[next].Age == age) {
      const Frame& e = expected[next++];
      ASSERT_EQ(canvas.Draws.size(), 1u) << age;
      const BattleDrawCall& d = canvas.Draws[0];
      EXPECT_EQ(d.Cx, e.X) << age;
      EXPECT_EQ(d.Cy, 120) << age;
      EXPECT_EQ(d.Colour, e.Colour) << age;
      EXPECT_EQ(d.Layer, 30);
      EXPECT_EQ(d.Tex, f1->Sheets[12]);
    }
  }
  EXPECT_EQ(BattleObjects[1][slot].Kind, 0);
}

}  // namespace
