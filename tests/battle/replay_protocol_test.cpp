// A recorded three-round match saved to a slot and played back: every frame's decoded
// input comes back as it was fought.
#include <gtest/gtest.h>

#include <vector>

#include "battle/input_sources.h"
#include "battle/replay_file.h"
#include "fakes/temp_dir.h"
#include "platform/files.h"
#include "platform/log.h"

namespace {

// What the fighters see of one player's input in one frame.
struct Seen {
  int16_t AxisX, AxisY;
  int32_t AxisXHold, AxisYHold;
  int32_t Hold[4];
  bool operator==(const Seen&) const = default;
};

Seen Look(const TPlayerControl& c) {
  return {c.AxisX, c.AxisY, c.AxisXHold, c.AxisYHold,
          {c.ButtonHold[0], c.ButtonHold[1], c.ButtonHold[2], c.ButtonHold[3]}};
}

// A player's raw input, changing every few frames, with opposite directions at times.
uint8_t Script(int round, int p, int frame) {
  uint32_t x = static_cast<uint32_t>(round * 7919 + p * 104729 + frame / 5) * 2654435761u;
  return static_cast<uint8_t>(x >> 24);
}

constexpr int kRounds = 3;
constexpr int kFrames[kRounds + 1] = {0, 3500, 10, 700};  // round 1 outgrows the first arrays

TEST(ReplayProtocol, RecordedMatchPlaysBackFrameByFrame) {
  TempDir dir;
  files::SetExeDir(dir.path());
  files::CreateFolders(DataDir);
  logging::SetSink([](const std::string& line) { ADD_FAILURE() << line; });

  // Recording: the round reset, then each fight frame's input through decoding into
  // the arrays, the clock step, and each finished round into its temporary file.
  ResetGameState();
  ReplayRecording = 1;
  Selection.Players[1] = {0, 1, 0, 6000, 500, 0};
  Selection.Players[2] = {8, 0, 3, 6000, 1000, 0};
  BattleInfo.StageKind = 4;
  std::vector<std::vector<Seen>> fought[3];
  for (int r = 1; r <= kRounds; ++r) {
    if (r > 1) {
      ASSERT_TRUE(SaveTempReplayRound(r - 1));
    }
    ResetReplayRecording(r == 1);
    RoundNumber = r;
    Selection.Seed = 1000 + r;
    ResetBattleRecords();
    FightFrame = 0;
    FightClockOn = 1;
    for (int p = 1; p <= 2; ++p) fought[p].emplace_back();
    for (int f = 0; f < kFrames[r]; ++f) {
      for (int p = 1; p <= 2; ++p) {
        PlayerControl[p].InputBits = Script(r, p, f);
        DecodeInput(p);
        RecordReplayInput(p);
        fought[p].back().push_back(Look(PlayerControl[p]));
      }
      AdvanceFightClock();
    }
    FightClockOn = 0;  // the knock-out
  }
  EXPECT_EQ(Selection.InputLength, 3000);  // the last round's length
  ASSERT_TRUE(SaveReplaySlot(5));

  // Playback in a fresh state: the replay list loads round 1, the round flow the rest.
  ResetGameState();
  ASSERT_TRUE(ReadReplaySlotTitle(5));
  EXPECT_EQ(ReplaySlotTitle, "chain(Man) vs colne(Com3)");
  ASSERT_TRUE(LoadReplay(ReplaySlotPath(5, 1)));
  EXPECT_EQ(Selection.Stage, 4);
  EXPECT_EQ(Selection.InputLength, 3600);
  ReplayPlayback = 1;
  for (int r = 1; r <= kRounds; ++r) {
    if (r > 1) {
      ASSERT_TRUE(ReplaySlotHasRound(5, r));
      ASSERT_TRUE(ReadReplayFile(ReplaySlotPath(5, r)));
    }
    ResetReplayRecording(r == 1);  // nothing to do during playback
    EXPECT_EQ(Selection.Seed, 1000 + r);
    ResetBattleRecords();
    FightFrame = 0;
    FightClockOn = 1;
    for (int f = 0; f < kFrames[r]; ++f) {
      ASSERT_TRUE(ReplayDrivesInput());
      for (int p = 1; p <= 2; ++p) {
        ReadReplayInput(p);
        DecodeInput(p);
        ASSERT_EQ(Look(PlayerControl[p]), fought[p][static_cast<size_t>(r - 1)][static_cast<size_t>(f)])
            << "round " << r << " frame " << f << " player " << p;
      }
      AdvanceFightClock();
    }
    EXPECT_TRUE(FightClockOn);  // the recording reached past the knock-out
    FightClockOn = 0;
  }
  EXPECT_FALSE(ReplaySlotHasRound(5, kRounds + 1));
  logging::SetSink(nullptr);
  ResetGameState();
  ResetBattleRecords();
}

}  // namespace
