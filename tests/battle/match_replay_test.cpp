// Whole matches in the headless harness: a recorded match saved to a slot plays back
// frame for frame, also one against the computer; the same match run twice in one
// process repeats itself. The
// recording is saved through the result screen's menu, as a player saves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/input_sources.h"
#include "battle/gauge_limits.h"
#include "battle/records.h"
#include "battle/replay_file.h"
#include "fakes/battle_harness.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

constexpr int64_t kMatchFrames = 20000;
constexpr int32_t kSlot = 7;

// Taps on the result screen, one every other frame once its menu is live: item 1,
// the save dialog from slot 0 to slot 7, save; then item 0 ends the battle.
InputScript ResultScreenTaps(int64_t from) {
  return [from](int32_t player, int64_t frame) -> uint8_t {
    static const std::vector<uint8_t> taps = {ibDown, ibButtonA, ibRight, ibRight, ibRight, ibRight, ibRight,
                                              ibRight, ibRight, ibButtonA, ibButtonA};
    const int64_t n = frame - from - 60;
    if (player != 1 || n < 0 || n % 2 != 0 || n / 2 >= static_cast<int64_t>(taps.size())) return 0;
    return taps[static_cast<size_t>(n / 2)];
  };
}

// With `computer` player 2 is the computer opponent.
std::vector<RoundHashes> RecordAndSave(BattleHarness& h, bool computer = false) {
  h.VersusMenu = computer ? 0 : 1;
  h.StartVersus(true);
  while (h.MatchEndFrame < 0 && BattleRunning == 1 && h.FramesRun < kMatchFrames) h.Run(BrawlScript, 1);
  EXPECT_GE(h.MatchEndFrame, 0) << "the match did not end";
  // The round flow kept every round but the last in its temporary file, counted the
  // rounds' frames and the win, and put the winner in its pose.
  for (int32_t r = 1; r < RoundNumber; ++r) EXPECT_TRUE(files::Exists(TempReplayPath(r))) << r;
  EXPECT_FALSE(files::Exists(TempReplayPath(RoundNumber)));
  EXPECT_GT(MatchStats.RoundFrames[1], 0);
  EXPECT_EQ(MatchStats.Matches, 1);
  EXPECT_EQ(MatchStats.Wins[Winner], 1);
  EXPECT_EQ(PlayerStatus[Winner].RoundWins, 2);
  EXPECT_EQ(PlayerStatus[Winner].BasicState, bsWinPose);
  // The player saves the match from the result screen and leaves it.
  h.Run(ResultScreenTaps(h.FramesRun), 400, false);
  EXPECT_EQ(BattleRunning, 0);
  EXPECT_TRUE(files::Exists(ReplaySlotPath(kSlot, 1)));
  return h.Rounds;
}

// The computer's thinking and the raw keys it presses are not recorded (the replay
// holds the input as decoded); playing it back repeats the battle all the same.
void ExpectPlaysBack(BattleHarness& h, bool computer) {
  const std::vector<RoundHashes> recorded = RecordAndSave(h, computer);
  const int32_t endFrame = h.MatchEndFrame;
  const int32_t winner = Winner;
  ASSERT_GE(recorded.size(), 2u);
  EXPECT_TRUE(files::Exists(ReplaySlotPath(kSlot, 1)));
  EXPECT_TRUE(files::Exists(ReplaySlotPath(kSlot, static_cast<int>(recorded.size()))));
  EXPECT_FALSE(files::Exists(ReplaySlotPath(kSlot, static_cast<int>(recorded.size()) + 1)));

  h.FreshState();
  ASSERT_TRUE(h.StartPlayback(kSlot));
  // The viewer's keyboard is busy all the time: it must not reach the fighters.
  h.Run([](int32_t, int64_t) -> uint8_t { return 0; }, kMatchFrames);
  EXPECT_EQ(BattleRunning, 0);
  EXPECT_EQ(Winner, winner);
  EXPECT_NE(PlayerStatus[winner].BasicState, bsWinPose);  // no pose after a playback
  EXPECT_EQ(h.MatchEndFrame, endFrame);
  ExpectSameCourse(h.Rounds, recorded);
}

TEST(MatchReplay, RecordedMatchPlaysBackFrameForFrame) {
  for (const bool computer : {false, true}) {
    SCOPED_TRACE(computer ? "against the computer" : "two players");
    BattleHarness h;
    ExpectPlaysBack(h, computer);
  }
}

TEST(MatchReplay, SameMatchTwiceInOneProcess) {
  BattleHarness h;
  const std::vector<RoundHashes> first = RecordAndSave(h);
  h.FreshState();
  const std::vector<RoundHashes> second = RecordAndSave(h);
  ASSERT_EQ(first.size(), second.size());
  for (size_t r = 0; r < first.size(); ++r) EXPECT_EQ(first[r].Hashes, second[r].Hashes) << "round " << r + 1;
}

// A replay whose start power no fight can have (the meter is held to ±80000 every
// frame) is refused as damaged, and told; the same file with the meter full plays,
// and the fight starts from the file's values.
TEST(MatchReplay, ALyingStartPowerIsRefusedAndAnHonestOnePlays) {
  BattleHarness h;
  TMatchSetup m;
  m.FormatTag = kReplayFormatTag;
  m.Stage = 3;
  m.Players[1] = {0, 0, 0, 6000, 500, 0x7FFFFFF0};
  m.Players[2] = {1, 0, 0, 6000, 500, 0};
  m.InputLength = kReplayInputStart;
  const std::vector<uint8_t> input(kReplayInputStart, 0);
  ASSERT_TRUE(files::WriteFileAtomic(ReplaySlotPath(kSlot, 1), EncodeReplayFile(m, input, input)));
  EXPECT_FALSE(h.StartPlayback(kSlot));
  EXPECT_TRUE(std::any_of(h.log.begin(), h.log.end(), [](const std::string& line) {
    return line.find("rep071.mrd ignored: start power out of range") != std::string::npos;
  }));

  m.Players[1].StartPower = MeterLimit;
  ASSERT_TRUE(files::WriteFileAtomic(ReplaySlotPath(kSlot, 1), EncodeReplayFile(m, input, input)));
  ASSERT_TRUE(h.StartPlayback(kSlot));
  while (FightClockOn == 0 && h.FramesRun < 400) h.Run(BrawlScript, 1);
  ASSERT_EQ(FightClockOn, 1);
  EXPECT_EQ(PlayerStatus[1].Meter, MeterLimit);
  h.Run(BrawlScript, 60);
  EXPECT_LE(PlayerStatus[1].Meter, MeterLimit);
}

}  // namespace
