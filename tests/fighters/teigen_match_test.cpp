// Whole matches of Teigen in the headless harness: against Tchain on either side,
// against herself and against the computer (which also plays her). Every match ends,
// every knocked-out fighter settles, her records stay sane, and a recorded match plays
// back frame for frame with voices off and on.
#include <set>

#include "fighters/match_player.h"
#include "fighters/teigen/teigen.h"

namespace {

using namespace match_player;

constexpr int16_t kTchainId = 0;
constexpr int16_t kTeigenId = 4;

// The moves and object kinds a Teigen may be in.
const std::set<int32_t> kMoves = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 21, 22, 23, 24,
                                  25, 26, 27, 28, 29, 30, 31, 32, 66, 105, 111, 112};
const std::set<int32_t> kKinds = {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 21, 22, 30, 31, 32, 51, 52};

const FighterUnderTest kTeigen{.Char = kTeigenId,
                               .Moves = &kMoves,
                               .Kinds = &kKinds,
                               .Is = [](const Tcch* f) { return dynamic_cast<const Teigen*>(f) != nullptr; }};

INSTANTIATE_TEST_SUITE_P(
    Teigen, FighterMatch,
    ::testing::Values(
        // Recorded with voices on, played back with voices off and on.
        MatchCase{.Name = "EachSideAndHerselfPlayBackFrameForFrame",
                  .Fighter = &kTeigen,
                  .Pairings = {{"Teigen against Tchain", kTeigenId, kTchainId},
                               {"Tchain against Teigen", kTchainId, kTeigenId},
                               {"Teigen against herself", kTeigenId, kTeigenId}},
                  .Voices = true,
                  // The busy players reach her normals and specials.
                  .AfterAll =
                      [](const std::set<int32_t>& moves) {
                        EXPECT_GE(moves.size(), 10u);
                        EXPECT_TRUE(moves.count(24) || moves.count(25)) << "no fireball";
                      }},
        // The computer plays against her and plays her, on either side; the same match
        // runs the same course.
        MatchCase{.Name = "AgainstTheComputerOnEitherSideRepeats",
                  .Fighter = &kTeigen,
                  .Pairings = {{"the computer's Tchain", kTeigenId, kTchainId, Computer::Player2},
                               {"the computer plays her as player 2", kTchainId, kTeigenId, Computer::Player2},
                               {"the computer plays her as player 1", kTeigenId, kTchainId, Computer::Player1}},
                  .After = Then::Repeats}),
    CaseName);

}  // namespace
