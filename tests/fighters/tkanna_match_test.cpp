// Whole matches of Tkanna in the headless harness, with the fighter classes of the
// factory: against character 0 and against the computer, with the records checked on
// every frame; a recorded match plays back frame for frame with voices on and off.
#include <vector>

#include "battle/fighter_factory.h"
#include "fighters/match_player.h"
#include "fighters/tkanna/tkanna.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

using namespace match_player;

constexpr int16_t kChain = 0;
constexpr int16_t kKanna = 1;

// A voice archive with a few of her voices, so that the voice timer runs.
void HerVoices(BattleHarness& h) {
  HeardVoices(h, "02v.nrla",
              {"hu.wav", "ha1.wav", "ha3.wav", "haa3.wav", "sora.wav", "ita1.wav", "kya2.wav", "utt.wav"});
}

// High moves (an air blade climbs some 250 pixels) may leave the top of the picture,
// never the stage for good. A gain after the frame's clamp (a super's release) may
// show above the cap for the one frame until the next clamp, never longer. Nobody
// stays locked or thrown for long while the fight runs.
const FighterUnderTest kTkanna{.Char = kKanna,
                               .AboveTop = 300,
                               .LockedFrames = 240,
                               .ThrownFrames = 400,
                               .MeterFloor = true,
                               .OverClampFrames = 1,
                               .Is = [](const Tcch* f) { return dynamic_cast<const Tkanna*>(f) != nullptr; },
                               .Voices = HerVoices};

// Every match is the busy script's, Tkanna as player 2.
INSTANTIATE_TEST_SUITE_P(
    Tkanna, FighterMatch,
    ::testing::Values(
        // The busy player reaches her normals and specials.
        MatchCase{.Name = "AgainstCharacterZeroKeepsTheInvariantsToTheEnd",
                  .Fighter = &kTkanna,
                  .Pairings = {{"against Tchain", kChain, kKanna}},
                  .After = Then::Nothing,
                  .AfterEach =
                      [](const Pairing&, const MatchPlayer& m) {
                        EXPECT_EQ(FighterClassName(kKanna, 0), "Tkanna");
                        EXPECT_GE(m.PlayerMoves[2].size(), 10u);
                      }},
        MatchCase{.Name = "AgainstTheComputerKeepsTheInvariantsToTheEnd",
                  .Fighter = &kTkanna,
                  .Pairings = {{"the computer plays Tchain", kChain, kKanna, Computer::Player1}},
                  .After = Then::Nothing},
        // Voices change nothing of the battle: a match recorded with voices heard plays
        // back frame for frame with voices off and on.
        MatchCase{.Name = "ARecordedMatchPlaysBackTheSameWithVoicesOnAndOff",
                  .Fighter = &kTkanna,
                  .Pairings = {{"against Tchain", kChain, kKanna}},
                  .Voices = true}),
    CaseName);

}  // namespace
