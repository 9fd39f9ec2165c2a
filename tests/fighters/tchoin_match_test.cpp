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
#include "fighters/match_player.h"
#include "fakes/field_bump.h"
#include "fighters/fighter_factory.h"
#include "fighters/tchoin/tchoin.h"
#include "fighters/tchoin/tchoin_data.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

using namespace match_player;

constexpr int64_t kMatchFrames = 40000;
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

// Her voice archive with all her voices, so that the voice timer runs.
void HerVoices(BattleHarness& h) {
  HeardVoices(h, TchoinVoiceArchive, TchoinVoices);
}

const FighterUnderTest kTchoin{.Char = kChoin,
                               .Version = 1,
                               .Is = [](const Tcch* f) { return dynamic_cast<const Tchoin*>(f) != nullptr; },
                               .Voices = HerVoices};

INSTANTIATE_TEST_SUITE_P(
    Tchoin, FighterMatch,
    ::testing::Values(
        MatchCase{.Name = "EachSideAgainstTchainAndAgainstHerselfEndsAndPlaysBack",
                  .Fighter = &kTchoin,
                  .Pairings = {{"Tchoin against Tchain", kChoin, kChain},
                               {"Tchain against Tchoin", kChain, kChoin},
                               {"Tchoin against herself", kChoin, kChoin, Computer::None, BrawlScript}}},
        // Her commands on either side and against herself: the three specials come up
        // (over the three matches), every match ends, and each plays back frame for frame.
        MatchCase{.Name = "HerCommandsOnEachSideEndAndPlayBack",
                  .Fighter = &kTchoin,
                  .Pairings = {{"Tchoin against Tchain", kChoin, kChain, Computer::None, CommandScript},
                               {"Tchain against Tchoin", kChain, kChoin, Computer::None, CommandScript},
                               {"Tchoin against herself", kChoin, kChoin, Computer::None, CommandScript}},
                  .AfterAll =
                      [](const std::set<int32_t>& seen) {
                        EXPECT_TRUE(SawAny(seen, {21, 22, 23})) << "ice frog";
                        EXPECT_TRUE(SawAny(seen, {24, 25, 26})) << "shot or beam";
                        EXPECT_TRUE(SawAny(seen, {27, 28, 29})) << "volley";
                      }},
        // The computer plays her, and plays against her: each match ends, and runs
        // again the same from the same start. Playing her, the computer uses her specials.
        MatchCase{.Name = "AgainstTheComputerOnEachSideEndsAndRepeats",
                  .Fighter = &kTchoin,
                  .Pairings = {{"the computer plays Tchain", kChoin, kChain, Computer::MenuPlayer2},
                               {"the computer plays Tchoin", kChain, kChoin, Computer::MenuPlayer2}},
                  .After = Then::Repeats,
                  .AfterEach =
                      [](const Pairing& p, const MatchPlayer& m) {
                        if (p.Char2 != kChoin) return;
                        EXPECT_TRUE(SawAny(m.Moves, {21, 22, 23, 24, 25, 26, 27, 28, 29}))
                            << "the computer uses her specials";
                      }},
        // Voices change nothing of the battle: a match recorded with voices heard plays
        // back frame for frame with voices off and on.
        MatchCase{.Name = "ARecordedMatchPlaysBackTheSameWithVoicesOnAndOff",
                  .Fighter = &kTchoin,
                  .Pairings = {{"Tchoin against Tchain", kChoin, kChain}},
                  .Voices = true}),
    CaseName);

class TchoinMatch : public ::testing::Test {
 protected:
  void SetUp() override { SetFighterMaker({}); }
  void TearDown() override { SetFighterMaker({}); }
  BattleHarness h;
};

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
