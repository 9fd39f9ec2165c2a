// Whole matches of Tkanna in the headless harness, with the fighter classes of the
// factory: against character 0 and against the computer, with invariants checked on
// every frame; a recorded match plays back frame for frame with voices on and off.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/fighter_factory.h"
#include "battle/input_sources.h"
#include "battle/records.h"
#include "battle/replay_file.h"
#include "fakes/battle_harness.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

constexpr int64_t kMatchFrames = 40000;
constexpr int32_t kSlot = 5;

// Checks after every frame: nobody far outside the stage, gauges in range, and no
// player locked or held in the thrown state for long while the fight runs.
class Invariants {
 public:
  void Check(int64_t frame) {
    for (int p = 1; p <= 2; ++p) {
      const TPlayerStatus& s = PlayerStatus[p];
      ASSERT_TRUE(s.Facing == 1 || s.Facing == -1) << "player " << p << " frame " << frame;
      ASSERT_GE(s.X, StageMinX - 40) << "player " << p << " frame " << frame;
      ASSERT_LE(s.X, StageMaxX + 40) << "player " << p << " frame " << frame;
      // High moves (an air blade climbs some 250 pixels) may leave the top of the
      // picture, never the stage for good.
      ASSERT_GE(s.Y, -300) << "player " << p << " frame " << frame;
      ASSERT_LE(s.Y, GroundY + 20) << "player " << p << " frame " << frame;
      ASSERT_GE(s.Meter, -80000) << "player " << p << " frame " << frame;
      // A gain after the frame's clamp (a super's release) may show above the cap for
      // the one frame until the next clamp, never longer.
      over_[p] = s.Meter > 80000 ? over_[p] + 1 : 0;
      ASSERT_LE(over_[p], 1) << "player " << p << " frame " << frame;
      const bool fighting = BattlePhase == bpFight && FightClockOn != 0 && KoState == koNone;
      locked_[p] = fighting && PlayerControl[p].InputLocked != 0 ? locked_[p] + 1 : 0;
      thrown_[p] = fighting && s.BasicState == bsThrown ? thrown_[p] + 1 : 0;
      ASSERT_LT(locked_[p], 240) << "player " << p << " stays locked, frame " << frame;
      ASSERT_LT(thrown_[p], 400) << "player " << p << " stays thrown, frame " << frame;
      if (s.Move != 0) Moves[p].insert(s.Move);
    }
  }
  std::set<int32_t> Moves[3];  // moves each player ran

 private:
  int32_t over_[3] = {};
  int32_t locked_[3] = {};
  int32_t thrown_[3] = {};
};

class KannaMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fighter classes of the factory instead of the harness's test fighter.
    SetFighterMaker({});
  }
  void Play(const InputScript& script, bool recording, int32_t cpuSide) {
    h.StartVersus(recording);
    if (cpuSide != 0) {
      PlayerControl[cpuSide].ControllerType = 5;
      Selection.Players[cpuSide].Controller = 5;
    }
    Invariants& inv = Inv;
    while (h.MatchEndFrame < 0 && BattleRunning == 1 && h.FramesRun < kMatchFrames) {
      h.Run(script, 1);
      inv.Check(h.FramesRun);
      if (HasFatalFailure()) return;
    }
    EXPECT_GE(h.MatchEndFrame, 0) << "the match did not end";
  }
  BattleHarness h;
  Invariants Inv;
};

TEST_F(KannaMatch, AgainstCharacterZeroKeepsTheInvariantsToTheEnd) {
  ASSERT_EQ(FighterClassName(1, 0), "Tkanna");
  Play(BusyScript, false, 0);
  EXPECT_GE(h.Rounds.size(), 2u);
  // The busy player reaches the normals and specials.
  EXPECT_GE(Inv.Moves[2].size(), 10u);
}

TEST_F(KannaMatch, AgainstTheComputerKeepsTheInvariantsToTheEnd) {
  Play(BusyScript, false, 1);
  EXPECT_GE(h.Rounds.size(), 2u);
}

// Voices change nothing of the battle: a match recorded with voices heard plays back
// frame for frame with voices off and on.
TEST_F(KannaMatch, ARecordedMatchPlaysBackTheSameWithVoicesOnAndOff) {
  // A voice archive with a few of Tkanna's voices, so that the voice timer runs.
  ASSERT_TRUE(files::WriteFileAtomic(DataDir + "02v.nrla", std::vector<uint8_t>{1, 2, 3}));
  for (const char* v : {"hu.wav", "ha1.wav", "ha3.wav", "haa3.wav", "sora.wav", "ita1.wav", "kya2.wav", "utt.wav"})
    h.sound.Waves[v] = {22050, 9000};
  VoicesOn = 1;
  Play(BusyScript, true, 0);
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
    ASSERT_EQ(h.Rounds.size(), recorded.size());
    for (size_t r = 0; r < recorded.size(); ++r) {
      ASSERT_EQ(h.Rounds[r].Hashes.size(), recorded[r].Hashes.size()) << "round " << r + 1;
      for (size_t f = 0; f < recorded[r].Hashes.size(); ++f)
        ASSERT_EQ(h.Rounds[r].Hashes[f], recorded[r].Hashes[f]) << "round " << r + 1 << " frame " << f;
    }
  }
}

}  // namespace
