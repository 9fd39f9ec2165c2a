// Tsoma's class: the files he opens (and that the fixture holds them), his constants
// and own fields, the knife registry, the release step, and his basic states (run
// through the state step alone; a landing is made by clearing Airborne).
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "battle/battle_links.h"
#include "fakes/battle_fakes.h"
#include "fakes/fake_texture_device.h"
#include "fakes/game_sandbox.h"
#include "fighters/tsoma/tsoma.h"
#include "fighters/tsoma/tsoma_data.h"
#include "fixture/fixture.h"
#include "media/texture_list.h"
#include "platform/sound.h"
#include "state/game_state.h"

namespace {

using namespace soma;

class SomaProbe : public Tsoma {
 public:
  using Tsoma::Tsoma;
  using TFighter::ReleaseStep;
};

class TsomaTest : public FighterPairTest<SomaProbe> {
 protected:
  void SetUp() override {
    FighterPairTest::SetUp();
    s.X = 300;
    s.Y = 370;
    o.X = 500;
    o.Y = 370;
    s.Facing = s.SpriteDir = 1;
  }
  void Enter(int32_t state) {
    f1->SetBasicState(state);
    s.StateFrame = 0;
  }
  // Runs player 1's state step for one frame.
  void Frame() {
    ++BattleFrame;
    ++FightFrame;
    f1->UpdateState();
  }
  void RunTo(int32_t frame) {
    for (int i = 0; i < 300 && s.StateFrame < frame && s.Move == 0; ++i) Frame();
  }
  int32_t Count(int32_t kind) const {
    int32_t n = 0;
    for (const TBattleObject& o : BattleObjects[1]) n += o.Kind == kind;
    return n;
  }
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerStatus& o = PlayerStatus[2];
  TPlayerControl& c = PlayerControl[1];
};

class TsomaClassTest : public BattleTest {};

// --- files, constants, own fields ------------------------------------------------------

TEST_F(TsomaClassTest, LoadsFiveSheetsAndTheFaceRecolouringOnlyTheBodySheets) {
  for (const uint8_t alt : {0, 1}) {
    SheetLoadRecorder sheets(canvas);
    BattleCanvas = &sheets;
    {
      Tsoma f(2, alt);
      const std::string swap = alt != 0 ? "bm10~.bmp" : "";
      using R = std::tuple<std::string, std::string, bool>;
      EXPECT_EQ(sheets.Requests, (std::vector<R>{R{"bm100.bmp", swap, false}, R{"bm101.bmp", swap, false},
                                                 R{"bm102.bmp", swap, false}, R{"bm105.bmp", "", false},
                                                 R{"bm106.bmp", "", false}, R{"10face1.bmp", "", false}}))
          << int(alt);
      EXPECT_EQ(f.Sheets[3], nullptr);
    }
    BattleCanvas = &canvas;
  }
}

TEST(TsomaFiles, TheFixtureHoldsEveryFileTheConstructorOpens) {
  GameSandbox sandbox;
  std::string error;
  ASSERT_TRUE(fixture::Build(sandbox.dir.path(), &error)) << error;
  FakeTextureDevice device;
  TTextureList textures(device);
  TDDSD sound;
  LinkBattleServices(&textures, &sound);
  {
    Tsoma f(1, 1);
    for (int32_t slot : {0, 1, 2, 4, 5, 12}) EXPECT_NE(f.Sheets[slot], nullptr) << slot;
    for (int32_t slot : {2, 3, 4, 5}) EXPECT_NE(f.EffectWaves[slot], nullptr) << slot;
    for (int32_t slot : {0, 1, 6}) EXPECT_EQ(f.EffectWaves[slot], nullptr) << slot;
    EXPECT_EQ(f.VoicesLoaded, 1);
    for (const auto& [n, entry] : TsomaVoices) EXPECT_NE(f.Voices[n], nullptr) << entry;
    for (int32_t n : {19, 20, 30, 33}) EXPECT_EQ(f.Voices[n], nullptr) << n;
    // The sheets are drawn from the cell table: a cell's corner is its frame.
    const TRect& walk = SomaCell("walk 3");
    EXPECT_NE(device.Texel(f.Sheets[0], walk.Left, walk.Top) & 0xFFFFFF, 0u);
    EXPECT_TRUE(sandbox.log.empty()) << sandbox.log.front();
  }
  UnlinkBattleServices();
}

TEST_F(TsomaClassTest, WritesItsConstantsAndStartsWithAnEmptyKnifeRegistry) {
  Tsoma f(1, 0);
  const TPlayerStatus& s = PlayerStatus[1];
  const int32_t reach[10] = {0, 54, 80, 82, 54, 62, 78, 57, 67, 52};
  for (int m = 1; m <= 9; ++m) EXPECT_EQ(s.NormalReach[m], reach[m]) << m;
  // [variant A, B, C][slot 1..3], and the reaches of moves 21 to 29.
  const int32_t cost[4][4] = {{}, {0, 21000, 24000, 24000}, {0, 21000, 24000, 24000}, {0, 36000, 36000, 24000}};
  const int32_t special[4][4] = {{}, {0, 0, 90, 120}, {0, 999, 999, 999}, {0, 0, 0, 0}};
  for (int a = 1; a <= 3; ++a) {
    for (int b = 1; b <= 3; ++b) {
      EXPECT_EQ(s.SpecialCost[a][b], cost[a][b]) << a << b;
      EXPECT_EQ(s.SpecialReach[a][b], special[a][b]) << a << b;
    }
  }
  for (int a = 1; a <= 3; ++a) {
    for (int b = 4; b <= 5; ++b) EXPECT_EQ(s.SpecialCost[a][b], 99999) << a << b;
  }
  EXPECT_EQ(s.SuperCost[1], 50000);
  const int32_t ground[6] = {0, 21, 24, 27, 0, 0};
  const int32_t air[6] = {0, 0, 24, 27, 0, 0};
  const uint8_t ex[6] = {0, 1, 1, 0, 1, 1};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(s.GroundSpecial[k], ground[k]) << k;
    EXPECT_EQ(s.AirSpecial[k], air[k]) << k;
    EXPECT_EQ(s.SpecialHasEx[k], ex[k]) << k;
  }
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(s.MotionMove[k], 0) << k;
  const int32_t ai[7] = {0, 27, 24, 25, 24, 25, 24};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(s.AiMoveChoices[i], ai[i]) << i;
  EXPECT_EQ(f.DefaultCell, SomaCell("default"));
  EXPECT_EQ(f.AirborneCell, SomaCell("airborne"));
  EXPECT_EQ(f.GravityDefault, 28);
  for (int32_t e : f.Own.KnifeSlots) EXPECT_EQ(e, NoEntry);
  EXPECT_EQ(f.Own.BombCount, 0);
  EXPECT_EQ(f.Own.BlastPauseFrames, 0);
  EXPECT_EQ(f.Own.SuperConnected, 0);
}

TEST_F(TsomaClassTest, VoicesAreThirtyTwoEntriesWithoutNumbersNineteenTwentyThirtyAndThirtyThree) {
  ASSERT_EQ(std::size(TsomaVoices), 32u);
  int32_t last = 0;
  for (const auto& [n, entry] : TsomaVoices) {
    EXPECT_GT(n, last) << entry;
    EXPECT_TRUE(n != 19 && n != 20 && n != 30 && n != 33) << n;
    last = n;
  }
  EXPECT_STREQ(TsomaVoices[0].second, "hia.wav");
  EXPECT_STREQ(TsomaVoices[18].second, "tobitire.wav");
  EXPECT_STREQ(TsomaVoices[31].second, "soryasinusika.wav");
}

// --- the knife registry -----------------------------------------------------------------

TEST_F(TsomaTest, KnifeRegistryFillsInIndexOrderReusesTheLowestFreedEntryAndRefusesASeventeenth) {
  for (int32_t i = 0; i < KnifeEntries; ++i) EXPECT_EQ(f1->AllocKnifeSlot(40 + i), i);
  const auto full = f1->Own.KnifeSlots;
  EXPECT_EQ(f1->AllocKnifeSlot(7), NoEntry);
  EXPECT_EQ(f1->Own.KnifeSlots, full);  // nothing changed
  f1->ReleaseKnifeSlot(9);
  f1->ReleaseKnifeSlot(3);
  f1->ReleaseKnifeSlot(NoEntry);  // a knife without an entry gives nothing back
  EXPECT_EQ(f1->AllocKnifeSlot(5), 3);
  EXPECT_EQ(f1->AllocKnifeSlot(6), 9);
  EXPECT_EQ(f1->AllocKnifeSlot(7), NoEntry);
}

TEST_F(TsomaTest, AnEntryNamesAKnifeOnlyWhileItsSlotStillHoldsOne) {
  const int32_t entry = f1->AllocKnifeSlot(12);
  struct Case {
    int32_t Kind;
    bool Knife;
  };
  for (const Case k : {Case{okKnife, true}, Case{okSuperKnife, true}, Case{0, false}, Case{okThrownBomb, false}}) {
    BattleObjects[1][12].Kind = k.Kind;
    EXPECT_EQ(f1->RegisteredKnife(entry) != nullptr, k.Knife) << k.Kind;
  }
  EXPECT_EQ(f1->RegisteredKnife(NoEntry), nullptr);
  EXPECT_EQ(f1->RegisteredKnife(entry + 1), nullptr);  // a free entry
}

// The round-over state and the round reset (a continue skips state 22) empty the
// registry and the counters.
TEST_F(TsomaTest, TheRoundOverAndTheRoundResetEmptyTheRegistryAndTheCounters) {
  for (const bool roundOver : {true, false}) {
    SCOPED_TRACE(roundOver);
    f1->AllocKnifeSlot(4);
    f1->AllocKnifeSlot(5);
    f1->Own.BombCount = 3;
    f1->Own.BlastPauseFrames = 6;
    f1->Own.SuperConnected = 1;
    if (roundOver) {
      Enter(bsRoundOver);
      Frame();
      EXPECT_EQ(s.BasicState, bsStand);
      EXPECT_EQ(s.SpriteCell, SomaCell("stand 1"));  // the stand routine ran at once
    } else {
      f1->RoundReset();
    }
    for (int32_t e : f1->Own.KnifeSlots) EXPECT_EQ(e, NoEntry);
    EXPECT_EQ(f1->Own.BombCount, 0);
    EXPECT_EQ(f1->Own.BlastPauseFrames, 0);
    EXPECT_EQ(f1->Own.SuperConnected, 0);
  }
}

// --- the release step ---------------------------------------------------------------------

TEST_F(TsomaTest, HitsAreNotRecoverableInEitherReleaseModeAndModeTwoDrainsElevenAFrame) {
  for (const int32_t mode : {0, 1, 2, 0}) {
    s.ReleaseMode = mode;
    s.ReleaseGauge = 1000;
    f1->ReleaseStep();
    EXPECT_EQ(s.HitsNotRecoverable, mode > 0 ? 1 : 0) << mode;
    EXPECT_EQ(s.ReleaseGauge, mode == 2 ? 989 : 1000) << mode;
  }
  // The frame the gauge runs out mode 2 ends and the charge decays toward two thirds.
  s.ReleaseMode = 2;
  s.ReleaseGauge = 11;
  s.Charge = 900;
  f1->ReleaseStep();
  EXPECT_EQ(s.ReleaseMode, 0);
  EXPECT_EQ(s.ChargeDecayTarget, 600);
}

// --- basic states ---------------------------------------------------------------------------

struct CellAt {
  int32_t Frame;
  TRect Cell;
};

// Plays `state` from its first frame to `last`, checking the cell at each key frame.
#define EXPECT_CELLS(keys, last)                                        \
  do {                                                                  \
    size_t next = 0;                                                    \
    for (int32_t f = 1; f <= (last); ++f) {                             \
      Frame();                                                          \
      ASSERT_EQ(s.StateFrame, f);                                       \
      if (next < std::size(keys) && (keys)[next].Frame == f) {          \
        EXPECT_EQ(s.SpriteCell, (keys)[next].Cell) << "frame " << f;    \
        ++next;                                                         \
      }                                                                 \
    }                                                                   \
  } while (0)

TEST_F(TsomaTest, StandCyclesFourCellsOverThirtyFiveFrames) {
  const CellAt keys[] = {{1, SomaCell("stand 1")},  {9, SomaCell("stand 1")},  {10, SomaCell("stand 2")},
                         {19, SomaCell("stand 3")}, {27, SomaCell("stand 3")}, {28, SomaCell("stand 4")},
                         {35, SomaCell("stand 4")}};
  Enter(bsStand);
  EXPECT_CELLS(keys, 35);
  Frame();  // frame 36 starts the cycle again, keeping the last cell
  EXPECT_EQ(s.StateFrame, 0);
  EXPECT_EQ(s.SpriteCell, SomaCell("stand 4"));
}

TEST_F(TsomaTest, WalkingEitherWayPlaysOneThirtySevenFrameCycleTwoPixelsAFrame) {
  const CellAt keys[] = {{1, SomaCell("walk 1")},  {7, SomaCell("walk 1")},  {8, SomaCell("walk 2")},
                         {14, SomaCell("walk 3")}, {20, SomaCell("walk 4")}, {27, SomaCell("walk 4")},
                         {28, SomaCell("walk 3")}, {33, SomaCell("walk 2")}, {37, SomaCell("walk 2")}};
  for (const int32_t state : {bsWalkForward, bsWalkBack}) {
    SCOPED_TRACE(state);
    s.X = 300;
    Enter(state);
    c.AxisX = state == bsWalkForward ? 1 : -1;  // held toward or away from the opponent
    EXPECT_CELLS(keys, 37);
    EXPECT_EQ(s.X, 300 + (state == bsWalkForward ? 74 : -74));
    Frame();
    EXPECT_EQ(s.StateFrame, 0);
  }
}

// The jumps: take-off at frame 5; a forward jump leaves at 4 and turns a front flip by
// frame 36, slowing to 2; a backward jump leaves at −2 and turns a back flip by frame
// 45, speeding up to −4; a straight jump does not turn. Both facings.
TEST_F(TsomaTest, JumpsSomersaultForwardAndBackward) {
  struct Case {
    int32_t Axis;  // in facing terms
    int32_t Leaves, Ends;
    int32_t LastKey;
    float Angles[3];  // at frames 13, 22, 33 (forward) or 15, 22, 41 (backward)
  };
  const Case cases[] = {
      {1, 4, 2, 36, {0.13f, 0.43f, 0.88f}},
      {-1, -2, -4, 45, {-0.15f, -0.375f, -0.89f}},
      {0, 0, 0, 45, {0.0f, 0.0f, 0.0f}},
  };
  for (const int32_t dir : {1, -1}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << "dir " << dir << " axis " << k.Axis);
      s.Airborne = 0;
      s.X = 300;
      o.X = 300 + 200 * dir;  // he faces the opponent
      Enter(bsAirborne);
      c.AxisX = k.Axis * dir;
      RunTo(4);
      EXPECT_EQ(c.ActionRank, 8);
      EXPECT_EQ(s.SpriteCell, SomaCell("prejump"));
      RunTo(5);
      EXPECT_EQ(s.JumpVelocity, -8);
      EXPECT_EQ(s.GravityDivisor, 36);
      EXPECT_EQ(s.AirTime, -6);
      EXPECT_EQ(s.Airborne, 1);
      EXPECT_EQ(s.VelocityX * dir, k.Leaves);
      const int32_t frames[3] = {k.Axis > 0 ? 13 : 15, 22, k.Axis > 0 ? 33 : 41};
      for (int i = 0; i < 3; ++i) {
        RunTo(frames[i]);
        EXPECT_FLOAT_EQ(s.SpriteAngle, k.Angles[i] * static_cast<float>(dir)) << frames[i];
      }
      RunTo(k.LastKey);
      EXPECT_FLOAT_EQ(s.SpriteAngle, 0.0f);
      EXPECT_EQ(s.VelocityX * dir, k.Ends);
      if (k.Axis != 0) {
        EXPECT_EQ(s.SpriteCell, SomaCell("jump fall"));
      }
      s.Airborne = 0;
      Frame();
      EXPECT_EQ(s.BasicState, bsLanding);
    }
  }
}

// The high jump out of the crouching heavy's cancel takes a lighter gravity and keeps
// rank 1 from frame 8. The landing is looked for only while the flight's frame is
// below 90: a flight that reached its held frame stays in the airborne state.
TEST_F(TsomaTest, TheHighJumpKeepsItsRankAndALandingIsLookedForOnlyBeforeFrameNinety) {
  struct Case {
    int32_t Kind;
    int32_t LandAt;  // the flight frame before the one he is found on the ground
    int32_t State;
  };
  for (const Case k : {Case{0, 88, bsLanding}, Case{1, 200, bsAirborne}}) {
    SCOPED_TRACE(k.Kind);
    s.Airborne = 0;
    Enter(bsAirborne);
    s.HitStunFrames = k.Kind;
    c.AxisX = 0;
    RunTo(5);
    EXPECT_EQ(s.GravityDivisor, k.Kind == 1 ? 38 : 36);
    RunTo(8);
    EXPECT_EQ(c.ActionRank, k.Kind);
    EXPECT_EQ(s.Invulnerable, 0);
    for (int i = 8; i < k.LandAt; ++i) Frame();
    EXPECT_EQ(s.StateFrame, std::min(k.LandAt, 90));  // the flight holds its frame
    s.Airborne = 0;
    Frame();
    EXPECT_EQ(s.BasicState, k.State);
  }
}

// The forward dash flies: it starts at 5 on frame 5, hovers through frames 6-13, leaves
// after-images every fourth frame and stands on frame 34.
TEST_F(TsomaTest, TheFlyingDashHoversLeavesAfterImagesAndStandsOnFrameThirtyFour) {
  for (const bool air : {false, true}) {
    SCOPED_TRACE(air);
    for (auto& b : BattleObjects[1]) b = TBattleObject{};
    s.X = 100;
    s.Airborne = air ? 1 : 0;
    s.Y = air ? 300 : 370;
    Enter(bsDashForward);
    RunTo(1);
    EXPECT_EQ(c.ActionRank, 6);
    EXPECT_EQ(s.VelocityX, 0);
    RunTo(5);
    EXPECT_EQ(c.ActionRank, 1);
    EXPECT_EQ(s.VelocityX, 5);
    for (int32_t f = 6; f <= 13; ++f) {
      s.AirTime = 9;
      Frame();
      EXPECT_EQ(s.AirTime, 0) << f;
    }
    RunTo(24);
    EXPECT_EQ(s.VelocityX, air ? 5 : 3);
    RunTo(28);
    EXPECT_EQ(s.VelocityX, air ? 3 : 2);
    EXPECT_EQ(s.SpriteCell, SomaCell("dash end"));
    RunTo(33);
    EXPECT_EQ(Count(okAfterImage), 8);  // frames 3, 7, ..., 31 (no object pass runs here)
    Frame();
    EXPECT_EQ(s.BasicState, air ? bsAirborne : bsStand);  // standing in the air is the airborne state
  }
}

// The back dash hops at frame 5, flies at −5 from frame 16, lands (frame 100) and
// stands at frame 108; it gives no invulnerability.
TEST_F(TsomaTest, TheBackDashHopsLandsAndRecovers) {
  s.X = 300;
  s.Invulnerable = 0;
  s.ReleaseMode = 2;
  Enter(bsBackDash);
  RunTo(5);
  EXPECT_EQ(s.JumpVelocity, -3);
  EXPECT_EQ(s.Airborne, 1);
  EXPECT_EQ(s.X, 300 - 6);
  EXPECT_EQ(s.SpriteCell, SomaCell("back dash hop"));
  RunTo(20);
  EXPECT_EQ(s.X, 300 - 6 * 11 - 5 * 5);
  EXPECT_EQ(s.Invulnerable, 0);
  s.Airborne = 0;
  Frame();
  EXPECT_EQ(s.StateFrame, 100);
  EXPECT_EQ(s.VelocityX, 0);
  const CellAt keys[] = {{101, SomaCell("landing")}, {105, SomaCell("back dash end")}};
  for (const CellAt& k : keys) {
    RunTo(k.Frame);
    EXPECT_EQ(s.SpriteCell, k.Cell) << k.Frame;
  }
  RunTo(107);
  s.VelocityX = -2;  // still sliding (in slide mode the landing keeps the speed)
  const int32_t x = s.X;
  Frame();
  EXPECT_EQ(s.BasicState, bsStand);
  EXPECT_EQ(s.X, x - 2);  // the step of every frame, the last one's too
}

TEST_F(TsomaTest, CrouchingTakesTwoCellsDownAndHoldsTheThirdFromFrameNine) {
  const CellAt keys[] = {{1, SomaCell("crouch down 1")}, {4, SomaCell("crouch down 1")},
                         {5, SomaCell("crouch down 2")}, {8, SomaCell("crouch down 2")},
                         {9, SomaCell("crouch")},        {12, SomaCell("crouch")}};
  Enter(bsCrouch);
  c.KeyDown = 1;
  EXPECT_CELLS(keys, 12);
}

// A just defence followed by D within 24 frames starts the counter (move 105) and takes
// 40000 meter even from a lower meter.
TEST_F(TsomaTest, JustDefenceWithDStartsTheCounterWhateverTheMeter) {
  for (const int32_t meter : {50000, 10000, 0}) {
    SCOPED_TRACE(meter);
    s.Airborne = 0;
    s.Move = 0;
    Enter(bsJustDefence);
    s.Meter = meter;
    Frame();
    c.ButtonHold[3] = 1;
    Frame();
    EXPECT_EQ(s.Move, mvGuardCancel);
    EXPECT_EQ(s.Meter, meter - 40000);
    c.ButtonHold[3] = 0;
  }
}

// The crouching hit sets its first pose plain and its recoil shifted by −6.
TEST_F(TsomaTest, TheHitStunPlaysItsPosesByReaction) {
  struct Case {
    int32_t Reaction;
    CellAt First, Recoil, Back;
    int32_t RecoilShift;
  };
  const Case cases[] = {
      {0, {1, SomaCell("high hit 1")}, {4, SomaCell("high hit 2")}, {14, SomaCell("high hit 1")}, 0},
      {1, {1, SomaCell("body hit 1")}, {3, SomaCell("body hit 2")}, {10, SomaCell("body hit 1")}, 0},
      {2, {1, SomaCell("crouch hit 1")}, {3, SomaCell("crouch hit 2")}, {10, SomaCell("crouch hit 1")}, -6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Reaction);
    Enter(bsHitStun);
    s.HitReaction = k.Reaction;
    s.HitStunFrames = 20;
    s.VelocityX = 0;
    s.DrawShiftX = 0;
    for (const CellAt& key : {k.First, k.Recoil, k.Back}) {
      RunTo(key.Frame);
      EXPECT_EQ(s.SpriteCell, key.Cell) << key.Frame;
      if (key.Frame == k.Recoil.Frame) {
        EXPECT_EQ(s.DrawShiftX, k.RecoilShift);
      }
    }
  }
}

// The win pose: on an odd battle frame the first pose loops its last cells five more
// times; on an even one the second pose tosses a thrown bomb at frame 225.
TEST_F(TsomaTest, TheWinPoseLoopsOrTossesABomb) {
  for (const bool odd : {true, false}) {
    SCOPED_TRACE(odd);
    for (auto& b : BattleObjects[1]) b = TBattleObject{};
    Enter(bsWinPose);
    RunTo(34);
    BattleFrame = odd ? 37 : 38;  // six frames on, frame 40 sees battle frame 43 or 44
    RunTo(35);
    EXPECT_EQ(s.SpriteCell, SomaCell("win start"));
    EXPECT_EQ(s.SheetIndex, 2);
    RunTo(40);
    if (odd) {
      EXPECT_EQ(s.SpriteCell, SomaCell("win first 1"));
      int32_t loops = 0;
      for (int i = 0; i < 200; ++i) {
        Frame();
        loops += s.StateFrame == 61;
      }
      EXPECT_EQ(loops, 6);  // once on the way, five times back
      EXPECT_EQ(s.HitStunFrames, 5);
      EXPECT_EQ(Count(okThrownBomb), 0);
    } else {
      EXPECT_EQ(s.StateFrame, 200);
      EXPECT_EQ(s.SpriteCell, SomaCell("win second 1"));
      RunTo(224);
      EXPECT_EQ(Count(okThrownBomb), 0);
      Frame();
      EXPECT_EQ(s.SpriteCell, SomaCell("win second 6"));
      ASSERT_EQ(Count(okThrownBomb), 1);
      for (const TBattleObject& b : BattleObjects[1]) {
        if (b.Kind != okThrownBomb) continue;
        EXPECT_EQ(b.X, s.X + 37);
        EXPECT_EQ(b.Y, s.Y - 57);
      }
    }
  }
}

}  // namespace
