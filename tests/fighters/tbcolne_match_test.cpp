// Whole matches of TBcolne in the headless harness, on her first version's script and
// checks: against Tchain on each side, against herself and against the computer on
// each side; a recorded match plays back frame for frame with voices on and off.
#include "fighters/colne_match.h"
#include "fighters/tbcolne/tbcolne.h"

namespace {

using namespace colne_match;
using namespace match_player;

// Her moves (the throw and the empty moves are asked for and end at once) and object
// kinds (21, 51: the framework's after-images).
const std::set<int32_t> kMoves = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 21,  22,  23,
                                  24, 25, 26, 27, 28, 29, 30, 31, 32, 36, 37, 66, 105, 111, 112};
const std::set<int32_t> kKinds = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                  19, 21, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 51};

// A summon out at the knock-out goes on hitting the fallen opponent: the EX spring
// cat, which hits every 12 frames for up to 600, can keep the body in the air (and the
// round waiting for it to settle) until it leaves.
const FighterUnderTest kTBcolne{.Char = kColne,
                                .Version = 1,
                                .Moves = &kMoves,
                                .Kinds = &kKinds,
                                .AboveTop = 300,
                                .LockedFrames = 240,
                                .RoundEndFrames = kRoundEndFrames + 600,
                                .Is = [](const Tcch* f) { return dynamic_cast<const TBcolne*>(f) != nullptr; }};

// Her script reaches her normals, specials, the super and their summons.
INSTANTIATE_TEST_SUITE_P(TBcolne, FighterMatch, ::testing::ValuesIn(HerMatches(&kTBcolne, 20)), CaseName);

}  // namespace
