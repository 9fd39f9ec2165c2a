// Whole matches of Tchain2 in the headless harness, against Tchain and against the
// computer: the records stay sane on every frame, and a recorded match plays back
// frame for frame.
#include <gtest/gtest.h>

#include <set>

#include "battle/fighter_factory.h"
#include "battle/input_sources.h"
#include "battle/replay_file.h"
#include "fakes/battle_harness.h"
#include "fighters/tchain2/tchain2.h"
#include "state/game_state.h"

namespace {

constexpr int64_t kMatchFrames = 30000;
constexpr int32_t kSlot = 5;

// Player input that walks through Tchain2's commands: its motions with every button,
// the super's motion, crouching and jumping attacks, the release button. Each block of
// 12 frames plays one command, chosen by a fixed sequence; forward is towards the
// opponent.
uint8_t CommandScript(int32_t player, int64_t frame) {
  const int64_t block = frame / 12;
  const int64_t t = frame % 12;
  const bool right = PlayerStatus[player].X < PlayerStatus[3 - player].X;
  const uint8_t fwd = right ? ibRight : ibLeft;
  const uint8_t back = right ? ibLeft : ibRight;
  const uint8_t buttons[3] = {ibButtonA, ibButtonB, ibButtonC};
  const uint8_t button = buttons[(block * 7 + player) % 3];
  switch ((block * 5 + block / 7 + player) % 12) {
    case 0:  // down, forward + button: the flame burst
      return t < 3 ? ibDown : t < 5 ? fwd : t == 5 ? static_cast<uint8_t>(fwd | button) : 0;
    case 1:  // down, back + button: the flame rush
      return t < 3 ? ibDown : t < 5 ? back : t == 5 ? static_cast<uint8_t>(back | button) : 0;
    case 2:  // down twice + button: the flame kick
      return t < 2 || (t >= 3 && t < 5) ? ibDown : t == 5 ? button : 0;
    case 3:  // forward, back, down, forward + C: the super
      return t < 2 ? fwd : t < 4 ? back : t < 6 ? ibDown : t < 8 ? fwd : t == 8 ? static_cast<uint8_t>(fwd | ibButtonC) : 0;
    case 4:  // crouching C, with forward every other time: the slide or the sliding kick
      return t < 3 ? ibDown : t == 3 ? static_cast<uint8_t>(ibDown | ibButtonC | (block % 2 ? fwd : 0)) : ibDown;
    case 5:  // a jump in with air attacks
      return t < 2 ? static_cast<uint8_t>(ibUp | fwd) : t == 6 ? button : t == 9 ? static_cast<uint8_t>(ibDown | ibButtonC) : 0;
    case 6:  // the release button
      return t == 0 ? ibButtonD : 0;
    case 7:  // walk in and press
      return t < 8 ? fwd : t == 9 ? button : 0;
    case 8:  // guard
      return back;
    case 9:  // standing C near the opponent, with a direction: the throw
      return t < 6 ? fwd : t == 6 ? static_cast<uint8_t>(fwd | ibButtonC) : 0;
    case 10:  // back dash
      return t == 0 || t == 2 ? back : 0;
    default:  // crouching normals
      return static_cast<uint8_t>(ibDown | (t == 4 ? button : 0));
  }
}

// The fighter factory makes the real classes (the harness installs the test fighter).
void UseRealClasses() { SetFighterMaker({}); }

// The moves, states and object kinds a Tchain2 may be in.
const std::set<int32_t> kMoves = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                  66, 101, 105, 111, 112};
const std::set<int32_t> kKinds = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 16, 17, 18, 20, 21, 22, 31, 32, 33, 34,
                                  51, 52};

// Runs the match frame by frame, checking the records after each.
void RunChecked(BattleHarness& h, int32_t chainPlayer, std::set<int32_t>& movesSeen) {
  for (int64_t i = 0; i < kMatchFrames && BattleRunning == 1; ++i) {
    h.Run(CommandScript, 1);
    for (int p = 1; p <= 2; ++p) {
      const TPlayerStatus& s = PlayerStatus[p];
      // Pushes may carry a fighter a few pixels past the edge until the next clamp.
      ASSERT_GE(s.X, StageMinX - 20) << "frame " << h.FramesRun;
      ASSERT_LE(s.X, StageMaxX + 20) << "frame " << h.FramesRun;
      ASSERT_LE(s.Y, GroundY) << "frame " << h.FramesRun;
      if (p == chainPlayer) {
        ASSERT_NE(s.BasicState, bsLanding) << "frame " << h.FramesRun;
      }
    }
    const TPlayerStatus& c = PlayerStatus[chainPlayer];
    ASSERT_TRUE(kMoves.count(c.Move)) << "move " << c.Move << " frame " << h.FramesRun;
    movesSeen.insert(c.Move);
    for (const TBattleObject& o : BattleObjects[chainPlayer]) {
      ASSERT_TRUE(kKinds.count(o.Kind)) << "kind " << o.Kind << " frame " << h.FramesRun;
    }
  }
}

class Tchain2Match : public ::testing::Test {
 protected:
  void SetUp() override { UseRealClasses(); }
  BattleHarness h;
};

// Records a match of Tchain2 (player 1) against character `opponent` with the
// invariants, then plays it back frame for frame.
void RecordCheckAndReplay(BattleHarness& h, int16_t opponent, uint8_t opponentVersion) {
  h.Variants[1] = 1;
  h.Variants[2] = opponentVersion;
  h.StartVersus(true, 2, 0, opponent);
  std::set<int32_t> moves;
  RunChecked(h, 1, moves);
  ASSERT_EQ(BattleRunning, 0) << "the match did not end";
  EXPECT_GE(moves.size(), 8u);
  ASSERT_TRUE(SaveReplaySlot(kSlot));
  const std::vector<RoundHashes> recorded = h.Rounds;
  const int32_t endFrame = h.MatchEndFrame;

  h.FreshState();
  UseRealClasses();
  ASSERT_TRUE(h.StartPlayback(kSlot));
  h.Run([](int32_t, int64_t) -> uint8_t { return 0; }, kMatchFrames);
  EXPECT_EQ(h.MatchEndFrame, endFrame);
  ASSERT_EQ(h.Rounds.size(), recorded.size());
  for (size_t r = 0; r < recorded.size(); ++r) {
    ASSERT_EQ(h.Rounds[r].Hashes.size(), recorded[r].Hashes.size()) << "round " << r + 1;
    for (size_t f = 0; f < recorded[r].Hashes.size(); ++f)
      ASSERT_EQ(h.Rounds[r].Hashes[f], recorded[r].Hashes[f]) << "round " << r + 1 << ", first difference at frame " << f;
  }
}

TEST_F(Tchain2Match, AgainstTchainKeepsItsRecordsSaneAndPlaysBack) {
  RecordCheckAndReplay(h, 0, 0);
  EXPECT_NE(dynamic_cast<Tchain2*>(Fighters[1]), nullptr);
}

TEST_F(Tchain2Match, AgainstTkannaKeepsItsRecordsSaneAndPlaysBack) { RecordCheckAndReplay(h, 1, 0); }

TEST_F(Tchain2Match, AgainstTheComputerKeepsItsRecordsSaneAndRepeats) {
  std::vector<RoundHashes> runs[2];
  for (auto& run : runs) {
    h.FreshState();
    UseRealClasses();
    h.Variants[1] = 1;  // Tchain2 by the script against Tchain played by the computer
    h.VersusMenu = 0;
    h.StartVersus(false, 2, 0, 0);
    std::set<int32_t> moves;
    RunChecked(h, 1, moves);
    EXPECT_EQ(BattleRunning, 0) << "the match did not end";
    run = h.Rounds;
  }
  ASSERT_EQ(runs[0].size(), runs[1].size());
  for (size_t r = 0; r < runs[0].size(); ++r) EXPECT_EQ(runs[0][r].Hashes, runs[1][r].Hashes) << "round " << r + 1;
}

}  // namespace
