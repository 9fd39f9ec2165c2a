// Whole matches of Ttakaya in the headless harness: against Tchain on either side,
// against himself and against the computer. The records stay sane on every frame,
// every knock-out settles, and a recorded match plays back frame for frame with voices
// on and off.
#include <set>
#include <vector>

#include "battle/fighter_factory.h"
#include "battle/input_sources.h"
#include "fighters/match_player.h"
#include "fighters/ttakaya/ttakaya.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

using namespace match_player;

constexpr int16_t kTakaya = 3;

// Player input that walks through Ttakaya's commands: the three specials with every
// button, the super, the release button, jumps with air attacks (the air C with down
// held), the crouching C with up (the high-jump cancel), walking in to throw, the
// forward C, guarding and dashes. One command per block of 14 frames.
uint8_t CommandScript(int32_t player, int64_t frame) {
  const TBlockInput b = BlockInput(player, frame, 14);
  const int64_t t = b.T;
  const int32_t n = static_cast<int32_t>((b.Block * 5 + b.Block / 7 + player) % 13);
  if (n != 5) return CommandBlock(b, n);
  // A jump in with an air attack, the air C with down held every other time.
  return t < 2 ? static_cast<uint8_t>(ibUp | b.Fwd)
         : t == 6 ? (b.Block % 2 ? static_cast<uint8_t>(ibDown | ibButtonC) : b.Button)
         : 0;
}

const std::set<int32_t> kMoves = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,  12,  13,  21,  22,  23,
                                  24, 25, 26, 27, 28, 29, 63, 66, 101, 105, 111, 112};
const std::set<int32_t> kKinds = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17,
                                  21, 22, 31, 32, 33, 34, 35, 36, 37, 51, 52};

// His voice archive with a few voices heard, so that the voice timer runs.
void HisVoices(BattleHarness& h) {
  HeardVoices(h, "07v.nrla", {"oraa.wav", "hahha.wav", "amaindayo.wav", "gu.wav", "kuraina.wav"});
}

const FighterUnderTest kTtakaya{.Char = kTakaya,
                                .Moves = &kMoves,
                                .Kinds = &kKinds,
                                .AboveTop = 300,
                                .ToTheClose = true,
                                .Is = [](const Tcch* f) { return dynamic_cast<const Ttakaya*>(f) != nullptr; },
                                .Voices = HisVoices};

// The script reaches his normals, specials and the super (14 moves besides standing).
void ReachesHisMoves(const Pairing&, const MatchPlayer& m) {
  EXPECT_EQ(FighterClassName(kTakaya, 0), "Ttakaya");
  EXPECT_GE(m.Moves.size(), 14u);
}

INSTANTIATE_TEST_SUITE_P(
    Ttakaya, FighterMatch,
    ::testing::Values(
        // Recorded with voices heard (his voice archive present), replayed with voices
        // off and on.
        MatchCase{.Name = "AsPlayerOneAgainstTchain",
                  .Fighter = &kTtakaya,
                  .Pairings = {{"as player 1 against Tchain", kTakaya, 0, Computer::None, CommandScript}},
                  .Voices = true,
                  .AfterEach = ReachesHisMoves},
        MatchCase{.Name = "AsPlayerTwoAgainstTchain",
                  .Fighter = &kTtakaya,
                  .Pairings = {{"as player 2 against Tchain", 0, kTakaya, Computer::None, CommandScript}},
                  .Voices = true,
                  .AfterEach = ReachesHisMoves},
        MatchCase{.Name = "AgainstHimself",
                  .Fighter = &kTtakaya,
                  .Pairings = {{"against himself", kTakaya, kTakaya, Computer::None, CommandScript}},
                  .Voices = true,
                  .AfterEach = ReachesHisMoves},
        // The computer plays him and plays against him: the match ends, and the same
        // setup runs the same course twice; playing him, it uses his moves.
        MatchCase{.Name = "TheComputerPlaysHimAndAgainstHimTheSameCourseTwice",
                  .Fighter = &kTtakaya,
                  .Pairings = {{"the computer plays him", 0, kTakaya, Computer::MenuPlayer2},
                               {"he plays the computer", kTakaya, 0, Computer::MenuPlayer2, CommandScript}},
                  .After = Then::Repeats,
                  .AfterEach =
                      [](const Pairing& p, const MatchPlayer& m) {
                        if (p.Char2 == kTakaya) {
                          EXPECT_GE(m.Moves.size(), 4u) << "the computer uses his moves";
                        }
                      }}),
    CaseName);

}  // namespace
