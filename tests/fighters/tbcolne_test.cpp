// TBcolne's class: the files she opens (and that the fixture holds them), her
// constants, what her frame adds (the release drain of the opponent's charge, the idle
// sparks, the second jump's reset on the ground, the explosions' hit lock before the
// objects) and what a round clears.
#include <string>
#include <tuple>

#include "battle/battle_links.h"
#include "battle/bsupport.h"
#include "fakes/fake_texture_device.h"
#include "fakes/game_sandbox.h"
#include "fighters/tbcolne_fixture.h"
#include "fixture/fixture.h"
#include "media/random.h"
#include "media/texture_list.h"
#include "platform/sound.h"

namespace {

class TBcolneClassTest : public BattleTest {};

TEST_F(TBcolneClassTest, TheAlternateColoursReachTheBodySheetsOnly) {
  for (const uint8_t alt : {0, 1}) {
    SheetLoadRecorder sheets(canvas);
    BattleCanvas = &sheets;
    {
      TBcolne f(2, alt);
      const std::string swap = alt != 0 ? "bm08~.bmp" : "";
      using R = std::tuple<std::string, std::string, bool>;
      EXPECT_EQ(sheets.Requests, (std::vector<R>{R{"bm080.bmp", swap, false}, R{"bm081.bmp", swap, false},
                                                 R{"bm082.bmp", swap, false}, R{"bm085.bmp", "", false},
                                                 R{"bm086.bmp", "", false}, R{"bm087.bmp", "", false}}));
      for (const int32_t empty : {3, 4, 8, 12}) EXPECT_EQ(f.Sheets[empty], nullptr) << empty;
    }
    BattleCanvas = &canvas;
  }
  EXPECT_EQ(canvas.ArchiveRequests.front().Archive, DataDir + "08.nrla");
}

TEST(TBcolneFiles, TheFixtureHoldsEveryFileTheConstructorOpens) {
  GameSandbox sandbox;
  std::string error;
  ASSERT_TRUE(fixture::Build(sandbox.dir.path(), &error)) << error;
  FakeTextureDevice device;
  TTextureList textures(device);
  TDDSD sound;
  LinkBattleServices(&textures, &sound);
  VoicesOn = 1;
  {
    TBcolne f(1, 1);
    for (const int32_t slot : {0, 1, 2, 5, 6, 7}) ASSERT_NE(f.Sheets[slot], nullptr) << slot;
    for (const auto& [slot, file] : TBcolneEffectWaves) EXPECT_NE(f.EffectWaves[slot], nullptr) << file;
    for (const int32_t empty : {0, 1, 10}) EXPECT_EQ(f.EffectWaves[empty], nullptr) << empty;
    EXPECT_EQ(f.VoicesLoaded, 0) << "she has no voices, also with voices on";
    // Her own cells and the poses she shares with her first version are on her sheets.
    for (const TRect& cell : {BColneCell("flame 3"), BColneCell("creature")}) {
      const int32_t sheet = cell == BColneCell("flame 3") ? 5 : 6;
      EXPECT_NE(device.Texel(f.Sheets[sheet], cell.Left, cell.Top) & 0xFFFFFF, 0u);
    }
    const TRect guard = ColneCell("guard a");
    EXPECT_NE(device.Texel(f.Sheets[0], guard.Left, guard.Top) & 0xFFFFFF, 0u);
    EXPECT_TRUE(sandbox.log.empty()) << sandbox.log.front();
  }
  UnlinkBattleServices();
}

TEST_F(TBcolneClassTest, WritesHerConstants) {
  TBcolne f(1, 0);
  const TPlayerStatus& s = PlayerStatus[1];
  const int32_t reach[10] = {0, 55, 65, 78, 58, 66, 82, 50, 54, 85};
  for (int m = 1; m <= 9; ++m) EXPECT_EQ(s.NormalReach[m], reach[m]) << m;
  const int32_t special[4][4] = {{}, {0, 180, 999, 200}, {0, 120, 120, 120}, {0, 999, 140, 999}};
  const int32_t costs[4][4] = {{}, {0, 20000, 24000, 18000}, {0, 20000, 24000, 18000}, {0, 35000, 35000, 25000}};
  for (int k = 1; k <= 3; ++k) {
    for (int v = 1; v <= 3; ++v) {
      EXPECT_EQ(s.SpecialReach[k][v], special[k][v]) << k << v;
      EXPECT_EQ(s.SpecialCost[v][k], costs[v][k]) << k << v;
    }
    EXPECT_EQ(s.SpecialHasEx[k], 1) << "every slot enabled: " << k;
    EXPECT_EQ(s.GroundSpecial[k], 18 + 3 * k);
    EXPECT_EQ(s.AirSpecial[k], 18 + 3 * k);
  }
  for (int v = 1; v <= 3; ++v) EXPECT_EQ(s.SpecialCost[v][4], 99999);
  EXPECT_EQ(s.SuperCost[1], 50000);
  EXPECT_EQ(s.MotionMove[3], 0);
  const int32_t ai[7] = {0, 21, 27, 25, 28, 24, 21};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(s.AiMoveChoices[i], ai[i]) << i;
  EXPECT_EQ(f.GravityDefault, 28);
  EXPECT_EQ(f.AirStateStart, 5);
  EXPECT_EQ(f.DefaultCell, Bounds(0, 12, 50, 88));
  EXPECT_EQ(f.AirborneCell, Bounds(302, 318, 49, 83));
  EXPECT_EQ(f.AirJumpState + f.DebrisCount + f.OpponentHpMark + f.BlastLockFrames + f.BlastColorIndex +
                f.FollowUpArmed + f.FlareColorIndex,
            0);
}

// --- her frame --------------------------------------------------------------------------

using TBcolneFrameTest = BColneTest;

// In release modes 1 and 2 the HP the opponent lost since the mark costs it an eighth
// of that in charge (never below 0) and gives her 10 charge, past the cap too; HP
// gained only moves the mark; outside release nothing happens.
TEST_F(TBcolneFrameTest, ReleaseDrainsTheOpponentsCharge) {
  struct Case {
    const char* What;
    int32_t Mode, HpBefore, HpAfter, OppCharge, OwnCharge;
    int32_t OppChargeAfter, OwnChargeAfter, MarkAfter;
  };
  const Case cases[] = {
      {"mode 1, 400 lost", 1, 5000, 4600, 300, 500, 250, 510, 4600},
      {"mode 2, 400 lost", 2, 5000, 4600, 300, 500, 250, 510, 4600},
      {"not below 0", 1, 5000, 4000, 20, 500, 0, 510, 4000},
      {"past the cap", 1, 5000, 4992, 300, 1000, 299, 1010, 4992},
      {"HP gained", 1, 4000, 4500, 300, 500, 300, 500, 4500},
      {"outside release", 0, 5000, 4600, 300, 500, 300, 500, 5000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.What);
    Fresh();
    s.ReleaseMode = k.Mode;
    s.ReleaseGauge = 1000;
    f1->OpponentHpMark = k.HpBefore;
    o.HP = k.HpAfter;
    o.Charge = k.OppCharge;
    s.Charge = k.OwnCharge;
    BattleFrame = 2;  // no idle spark
    f1->ReleaseStep();
    EXPECT_EQ(o.Charge, k.OppChargeAfter);
    EXPECT_EQ(s.Charge, k.OwnChargeAfter);
    EXPECT_EQ(f1->OpponentHpMark, k.MarkAfter);
    EXPECT_EQ(f1->CountKinds({okRisingAfterImage}), 0) << "no aura";
  }
}

// Super release loses 8 a frame; the frame it runs out the mode returns to 0 with the
// decay target two thirds of her charge, and that frame still drains.
TEST_F(TBcolneFrameTest, SuperReleaseRunsOutAndItsLastFrameStillDrains) {
  s.ReleaseMode = 2;
  s.ReleaseGauge = 17;
  s.Charge = 900;
  f1->OpponentHpMark = 5000;
  o.HP = 5000;
  o.Charge = 400;
  BattleFrame = 2;
  f1->ReleaseStep();
  EXPECT_EQ(s.ReleaseGauge, 9);
  EXPECT_EQ(s.ReleaseMode, 2);
  f1->ReleaseStep();
  EXPECT_EQ(s.ReleaseGauge, 1);
  o.HP = 4920;
  f1->ReleaseStep();
  EXPECT_LE(s.ReleaseGauge, 0);
  EXPECT_EQ(s.ReleaseMode, 0);
  EXPECT_EQ(s.ChargeDecayTarget, 600);
  EXPECT_EQ(o.Charge, 390) << "the last frame drained";
  EXPECT_EQ(s.Charge, 910);
  o.HP = 4000;
  f1->ReleaseStep();
  EXPECT_EQ(o.Charge, 390) << "mode 0 drains nothing";
}

// While she is idle a spark rises from her body every 16 battle frames (y drawn
// before x); none during a move.
TEST_F(TBcolneFrameTest, IdleSparksRiseEvery16Frames) {
  std::vector<int32_t> frames;
  for (BattleFrame = 1; BattleFrame <= 48; ++BattleFrame) {
    const uint32_t seed = RandSeed;
    const int32_t before = f1->CountKinds({bkAmbientSpark});
    f1->ReleaseStep();
    if (f1->CountKinds({bkAmbientSpark}) == before) continue;
    frames.push_back(BattleFrame);
    const uint32_t after = RandSeed;
    RandSeed = seed;
    const int32_t y = s.Y - 4 - Random(35);
    const int32_t x = s.X - 20 + Random(40);
    RandSeed = after;
    TBattleObject& sp = BattleObjects[1][f1->CountKinds({bkAmbientSpark}) - 1];
    EXPECT_EQ(sp.X, x);
    EXPECT_EQ(sp.Y, y);
    EXPECT_EQ(Scale(sp).AsFloat(), 2.0f);
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{15, 31, 47}));
  s.Move = 1;
  BattleFrame = 63;
  f1->ReleaseStep();
  EXPECT_EQ(f1->CountKinds({bkAmbientSpark}), 3) << "none during a move";
}

// The spark rises by its own one or two pixels a frame, shrinks and fades; it goes at
// age 23.
TEST_F(TBcolneFrameTest, TheIdleSparkRisesAndFades) {
  const uint32_t seed = RandSeed;
  const int32_t slot = f1->SpawnObject(bkAmbientSpark, 100, 300, 0, 2.0f);
  RandSeed = seed;
  const int32_t rise = Random(2) + 1;
  TBattleObject& sp = Object1(slot);
  for (int i = 1; i <= 22; ++i) f1->UpdateObjects();
  EXPECT_EQ(sp.Kind, bkAmbientSpark);
  EXPECT_EQ(sp.Y, 300 - 22 * rise);
  EXPECT_EQ(sp.Color, 22u * 0x06040000u);
  f1->UpdateObjects();
  EXPECT_EQ(sp.Kind, 0);
}

TEST_F(TBcolneFrameTest, TheSecondJumpIsNeverReadyOnTheGroundAndTheLockFallsBeforeTheObjects) {
  for (const uint8_t airborne : {0, 1}) {
    f1->AirJumpState = 1;
    s.Airborne = airborne;
    BattleFrame = 2;
    f1->ReleaseStep();
    EXPECT_EQ(f1->AirJumpState, airborne != 0 ? 1 : 0);
  }
  f1->BlastLockFrames = 2;
  f1->UpdateObjects();
  EXPECT_EQ(f1->BlastLockFrames, 1);
  f1->UpdateObjects();
  f1->UpdateObjects();
  EXPECT_EQ(f1->BlastLockFrames, 0);
}

// The round-over state and the round reset clear everything of hers but the HP mark.
TEST_F(TBcolneFrameTest, WhatARoundClears) {
  const auto set = [this] {
    f1->AirJumpState = 3;
    f1->DebrisCount = 7;
    f1->OpponentHpMark = 4321;
    f1->BlastLockFrames = 5;
    f1->BlastColorIndex = 4;
    f1->FollowUpArmed = 1;
    f1->FlareColorIndex = 9;
  };
  const auto cleared = [this] {
    return f1->AirJumpState + f1->DebrisCount + f1->BlastLockFrames + f1->BlastColorIndex + f1->FollowUpArmed +
           f1->FlareColorIndex;
  };
  set();
  s.BasicState = bsRoundOver;
  f1->UpdateState();
  EXPECT_EQ(s.BasicState, bsStand);
  EXPECT_EQ(cleared(), 0);
  EXPECT_EQ(f1->OpponentHpMark, 4321);
  set();
  TBsupport support;
  support.ResetRound(false);
  EXPECT_EQ(cleared(), 0);
  EXPECT_EQ(f1->OpponentHpMark, 4321);
}

// She has no voices: the launched state's and the air recovery's requests still draw
// their numbers; the hit stun and the just defence make none.
TEST_F(TBcolneFrameTest, OnlyTheLaunchAndTheAirRecoveryDrawAVoiceNumber) { ExpectOnlyTheLaunchDrawsAVoice(1); }

// The toggle and super release start the drain afresh from the opponent's HP.
TEST_F(TBcolneFrameTest, TheReleaseMovesSetTheHpMark) {
  for (const auto& [move, frame] : {std::pair{mvToggleRelease, 4}, std::pair{mvSuperRelease, 10}}) {
    Fresh();
    o.HP = 3333;
    f1->OpponentHpMark = 9999;
    f1->StartMove(move);
    for (int i = 1; i < frame; ++i) Step();
    EXPECT_EQ(f1->OpponentHpMark, 9999) << move;
    Step();
    EXPECT_EQ(f1->OpponentHpMark, 3333) << move;
  }
}

}  // namespace
