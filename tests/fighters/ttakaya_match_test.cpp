// Whole matches of Ttakaya in the headless harness: against Tchain on either side,
// against himself and against the computer. The records stay sane on every frame,
// every knock-out settles, and a recorded match plays back frame for frame with voices
// on and off.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/fighter_factory.h"
#include "battle/input_sources.h"
#include "battle/replay_file.h"
#include "fakes/battle_harness.h"
#include "fighters/fighter_factory.h"
#include "fighters/ttakaya/ttakaya.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

constexpr int64_t kMatchFrames = 40000;
constexpr int32_t kSlot = 5;
constexpr int16_t kTakaya = 3;

// Player input that walks through Ttakaya's commands: the three specials with every
// button, the super, the release button, jumps with air attacks (the air C with down
// held), the crouching C with up (the high-jump cancel), walking in to throw, the
// forward C, guarding and dashes. One command per block of 14 frames.
uint8_t CommandScript(int32_t player, int64_t frame) {
  const TBlockInput b = BlockInput(player, frame, 14);
  const int64_t t = b.T;
  const int32_t n = static_cast<int32_t>((b.Block * 5 + b.Block / 7 + player) % 13);
  if (n != 5) return CommandBlock(b, n);
  // A jump in with an air attack, the air C with down held every other time.
  return t < 2 ? static_cast<uint8_t>(ibUp | b.Fwd)
         : t == 6 ? (b.Block % 2 ? static_cast<uint8_t>(ibDown | ibButtonC) : b.Button)
         : 0;
}

// The fighter classes of the factory, with Ttakaya made here whether or not the
// factory offers him yet.
void UseTakaya() {
  SetFighterMaker([](std::string_view name, uint8_t player, uint8_t alt) -> std::unique_ptr<Tcch> {
    if (name == "Ttakaya") return std::make_unique<Ttakaya>(player, alt);
    return MakeFighterOfClass(name, player, alt);
  });
}

const std::set<int32_t> kMoves = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,  12,  13,  21,  22,  23,
                                  24, 25, 26, 27, 28, 29, 63, 66, 101, 105, 111, 112};
const std::set<int32_t> kKinds = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17,
                                  21, 22, 31, 32, 33, 34, 35, 36, 37, 51, 52};

struct Seen {
  std::set<int32_t> Moves;
  std::set<int32_t> Kinds;
};

class TakayaMatch : public ::testing::Test {
 protected:
  void SetUp() override { UseTakaya(); }

  // Runs the match to its end, checking after every frame the records of the players
  // who are Ttakaya.
  void RunChecked(InputScript script) {
    for (int64_t i = 0; i < kMatchFrames && BattleRunning == 1; ++i) {
      h.Run(script, 1);
      for (int p = 1; p <= 2; ++p) {
        const TPlayerStatus& s = PlayerStatus[p];
        ASSERT_TRUE(s.Facing == 1 || s.Facing == -1) << "frame " << h.FramesRun;
        ASSERT_GE(s.X, StageMinX - 40) << "player " << p << " frame " << h.FramesRun;
        ASSERT_LE(s.X, StageMaxX + 40) << "player " << p << " frame " << h.FramesRun;
        ASSERT_GE(s.Y, -300) << "player " << p << " frame " << h.FramesRun;
        ASSERT_LE(s.Y, GroundY + 20) << "player " << p << " frame " << h.FramesRun;
        if (dynamic_cast<Ttakaya*>(Fighters[p]) == nullptr) continue;
        ASSERT_TRUE(kMoves.count(s.Move)) << "move " << s.Move << " frame " << h.FramesRun;
        seen.Moves.insert(s.Move);
        for (const TBattleObject& o : BattleObjects[p]) {
          ASSERT_TRUE(kKinds.count(o.Kind)) << "kind " << o.Kind << " frame " << h.FramesRun;
          seen.Kinds.insert(o.Kind);
        }
      }
    }
    ASSERT_EQ(BattleRunning, 0) << "the match did not end";
    for (const std::string& l : h.log) EXPECT_EQ(l.find("did not settle"), std::string::npos) << l;
  }

  // Plays the recording back with voices off and on: the same hashes, frame for frame.
  void ExpectSamePlayback() {
    ASSERT_TRUE(SaveReplaySlot(kSlot));
    const std::vector<RoundHashes> recorded = h.Rounds;
    const int32_t endFrame = h.MatchEndFrame;
    for (const uint8_t voices : {uint8_t{0}, uint8_t{1}}) {
      SCOPED_TRACE(voices != 0 ? "voices on" : "voices off");
      h.FreshState();
      UseTakaya();
      ASSERT_TRUE(h.StartPlayback(kSlot));
      VoicesOn = voices;
      h.Run([](int32_t, int64_t) -> uint8_t { return 0; }, kMatchFrames);
      EXPECT_EQ(h.MatchEndFrame, endFrame);
      ASSERT_EQ(h.Rounds.size(), recorded.size());
      for (size_t r = 0; r < recorded.size(); ++r) {
        ASSERT_EQ(h.Rounds[r].Hashes.size(), recorded[r].Hashes.size()) << "round " << r + 1;
        for (size_t f = 0; f < recorded[r].Hashes.size(); ++f)
          ASSERT_EQ(h.Rounds[r].Hashes[f], recorded[r].Hashes[f]) << "round " << r + 1 << " frame " << f;
      }
    }
  }

  BattleHarness h;
  Seen seen;
};

struct Pairing {
  const char* Name;
  int16_t Char1, Char2;
};

class TakayaPairing : public TakayaMatch, public ::testing::WithParamInterface<Pairing> {};

// Recorded with voices heard (his voice archive present), replayed with voices off
// and on.
TEST_P(TakayaPairing, KeepsTheRecordsSaneAndPlaysBackWithVoicesOnAndOff) {
  const Pairing& c = GetParam();
  ASSERT_TRUE(files::WriteFileAtomic(DataDir + "07v.nrla", std::vector<uint8_t>{1, 2, 3}));
  for (const char* v : {"oraa.wav", "hahha.wav", "amaindayo.wav", "gu.wav", "kuraina.wav"})
    h.sound.Waves[v] = {22050, 9000};
  VoicesOn = 1;
  h.StartVersus(true, 2, c.Char1, c.Char2);
  ASSERT_EQ(FighterClassName(kTakaya, 0), "Ttakaya");
  RunChecked(CommandScript);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GE(h.Rounds.size(), 2u);
  // The script reaches his normals, specials and the super.
  EXPECT_GE(seen.Moves.size(), 15u);
  ExpectSamePlayback();
}

INSTANTIATE_TEST_SUITE_P(Sides, TakayaPairing,
                         ::testing::Values(Pairing{"AsPlayerOneAgainstTchain", kTakaya, 0},
                                           Pairing{"AsPlayerTwoAgainstTchain", 0, kTakaya},
                                           Pairing{"AgainstHimself", kTakaya, kTakaya}),
                         [](const ::testing::TestParamInfo<Pairing>& i) { return std::string(i.param.Name); });

// The computer plays him and plays against him: the match ends, and the same setup
// runs the same course twice.
TEST_F(TakayaMatch, TheComputerPlaysHimAndAgainstHimTheSameCourseTwice) {
  for (const bool takayaIsComputer : {true, false}) {
    SCOPED_TRACE(takayaIsComputer ? "the computer plays him" : "he plays the computer");
    std::vector<RoundHashes> runs[2];
    for (auto& run : runs) {
      h.FreshState();
      UseTakaya();
      seen = {};
      h.VersusMenu = 0;  // player 2 is the computer
      h.StartVersus(false, 2, takayaIsComputer ? int16_t{0} : kTakaya, takayaIsComputer ? kTakaya : int16_t{0});
      RunChecked(takayaIsComputer ? BusyScript : CommandScript);
      ASSERT_FALSE(HasFatalFailure());
      if (takayaIsComputer) {
        EXPECT_GE(seen.Moves.size(), 5u) << "the computer uses his moves";
      }
      run = h.Rounds;
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t r = 0; r < runs[0].size(); ++r) EXPECT_EQ(runs[0][r].Hashes, runs[1][r].Hashes) << "round " << r + 1;
  }
}

}  // namespace
