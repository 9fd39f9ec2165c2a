// TBcolne's specials built so far: the spring cat (its pillars, the cat's hops, hits
// every 12 frames, clashes, stage edges, the EX flash) and the dark casket (its
// pillars, invulnerability and the pillars' hits).
#include "fighters/hit_args.h"
#include "fighters/tbcolne_fixture.h"

namespace {

using TBcolneSpecialTest = BColneTest;

// Her throw (a move without a routine of hers) ends on its first frame: she stands
// again. Moves 30 to 32, 63 and 101 have routines that do nothing: put in one, she
// stays in it, its frame counting up.
TEST_F(TBcolneSpecialTest, HerThrowEndsAtOnceHerEmptyMovesHoldHer) {
  struct Case {
    int32_t Move;
    bool Holds;
  };
  const Case cases[] = {{10, false}, {30, true}, {31, true}, {32, true}, {63, true}, {101, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Move);
    Fresh();
    f1->StartMove(k.Move);
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_EQ(s.Move, k.Holds ? k.Move : 0);
    if (k.Holds) { EXPECT_EQ(s.MoveFrame, 30); }
  }
}

TEST_F(TBcolneSpecialTest, TheSpringCatsPillarsCatAndEnd) {
  struct Case {
    int32_t Move;
    int32_t EndsAt;
    int32_t CatTurns, CatHits;
  };
  for (const Case& k : {Case{21, 51, 0, 2}, Case{22, 51, 0, 2}, Case{23, 63, 1, 3}}) {
    SCOPED_TRACE(k.Move);
    Fresh();
    s.Meter = 100000;
    s.Invulnerable = 1;
    const int32_t x = s.X;
    const int32_t y = s.Y;
    f1->StartMove(k.Move);
    Step();
    EXPECT_EQ(f1->MoveName, BColneNameSpringCat);
    EXPECT_EQ(c.ActionRank, k.Move == 23 ? 120 : 30) << "the EX flash sets its own rank";
    if (k.Move == 23) {
      EXPECT_EQ(s.HitPause, 12) << "the EX flash holds her";
      EXPECT_EQ(s.ObjectsFrozen, 1);
    }
    EXPECT_EQ(Continue(k.Move) + 1, k.EndsAt);
    EXPECT_EQ(s.Invulnerable, 0);
    EXPECT_EQ(SuperFlashActive, 0);
    EXPECT_EQ(s.ObjectsFrozen + o.ObjectsFrozen, 0);
    std::vector<ColneSpawn> pillars = Of(bkPillar);
    ASSERT_EQ(pillars.size(), 4u);
    const int32_t dx[4] = {35, -20, 65, -50};
    const int32_t frame[4] = {28, 28, 32, 32};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(pillars[i].MoveFrame, frame[i]);
      EXPECT_EQ(pillars[i].Object.X, x + dx[i]);
      EXPECT_EQ(pillars[i].Object.Y, y - 20);
      EXPECT_EQ(OffsetY(pillars[i].Object).AsInt(), i < 2 ? 15 : 10) << "the first two stand tall";
    }
    std::vector<ColneSpawn> cats = Of(bkSpringCat);
    ASSERT_EQ(cats.size(), 1u);
    EXPECT_EQ(cats[0].MoveFrame, 30);
    EXPECT_EQ(cats[0].Object.X, x + 10);
    EXPECT_EQ(cats[0].Object.Y, y - 2);
    EXPECT_EQ(Work2(cats[0].Object).AsInt(), k.CatTurns);
    EXPECT_EQ(cats[0].Object.HitsLeft, k.CatHits);
    EXPECT_EQ(canvas.Fills.size(), 3u) << "frames 28 to 30 light the screen";
  }
}

// The cat hits every 12 frames of its life (holds aside) and never uses up its hits
// that way; two clashes do.
TEST_F(TBcolneSpecialTest, TheCatHitsEvery12FramesAndLosesHitsOnlyToClashes) {
  const int32_t slot = f1->SpawnObject(bkSpringCat, 200, s.Y - 2, 0);
  std::vector<int32_t> ages;
  for (int i = 0; i < 60; ++i) {
    const size_t before = f1->Hits.size();
    Follow(slot, 1);
    if (f1->Hits.size() > before) ages.push_back(Object1(slot).Age);
  }
  ASSERT_GE(ages.size(), 3u);
  for (size_t i = 1; i < ages.size(); ++i) EXPECT_EQ(ages[i] - ages[i - 1], 12) << i;
  EXPECT_EQ(Object1(slot).HitsLeft, 2);
  EXPECT_EQ(ArgsOf(f1->Hits[0]), (HitArgs{bsHitStun, 95, 34, 3, f1->Hits[0].HitY, 4, 22, 0, 0}));
  EXPECT_EQ(f1->Hits[0].Spark, 3);
  EXPECT_EQ(f1->Hits[0].TargetPause.value_or(-1), 6);
  f1->OnClash(slot, 0);
  EXPECT_EQ(Object1(slot).HoldFrames, 13);
  f1->OnClash(slot, 0);
  const size_t hits = f1->Hits.size();
  Follow(slot, 60);
  EXPECT_EQ(f1->Hits.size(), hits) << "it hops on harmlessly";
  EXPECT_EQ(Object1(slot).Kind, bkSpringCat);
}

// At a stage edge the cat leaves; the EX cat turns back there once and leaves at the
// next edge. Each touch-down shakes the screen and throws four debris pieces.
TEST_F(TBcolneSpecialTest, TheCatAtTheStageEdges) {
  OpponentAt(100);
  for (const int32_t turns : {0, 1}) {
    SCOPED_TRACE(turns);
    Fresh();
    OpponentAt(100);
    const int32_t slot = f1->SpawnObject(bkSpringCat, 529, s.Y - 2, turns);
    f1->UpdateObjects();
    EXPECT_EQ(Object1(slot).X, 531);
    EXPECT_EQ(f1->CountKinds({bkDebris}), 4) << "it touched down at once";
    f1->UpdateObjects();
    if (turns == 0) {
      EXPECT_EQ(Object1(slot).Kind, 0);
      continue;
    }
    EXPECT_EQ(Object1(slot).Kind, bkSpringCat);
    EXPECT_EQ(Object1(slot).Direction, -1);
    EXPECT_EQ(Work2(Object1(slot)).AsInt(), 0);
    Object1(slot).X = -31;
    f1->UpdateObjects();
    EXPECT_EQ(Object1(slot).Kind, 0) << "no second turn";
  }
}

TEST_F(TBcolneSpecialTest, TheDarkCasketsPillarsAndInvulnerability) {
  const int32_t x = s.X;
  f1->StartMove(mvGuardCancel);
  int32_t steps = 0;
  while (s.Move == mvGuardCancel && steps < 200) {
    Step();
    ++steps;
    if (s.Move == mvGuardCancel) { EXPECT_EQ(s.Invulnerable, 1) << steps; }
  }
  EXPECT_EQ(steps, 92);
  EXPECT_EQ(f1->MoveName, BColneNameDarkCasket);
  struct P {
    int32_t Frame, Dx;
  };
  const P expected[] = {{22, 53},  {30, -30}, {35, 74}, {40, -58}, {45, 24}, {45, 88},  {50, -55},
                        {55, 108}, {60, -2},  {60, 79}, {65, -68}, {70, 129}, {70, 39}};
  const std::vector<ColneSpawn> pillars = Of(bkLightPillar);
  ASSERT_EQ(pillars.size(), std::size(expected));
  for (size_t i = 0; i < pillars.size(); ++i) {
    EXPECT_EQ(pillars[i].MoveFrame, expected[i].Frame) << i;
    EXPECT_EQ(pillars[i].Object.X, x + expected[i].Dx) << i;
    EXPECT_EQ(pillars[i].Object.Y, s.Y - 100) << i;
  }
  EXPECT_EQ(WavePitches(bwSlashB).size(), 13u);
}

// A pillar hits once, until age 17, with its sparks at the pillar; it lives 38 frames.
TEST_F(TBcolneSpecialTest, ALightPillarsHit) {
  OpponentAt(260);
  const int32_t slot = f1->SpawnObject(bkLightPillar, 250, s.Y - 100);
  EXPECT_EQ(Follow(slot, 40), (std::vector<int32_t>{1}));
  EXPECT_EQ(ArgsOf(f1->Hits[0]), (HitArgs{bsHitStun, 145, 83, 3, s.Y - 100, 4, 25, 0, 0}));
  EXPECT_EQ(f1->Hits[0].SparkX.value_or(-1), 250);
  EXPECT_EQ(f1->Hits[0].TargetPause.value_or(-1), 4);
  Fresh();
  OpponentAt(600);
  const int32_t late = f1->SpawnObject(bkLightPillar, 250, s.Y - 100);
  for (int i = 0; i < 18; ++i) f1->UpdateObjects();
  EXPECT_EQ(Object1(late).HitsLeft, 0);
  EXPECT_EQ(LifeOf(late), 38 - 18);
}

}  // namespace
