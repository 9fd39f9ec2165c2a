// TBcolne's objects of her normals and small effects: each hitting kind's TakeHit
// arguments, pauses and hit windows (in update frames, holds included), the clash, the
// follow-up flag, the boxes that go when she lands, the falling creature, debris and
// the explosion picture.
#include "fighters/hit_args.h"
#include "fighters/tbcolne_fixture.h"

namespace {

class TBcolneObjectTest : public BColneTest {};

struct HitCase {
  int32_t Kind;
  bool Air;  // the owner in the air (the followers go when she lands)
  HitArgs Args;  // HitY is the object's Y at its hit
  int32_t Spark, OwnPause, OppPause;  // −1: not written
  std::vector<int32_t> Frames;  // the update frames on which it hits
};

TEST_F(TBcolneObjectTest, TakeHitArgumentsPausesAndWindowsByKind) {
  const HitCase cases[] = {
      {bkSlash, false, {11, 95, 59, 3, 0, 2, 21, 0, 1}, 1, 6, 7, {1}},
      {bkFlame, false, {11, 75, 58, 2, 0, 4, 26, 0, 0}, 2, -1, 6, {3, 13, 23}},
      {bkBurst, false, {11, 178, 90, 4, 0, 4, 28, 0, 0}, 23, 6, 9, {8}},
      {bkClaw, true, {11, 83, 45, 3, 0, 2, 22, 2, 1}, 1, 7, 8, {1, 11, 21}},
      {bkKickBox, true, {11, 112, 68, 4, 0, 2, 15, 2, 1}, 2, 9, 9, {1}},
      {bkCreature, false, {11, 81, 42, 3, 0, 3, 29, 2, 1}, 3, -1, 12, {5, 16}},
      {bkJab, false, {11, 99, 63, 3, 0, 2, 24, 5, 1}, 2, 6, 9, {1}},
      {bkSweep, false, {11, 117, 63, 3, 0, 3, 27, 5, 1}, 2, 4, 6, {2}},
      {bkPillar, false, {14, 98, 83, 2, 0, 2, 27, 5, 1}, 2, 5, 9, {3}},
  };
  for (const HitCase& k : cases) {
    SCOPED_TRACE(k.Kind);
    Fresh();
    if (k.Air) Hover(300);
    // The followers take their place from her: 50 above her feet.
    const int32_t slot = f1->SpawnObject(k.Kind, k.Air ? 0 : 200, k.Air ? -50 : 300);
    EXPECT_EQ(Follow(slot, 60), k.Frames);
    ASSERT_FALSE(f1->Hits.empty());
    const THitSpec& h = f1->Hits[0];
    HitArgs args = ArgsOf(h);
    args.HitY = 0;
    EXPECT_EQ(args, k.Args);
    EXPECT_EQ(h.Spark, k.Spark);
    EXPECT_EQ(h.OwnerPause.value_or(-1), k.OwnPause);
    EXPECT_EQ(h.TargetPause.value_or(-1), k.OppPause);
  }
  // Mirrored, the push turns with the object; the creature's second pass hits harder.
  Fresh();
  s.SpriteDir = -1;
  Follow(f1->SpawnObject(bkBurst, 200, 300), 10);
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->Hits[0].PushX, -4);
  Fresh();
  Follow(f1->SpawnObject(bkCreature, 200, 300), 30);
  ASSERT_EQ(f1->Hits.size(), 2u);
  EXPECT_EQ(f1->Hits[1].Damage, 175);
}

// A clash holds her 13 frames and costs the object a hit: a flame that clashed twice
// strikes once.
TEST_F(TBcolneObjectTest, AClashHoldsHerAndCostsAHit) {
  const int32_t slot = f1->SpawnObject(bkFlame, 0, 0);
  Follow(slot, 3);
  EXPECT_EQ(f1->Hits.size(), 1u);
  f1->OnClash(slot, 0);
  f1->OnClash(slot, 0);
  EXPECT_EQ(s.HitPause, 13);
  EXPECT_EQ(Object1(slot).HitsLeft, 0);
  Follow(slot, 40);
  EXPECT_EQ(f1->Hits.size(), 1u);
}

// The burst arms standing C's follow-up when it struck, hit or guarded.
TEST_F(TBcolneObjectTest, TheBurstArmsTheFollowUpHitOrGuarded) {
  for (const uint8_t result : {hrHit, hrGuarded}) {
    Fresh();
    f1->HitResult = result;
    Follow(f1->SpawnObject(bkBurst, 200, 300), 10);
    EXPECT_EQ(f1->FollowUpArmed, 1) << int{result};
  }
  Fresh();
  OpponentAt(500);
  const int32_t slot = f1->SpawnObject(bkBurst, 200, 300);
  for (int i = 0; i < 25; ++i) f1->UpdateObjects();
  EXPECT_EQ(f1->FollowUpArmed, 0) << "a burst that missed";
  EXPECT_EQ(Object1(slot).Kind, 0);
}

// The air-B claw and the kick box go the frame she lands; that frame still runs to its
// end, so one on the opponent still strikes.
TEST_F(TBcolneObjectTest, TheFollowersGoWhenSheLands) {
  for (const int32_t kind : {bkClaw, bkKickBox}) {
    Fresh();
    Hover(300);
    const int32_t slot = f1->SpawnObject(kind, 0, -50);
    s.Airborne = 0;
    Follow(slot, 1);
    EXPECT_EQ(Object1(slot).Kind, 0) << kind;
    EXPECT_EQ(f1->Hits.size(), 1u) << kind;
    Follow(slot, 1);
    EXPECT_EQ(f1->Hits.size(), 1u) << kind;
  }
  // In the air the kick box follows her and its hit shortens her fall.
  Fresh();
  Hover(300);
  s.AirTime = 5;
  s.VelocityY = 2;
  c.ActionRank = 4;
  const int32_t slot = f1->SpawnObject(bkKickBox, 16, -40);
  s.X += 7;
  Follow(slot, 1);
  EXPECT_EQ(Object1(slot).X, s.X + 16);
  EXPECT_EQ(s.AirTime, 3);
  EXPECT_EQ(c.ActionRank, 3);
}

// The creature fades in, falls from its 21st frame and lands on y 350 once: one shake,
// one thud and four debris pieces; a launching hit after age 20 slams the opponent down.
TEST_F(TBcolneObjectTest, TheCreatureLandsOnceAndSlamsALaunchedOpponent) {
  f1->HitResult = hrLaunched;
  const int32_t slot = f1->SpawnObject(bkCreature, 200, 300);
  Follow(slot, 16);
  ASSERT_EQ(f1->Hits.size(), 2u);
  EXPECT_EQ(o.JumpVelocity, 9) << "the second hit came after age 20";
  for (int i = 0; i < 40 && Object1(slot).Kind == bkCreature; ++i) f1->UpdateObjects();
  std::vector<SpawnedEffect> shakes;
  for (const SpawnedEffect& e : effects.Spawned) {
    if (e.Kind == 9) shakes.push_back(e);
  }
  ASSERT_EQ(shakes.size(), 1u);
  EXPECT_EQ(shakes[0].X, 0);
  EXPECT_EQ(shakes[0].Y, 12);
  EXPECT_EQ(WavePitches(bwThud), (std::vector<float>{1.0f}));
  EXPECT_EQ(f1->DebrisCount, 4);
  // The first hit, before age 20, does not slam.
  Fresh();
  f1->HitResult = hrLaunched;
  o.JumpVelocity = -3;
  Follow(f1->SpawnObject(bkCreature, 200, 300), 5);
  EXPECT_EQ(o.JumpVelocity, -3);
}

// Her generic initialisation (a kind without its own): the second work word cleared,
// the scale from the last argument, no hits, the place given; the slot's other words,
// the base colour among them, keep the last occupant's values.
TEST_F(TBcolneObjectTest, TheGenericInitialisation) {
  TBattleObject& slot = Object1(0);
  Tint(slot).Bits = 0x12345678;
  slot.Work10.SetInt(77);
  Work2(slot).SetInt(5);
  ASSERT_EQ(f1->SpawnObject(bkSpark, 120, 240, 0, 1.6f), 0);
  EXPECT_EQ(slot.X, 120);
  EXPECT_EQ(slot.Y, 240);
  EXPECT_EQ(slot.HitsLeft, 0);
  EXPECT_FLOAT_EQ(Scale(slot).AsFloat(), 1.6f);
  EXPECT_EQ(Work2(slot).AsInt(), 0);
  EXPECT_EQ(Tint(slot).Bits, 0x12345678u);
  EXPECT_EQ(slot.Work10.AsInt(), 77);
}

// Debris bounces at y 380 and goes at its second bounce, or at age 91.
TEST_F(TBcolneObjectTest, DebrisBouncesTwiceOrGoesAtAge91) {
  const int32_t slot = f1->SpawnObject(bkDebris, 200, 370, 1);
  int32_t life = 0;
  while (Object1(slot).Kind == bkDebris && life < 200) {
    f1->UpdateObjects();
    ++life;
  }
  EXPECT_EQ(Object1(slot).Work4.AsInt(), 2) << "gone at its second bounce";
  EXPECT_LT(life, 91);
  Fresh();
  const int32_t high = f1->SpawnObject(bkDebris, 200, -100000, 0);
  EXPECT_EQ(LifeOf(high), 91);
}

// The meteor's explosion picture lights the screen for its first four frames and goes
// at age 21; the sparks and the big shot's after-image keep their lives.
TEST_F(TBcolneObjectTest, LivesOfTheSmallEffects) {
  const int32_t picture = f1->SpawnObject(bkExplosionPicture, 200, 350, 0, 1.0f);
  for (int i = 0; i < 6; ++i) f1->UpdateObjects();
  EXPECT_EQ(canvas.Fills.size(), 4u);
  struct Life {
    int32_t Kind;
    int32_t Frames;
  };
  for (const Life& k : {Life{bkExplosionPicture, 21}, Life{bkSpark, 19}, Life{bkParticle, 28},
                        Life{bkBigShotImage, 22}, Life{bkTrailSpark, 21}, Life{bkAmbientSpark, 23}}) {
    Fresh();
    EXPECT_EQ(LifeOf(f1->SpawnObject(k.Kind, 200, 300, 0, 2.0f)), k.Frames) << k.Kind;
  }
  EXPECT_GE(picture, 0);
}

}  // namespace
