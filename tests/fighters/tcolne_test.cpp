// Tcolne's class: the files she opens (and that the fixture holds them), her constants,
// what her frame adds (the second jump's reset on the ground, super release's drain,
// pull and falling shadows, the runner's cooldown before the objects) and what a round
// clears.
#include <string>
#include <tuple>

#include "battle/battle_links.h"
#include "battle/bsupport.h"
#include "battle/fighter_factory.h"
#include "fakes/fake_texture_device.h"
#include "fakes/game_sandbox.h"
#include "fighters/fighter_factory.h"
#include "fighters/tbcolne/tbcolne.h"
#include "fighters/tcolne_fixture.h"
#include "fixture/fixture.h"
#include "media/random.h"
#include "media/texture_list.h"
#include "platform/sound.h"

namespace {

class TcolneClassTest : public BattleTest {};

TEST_F(TcolneClassTest, TheAlternateColoursReachTheBodySheetsOnly) {
  for (const uint8_t alt : {0, 1}) {
    SheetLoadRecorder sheets(canvas);
    BattleCanvas = &sheets;
    {
      Tcolne f(2, alt);
      const std::string swap = alt != 0 ? "bm08~.bmp" : "";
      using R = std::tuple<std::string, std::string, bool>;
      EXPECT_EQ(sheets.Requests, (std::vector<R>{R{"bm080a.bmp", swap, false}, R{"bm081a.bmp", swap, false},
                                                 R{"bm082a.bmp", swap, false}, R{"bm083a.bmp", swap, false},
                                                 R{"bm084a.bmp", "", false}, R{"bm085a.bmp", "", false},
                                                 R{"bm086a.bmp", "", false}, R{"bm087a.bmp", "", false}}));
      EXPECT_EQ(f.Sheets[12], nullptr) << "no face picture";
    }
    BattleCanvas = &canvas;
  }
  EXPECT_EQ(canvas.ArchiveRequests.front().Archive, DataDir + "08a.nrla");
}

TEST(TcolneFiles, TheFixtureHoldsEveryFileTheConstructorOpens) {
  GameSandbox sandbox;
  std::string error;
  ASSERT_TRUE(fixture::Build(sandbox.dir.path(), &error)) << error;
  FakeTextureDevice device;
  TTextureList textures(device);
  TDDSD sound;
  LinkBattleServices(&textures, &sound);
  VoicesOn = 1;
  {
    Tcolne f(1, 1);
    for (int32_t slot = 0; slot <= 7; ++slot) ASSERT_NE(f.Sheets[slot], nullptr) << slot;
    for (const auto& [slot, file] : TcolneEffectWaves) EXPECT_NE(f.EffectWaves[slot], nullptr) << file;
    EXPECT_EQ(f.VoicesLoaded, 0) << "she has no voices, also with voices on";
    // The sheets are drawn from the cell table: a cell's corner is its frame, the
    // pixel outside its left edge is the key black.
    const TRect burst = ColneCell("burst");
    EXPECT_NE(device.Texel(f.Sheets[5], burst.Left, burst.Top) & 0xFFFFFF, 0u);
    EXPECT_TRUE(sandbox.log.empty()) << sandbox.log.front();
  }
  UnlinkBattleServices();
}

TEST_F(TcolneClassTest, TheFactoryMakesHerForCharacter8VersionZero) {
  SetFighterMaker({});
  EXPECT_EQ(FighterClassName(8, 0), "Tcolne");
  std::unique_ptr<Tcch> f = CreateFighter(8, 0, 2, 1);
  EXPECT_NE(dynamic_cast<Tcolne*>(f.get()), nullptr);
  std::unique_ptr<Tcch> second = CreateFighter(8, 1, 1, 0);
  EXPECT_NE(dynamic_cast<TBcolne*>(second.get()), nullptr) << "version 1 is her second version";
}

TEST_F(TcolneClassTest, WritesHerConstants) {
  Tcolne f(1, 0);
  const TPlayerStatus& s = PlayerStatus[1];
  const int32_t reach[10] = {0, 55, 59, 78, 58, 61, 82, 50, 54, 75};
  for (int m = 1; m <= 9; ++m) EXPECT_EQ(s.NormalReach[m], reach[m]) << m;
  const int32_t special[4][4] = {{}, {0, 999, 999, 0}, {0, 120, 120, 120}, {0, 320, 150, 200}};
  const int32_t costs[4] = {0, 21000, 24000, 20000};
  for (int k = 1; k <= 3; ++k) {
    for (int v = 1; v <= 3; ++v) {
      EXPECT_EQ(s.SpecialReach[k][v], special[k][v]) << k << v;
      EXPECT_EQ(s.SpecialCost[v][k], costs[k]) << k << v;
    }
    EXPECT_EQ(s.SpecialHasEx[k], 0) << k;
  }
  EXPECT_EQ(s.SpecialCost[1][4], 99999);
  EXPECT_EQ(s.SpecialHasEx[4], 1);
  EXPECT_EQ(s.SuperCost[1], 50000);
  EXPECT_EQ(s.GroundSpecial[1], 21);
  EXPECT_EQ(s.GroundSpecial[2], 24);
  EXPECT_EQ(s.GroundSpecial[3], 27);
  EXPECT_EQ(s.AirSpecial[1], 0);
  EXPECT_EQ(s.AirSpecial[2], 24);
  EXPECT_EQ(s.AirSpecial[3], 0);
  EXPECT_EQ(s.MotionMove[3], 0);
  const int32_t ai[7] = {0, 24, 21, 27, 28, 25, 27};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(s.AiMoveChoices[i], ai[i]) << i;
  EXPECT_EQ(f.GravityDefault, 28);
  EXPECT_EQ(f.DefaultCell, Bounds(0, 10, 58, 90));
  EXPECT_EQ(f.AirborneCell, Bounds(302, 318, 49, 83));
  EXPECT_EQ(f.AirJumpState + f.HitCooldown + f.DebrisCount + f.FamiliarPresent, 0);
}

// --- her frame --------------------------------------------------------------------------

using TcolneFrameTest = ColneTest;

TEST_F(TcolneFrameTest, TheSecondJumpIsNeverReadyOnTheGround) {
  for (const uint8_t airborne : {0, 1}) {
    f1->AirJumpState = 1;
    s.Airborne = airborne;
    f1->ReleaseStep();
    EXPECT_EQ(f1->AirJumpState, airborne != 0 ? 1 : 0);
  }
}

// Super release drains 8 a frame with no aura; an airborne opponent not juggled, not
// frozen by a flash and not in a move of 65 or more sinks 2 more pixels a frame.
TEST_F(TcolneFrameTest, SuperReleasePullsAnAirborneOpponentDown) {
  struct Case {
    const char* What;
    uint8_t Airborne, Juggled, ObjectsFrozen;
    int32_t Move;
    int32_t Pull;
  };
  const Case cases[] = {
      {"airborne", 1, 0, 0, 0, 2},        {"airborne in an air normal", 1, 0, 0, 8, 2},
      {"on the ground", 0, 0, 0, 0, 0},   {"juggled", 1, 1, 0, 0, 0},
      {"frozen by a flash", 1, 0, 1, 0, 0}, {"in a super", 1, 0, 0, 66, 0},
      {"in move 65", 1, 0, 0, 65, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.What);
    Fresh();
    FightFrame = 100;
    s.ReleaseMode = 2;
    s.ReleaseGauge = 1000;
    o.Y = 200;
    o.Airborne = k.Airborne;
    o.Juggled = k.Juggled;
    o.ObjectsFrozen = k.ObjectsFrozen;
    o.Move = k.Move;
    f1->ReleaseStep();
    EXPECT_EQ(s.ReleaseGauge, 992);
    EXPECT_EQ(o.Y, 200 + k.Pull);
    EXPECT_EQ(f1->CountKinds({okRisingAfterImage}), 0) << "no aura";
  }
}

// A shadow falls every 32 fight frames, at one of 16 screen columns above the screen;
// the frame whose drain ends the release still pulls and may still drop one.
TEST_F(TcolneFrameTest, ShadowsFallEvery32FramesAlsoOnTheLastFrameOfTheRelease) {
  s.ReleaseMode = 2;
  s.ReleaseGauge = 8 * 40 + 1;
  o.Y = 200;
  o.Airborne = 1;
  std::vector<int32_t> framesWithShadow;
  for (FightFrame = 1; FightFrame <= 41; ++FightFrame) {
    const uint32_t seed = RandSeed;
    const int32_t before = f1->CountKinds({ckShadow});
    f1->ReleaseStep();
    if (f1->CountKinds({ckShadow}) > before) {
      framesWithShadow.push_back(FightFrame);
      RandSeed = seed;
      const int32_t column = Random(16);
      const TBattleObject& sh = BattleObjects[1][f1->CountKinds({ckShadow}) - 1];
      EXPECT_EQ(sh.X, column * 20);
      EXPECT_EQ(sh.Y, -30);
    }
  }
  EXPECT_EQ(framesWithShadow, (std::vector<int32_t>{31}));
  EXPECT_EQ(s.ReleaseMode, 0) << "the gauge ran out on the 41st frame";
  EXPECT_EQ(o.Y, 200 + 2 * 41) << "the last frame still pulls";
  // A release that runs out on a shadow frame drops that shadow.
  s.ReleaseMode = 2;
  s.ReleaseGauge = 8;
  FightFrame = 63;
  f1->ReleaseStep();
  EXPECT_EQ(s.ReleaseMode, 0);
  EXPECT_EQ(f1->CountKinds({ckShadow}), 2);
  EXPECT_EQ(s.ChargeDecayTarget, s.Charge * 2 / 3);
}

TEST_F(TcolneFrameTest, TheRunnersCooldownFallsBeforeTheObjectsRun) {
  f1->HitCooldown = 2;
  f1->UpdateObjects();
  EXPECT_EQ(f1->HitCooldown, 1);
  f1->UpdateObjects();
  f1->UpdateObjects();
  EXPECT_EQ(f1->HitCooldown, 0);
}

// The round reset clears her per-round fields, the familiar's flag too (the rows are
// cleared, so a familiar out at the round's end is gone); the round-over state clears
// the second jump, the debris count and the cooldown but leaves the familiar's flag.
TEST_F(TcolneFrameTest, WhatARoundClears) {
  const auto set = [this] {
    f1->AirJumpState = 3;
    f1->HitCooldown = 5;
    f1->DebrisCount = 7;
    f1->FamiliarPresent = 1;
  };
  set();
  s.BasicState = bsRoundOver;
  f1->UpdateState();
  EXPECT_EQ(s.BasicState, bsStand);
  EXPECT_EQ(f1->AirJumpState + f1->HitCooldown + f1->DebrisCount, 0);
  EXPECT_EQ(f1->FamiliarPresent, 1);
  set();
  TBsupport support;
  support.ResetRound(false);
  EXPECT_EQ(f1->AirJumpState + f1->HitCooldown + f1->DebrisCount + f1->FamiliarPresent, 0);
}

// She never plays a voice; the launched state's request still draws its number.
TEST_F(TcolneFrameTest, OnlyTheLaunchDrawsAVoiceNumber) { ExpectOnlyTheLaunchDrawsAVoice(); }

}  // namespace
