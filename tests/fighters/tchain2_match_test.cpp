// Whole matches of Tchain2 in the headless harness, against Tchain, Tkanna and the
// computer: the records stay sane on every frame, and a recorded match plays back
// frame for frame (against the computer, runs the same course again).
#include <set>

#include "battle/input_sources.h"
#include "fighters/match_player.h"
#include "fighters/tchain2/tchain2.h"
#include "state/game_state.h"

namespace {

using namespace match_player;

constexpr int16_t kChain = 0;
constexpr int16_t kKanna = 1;

// Player input that walks through Tchain2's commands: its motions with every button,
// the super's motion, crouching and jumping attacks, the release button. Each block of
// 12 frames plays one command, chosen by a fixed sequence; forward is towards the
// opponent.
uint8_t CommandScript(int32_t player, int64_t frame) {
  const int64_t block = frame / 12;
  const int64_t t = frame % 12;
  const bool right = PlayerStatus[player].X < PlayerStatus[3 - player].X;
  const uint8_t fwd = right ? ibRight : ibLeft;
  const uint8_t back = right ? ibLeft : ibRight;
  const uint8_t buttons[3] = {ibButtonA, ibButtonB, ibButtonC};
  const uint8_t button = buttons[(block * 7 + player) % 3];
  switch ((block * 5 + block / 7 + player) % 12) {
    case 0:  // down, forward + button: the flame burst
      return t < 3 ? ibDown : t < 5 ? fwd : t == 5 ? static_cast<uint8_t>(fwd | button) : 0;
    case 1:  // down, back + button: the flame rush
      return t < 3 ? ibDown : t < 5 ? back : t == 5 ? static_cast<uint8_t>(back | button) : 0;
    case 2:  // down twice + button: the flame kick
      return t < 2 || (t >= 3 && t < 5) ? ibDown : t == 5 ? button : 0;
    case 3:  // forward, back, down, forward + C: the super
      return t < 2 ? fwd : t < 4 ? back : t < 6 ? ibDown : t < 8 ? fwd : t == 8 ? static_cast<uint8_t>(fwd | ibButtonC) : 0;
    case 4:  // crouching C, with forward every other time: the slide or the sliding kick
      return t < 3 ? ibDown : t == 3 ? static_cast<uint8_t>(ibDown | ibButtonC | (block % 2 ? fwd : 0)) : ibDown;
    case 5:  // a jump in with air attacks
      return t < 2 ? static_cast<uint8_t>(ibUp | fwd) : t == 6 ? button : t == 9 ? static_cast<uint8_t>(ibDown | ibButtonC) : 0;
    case 6:  // the release button
      return t == 0 ? ibButtonD : 0;
    case 7:  // walk in and press
      return t < 8 ? fwd : t == 9 ? button : 0;
    case 8:  // guard
      return back;
    case 9:  // standing C near the opponent, with a direction: the throw
      return t < 6 ? fwd : t == 6 ? static_cast<uint8_t>(fwd | ibButtonC) : 0;
    case 10:  // back dash
      return t == 0 || t == 2 ? back : 0;
    default:  // crouching normals
      return static_cast<uint8_t>(ibDown | (t == 4 ? button : 0));
  }
}

// The moves, states and object kinds a Tchain2 may be in.
const std::set<int32_t> kMoves = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                  66, 101, 105, 111, 112};
const std::set<int32_t> kKinds = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 16, 17, 18, 20, 21, 22, 31, 32, 33, 34,
                                  51, 52};

// Pushes may carry a fighter a few pixels past the edge until the next clamp; nobody
// sinks below the ground, and Tchain2 never stands in the landing state.
const FighterUnderTest kTchain2{.Char = kChain,
                                .Version = 1,
                                .Moves = &kMoves,
                                .Kinds = &kKinds,
                                .PastEdge = 20,
                                .BelowGround = 0,
                                .ToTheClose = true,
                                .Is = [](const Tcch* f) { return dynamic_cast<const Tchain2*>(f) != nullptr; },
                                .EachFrame =
                                    [](int32_t player, int64_t frame) {
                                      ASSERT_NE(PlayerStatus[player].BasicState, bsLanding) << "frame " << frame;
                                    }};

// Tchain2 is player 1 in every match (against Tchain, the first version of its
// character, by its version byte alone).
INSTANTIATE_TEST_SUITE_P(
    Tchain2, FighterMatch,
    ::testing::Values(
        MatchCase{.Name = "AgainstTchainAndTkannaKeepsItsRecordsSaneAndPlaysBack",
                  .Fighter = &kTchain2,
                  .Pairings = {{"against Tchain", kChain, kChain, Computer::None, CommandScript, 1},
                               {"against Tkanna", kChain, kKanna, Computer::None, CommandScript}},
                  .AfterEach =
                      [](const Pairing&, const MatchPlayer& m) {
                        EXPECT_GE(m.Moves.size(), 7u) << "its moves besides standing";
                      }},
        MatchCase{.Name = "AgainstTheComputerKeepsItsRecordsSaneAndRepeats",
                  .Fighter = &kTchain2,
                  .Pairings = {{"against the computer's Tchain", kChain, kChain, Computer::MenuPlayer2, CommandScript,
                                1}},
                  .After = Then::Repeats}),
    CaseName);

}  // namespace
