// Whole matches of Tchoin in the headless harness: against Tchain on either side,
// against herself and against the computer; every knock-out settles, every match ends,
// and a recorded match plays back frame for frame with voices on and off. Her super
// ends and the battle goes on as usual after it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/fighter_factory.h"
#include "battle/input_sources.h"
#include "battle/replay_file.h"
#include "battle/state_hash.h"
#include "fakes/battle_harness.h"
#include "fakes/field_bump.h"
#include "fighters/fighter_factory.h"
#include "fighters/tchoin/tchoin.h"
#include "fighters/tchoin/tchoin_data.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

constexpr int64_t kMatchFrames = 40000;
constexpr int32_t kSlot = 6;
constexpr int16_t kChoin = 10;  // with version byte 1
constexpr int16_t kChain = 0;

// Player input that walks through her commands: the three specials with every button,
// the super, the release button, jumps with air normals, crouching C with up, walking
// in, guarding, dashes. One command per block of 14 frames.
uint8_t CommandScript(int32_t player, int64_t frame) {
  const TBlockInput b = BlockInput(player, frame, 14);
  const int64_t t = b.T;
  const int32_t n = static_cast<int32_t>((b.Block * 5 + b.Block / 7 + player) % 13);
  if (n == 12) return CommandBlock(b, 1);  // the shot (or beam) twice as often
  if (n != 5) return CommandBlock(b, n);
  // A jump, then an air normal, or the shot's command in the air.
  if (t < 2) return static_cast<uint8_t>(ibUp | b.Fwd);
  if (b.Block % 2 != 0 && t >= 4 && t < 14) return CommandFrame(TCommand::DownBack, t - 4, b.Fwd, b.Back, b.Button);
  return t >= 8 ? b.Button : 0;
}

class TchoinMatch : public ::testing::Test {
 protected:
  void SetUp() override { SetFighterMaker({}); }
  void TearDown() override { SetFighterMaker({}); }

  // Plays a match of the two characters (player 2 the computer when `computer`) to its
  // end, checking that each side is what it should be.
  void Play(int16_t char1, int16_t char2, bool recording, bool computer, const InputScript& script = BusyScript) {
    seen.clear();
    h.VersusMenu = computer ? 0 : 1;
    h.Variants[1] = char1 == kChoin ? 1 : 0;
    h.Variants[2] = char2 == kChoin ? 1 : 0;
    h.StartVersus(recording, 2, char1, char2);
    EXPECT_EQ(dynamic_cast<Tchoin*>(h.manager->Fighter1.get()) != nullptr, char1 == kChoin);
    EXPECT_EQ(dynamic_cast<Tchoin*>(h.manager->Fighter2.get()) != nullptr, char2 == kChoin);
    for (int64_t i = 0; i < kMatchFrames && h.MatchEndFrame < 0; ++i) {
      h.Run(script, 1);
      for (int p = 1; p <= 2; ++p) {
        const TPlayerStatus& s = PlayerStatus[p];
        ASSERT_GE(s.X, StageMinX - 40) << "player " << p << " frame " << h.FramesRun;
        ASSERT_LE(s.X, StageMaxX + 40) << "player " << p << " frame " << h.FramesRun;
        ASSERT_LE(s.Y, GroundY + 20) << "player " << p << " frame " << h.FramesRun;
        if (dynamic_cast<Tchoin*>(Fighters[p]) != nullptr) seen.insert(s.Move);
      }
    }
    ASSERT_GE(h.MatchEndFrame, 0) << "the match did not end: round " << h.Rounds.size() << ", HP "
                                  << PlayerStatus[1].HP << " and " << PlayerStatus[2].HP;
    for (const std::string& l : h.log) EXPECT_EQ(l.find("did not settle"), std::string::npos) << l;
  }
  // The match just recorded plays back with the same hashes, frame for frame.
  void PlaysBackTheSame() {
    const std::vector<RoundHashes> recorded = h.Rounds;
    ASSERT_TRUE(SaveReplaySlot(kSlot));
    h.FreshState();
    SetFighterMaker({});
    ASSERT_TRUE(h.StartPlayback(kSlot));
    h.Run([](int32_t, int64_t) -> uint8_t { return 0; }, kMatchFrames);
    ExpectSameCourse(h.Rounds, recorded);
  }
  bool SawAny(std::initializer_list<int32_t> moves) const {
    for (const int32_t m : moves) {
      if (seen.count(m) != 0) return true;
    }
    return false;
  }
  BattleHarness h;
  std::set<int32_t> seen;  // the moves a Tchoin ran
};

TEST_F(TchoinMatch, EachSideAgainstTchainAndAgainstHerselfEndsAndPlaysBack) {
  for (const auto& [char1, char2] : {std::pair{kChoin, kChain}, std::pair{kChain, kChoin}, std::pair{kChoin, kChoin}}) {
    SCOPED_TRACE(testing::Message() << char1 << " against " << char2);
    h.FreshState();
    SetFighterMaker({});
    Play(char1, char2, true, false, char1 == char2 ? InputScript(BrawlScript) : InputScript(BusyScript));
    if (HasFatalFailure()) return;
    PlaysBackTheSame();
  }
}

// Her commands on either side and against herself: the three specials come up (over
// the three matches), every match ends, and each plays back frame for frame.
TEST_F(TchoinMatch, HerCommandsOnEachSideEndAndPlayBack) {
  std::set<int32_t> all;
  for (const auto& [char1, char2] : {std::pair{kChoin, kChain}, std::pair{kChain, kChoin}, std::pair{kChoin, kChoin}}) {
    SCOPED_TRACE(testing::Message() << char1 << " against " << char2);
    h.FreshState();
    SetFighterMaker({});
    Play(char1, char2, true, false, CommandScript);
    if (HasFatalFailure()) return;
    all.insert(seen.begin(), seen.end());
    PlaysBackTheSame();
  }
  seen = all;
  EXPECT_TRUE(SawAny({21, 22, 23})) << "ice frog";
  EXPECT_TRUE(SawAny({24, 25, 26})) << "shot or beam";
  EXPECT_TRUE(SawAny({27, 28, 29})) << "volley";
}

// The super's command with a full meter and charge: she holds the pose, stands again,
// and the battle goes on to its end as usual.
TEST_F(TchoinMatch, TheSuperEndsAndTheBattleGoesOn) {
  h.VersusMenu = 1;
  h.Variants[1] = 1;
  h.StartVersus(false, 2, kChoin, kChain);
  const auto idle = [](int32_t, int64_t) -> uint8_t { return 0; };
  h.Run(idle, 400);
  ASSERT_EQ(BattleRunning, 1);
  TPlayerStatus& s = PlayerStatus[1];
  s.Meter = 100000;
  s.Charge = 1000;  // the super asks for 800
  const int64_t start = h.FramesRun;
  int32_t frames66 = 0;
  for (int i = 0; i < 200; ++i) {
    h.Run([start](int32_t player, int64_t frame) -> uint8_t {
      const int64_t t = frame - start - 1;
      if (player != 1 || t >= 14) return 0;
      const TBlockInput b = BlockInput(player, t, 14);
      return CommandFrame(TCommand::Super, b.T, b.Fwd, b.Back, ibButtonC);
    }, 1);
    if (s.Move == 66) ++frames66;
  }
  EXPECT_EQ(frames66, choin::SuperPoseFrames);
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.ObjectsFrozen, 0);
  EXPECT_EQ(PlayerStatus[2].ObjectsFrozen, 0);
  for (int64_t i = 0; i < kMatchFrames && h.MatchEndFrame < 0; ++i) h.Run(BusyScript, 1);
  EXPECT_GE(h.MatchEndFrame, 0);
  EXPECT_GE(h.Rounds.size(), 2u);
  for (const std::string& l : h.log) EXPECT_EQ(l.find("did not settle"), std::string::npos) << l;
}

// The computer plays her, and plays against her: each match ends, and runs again the
// same from the same start. Playing her, the computer uses her specials.
TEST_F(TchoinMatch, AgainstTheComputerOnEachSideEndsAndRepeats) {
  for (const bool choinFirst : {true, false}) {
    SCOPED_TRACE(choinFirst ? "the computer plays Tchain" : "the computer plays Tchoin");
    std::vector<RoundHashes> runs[2];
    for (auto& run : runs) {
      h.FreshState();
      SetFighterMaker({});
      Play(choinFirst ? kChoin : kChain, choinFirst ? kChain : kChoin, false, true);
      if (HasFatalFailure()) return;
      if (!choinFirst) {
        EXPECT_TRUE(SawAny({21, 22, 23, 24, 25, 26, 27, 28, 29})) << "the computer uses her specials";
      }
      run = h.Rounds;
    }
    ExpectSameCourse(runs[1], runs[0]);
  }
}

// Voices change nothing of the battle: a match recorded with voices heard plays back
// frame for frame with voices off and on.
TEST_F(TchoinMatch, ARecordedMatchPlaysBackTheSameWithVoicesOnAndOff) {
  ASSERT_TRUE(files::WriteFileAtomic(DataDir + TchoinVoiceArchive, std::vector<uint8_t>{1, 2, 3}));
  for (const auto& [n, entry] : TchoinVoices) h.sound.Waves[entry] = {22050, 9000};
  VoicesOn = 1;
  Play(kChoin, kChain, true, false);
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<RoundHashes> recorded = h.Rounds;
  ASSERT_TRUE(SaveReplaySlot(kSlot));
  for (const uint8_t voices : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(voices != 0 ? "voices on" : "voices off");
    h.FreshState();
    SetFighterMaker({});
    ASSERT_TRUE(h.StartPlayback(kSlot));
    VoicesOn = voices;
    h.Run([](int32_t, int64_t) -> uint8_t { return 0; }, kMatchFrames);
    ExpectSameCourse(h.Rounds, recorded);
  }
}

TEST_F(TchoinMatch, EachOwnFieldChangesTheBattleHash) {
  h.Variants[1] = 1;
  h.StartVersus(false, 2, kChoin, kChain);
  h.Run(BrawlScript, 150);
  ASSERT_EQ(BattleRunning, 1);
  auto* choin = dynamic_cast<Tchoin*>(h.manager->Fighter1.get());
  ASSERT_NE(choin, nullptr);
  ExpectEachChangesTheHash({{"Tchoin BeamActive", ByOne(choin->BeamActive)},
                            {"Tchoin BeamSlot", ByOne(choin->BeamSlot)}},
                           BattleStateHash);
}

}  // namespace
