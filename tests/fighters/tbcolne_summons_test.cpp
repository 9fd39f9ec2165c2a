// TBcolne's fire spirits, phantom, super and meteor rain: what each move summons and
// when, and how the summons fly, explode and hit on their own.
#include "fighters/hit_args.h"
#include "fighters/tbcolne_fixture.h"

namespace {

using TBcolneSummonTest = BColneTest;

// --- the fire-spirit summon (24-26) ----------------------------------------------------------

TEST_F(TBcolneSummonTest, TheFireSpiritMovesSummons) {
  struct Strike {
    int32_t Frame, Dx, Dy, Mode, Direction;
  };
  struct Case {
    int32_t Move;
    const char* Name;
    std::vector<Strike> Strikes;
    std::vector<float> BeamAngles;
    int32_t SpiritKind, SpiritDy, SpiritMode;
  };
  const Case cases[] = {
      {24, BColneNameFireSpirit, {{18, 12, -28, 0, 1}}, {-0.12f}, bkSpirit, -30, 0},
      {25, BColneNameFireSpirit, {{18, -10, -110, 1, 1}}, {0.0f}, bkSpirit, -110, 1},
      {26,
       BColneNameFireSpiritEx,
       {{18, 10, -27, 0, 1}, {22, 210, -200, 2, 1}, {27, 220, 2, 0, -1}},
       {-0.13f, 0.265f, 0.12f},
       bkLoopSpirit,
       -30,
       0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Move);
    Fresh();
    s.Meter = 100000;
    const int32_t x = s.X;
    const int32_t y = s.Y;
    f1->StartMove(k.Move);
    int32_t steps = 0;
    bool invulnerableToEnd = true;
    while (s.Move == k.Move && steps < 200) {
      Step();
      ++steps;
      if (k.Move == 26 && s.Move == 26 && s.Invulnerable == 0) invulnerableToEnd = false;
    }
    EXPECT_EQ(steps + (k.Move == 26 ? -12 : 0), 77);
    EXPECT_EQ(f1->MoveName, k.Name);
    EXPECT_TRUE(invulnerableToEnd);
    std::vector<ColneSpawn> strikes = Of(bkFlameStrike);
    ASSERT_EQ(strikes.size(), k.Strikes.size());
    for (size_t i = 0; i < strikes.size(); ++i) {
      EXPECT_EQ(strikes[i].MoveFrame, k.Strikes[i].Frame) << i;
      EXPECT_EQ(strikes[i].Object.X, x + k.Strikes[i].Dx) << i;
      EXPECT_EQ(strikes[i].Object.Y, y + k.Strikes[i].Dy) << i;
      EXPECT_EQ(Work2(strikes[i].Object).AsInt(), k.Strikes[i].Mode) << i;
      EXPECT_EQ(strikes[i].Object.Direction, k.Strikes[i].Direction) << i;
    }
    const std::vector<ColneSpawn> beams = Of(bkBeam);
    ASSERT_EQ(beams.size(), k.BeamAngles.size());
    for (size_t i = 0; i < beams.size(); ++i) EXPECT_FLOAT_EQ(beams[i].Object.FxAngle, k.BeamAngles[i]) << i;
    std::vector<ColneSpawn> spirits = Of(k.SpiritKind);
    ASSERT_EQ(spirits.size(), 1u);
    EXPECT_EQ(spirits[0].MoveFrame, 22);
    EXPECT_EQ(spirits[0].Object.X, x + 15);
    EXPECT_EQ(spirits[0].Object.Y, y + k.SpiritDy);
    EXPECT_EQ(Work2(spirits[0].Object).AsInt(), k.SpiritMode);
    EXPECT_EQ(WavePitches(bwFlame), (std::vector<float>{1.0f}));
  }
}

// With her row full the EX move's returning strike is not spawned, and the turn it
// would get changes none of her objects.
TEST_F(TBcolneSummonTest, AFullRowLosesTheReturningStrike) {
  s.Meter = 100000;
  f1->StartMove(26);
  for (int i = 0; i < 12 + 26; ++i) Step();
  ASSERT_EQ(s.MoveFrame, 26);
  for (int i = 0; i < ObjectSlots; ++i) {
    if (Object1(i).Kind == 0) Object1(i).Kind = bkUnused31;
  }
  TBattleObject before[ObjectSlots];
  for (int i = 0; i < ObjectSlots; ++i) before[i] = Object1(i);
  Step();
  EXPECT_EQ(s.MoveFrame, 27);
  for (int i = 0; i < ObjectSlots; ++i) EXPECT_EQ(Object1(i).Direction, before[i].Direction) << i;
}

// A spirit drops an explosion every 4 frames at a jittered point with the next colour,
// its table counter wrapping after 12; it rises (mode 0) or flies level, and goes
// after 23 frames.
TEST_F(TBcolneSummonTest, ASpiritsExplosions) {
  for (const int32_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    Fresh();
    OpponentAt(900);
    f1->BlastColorIndex = 4;
    const int32_t slot = f1->SpawnObject(bkSpirit, 100, 300, mode);
    std::vector<TBattleObject> blasts;
    int32_t x = 100, y = 300;
    for (int age = 1; age <= 24; ++age) {
      f1->UpdateObjects();
      for (int i = 0; i < ObjectSlots; ++i) {
        if (Object1(i).Kind == bkBlast && Object1(i).Age == (i > slot ? 1 : 0)) blasts.push_back(Object1(i));
      }
      if (age <= 23) {
        x += mode == 0 ? 8 : 13;
        y -= mode == 0 ? 7 : 0;
        EXPECT_EQ(Object1(slot).X, x) << age;
        EXPECT_EQ(Object1(slot).Y, y) << age;
      }
    }
    EXPECT_EQ(Object1(slot).Kind, 0);
    ASSERT_EQ(blasts.size(), 6u);
    const int32_t colours[6] = {5, 0, 1, 2, 3, 4};
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(Work(blasts[i]).AsInt(), colours[i]) << i;
      EXPECT_EQ(Tint(blasts[i]).Bits, BlastColours[colours[i]].Tint) << i;
      EXPECT_EQ(FadeStep(blasts[i]).Bits, BlastColours[colours[i]].FadeStep) << i;
      EXPECT_FLOAT_EQ(Scale(blasts[i]).AsFloat(), BlastScaleTable[i]) << i;
    }
    // The first at age 3: the spirit had moved twice; jitter 2 both ways.
    EXPECT_EQ(blasts[0].X, 100 + 2 * (mode == 0 ? 8 : 13) + 2);
    EXPECT_EQ(blasts[0].Y, 300 - 2 * (mode == 0 ? 7 : 0) + 2);
  }
}

// The looping spirit: up and forward to age 19, back down to 30 where it turns round,
// then up again the other way; it goes after 46 frames.
TEST_F(TBcolneSummonTest, TheLoopingSpiritsFlight) {
  OpponentAt(900);
  const int32_t slot = f1->SpawnObject(bkLoopSpirit, 100, 300, 0);
  for (int i = 0; i < 19; ++i) f1->UpdateObjects();
  EXPECT_EQ(Object1(slot).X, 100 + 19 * 12);
  EXPECT_EQ(Object1(slot).Y, 300 - 19 * 11);
  for (int i = 0; i < 11; ++i) f1->UpdateObjects();
  EXPECT_EQ(Object1(slot).X, 100 + 19 * 12 - 11 * 2);
  EXPECT_EQ(Object1(slot).Y, 300 - 19 * 11 + 11 * 22);
  EXPECT_EQ(Object1(slot).Direction, -1);
  f1->UpdateObjects();
  EXPECT_EQ(Object1(slot).X, 100 + 19 * 12 - 11 * 2 - 11);
  EXPECT_EQ(LifeOf(slot), 47 - 31);
}

// An explosion hits twice at most, from age 23 to 49; any explosion's hit locks every
// explosion of hers for 9 frames (6 after the super's), so two overlapping ones give
// one hit.
TEST_F(TBcolneSummonTest, TheExplosionsSharedHitLock) {
  OpponentAt(200);
  const int32_t a = f1->SpawnObject(bkBlast, 200, 300, 0, 0.2f);
  const int32_t b = f1->SpawnObject(bkBlast, 200, 300, 1, 0.2f);
  // The first takes both its hits, 9 frames apart; the second gets one before its
  // window closes at age 50.
  EXPECT_EQ(Follow(a, 80), (std::vector<int32_t>{23, 32, 41}));
  EXPECT_EQ(Object1(b).Kind, 0);
  EXPECT_EQ(ArgsOf(f1->Hits[0]), (HitArgs{14, 88, 47, 3, 300, 4, 25, 0, 0}));
  EXPECT_EQ(f1->Hits[0].Spark, 3);
  EXPECT_EQ(f1->Hits[0].TargetPause.value_or(-1), 8);

  Fresh();
  OpponentAt(200);
  const int32_t flare = f1->SpawnObject(bkFlare, 200, 300, 7, 0.1f);
  EXPECT_EQ(Work(Object1(flare)).AsInt(), 1) << "colour index mod 6";
  const std::vector<int32_t> flareHits = Follow(flare, 40);
  EXPECT_EQ(flareHits, (std::vector<int32_t>{3, 3 + 6}));
  EXPECT_EQ(ArgsOf(f1->Hits[0]), (HitArgs{14, 84, 42, 3, 300, 4, 25, 0, 0}));
  EXPECT_EQ(f1->Hits[0].TargetPause.value_or(-1), 5);
}

// It booms and flashes the screen at age 21, lighter on stage 8.
TEST_F(TBcolneSummonTest, AnExplosionsFlash) {
  for (const uint8_t stage : {uint8_t{8}, uint8_t{3}}) {
    SCOPED_TRACE(stage);
    Fresh();
    OpponentAt(900);
    BattleInfo.StageKind = stage;
    BattleInfo.FlashTimer = 0;
    const int32_t slot = f1->SpawnObject(bkBlast, 200, 300, 0, 0.2f);
    for (int i = 0; i < 20; ++i) f1->UpdateObjects();
    EXPECT_EQ(canvas.Draws.size(), 0u) << "unseen for 20 frames";
    EXPECT_EQ(BattleInfo.FlashTimer, 0);
    f1->UpdateObjects();
    EXPECT_EQ(BattleInfo.FlashTimer, 30);
    EXPECT_EQ(BattleInfo.FlashColor, stage == 8 ? 0x11000000u : 0x55000000u);
    EXPECT_FLOAT_EQ(Scale(Object1(slot)).AsFloat(), 0.4f);
    EXPECT_EQ(WavePitches(bwBoom), (std::vector<float>{0.9f}));
    EXPECT_EQ(LifeOf(slot), 76 - 21);
  }
}

// The flame strikes: modes, the window (ages 2 to 10), one hit.
TEST_F(TBcolneSummonTest, AFlameStrikesFlightAndHit) {
  struct Case {
    int32_t Mode, Dx, Dy;
  };
  for (const Case& k : {Case{0, 20, -20}, Case{1, 20, 0}, Case{2, 0, 19}}) {
    SCOPED_TRACE(k.Mode);
    Fresh();
    OpponentAt(900);
    const int32_t slot = f1->SpawnObject(bkFlameStrike, 100, 300, k.Mode, 1.0f);
    f1->UpdateObjects();
    EXPECT_EQ(Object1(slot).X, 100 + k.Dx);
    EXPECT_EQ(Object1(slot).Y, 300 + k.Dy);
    EXPECT_EQ(Object1(slot).HitsLeft, 0);
    EXPECT_EQ(LifeOf(slot), 10);
  }
  Fresh();
  const int32_t slot = f1->SpawnObject(bkFlameStrike, 100, 300, 1, 1.0f);
  EXPECT_EQ(Follow(slot, 12), (std::vector<int32_t>{2}));
  EXPECT_EQ(ArgsOf(f1->Hits[0]), (HitArgs{14, 191, 117, 3, 300, 4, 25, 0, 0}));
  EXPECT_EQ(f1->Hits[0].TargetPause.value_or(-1), 26);
  const int32_t clashing = f1->SpawnObject(bkFlameStrike, 100, 300, 1, 1.0f);
  f1->OnClash(clashing, 0);
  EXPECT_EQ(Object1(clashing).HoldFrames, 13);
}

// --- the phantom (27-29) ----------------------------------------------------------------------

TEST_F(TBcolneSummonTest, ThePhantomMoves) {
  for (const int32_t move : {27, 28, 29}) {
    SCOPED_TRACE(move);
    Fresh();
    s.Meter = 100000;
    const int32_t x = s.X;
    const int32_t steps = RunMove(move);
    EXPECT_EQ(steps, move == 29 ? 54 + 12 : 54);
    EXPECT_EQ(f1->MoveName, BColneNamePhantom[move - 27]);
    EXPECT_EQ(s.X, x - 2) << "two steps back";
    std::vector<ColneSpawn> phantoms = Of(bkPhantom);
    ASSERT_EQ(phantoms.size(), 1u);
    EXPECT_EQ(phantoms[0].MoveFrame, 14);
    EXPECT_EQ(phantoms[0].Object.X, x + 26);
    EXPECT_EQ(phantoms[0].Object.Y, s.Y - 37);
    EXPECT_EQ(OffsetX(phantoms[0].Object).AsInt(), move);
    EXPECT_EQ(Of(bkParticle).size(), 6u);
    EXPECT_EQ(WavePitches(bwThud).size(), move == 28 ? 1u : 0u);
  }
}

// Each phantom fires at age 5; the fourth keeps firing shots by its table and the big
// shot at age 35.
TEST_F(TBcolneSummonTest, WhatAPhantomFires) {
  struct Fired {
    int32_t Age, Kind, Dx, Dy;
  };
  for (const int32_t move : {27, 28, 29}) {
    SCOPED_TRACE(move);
    Fresh();
    OpponentAt(900);
    const int32_t slot = f1->SpawnObject(bkPhantom, 200, 300, move, 1.0f);
    std::vector<Fired> fired;
    for (int age = 1; age <= 92; ++age) {
      f1->UpdateObjects();
      for (int i = 0; i < ObjectSlots; ++i) {
        const TBattleObject& ob = Object1(i);
        const bool fresh = ob.Age == (i > slot ? 1 : 0);
        if (i != slot && fresh && ob.Kind != 0 && ob.Kind != bkTrailSpark && ob.Kind != bkBigShotImage) {
          fired.push_back({age, ob.Kind, ob.X - 200, ob.Y - 300});
        }
      }
    }
    EXPECT_NE(Object1(slot).Kind, bkPhantom);
    ASSERT_FALSE(fired.empty());
    EXPECT_EQ(fired[0].Age, 5);
    if (move == 27) {
      EXPECT_EQ(fired.size(), 1u);
      EXPECT_EQ(fired[0].Kind, bkDrill);
      EXPECT_EQ(fired[0].Dx, -4 + 10) << "seen after its first step";
    } else if (move == 28) {
      EXPECT_EQ(fired.size(), 1u);
      EXPECT_EQ(fired[0].Kind, bkClawStrike);
      EXPECT_EQ(fired[0].Dx, 40);
      EXPECT_EQ(fired[0].Dy, 2);
    } else {
      ASSERT_EQ(fired.size(), 1u + 11u + 1u);
      EXPECT_EQ(fired[0].Kind, bkShot);
      std::vector<int32_t> kinds, ages;
      for (size_t i = 1; i < fired.size(); ++i) {
        kinds.push_back(fired[i].Kind);
        ages.push_back(fired[i].Age);
      }
      EXPECT_EQ(kinds, (std::vector<int32_t>{34, 36, 37, 35, 33, 34, 35, 36, bkBigShot, 37, 36, 33}));
      EXPECT_EQ(ages, (std::vector<int32_t>{7, 11, 15, 19, 23, 27, 31, 35, 35, 39, 43, 47}));
      // A shot's height follows the phantom's frame counter (age and 15); the slider
      // is seen after its first step down.
      EXPECT_EQ(fired[1].Dy, 4 * 7 - 30 + 3);
      EXPECT_EQ(WavePitches(bwSlash).size(), 11u);
    }
  }
}

// The drill: five hits at most, each followed by a 4-frame stop and a step back.
TEST_F(TBcolneSummonTest, TheDrillsFiveHits) {
  const int32_t slot = f1->SpawnObject(bkDrill, 200, 300, 0, 1.0f);
  const std::vector<int32_t> frames = Follow(slot, 70);
  ASSERT_EQ(frames.size(), 5u);
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_GE(frames[i] - frames[i - 1], 5) << i;
  EXPECT_EQ(ArgsOf(f1->Hits[0]), (HitArgs{14, 96, 74, 1, 300, 4, 18, 0, 0}));
  EXPECT_EQ(f1->Hits[0].TargetPause.value_or(-1), 6);
}

// The claw's first contact uses up all four hits at once; its second window launches
// and throws the opponent on.
TEST_F(TBcolneSummonTest, TheClawsTwoStages) {
  f1->HitResult = hrHit;
  const int32_t slot = f1->SpawnObject(bkClawStrike, 200, 300, 0, 1.0f);
  OpponentAt(200);
  f1->OppBodyTop = 280;
  for (int i = 0; i < 4; ++i) f1->UpdateObjects();
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(ArgsOf(f1->Hits[0]), (HitArgs{11, 226, 10, 8, 300, 4, 28, 0, 1}));
  EXPECT_EQ(Object1(slot).HitsLeft, 0);
  EXPECT_EQ(o.HitPause, 5);
  EXPECT_EQ(o.VelocityX, 6) << "close: pulled in hard";
  EXPECT_EQ(Object1(slot).HoldFrames, 2);
  f1->HitResult = hrLaunched;
  for (int i = 0; i < 20 && f1->Hits.size() < 2; ++i) {
    OpponentAt(Object1(slot).X);
    f1->OppBodyTop = 280;
    f1->UpdateObjects();
  }
  ASSERT_EQ(f1->Hits.size(), 2u);
  EXPECT_EQ(Object1(slot).Age, 18);
  EXPECT_EQ(ArgsOf(f1->Hits[1]), (HitArgs{14, 226, 210, 8, 300, 4, 28, 0, 1}));
  EXPECT_EQ(o.HitPause, 14);
  EXPECT_EQ(o.VelocityX, 9);
}

// The claw's grab pulls the opponent toward it by where it stands: far ahead gently,
// close or a little behind hard, further behind not at all; mirrored when it faces left.
TEST_F(TBcolneSummonTest, TheClawsPull) {
  struct Case {
    int32_t Direction, Ahead, VelocityX;
  };
  const Case cases[] = {{1, 21, 3}, {1, 20, 6}, {1, -7, 6}, {1, -8, 99},
                        {-1, 21, -3}, {-1, -7, -6}, {-1, -8, 99}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.Direction << " " << k.Ahead);
    Fresh();
    s.SpriteDir = k.Direction;
    const int32_t slot = f1->SpawnObject(bkClawStrike, 200, 300, 0, 1.0f);
    o.VelocityX = 99;
    for (int i = 0; i < 3; ++i) f1->UpdateObjects();
    OpponentAt(200 + k.Ahead * k.Direction);
    f1->OppBodyTop = 280;
    f1->UpdateObjects();
    ASSERT_EQ(f1->Hits.size(), 1u);
    EXPECT_EQ(Object1(slot).Age, 4);
    EXPECT_EQ(o.VelocityX, k.VelocityX);
  }
}

// The shots' hits and lives.
TEST_F(TBcolneSummonTest, TheShotsHits) {
  struct Case {
    int32_t Kind;
    HitArgs Args;
    int32_t Life;
  };
  const Case cases[] = {{bkShot, {11, 69, 54, 4, 0, 4, 22, 0, 0}, 46},
                        {bkSlider, {14, 65, 44, 1, 0, 4, 22, 0, 0}, 51},
                        {bkRisingShot, {14, 75, 54, 3, 0, 4, 22, 0, 0}, 51},
                        {bkDisc, {14, 83, 24, 4, 0, 4, 22, 0, 0}, 41},
                        {bkBolt, {14, 83, 24, 4, 0, 4, 22, 0, 0}, 41},
                        {bkBigShot, {14, 439, 194, 3, 0, 4, 22, 0, 0}, 101},
                        {bkMeteor, {14, 215, 99, 3, 0, 4, 22, 0, 0}, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Kind);
    Fresh();
    const int32_t slot = f1->SpawnObject(k.Kind, 200, 200, 0, 1.0f);
    Follow(slot, 1);
    ASSERT_EQ(f1->Hits.size(), 1u);
    HitArgs want = k.Args;
    want.HitY = Object1(slot).Y;
    EXPECT_EQ(ArgsOf(f1->Hits[0]), want);
    EXPECT_EQ(f1->Hits[0].TargetPause.value_or(-1), k.Kind == bkMeteor ? 14 : 6);
    if (k.Kind != bkMeteor) { EXPECT_EQ(Object1(slot).HoldFrames, 5); }
    if (k.Life == 0) continue;
    Fresh();
    OpponentAt(5000);
    const int32_t free = f1->SpawnObject(k.Kind, 200, 200, 0, 1.0f);
    EXPECT_EQ(LifeOf(free), k.Life);
  }
}

// --- the super (66) --------------------------------------------------------------------------

TEST_F(TBcolneSummonTest, TheSuperSilentFlare) {
  s.Meter = 100000;
  s.Charge = 300;
  const int32_t x = s.X;
  const int32_t y = s.Y;
  EXPECT_EQ(RunMove(66), 139);
  EXPECT_EQ(f1->MoveName, BColneNameSilentFlare);
  EXPECT_EQ(s.Invulnerable, 0);
  std::vector<ColneSpawn> dives = Of(bkDive);
  ASSERT_EQ(dives.size(), std::size(BColneDives));
  for (size_t i = 0; i < dives.size(); ++i) {
    const TDiveKey& k = BColneDives[i];
    EXPECT_EQ(dives[i].MoveFrame, k.Frame) << i;
    EXPECT_EQ(dives[i].Object.X, x + k.Dx) << i;
    EXPECT_EQ(dives[i].Object.Y, y + k.Dy) << i;
    EXPECT_EQ(OffsetX(dives[i].Object).AsInt(), k.Step) << i;
  }
  const std::vector<ColneSpawn> beams = Of(bkBeam);
  ASSERT_EQ(beams.size(), 9u + 2u + 4u);
  EXPECT_EQ(beams[0].Object.X, CameraX + 160);
  EXPECT_EQ(beams[0].Object.Y, y - 110);
  std::vector<ColneSpawn> spirits = Of(bkLoopSpirit);
  ASSERT_EQ(spirits.size(), 1u);
  EXPECT_EQ(spirits[0].MoveFrame, 90);
  EXPECT_EQ(spirits[0].Object.X, o.X - 90) << "in front of the opponent, on her side";
  std::vector<ColneSpawn> strikes = Of(bkFlameStrike);
  ASSERT_EQ(strikes.size(), 2u);
  EXPECT_EQ(strikes[1].MoveFrame, 95);
  EXPECT_EQ(strikes[1].Object.Direction, -1);
}

// A dive strikes on its first pass only (ages 2 to 14), comes back to its start and
// leaves three explosions in the next colours on its second. It has no box of its own:
// it strikes with the box its slot last held, and a slot that never held one strikes
// nothing.
TEST_F(TBcolneSummonTest, AFlameDive) {
  OpponentAt(140);
  const int32_t fresh = f1->SpawnObject(bkDive, 100, 300, -2, 1.0f);
  EXPECT_EQ(Object1(fresh).Width, 0);
  f1->UpdateObjects();
  f1->UpdateObjects();
  EXPECT_TRUE(f1->Hits.empty()) << "no box";
  Fresh();
  // The slot held a flame strike's 48 × 40 box before.
  Object1(0).Kind = 0;
  SetHitBox(Object1(0), 48, 40, 24, 20);
  OpponentAt(140);
  f1->FlareColorIndex = 4;
  const int32_t slot = f1->SpawnObject(bkDive, 100, 300, -2, 1.0f);
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(Object1(slot).Width, 48);
  f1->UpdateObjects();
  EXPECT_TRUE(f1->Hits.empty());
  f1->UpdateObjects();
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(ArgsOf(f1->Hits[0]), (HitArgs{14, 185, 5, 3, 296, 4, 25, 0, 0}));
  EXPECT_EQ(f1->Hits[0].TargetPause.value_or(-1), 26);
  OpponentAt(5000);
  for (int i = 0; i < 13; ++i) f1->UpdateObjects();
  EXPECT_EQ(Object1(slot).X, 100) << "back at its start";
  EXPECT_EQ(Object1(slot).Y, 300);
  for (int i = 0; i < 25; ++i) f1->UpdateObjects();
  EXPECT_EQ(Object1(slot).Kind, 0);
  EXPECT_EQ(f1->FlareColorIndex, 7) << "three explosions on the second pass";
  int32_t diveHits = 0;
  for (const THitSpec& h : f1->Hits) diveHits += h.Damage == 185 ? 1 : 0;
  EXPECT_EQ(diveHits, 1) << "only the first pass strikes";
}

// --- super release (112) ----------------------------------------------------------------------

// The column of light widens, stands and fades; the meteor rain starts on frame 40.
TEST_F(TBcolneSummonTest, SuperReleasesColumnAndRain) {
  s.Meter = 100000;
  f1->StartMove(mvSuperRelease);
  std::vector<float> widths;
  std::vector<uint32_t> colours;
  for (int i = 0; i < 47; ++i) {
    canvas.Fills.clear();
    Step();
    for (const auto& fill : canvas.Fills) {
      if (fill.Layer == 99) {
        widths.push_back(fill.X2 - fill.X1);
        colours.push_back(fill.Colour);
      }
    }
  }
  EXPECT_EQ(s.Move, 0);
  ASSERT_EQ(widths.size(), 47u - 9u);
  EXPECT_FLOAT_EQ(widths[0], 24.0f);
  EXPECT_FLOAT_EQ(widths[9], 132.0f);
  EXPECT_FLOAT_EQ(widths[10], 100.0f);
  EXPECT_EQ(colours[29], 0x88FFBBBBu);
  EXPECT_EQ(colours[30], 0x77FFAAAAu);
  EXPECT_EQ(colours[36], 0x11FF4444u);
  const std::vector<ColneSpawn> rain = Of(bkMeteorRain);
  ASSERT_EQ(rain.size(), 1u);
  EXPECT_EQ(rain[0].MoveFrame, 40);
}

// Meteors fall at offsets that wander by 133 and wrap by 340 while release mode 2
// lasts; the spawner goes the frame it ends (which may still drop one), falling
// meteors keep falling.
TEST_F(TBcolneSummonTest, MeteorsStopWhenSuperReleaseEnds) {
  OpponentAt(5000);
  s.ReleaseMode = 2;
  const int32_t slot = f1->SpawnObject(bkMeteorRain, s.X, s.Y, 0, 1.0f);
  std::vector<int32_t> offsets;
  for (int age = 1; age <= 11 * 32; ++age) {
    f1->UpdateObjects();
    if ((age & 31) != 31) continue;
    for (int i = 0; i < ObjectSlots; ++i) {
      const TBattleObject& m = Object1(i);
      if (m.Kind == bkMeteor && m.Age <= 1 && m.Y <= 13) offsets.push_back(m.X - 5 * m.Age - s.X);
    }
  }
  EXPECT_EQ(offsets, (std::vector<int32_t>{-74, 59, -15, 118, 44, -30, 103}));
  const int32_t falling = f1->CountKinds({bkMeteor});
  s.ReleaseMode = 0;
  f1->UpdateObjects();
  EXPECT_EQ(Object1(slot).Kind, 0);
  EXPECT_EQ(f1->CountKinds({bkMeteor}), falling);

  // Ending on a frame of the rain, the spawner still drops that frame's meteor, into the
  // slot it has just freed.
  Fresh();
  OpponentAt(5000);
  s.ReleaseMode = 2;
  const int32_t last = f1->SpawnObject(bkMeteorRain, s.X, s.Y, 0, 1.0f);
  for (int age = 1; age <= 62; ++age) f1->UpdateObjects();
  s.ReleaseMode = 1;
  f1->UpdateObjects();
  EXPECT_EQ(f1->CountKinds({bkMeteorRain}), 0);
  ASSERT_EQ(f1->CountKinds({bkMeteor}), 1);
  EXPECT_EQ(Object1(last).Kind, bkMeteor);
  EXPECT_EQ(Object1(last).X, s.X - 74);
}

// A meteor falls 13 a frame and bursts when it reaches the ground: a shake, its wave,
// debris and the explosion picture.
TEST_F(TBcolneSummonTest, AMeteorsImpact) {
  OpponentAt(5000);
  const int32_t slot = f1->SpawnObject(bkMeteor, 200, 0, 0, 0.0f);
  const int32_t life = LifeOf(slot);
  EXPECT_EQ(life, 27) << "the frame its old height passes 332";
  EXPECT_EQ(f1->CountKinds({bkExplosionPicture}), 1);
  EXPECT_EQ(f1->CountKinds({bkDebris}), 3);
  EXPECT_EQ(WavePitches(bwMeteor), (std::vector<float>{1.0f}));
  ASSERT_FALSE(effects.Spawned.empty());
  EXPECT_EQ(effects.Spawned.back().Kind, 9);
}

}  // namespace
