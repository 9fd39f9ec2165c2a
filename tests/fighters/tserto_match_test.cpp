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
#include "fighters/match_player.h"
#include "fakes/field_bump.h"
#include "fighters/fighter_factory.h"
#include "fighters/tserto/tserto.h"
#include "fighters/tserto/tserto_data.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

using namespace match_player;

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

// Its voice archive with all its voices, so that the voice timer runs.
void ItsVoices(BattleHarness& h) {
  HeardVoices(h, TsertoVoiceArchive, TsertoVoices);
}

// (The light neck-hanging throw slams its victim 56 into the floor for a few frames
// before the throw's hit.)
const FighterUnderTest kTserto{.Char = kSerto,
                               .BelowGround = 60,
                               .Is = [](const Tcch* f) { return dynamic_cast<const Tserto*>(f) != nullptr; },
                               .Voices = ItsVoices};

// (Two busy players of its normals alone take tens of thousands of frames to a
// knock-out: the mirror match walks in and attacks instead.)
INSTANTIATE_TEST_SUITE_P(
    Tserto, FighterMatch,
    ::testing::Values(
        MatchCase{.Name = "EachSideAgainstTchainAndAgainstItselfEndsAndPlaysBack",
                  .Fighter = &kTserto,
                  .Pairings = {{"Tserto against Tchain", kSerto, kChain},
                               {"Tchain against Tserto", kChain, kSerto},
                               {"Tserto against itself", kSerto, kSerto, Computer::None, BrawlScript}}},
        // Tserto's commands on either side and against itself: its specials, the
        // spear's follow-ups and the air slash come up, every match ends, and each
        // plays back frame for frame.
        MatchCase{.Name = "ItsCommandsOnEachSideEndAndPlayBack",
                  .Fighter = &kTserto,
                  .Pairings = {{"Tserto against Tchain", kSerto, kChain, Computer::None, CommandScript},
                               {"Tchain against Tserto", kChain, kSerto, Computer::None, CommandScript},
                               {"Tserto against itself", kSerto, kSerto, Computer::None, CommandScript}},
                  .AfterEach =
                      [](const Pairing&, const MatchPlayer& m) {
                        EXPECT_TRUE(SawAny(m.Moves, {21, 22, 23})) << "roll switch";
                        EXPECT_TRUE(SawAny(m.Moves, {24, 25, 26})) << "neck-hanging throw";
                        EXPECT_TRUE(SawAny(m.Moves, {27, 28, 29})) << "spear";
                        EXPECT_TRUE(SawAny(m.Moves, {30, 31, 32})) << "air slash";
                      }},
        // The computer plays Tserto, and plays against it: each match ends, and runs
        // again the same from the same start. Playing it, the computer uses its specials.
        MatchCase{.Name = "AgainstTheComputerOnEachSideEndsAndRepeats",
                  .Fighter = &kTserto,
                  .Pairings = {{"the computer plays Tchain", kSerto, kChain, Computer::MenuPlayer2},
                               {"the computer plays Tserto", kChain, kSerto, Computer::MenuPlayer2}},
                  .After = Then::Repeats,
                  .AfterEach =
                      [](const Pairing& p, const MatchPlayer& m) {
                        if (p.Char2 != kSerto) return;
                        EXPECT_TRUE(SawAny(m.Moves, {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}))
                            << "the computer uses its specials";
                      }},
        // Voices change nothing of the battle: a match recorded with voices heard plays
        // back frame for frame with voices off and on.
        MatchCase{.Name = "ARecordedMatchPlaysBackTheSameWithVoicesOnAndOff",
                  .Fighter = &kTserto,
                  .Pairings = {{"Tserto against Tchain", kSerto, kChain}},
                  .Voices = true}),
    CaseName);

class TsertoMatch : public ::testing::Test {
 protected:
  void SetUp() override { SetFighterMaker({}); }
  void TearDown() override { SetFighterMaker({}); }
  BattleHarness h;
};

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
  std::set<int32_t> seen;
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
  EXPECT_TRUE(seen.count(66) != 0);
  EXPECT_TRUE(blasts);
  EXPECT_LT(PlayerStatus[2].HP, hp);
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
