// Whole matches of Tcolne in the headless harness: against Tchain on each side,
// against herself and against the computer on each side, with her records checked on
// every frame; every round ends within the round end's own frames after its knock-out;
// a recorded match plays back frame for frame with voices on and off.
#include "fighters/colne_match.h"
#include "fighters/tcolne/tcolne.h"

namespace {

using namespace colne_match;
using namespace match_player;

// Her moves and object kinds (21, 51: the framework's after-images).
const std::set<int32_t> kMoves = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 21, 22, 23,
                                  24, 25, 26, 27, 28, 29, 30, 31, 32, 36, 37, 66, 105, 111, 112};
const std::set<int32_t> kKinds = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                  19, 21, 31, 32, 33, 34, 35, 36, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 51,
                                  61, 62, 63, 64, 65, 66, 67, 68, 70, 71, 72, 73, 74, 75, 76, 77};

const FighterUnderTest kTcolne{.Char = kColne,
                               .Version = 0,
                               .Moves = &kMoves,
                               .Kinds = &kKinds,
                               .AboveTop = 300,
                               .LockedFrames = 240,
                               .RoundEndFrames = kRoundEndFrames,
                               .Is = [](const Tcch* f) { return dynamic_cast<const Tcolne*>(f) != nullptr; }};

INSTANTIATE_TEST_SUITE_P(Tcolne, FighterMatch, ::testing::ValuesIn(HerMatches(&kTcolne, 25)), CaseName);

}  // namespace
