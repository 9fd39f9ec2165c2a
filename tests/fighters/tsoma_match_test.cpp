// Whole matches of Tsoma in the headless harness: against Tchain on either side,
// against himself and against the computer (which also plays him). Every match ends,
// every knocked-out fighter settles, his records and bomb count stay sane, and a
// recorded match plays back frame for frame with voices off and on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/fighter_factory.h"
#include "battle/records.h"
#include "battle/replay_file.h"
#include "fakes/battle_harness.h"
#include "fighters/fighter_factory.h"
#include "fighters/tsoma/tsoma.h"
#include "state/game_state.h"

namespace {

constexpr int64_t kMatchFrames = 40000;
constexpr int32_t kSlot = 7;
constexpr int16_t kTchainId = 0;
constexpr int16_t kTsomaId = 6;

// The factory's classes, and Tsoma wherever his character is chosen.
void UseTsoma() {
  SetFighterMaker([](std::string_view name, uint8_t player, uint8_t alt) -> std::unique_ptr<Tcch> {
    if (name == "Tsoma") return std::make_unique<Tsoma>(player, alt);
    return MakeFighterOfClass(name, player, alt);
  });
}

const std::set<int32_t> kMoves = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 21,  22,  23,  24,
                                  25, 26, 27, 28, 29, 30, 31, 32, 66, 105, 111, 112};
const std::set<int32_t> kKinds = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 21, 22, 30, 31, 32,
                                  33, 51, 52};

class TsomaMatch : public ::testing::Test {
 protected:
  void SetUp() override { UseTsoma(); }
  // Plays a match of `char1` against `char2` by the busy script (`cpuSide` 1 or 2:
  // that player is the computer), checking every Tsoma's records after each frame.
  void Play(bool recording, int16_t char1, int16_t char2, int32_t cpuSide) {
    h.StartVersus(recording, 2, char1, char2);
    if (cpuSide != 0) {
      PlayerControl[cpuSide].ControllerType = 5;
      Selection.Players[cpuSide].Controller = 5;
    }
    while (h.MatchEndFrame < 0 && BattleRunning == 1 && h.FramesRun < kMatchFrames) {
      h.Run(BusyScript, 1);
      for (int p = 1; p <= 2; ++p) {
        const auto* soma = dynamic_cast<Tsoma*>(Fighters[p]);
        if (soma == nullptr) continue;
        const TPlayerStatus& s = PlayerStatus[p];
        ASSERT_TRUE(kMoves.count(s.Move)) << "move " << s.Move << " frame " << h.FramesRun;
        if (s.Move != 0) moves.insert(s.Move);
        ASSERT_GE(s.X, StageMinX - 40) << "frame " << h.FramesRun;
        ASSERT_LE(s.X, StageMaxX + 40) << "frame " << h.FramesRun;
        ASSERT_LE(s.Y, GroundY + 20) << "frame " << h.FramesRun;
        int32_t bombs = 0;
        for (const TBattleObject& o : BattleObjects[p]) {
          ASSERT_TRUE(kKinds.count(o.Kind)) << "kind " << o.Kind << " frame " << h.FramesRun;
          bombs += o.Kind == soma::okFloatingBomb;
        }
        ASSERT_EQ(soma->Own.BombCount, bombs) << "frame " << h.FramesRun;
      }
    }
    EXPECT_GE(h.MatchEndFrame, 0) << "the match did not end";
    for (const std::string& line : h.log) EXPECT_EQ(line.find("did not settle"), std::string::npos) << line;
  }
  void ExpectPlaybacks(const std::vector<RoundHashes>& recorded) {
    for (const uint8_t voices : {uint8_t{0}, uint8_t{1}}) {
      SCOPED_TRACE(voices != 0 ? "voices on" : "voices off");
      h.FreshState();
      UseTsoma();
      ASSERT_TRUE(h.StartPlayback(kSlot));
      VoicesOn = voices;
      h.Run([](int32_t, int64_t) -> uint8_t { return 0; }, kMatchFrames);
      ExpectSameCourse(h.Rounds, recorded);
    }
  }
  BattleHarness h;
  std::set<int32_t> moves;
};

struct Pairing {
  const char* Name;
  int16_t Char1, Char2;
};

TEST_F(TsomaMatch, MatchesPlayBackFrameForFrame) {
  for (const Pairing c : {Pairing{"Tsoma against Tchain", kTsomaId, kTchainId},
                          Pairing{"Tchain against Tsoma", kTchainId, kTsomaId},
                          Pairing{"Tsoma against himself", kTsomaId, kTsomaId}}) {
    SCOPED_TRACE(c.Name);
    h.FreshState();
    UseTsoma();
    VoicesOn = 1;
    Play(true, c.Char1, c.Char2, 0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GE(h.Rounds.size(), 2u);
    const std::vector<RoundHashes> recorded = h.Rounds;
    ASSERT_TRUE(SaveReplaySlot(kSlot));
    ExpectPlaybacks(recorded);
    ASSERT_FALSE(HasFatalFailure());
  }
  EXPECT_GE(moves.size(), 10u);
}

TEST_F(TsomaMatch, AgainstTheComputerOnEitherSideRepeats) {
  struct Case {
    const char* Name;
    int16_t Char1, Char2;
    int32_t CpuSide;
  };
  for (const Case c : {Case{"the computer's Tchain", kTsomaId, kTchainId, 2},
                       Case{"the computer plays him as player 2", kTchainId, kTsomaId, 2},
                       Case{"the computer plays him as player 1", kTsomaId, kTchainId, 1}}) {
    SCOPED_TRACE(c.Name);
    std::vector<RoundHashes> runs[2];
    for (auto& run : runs) {
      h.FreshState();
      UseTsoma();
      Play(false, c.Char1, c.Char2, c.CpuSide);
      ASSERT_FALSE(HasFatalFailure());
      run = h.Rounds;
    }
    ExpectSameCourse(runs[1], runs[0]);
  }
}

}  // namespace
