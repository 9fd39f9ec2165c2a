// Tchain in whole matches of the headless harness: against the test fighter a
// recorded match plays back frame for frame; against itself the same inputs give the
// same course.
#include <gtest/gtest.h>

#include <string_view>

#include "battle/fighter_factory.h"
#include "battle/input_sources.h"
#include "battle/records.h"
#include "battle/replay_file.h"
#include "fakes/battle_harness.h"
#include "fighters/tchain/tchain.h"
#include "fighters/test_fighter.h"
#include "state/game_state.h"

namespace {

constexpr int64_t kMatchFrames = 20000;
constexpr int32_t kSlot = 9;

// Tchain for its class, the test fighter for every other.
void MakeTchains() {
  SetFighterMaker([](std::string_view name, uint8_t player, uint8_t alt) -> std::unique_ptr<Tcch> {
    if (name == "Tchain") return std::make_unique<Tchain>(player, alt);
    return std::make_unique<TTestFighter>(player, alt);
  });
}

// Player p's direction toward the other player, and away from it.
uint8_t Toward(int32_t p) { return PlayerStatus[p].X < PlayerStatus[3 - p].X ? ibRight : ibLeft; }
uint8_t Away(int32_t p) { return Toward(p) == ibRight ? ibLeft : ibRight; }

// Player 1 walks in and attacks with A; player 2 walks back guarding, walks in,
// crouches, jumps and dashes both ways.
uint8_t ChainScript(int32_t player, int64_t frame) {
  if (player == 1) {
    const int64_t t = frame % 40;
    if (t < 12) return Toward(1);
    if (t == 14 || t == 26) return ibButtonA;
    return 0;
  }
  const int64_t t = frame % 150;
  if (t < 20) return Away(2);                   // walks back, guarding
  if (t >= 30 && t < 45) return Toward(2);      // walks in
  if (t >= 50 && t < 60) return ibDown;         // crouches
  if (t == 70) return ibUp | Toward(2);         // a forward jump
  if (t == 100 || t == 102) return Toward(2);   // a dash
  if (t == 120 || t == 122) return Away(2);     // a back dash
  return 0;
}

std::vector<RoundHashes> RunMatch(BattleHarness& h, int16_t char1, int16_t char2, int64_t frames) {
  h.StartVersus(true, 2, char1, char2);
  // Up to the result screen (which then waits for the players).
  while (h.MatchEndFrame < 0 && BattleRunning == 1 && h.FramesRun < frames) h.Run(ChainScript, 1);
  return h.Rounds;
}

// Records a whole match of the two characters (player 1 attacks, player 2 only moves
// and guards, so player 1 wins), saves it and plays it back: every frame's state hash
// repeats.
void RecordedMatchPlaysBack(int16_t char1, int16_t char2) {
  BattleHarness h;
  MakeTchains();
  const std::vector<RoundHashes> recorded = RunMatch(h, char1, char2, kMatchFrames);
  ASSERT_GE(h.MatchEndFrame, 0) << "the match did not end";
  EXPECT_EQ(Winner, 1);
  EXPECT_EQ(PlayerStatus[1].RoundWins, 2);
  EXPECT_NE(dynamic_cast<Tchain*>(Fighters[2]), nullptr);
  ASSERT_TRUE(SaveReplaySlot(kSlot));
  const int32_t endFrame = h.MatchEndFrame;

  h.FreshState();
  MakeTchains();
  ASSERT_TRUE(h.StartPlayback(kSlot));
  h.Run([](int32_t, int64_t) -> uint8_t { return 0; }, kMatchFrames);
  EXPECT_EQ(BattleRunning, 0);
  EXPECT_EQ(h.MatchEndFrame, endFrame);
  ExpectSameCourse(h.Rounds, recorded);
}

TEST(TchainMatch, AgainstTheTestFighterARecordedMatchPlaysBackFrameForFrame) { RecordedMatchPlaysBack(1, 0); }

// The second player of the mirror match wears the alternate colours.
TEST(TchainMatch, AgainstItselfARecordedMatchPlaysBackFrameForFrame) { RecordedMatchPlaysBack(0, 0); }

}  // namespace
