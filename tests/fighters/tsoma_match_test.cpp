// Whole matches of Tsoma in the headless harness: against Tchain on either side,
// against himself and against the computer (which also plays him). Every match ends,
// every knocked-out fighter settles, his records and bomb count stay sane, and a
// recorded match plays back frame for frame with voices off and on.
#include <set>

#include "battle/records.h"
#include "fighters/match_player.h"
#include "fighters/tsoma/tsoma.h"
#include "state/game_state.h"

namespace {

using namespace match_player;

constexpr int16_t kTchainId = 0;
constexpr int16_t kTsomaId = 6;

const std::set<int32_t> kMoves = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 21,  22,  23,  24,
                                  25, 26, 27, 28, 29, 30, 31, 32, 66, 105, 111, 112};
const std::set<int32_t> kKinds = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 21, 22, 30, 31, 32,
                                  33, 51, 52};

// His bomb count is the number of his floating bombs on the stage.
void BombCountIsHisBombs(int32_t player, int64_t frame) {
  const auto* soma = dynamic_cast<Tsoma*>(Fighters[player]);
  ASSERT_NE(soma, nullptr);
  int32_t bombs = 0;
  for (const TBattleObject& o : BattleObjects[player]) bombs += o.Kind == soma::okFloatingBomb;
  ASSERT_EQ(soma->Own.BombCount, bombs) << "frame " << frame;
}

const FighterUnderTest kTsoma{.Char = kTsomaId,
                              .Moves = &kMoves,
                              .Kinds = &kKinds,
                              .Is = [](const Tcch* f) { return dynamic_cast<const Tsoma*>(f) != nullptr; },
                              .EachFrame = BombCountIsHisBombs};

INSTANTIATE_TEST_SUITE_P(
    Tsoma, FighterMatch,
    ::testing::Values(
        // Recorded with voices on, played back with voices off and on.
        MatchCase{.Name = "EachSideAndHimselfPlayBackFrameForFrame",
                  .Fighter = &kTsoma,
                  .Pairings = {{"Tsoma against Tchain", kTsomaId, kTchainId},
                               {"Tchain against Tsoma", kTchainId, kTsomaId},
                               {"Tsoma against himself", kTsomaId, kTsomaId}},
                  .Voices = true,
                  .AfterAll = [](const std::set<int32_t>& moves) { EXPECT_GE(moves.size(), 10u); }},
        MatchCase{.Name = "AgainstTheComputerOnEitherSideRepeats",
                  .Fighter = &kTsoma,
                  .Pairings = {{"the computer's Tchain", kTsomaId, kTchainId, Computer::Player2},
                               {"the computer plays him as player 2", kTchainId, kTsomaId, Computer::Player2},
                               {"the computer plays him as player 1", kTsomaId, kTchainId, Computer::Player1}},
                  .After = Then::Repeats}),
    CaseName);

}  // namespace
