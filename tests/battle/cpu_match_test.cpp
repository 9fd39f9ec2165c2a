// Whole matches of the test fighters driven by the computer: the battle frame in the
// battle manager's order with the real computer opponent, shared effects and round
// flow; a long soak of every level, and a recorded match replayed frame for frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/bsupport.h"
#include "battle/cpbattle.h"
#include "battle/effects.h"
#include "battle/input_sources.h"
#include "battle/replay_file.h"
#include "battle/round_flow.h"
#include "fakes/battle_fakes.h"
#include "fakes/temp_dir.h"
#include "fakes/test_fighter.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

constexpr int32_t kStepPastEdge = 8;

// Every source of a player's input, with the computer and the replay real.
class MatchInputs final : public IInputSources {
 public:
  explicit MatchInputs(Tcpbattle& cpu) : cpu_(cpu) {}
  void ReadDeviceInput(int32_t p) override { PlayerControl[p].InputBits = Device ? Device(p) : 0; }
  void ReadNetInput(int32_t) override {}
  void ReadReplayInput(int32_t p) override { PlayerControl[p].InputBits = ReadReplayInputByte(p); }
  void ThinkCpu(int32_t p) override { cpu_.ThinkCpu(p); }
  void TrainingDummyInput(int32_t p) override { cpu_.TrainingDummyInput(p); }
  void DecodeInput(int32_t p) override { DecodeInputBits(p); }
  std::function<uint8_t(int32_t)> Device;

 private:
  Tcpbattle& cpu_;
};

class SilentCanvas final : public IBattleCanvas {
 public:
  void Draw(TTexture*, uint32_t, float, float, float, float, float, float, float, float, float, int32_t,
            int32_t, uint8_t) override {}
  void FillRect(uint32_t, int32_t, float, float, float, float, int32_t) override {}
  TTexture* LoadTextureFromArchive(const std::string&, const std::string&, const std::string&) override {
    return nullptr;
  }
  TTexture* LoadTexture(const std::string&, const std::string&) override { return nullptr; }
  void FreeTexture(TTexture*& tex) override { tex = nullptr; }
};

// The support object's round reset, and a new match after each result.
class MatchHost final : public IRoundFlowHost {
 public:
  void ResetRound(bool newMatch) override {
    Support->ResetRound(newMatch);
    Effects.Reset();
  }
  void MatchResult() override { ++Matches; }
  void ContinueScreen() override { ++Matches; }
  TBsupport* Support = nullptr;
  TSharedEffects Effects;
  int Matches = 0;
};

class CpuMatchTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    files::SetExeDir(dir.path());
    files::CreateFolders(DataDir);
    BattleCanvas = &silent;
    support = std::make_unique<TBsupport>();  // no data here: it logs and goes on
    host.Support = support.get();
    InputSources = &inputs;
    BattleEffects = &host.Effects;
    RoundsToWinMatch = 2;
    BattleInfo.StartCharge = 500;
    StartMatch();
  }
  void TearDown() override {
    flow.reset();
    f1.reset();
    f2.reset();
    support.reset();
    BattleTest::TearDown();
  }
  void StartMatch() {
    flow.reset();
    f1.reset();
    f2.reset();
    host.ResetRound(true);
    f1 = std::make_unique<TTestFighter>(1, 0);
    f2 = std::make_unique<TTestFighter>(2, 1);
    PlayerControl[1].InputLocked = 1;
    PlayerControl[2].InputLocked = 1;
    flow = std::make_unique<TRoundFlow>(host);
  }
  // One battle frame in the battle manager's order.
  void Frame() {
    BattleFrame += 1;
    ShakeX = ShakeY = 0;
    f1->Tick();
    f2->Tick();
    host.Effects.UpdateEffects();
    flow->RoundFlow();
    if (BattleInfo.HitStop > 0) --BattleInfo.HitStop;
    AdvanceFightClock();
  }
  // The frame's state: positions, gauges, states, objects and the generator.
  static uint64_t StateHash() {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](int64_t v) {
      h ^= static_cast<uint64_t>(v);
      h *= 1099511628211ull;
    };
    for (int p = 1; p <= 2; ++p) {
      const TPlayerStatus& s = PlayerStatus[p];
      for (int64_t v : {int64_t{s.X}, int64_t{s.Y}, int64_t{s.HP}, int64_t{s.Meter}, int64_t{s.Charge},
                        int64_t{s.StunGauge}, int64_t{s.BasicState}, int64_t{s.Move}, int64_t{s.Facing},
                        int64_t{s.RoundWins}, int64_t{s.ComboHits}, int64_t{s.ReleaseMode}})
        mix(v);
      mix(PackDecodedInput(PlayerControl[p]));
    }
    for (const auto& row : BattleObjects) {
      for (const auto& o : row) {
        mix(o.Kind);
        mix(o.X);
        mix(o.Y);
      }
    }
    mix(RandSeed);
    mix(BattlePhase);
    mix(KoState);
    return h;
  }

  TempDir dir;
  SilentCanvas silent;
  Tcpbattle cpu;
  MatchInputs inputs{cpu};
  std::unique_ptr<TBsupport> support;
  MatchHost host;
  std::unique_ptr<TTestFighter> f1, f2;
  std::unique_ptr<TRoundFlow> flow;
};

TEST_F(CpuMatchTest, ComputerAgainstComputerAtEveryLevelKeepsTheInvariants) {
  int match = 0;
  auto levels = [&match] {
    PlayerControl[1].ControllerType = match % 5 + 1;
    PlayerControl[2].ControllerType = (match + 2) % 5 + 1;
  };
  levels();
  int rounds = 0;
  int lastRound = RoundNumber;
  for (int frame = 0; frame < 100000; ++frame) {
    Frame();
    if (RoundNumber != lastRound) ++rounds;
    lastRound = RoundNumber;
    if (host.Matches > match) {  // the result screen: a new match at the next levels
      match = host.Matches;
      StartMatch();
      levels();
      lastRound = RoundNumber;
    }
    for (int p = 1; p <= 2; ++p) {
      const TPlayerStatus& s = PlayerStatus[p];
      ASSERT_LE(s.Meter, 80000) << "frame " << frame;
      ASSERT_GE(s.Meter, -80000) << "frame " << frame;
      ASSERT_TRUE(s.Facing == 1 || s.Facing == -1) << "frame " << frame;
      // The fighter keeps x inside the stage at its gravity step; a state's own move
      // after it (a dash step, a launch's push) may take it a few pixels past until
      // the next frame's step.
      ASSERT_GE(s.X, StageMinX - kStepPastEdge) << "frame " << frame;
      ASSERT_LE(s.X, StageMaxX + kStepPastEdge) << "frame " << frame;
    }
  }
  EXPECT_GE(match, 5) << "every level played a whole match";
  EXPECT_GE(rounds, match);
}

TEST_F(CpuMatchTest, ARecordedMatchAgainstTheComputerPlaysBackFrameForFrame) {
  // Player 1 plays from a device with a fixed pattern of its own; player 2 is a
  // level-5 computer.
  inputs.Device = [](int32_t p) -> uint8_t {
    if (p != 1 || FightClockOn == 0) return 0;
    const uint32_t k = static_cast<uint32_t>(FightFrame) * 2654435761u;
    return static_cast<uint8_t>((k >> 24) & 0x7B);
  };
  ReplayRecording = 1;
  Selection.Players[1].Controller = ctHuman;
  Selection.Players[2].Controller = 5;
  StartMatch();
  PlayerControl[1].ControllerType = ctHuman;
  PlayerControl[2].ControllerType = 5;
  std::vector<uint64_t> recorded;
  // The first round up to its decision (where the playback, having no second round
  // file, ends the match).
  for (int frame = 0; frame < 12000 && PlayerStatus[1].RoundWins + PlayerStatus[2].RoundWins == 0; ++frame) {
    Frame();
    recorded.push_back(StateHash());
  }
  ASSERT_EQ(BattlePhase, bpRoundEnd) << "the recording reaches a knock-out";
  recorded.pop_back();
  const std::string path = dir / "match.mrd";
  ASSERT_TRUE(WriteReplayFile(path));

  // Playback: a fresh start with the recording loaded.
  ReplayRecording = 0;
  ResetBattleRecords();
  cpu = Tcpbattle();
  BattleInfo.SeedCounter = 999;  // playback takes its seed from the file
  ASSERT_TRUE(LoadReplay(path));
  ReplayPlayback = 1;
  inputs.Device = nullptr;
  StartMatch();
  PlayerControl[1].ControllerType = Selection.Players[1].Controller;
  PlayerControl[2].ControllerType = Selection.Players[2].Controller;
  for (size_t frame = 0; frame < recorded.size(); ++frame) {
    Frame();
    ASSERT_EQ(StateHash(), recorded[frame]) << "frame " << frame;
  }
}

}  // namespace
