// A match recorded at the highest stage detail plays back frame for frame on a machine
// set to the lowest, on every stage: the stages' and the weather's random draws follow
// the level kept in the replay, and the weather and its start follow round 1's seed,
// not the playing machine's counter or generator.
#include <gtest/gtest.h>

#include "battle/replay_file.h"
#include "fakes/battle_harness.h"
#include "media/random.h"
#include "platform/files.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "fakes/temp_dir.h"

namespace {

constexpr int64_t kMatchFrames = 20000;
constexpr int32_t kSlot = 3;

uint8_t Idle(int32_t, int64_t) { return 0; }

// Runs the match to the frame on which its result (or continue) screen begins.
void RunToMatchEnd(BattleHarness& h, const InputScript& script) {
  while (h.MatchEndFrame < 0 && BattleRunning == 1 && h.FramesRun < kMatchFrames) h.Run(script, 1);
}

struct Recording {
  std::vector<RoundHashes> Rounds;
  int32_t EndFrame = -1;
};

Recording RecordAtDetail3(BattleHarness& h, uint8_t stage) {
  h.FreshState();
  h.Stage = stage;
  Settings.DetailLevel = 3;
  h.StartVersus(true);
  RunToMatchEnd(h, BrawlScript);
  EXPECT_GE(h.MatchEndFrame, 0) << "the match did not end";
  EXPECT_TRUE(SaveReplaySlot(kSlot));  // as the result screen's save does
  h.EndMatch();
  return {h.Rounds, h.MatchEndFrame};
}

// Plays the slot back on "another machine": detail 1, its own seed counter and
// generator state. True when every frame's hash matched.
bool PlaysBackEqual(BattleHarness& h, const Recording& rec) {
  h.FreshState();
  Settings.DetailLevel = 1;
  BattleInfo.SeedCounter = 1234;
  RandSeed = 0xBEEF;
  if (!h.StartPlayback(kSlot)) {
    ADD_FAILURE() << "the replay did not load";
    return false;
  }
  RunToMatchEnd(h, Idle);
  h.EndMatch();
  if (h.MatchEndFrame != rec.EndFrame || h.Rounds.size() != rec.Rounds.size()) return false;
  for (size_t r = 0; r < rec.Rounds.size(); ++r)
    if (h.Rounds[r].Hashes != rec.Rounds[r].Hashes) return false;
  return true;
}

TEST(StageReplay, RecordedAtDetail3PlaysBackAtDetail1OnEveryStage) {
  BattleHarness h;
  for (uint8_t stage = 0; stage < 10; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const Recording rec = RecordAtDetail3(h, stage);
    ASSERT_GE(rec.Rounds.size(), 2u);
    EXPECT_TRUE(PlaysBackEqual(h, rec));
  }
}

TEST(StageReplay, WithoutTheRecordedLevelStage5Parts) {
  // A replay whose header keeps no level (byte 2 is 0) plays at the machine's level:
  // stage 5's passers and lightning then draw other numbers and the match goes its
  // own way, which is what the kept level prevents.
  BattleHarness h;
  const Recording rec = RecordAtDetail3(h, 5);
  for (int32_t r = 1; r <= static_cast<int32_t>(rec.Rounds.size()); ++r) {
    auto bytes = files::ReadFile(ReplaySlotPath(kSlot, r), kTestFileLimit);
    ASSERT_TRUE(bytes && bytes->size() > 2);
    EXPECT_EQ((*bytes)[2], 3) << "the level kept in round " << r;
    (*bytes)[2] = 0;
    ASSERT_TRUE(files::WriteFileAtomic(ReplaySlotPath(kSlot, r), *bytes));
  }
  EXPECT_FALSE(PlaysBackEqual(h, rec));
}

}  // namespace
