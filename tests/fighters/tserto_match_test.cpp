// Whole matches of Tserto in the headless harness: against Tchain on either side,
// against itself and against the computer; every knock-out settles, every match ends,
// and a recorded match plays back frame for frame with voices on and off.
#include <gtest/gtest.h>

#include <memory>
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
#include "fighters/tserto/tserto.h"
#include "fighters/tserto/tserto_data.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

constexpr int64_t kMatchFrames = 40000;
constexpr int32_t kSlot = 6;
constexpr int16_t kSerto = 5;
constexpr int16_t kChain = 0;

// Player input that walks through Tserto's commands: the three specials with every
// button (the spear's follow-ups come from the next block's command), the super, the
// release button, jumps with the air slash and air normals, the crouching C with up,
// walking in to throw, guarding, dashes and running. One command per block of 14 frames.
uint8_t CommandScript(int32_t player, int64_t frame) {
  const TBlockInput b = BlockInput(player, frame, 14);
  const int64_t t = b.T;
  const int32_t n = static_cast<int32_t>((b.Block * 5 + b.Block / 7 + player) % 13);
  if (n == 12) return CommandBlock(b, 2);  // the spear twice as often
  if (n != 5) return CommandBlock(b, n);
  // A jump, then the air slash's command with its button held a while, or a normal.
  if (t < 2) return static_cast<uint8_t>(ibUp | b.Fwd);
  if (t >= 4 && t < 8) return CommandFrame(TCommand::DownBack, t - 4, b.Fwd, b.Back, b.Button);
  return t >= 8 && b.Block % 2 ? b.Button : 0;
}

// The factory's classes (Tserto among them).
void UseSerto() { SetFighterMaker({}); }

class TsertoMatch : public ::testing::Test {
 protected:
  void SetUp() override { UseSerto(); }
  void TearDown() override { SetFighterMaker({}); }

  // Plays a match of the two characters (player 2 the computer when `computer`) to
  // its end, checking that each side is what it should be. (Two busy players of its
  // normals alone take tens of thousands of frames to a knock-out: the mirror match
  // walks in and attacks instead.)
  void Play(int16_t char1, int16_t char2, bool recording, bool computer, const InputScript& script = BusyScript) {
    seen.clear();
    h.VersusMenu = computer ? 0 : 1;
    h.StartVersus(recording, 2, char1, char2);
    EXPECT_EQ(dynamic_cast<Tserto*>(h.manager->Fighter1.get()) != nullptr, char1 == kSerto);
    EXPECT_EQ(dynamic_cast<Tserto*>(h.manager->Fighter2.get()) != nullptr, char2 == kSerto);
    for (int64_t i = 0; i < kMatchFrames && h.MatchEndFrame < 0; ++i) {
      h.Run(script, 1);
      for (int p = 1; p <= 2; ++p) {
        const TPlayerStatus& s = PlayerStatus[p];
        ASSERT_GE(s.X, StageMinX - 40) << "player " << p << " frame " << h.FramesRun;
        ASSERT_LE(s.X, StageMaxX + 40) << "player " << p << " frame " << h.FramesRun;
        // (The light neck-hanging throw slams its victim 56 into the floor for a few
        // frames before the throw's hit.)
        ASSERT_LE(s.Y, GroundY + 60) << "player " << p << " frame " << h.FramesRun;
        if (dynamic_cast<Tserto*>(Fighters[p]) != nullptr) seen.insert(s.Move);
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
    UseSerto();
    ASSERT_TRUE(h.StartPlayback(kSlot));
    h.Run([](int32_t, int64_t) -> uint8_t { return 0; }, kMatchFrames);
    ExpectSameCourse(h.Rounds, recorded);
  }
  // Whether one of the moves was seen from a Tserto.
  bool SawAny(std::initializer_list<int32_t> moves) const {
    for (const int32_t m : moves) {
      if (seen.count(m) != 0) return true;
    }
    return false;
  }
  BattleHarness h;
  std::set<int32_t> seen;  // the moves a Tserto ran
};

TEST_F(TsertoMatch, EachSideAgainstTchainAndAgainstItselfEndsAndPlaysBack) {
  for (const auto& [char1, char2] : {std::pair{kSerto, kChain}, std::pair{kChain, kSerto}, std::pair{kSerto, kSerto}}) {
    SCOPED_TRACE(testing::Message() << char1 << " against " << char2);
    h.FreshState();
    UseSerto();
    Play(char1, char2, true, false, char1 == char2 ? InputScript(BrawlScript) : InputScript(BusyScript));
    if (HasFatalFailure()) return;
    PlaysBackTheSame();
  }
}

// Tserto's commands on either side and against itself: its specials, the spear's
// follow-ups and the air slash come up, every match ends, and each plays back frame
// for frame.
TEST_F(TsertoMatch, ItsCommandsOnEachSideEndAndPlayBack) {
  for (const auto& [char1, char2] : {std::pair{kSerto, kChain}, std::pair{kChain, kSerto}, std::pair{kSerto, kSerto}}) {
    SCOPED_TRACE(testing::Message() << char1 << " against " << char2);
    h.FreshState();
    UseSerto();
    Play(char1, char2, true, false, CommandScript);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(SawAny({21, 22, 23})) << "roll switch";
    EXPECT_TRUE(SawAny({24, 25, 26})) << "neck-hanging throw";
    EXPECT_TRUE(SawAny({27, 28, 29})) << "spear";
    EXPECT_TRUE(SawAny({30, 31, 32})) << "air slash";
    PlaysBackTheSame();
  }
}

// The super's command with a full meter and charge in a real battle: the super runs its passes,
// its blasts stand on the stage and the opponent loses HP.
TEST_F(TsertoMatch, TheSuperComesOutOfItsCommandWithAFullMeter) {
  h.VersusMenu = 1;
  h.StartVersus(false, 2, kSerto, kChain);
  const auto idle = [](int32_t, int64_t) -> uint8_t { return 0; };
  h.Run(idle, 400);
  ASSERT_EQ(BattleRunning, 1);
  TPlayerStatus& s = PlayerStatus[1];
  s.Meter = 100000;
  s.Charge = 1000;  // the super asks for 800
  PlayerStatus[2].X = s.X + 120;
  const int32_t hp = PlayerStatus[2].HP;
  const int64_t start = h.FramesRun;
  bool blasts = false;
  for (int i = 0; i < 300; ++i) {
    h.Run([start](int32_t player, int64_t frame) -> uint8_t {
      const int64_t t = frame - start - 1;
      if (player != 1 || t >= 14) return 0;
      const TBlockInput b = BlockInput(player, t, 14);
      return CommandFrame(TCommand::Super, b.T, b.Fwd, b.Back, ibButtonC);
    }, 1);
    seen.insert(s.Move);
    for (const TBattleObject& b : BattleObjects[1]) blasts = blasts || b.Kind == serto::okSuperBlast;
  }
  EXPECT_TRUE(SawAny({66}));
  EXPECT_TRUE(blasts);
  EXPECT_LT(PlayerStatus[2].HP, hp);
}

// The computer plays Tserto, and plays against it: each match ends, and runs again
// the same from the same start. Playing it, the computer uses its specials.
TEST_F(TsertoMatch, AgainstTheComputerOnEachSideEndsAndRepeats) {
  for (const bool sertoFirst : {true, false}) {
    SCOPED_TRACE(sertoFirst ? "the computer plays Tchain" : "the computer plays Tserto");
    std::vector<RoundHashes> runs[2];
    for (auto& run : runs) {
      h.FreshState();
      UseSerto();
      Play(sertoFirst ? kSerto : kChain, sertoFirst ? kChain : kSerto, false, true);
      if (HasFatalFailure()) return;
      if (!sertoFirst) {
        EXPECT_TRUE(SawAny({21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32})) << "the computer uses its specials";
      }
      run = h.Rounds;
    }
    ExpectSameCourse(runs[1], runs[0]);
  }
}

// Voices change nothing of the battle: a match recorded with voices heard plays back
// frame for frame with voices off and on.
TEST_F(TsertoMatch, ARecordedMatchPlaysBackTheSameWithVoicesOnAndOff) {
  ASSERT_TRUE(files::WriteFileAtomic(DataDir + TsertoVoiceArchive, std::vector<uint8_t>{1, 2, 3}));
  for (const auto& [n, entry] : TsertoVoices) h.sound.Waves[entry] = {22050, 9000};
  VoicesOn = 1;
  Play(kSerto, kChain, true, false);
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<RoundHashes> recorded = h.Rounds;
  ASSERT_TRUE(SaveReplaySlot(kSlot));
  for (const uint8_t voices : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(voices != 0 ? "voices on" : "voices off");
    h.FreshState();
    UseSerto();
    ASSERT_TRUE(h.StartPlayback(kSlot));
    VoicesOn = voices;
    h.Run([](int32_t, int64_t) -> uint8_t { return 0; }, kMatchFrames);
    ExpectSameCourse(h.Rounds, recorded);
  }
}

TEST_F(TsertoMatch, EachOwnFieldChangesTheBattleHash) {
  h.StartVersus(false, 2, kSerto, kChain);
  h.Run(BrawlScript, 150);
  ASSERT_EQ(BattleRunning, 1);
  auto* serto = dynamic_cast<Tserto*>(h.manager->Fighter1.get());
  ASSERT_NE(serto, nullptr);
  ExpectEachChangesTheHash({{"Tserto GrabConnected", ByOne(serto->GrabConnected)},
                            {"Tserto ImpactPause", ByOne(serto->ImpactPause)},
                            {"Tserto HpMark", ByOne(serto->HpMark)},
                            {"Tserto FlingSpeed", ByOne(serto->FlingSpeed)}},
                           BattleStateHash);
}

}  // namespace
