#include "battle/cpbattle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/battle_fakes.h"
#include "state/game_state.h"

namespace {

constexpr uint8_t kDirections = 0x0F;

class CpuTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    cpu = std::make_unique<Tcpbattle>();
    CpuRandom.Seed = 4242;
    // Nothing thinks in the intro state, and far apart no level noise presses buttons:
    // only the queued action and the rhythm decide.
    for (int p = 1; p <= 2; ++p) {
      PlayerStatus[p].BasicState = bsIntro;
      PlayerStatus[p].DistanceX = 200;
      PlayerControl[p].InputLocked = 0;
    }
  }
  // Runs `frames` frames of player p at level L, returning the input bytes.
  std::vector<uint8_t> Run(int p, int level, int frames) {
    PlayerControl[p].ControllerType = level;
    std::vector<uint8_t> bytes;
    for (int i = 0; i < frames; ++i) {
      cpu->ThinkCpu(p);
      bytes.push_back(PlayerControl[p].InputBits);
    }
    return bytes;
  }
  std::unique_ptr<Tcpbattle> cpu;
};

TEST_F(CpuTest, PressRhythmPerLevel) {
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE(level);
    cpu = std::make_unique<Tcpbattle>();
    CpuRandom.Seed = 99;
    TRandomGenerator mirror{99};
    PlayerStatus[2].AiAction = 1;  // keep pressing A
    PlayerStatus[2].AiHold = 1000;
    const std::vector<uint8_t> bytes = Run(2, level, 24);
    for (int n = 1; n <= 24; ++n) {
      const int32_t r = mirror.Random(300);
      bool rhythm = level <= 2 ? n % 4 == 0 : level <= 4 ? n % 3 == 0 : n % 2 != 0;
      if (level <= 2 && r < 45) rhythm = false;  // levels 1 and 2 drop A on low numbers
      EXPECT_EQ((bytes[n - 1] & inA) != 0, rhythm) << "frame " << n;
    }
  }
}

TEST_F(CpuTest, LockedInputGivesNothingAndDrawsNothing) {
  PlayerControl[1].InputLocked = 1;
  PlayerControl[1].InputBits = 0xFF;
  PlayerStatus[1].AiAction = 1;
  Run(1, 5, 3);
  EXPECT_EQ(PlayerControl[1].InputBits, 0);
  EXPECT_EQ(CpuRandom.Seed, 4242u);
  EXPECT_EQ(cpu->FrameCount[1], 3);
  EXPECT_EQ(PlayerStatus[1].AiAction, 1);
}

TEST_F(CpuTest, OwnGeneratorLeavesTheBattleGeneratorAlone) {
  Selection.Seed = -7;
  SeedCpuRandom();
  EXPECT_EQ(CpuRandom.Seed, static_cast<uint32_t>(-7));
  RandSeed = 555;
  Run(1, 3, 10);
  EXPECT_EQ(RandSeed, 555u);
  TRandomGenerator mirror{static_cast<uint32_t>(-7)};
  for (int i = 0; i < 10; ++i) mirror.Random(300);
  EXPECT_EQ(CpuRandom.Seed, mirror.Seed);  // one draw per unlocked frame
}

TEST_F(CpuTest, RequestActionIgnoresNewCodesWhileAMotionActionIsQueued) {
  struct Case {
    int32_t queued, requested, action, hold;
  };
  const Case cases[] = {
      {0, 4, 4, 2},    // codes up to 10 stay 2 frames
      {0, 11, 11, 6},  // longer ones 6
      {5, 26, 26, 6},  // a button action may be replaced
      {20, 3, 3, 2},
      {21, 3, 21, 9},  // a motion action is kept
      {62, 26, 62, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.queued * 100 + c.requested);
    PlayerStatus[1].AiAction = c.queued;
    PlayerStatus[1].AiHold = 9;
    cpu->RequestAction(1, c.requested);
    EXPECT_EQ(PlayerStatus[1].AiAction, c.action);
    EXPECT_EQ(PlayerStatus[1].AiHold, c.hold);
  }
}

TEST_F(CpuTest, TryGuardThresholdsPerLevel) {
  struct Case {
    int32_t level, r;
    bool guards;
  };
  const Case cases[] = {
      {1, 299, false}, {2, 149, false}, {2, 150, true}, {3, 99, false},
      {3, 100, true},  {4, 49, false},  {4, 50, true},  {5, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level * 1000 + c.r);
    cpu->Frame = Tcpbattle::TThinkFrame{};
    cpu->Frame.P = 1;
    cpu->Frame.L = c.level;
    cpu->Frame.R = c.r;
    cpu->Frame.Up = 1;
    cpu->TryGuard();
    // Player 1 faces right: back is left, with down held against a grounded opponent.
    EXPECT_EQ(cpu->Frame.Bits(), c.guards ? (inLeft | inDown) : inUp);
  }
  PlayerStatus[1].Airborne = 1;
  cpu->Frame = Tcpbattle::TThinkFrame{};
  cpu->Frame.P = 2;
  cpu->Frame.L = 5;
  cpu->Frame.Down = 1;
  cpu->TryGuard();
  EXPECT_EQ(cpu->Frame.Bits(), inRight);  // player 2 faces left; airborne opponent: no down
}

TEST_F(CpuTest, MotionActionRunsTheExecutorThenPressesItsButton) {
  PlayerStatus[1].AiAction = 26;  // motion 2, then C
  PlayerStatus[1].AiHold = 6;
  const std::vector<uint8_t> first = Run(1, 5, 4);
  // The first frame only primes the executor; then down, down-forward, forward.
  EXPECT_EQ(first, (std::vector<uint8_t>{0, inDown, inDown | inRight, inRight}));
  PlayerStatus[1].MotionState[2] = 10;  // the detector saw the motion
  const std::vector<uint8_t> next = Run(1, 5, 1);
  EXPECT_EQ(next[0], inRight | inC);  // frame 5 is odd: a level-5 press
}

TEST_F(CpuTest, QueuedButtonActionsHoldDownAndExpire) {
  PlayerStatus[1].AiAction = 5;  // B with down for 5 frames
  PlayerStatus[1].AiHold = 2;
  const std::vector<uint8_t> bytes = Run(1, 5, 8);
  EXPECT_EQ(bytes[0], inB | inDown);
  EXPECT_EQ(bytes[1], inDown);  // even frame: no press
  EXPECT_EQ(bytes[2], inB | inDown);
  EXPECT_EQ(PlayerStatus[1].AiAction, 0);  // two frames of hold, then dropped
  EXPECT_EQ(bytes[7], inDown);             // down stays as it was once the hold ran out
}

TEST_F(CpuTest, DashPlansTapTwice) {
  PlayerStatus[1].AiState = aiDashForward;
  Run(1, 5, 1);
  EXPECT_EQ(PlayerControl[1].InputBits & kDirections, inRight);
  EXPECT_EQ(PlayerStatus[1].AiState, aiDashForward);
  PlayerStatus[1].DashForwardWindow = -1;  // the detector between the taps
  Run(1, 5, 1);
  EXPECT_EQ(PlayerControl[1].InputBits & kDirections, 0);
  PlayerStatus[1].DashForwardWindow = 8;
  Run(1, 5, 1);
  EXPECT_EQ(PlayerControl[1].InputBits & kDirections, inRight);
  EXPECT_EQ(PlayerStatus[1].AiState, aiThink);
}

// --- the training dummy ---

class DummyTest : public CpuTest {
 protected:
  void SetUp() override {
    CpuTest::SetUp();
    PlayerControl[2].ControllerType = ctDummy;
    PlayerStatus[2].BasicState = bsStand;
  }
  // One dummy frame with `bits` on player 2's device, decoded as the fighter does.
  void Frame(uint8_t bits) {
    ClearOverlays();
    input.Push(2, bits);
    cpu->TrainingDummyInput(2);
    DecodeInputBits(2);
  }
  void ClearOverlays() {
    for (auto& t : OverlayTexts) t = TOverlayText{};
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (int i = 0; i < kOverlaySlots; ++i)
      if (OverlayTexts[i].Style != 0) out.push_back(OverlayStrings[i]);
    return out;
  }
};

TEST_F(DummyTest, StartOptions) {
  EXPECT_EQ(TrainingOptions.AutoRecover, 1);
  EXPECT_EQ(TrainingOptions.DownGauge, 600);
  EXPECT_EQ(TrainingOptions.InitialHP, 6000);
  EXPECT_EQ(TrainingOptions.Mode, 0);
}

TEST_F(DummyTest, SettingModeChangesAnOptionOncePerPress) {
  Frame(inA);  // seen as pressed on the next frame (decoding follows the source)
  EXPECT_EQ(TrainingOptions.AutoRecover, 1);
  Frame(inA);
  EXPECT_EQ(TrainingOptions.AutoRecover, 0);
  EXPECT_EQ(TrainingOptions.NoticeFrames[0], 69);  // shown from this frame on
  EXPECT_EQ(Texts(), (std::vector<std::string>{"training \"setting\" F2 Key to change", "auto recover OFF"}));
  for (int i = 0; i < 10; ++i) Frame(inA);  // held: no second toggle
  EXPECT_EQ(TrainingOptions.AutoRecover, 0);
  Frame(0);
  Frame(0);
  Frame(inA);
  Frame(inA);
  EXPECT_EQ(TrainingOptions.AutoRecover, 1);

  Frame(inB);
  Frame(0);
  EXPECT_EQ(TrainingOptions.DownGauge, 300);
  EXPECT_EQ(Texts().back(), "ダウンゲージ half");

  const int32_t steps[] = {3000, 1000, 100, 6000};
  for (int32_t hp : steps) {
    Frame(inC);
    Frame(0);
    EXPECT_EQ(TrainingOptions.InitialHP, hp);
  }
  TrainingOptions.InitialHP = 555;
  Frame(inC);
  Frame(0);
  EXPECT_EQ(TrainingOptions.InitialHP, 6000);
  EXPECT_EQ(Texts().back(), "初期HP 6000");
}

TEST_F(DummyTest, NoticesRunOutAfterSeventyFrames) {
  Frame(inA);
  Frame(0);
  for (int i = 0; i < 69; ++i) Frame(0);
  EXPECT_EQ(Texts().size(), 2u);  // the seventieth frame of the notice
  Frame(0);
  EXPECT_EQ(Texts().size(), 1u);
  EXPECT_EQ(OverlayTexts[0].X, 79);
  EXPECT_EQ(OverlayTexts[0].ShadowColor, 0x663355u);
}

TEST_F(DummyTest, ManualModeAndLockedInputChangeNothing) {
  TrainingOptions.Mode = 1;
  Frame(inA);
  Frame(inA);
  EXPECT_EQ(TrainingOptions.AutoRecover, 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"training \"manual\" F2 Key to change"}));
  EXPECT_EQ(PlayerControl[2].InputBits, inA);  // steered by player 2's device

  TrainingOptions.Mode = 0;
  PlayerControl[2].InputLocked = 1;
  Frame(0);
  Frame(inA);
  Frame(inA);
  EXPECT_EQ(TrainingOptions.AutoRecover, 1);

  TrainingOptions.Mode = 3;
  Frame(0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"training replay"}));
}

TEST_F(DummyTest, AutoModeIsALevelFiveComputerForThatFrame) {
  TrainingOptions.Mode = 2;
  Tcpbattle reference;
  TrainingOptions.Mode = 2;
  PlayerStatus[2].BasicState = bsIntro;
  PlayerStatus[2].AiAction = 1;
  PlayerStatus[2].AiHold = 1000;
  CpuRandom.Seed = 31;
  std::vector<uint8_t> dummy;
  for (int i = 0; i < 6; ++i) {
    cpu->TrainingDummyInput(2);
    dummy.push_back(PlayerControl[2].InputBits);
    EXPECT_EQ(PlayerControl[2].ControllerType, ctDummy);
  }
  EXPECT_EQ(cpu->FrameCount[2], 12);  // the computer's count and the dummy's own
  EXPECT_TRUE(input.Calls.empty());   // no device read

  CpuRandom.Seed = 31;
  PlayerControl[2].ControllerType = 5;
  PlayerControl[2].InputBits = 0;
  std::vector<uint8_t> computer;
  for (int i = 0; i < 6; ++i) {
    reference.ThinkCpu(2);
    reference.FrameCount[2] += 1;  // as the dummy counts its frame
    computer.push_back(PlayerControl[2].InputBits);
  }
  EXPECT_EQ(dummy, computer);
}

}  // namespace
