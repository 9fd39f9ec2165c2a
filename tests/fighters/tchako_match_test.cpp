// Whole matches of Tchako and of her second version Tchako2 in the headless harness:
// against Tchain, against herself and with the computer on either side; the records
// stay sane on every frame, and a recorded match plays back frame for frame with
// voices heard or not. Her super runs through in a match, and a match of the two
// versions dresses the second player in the alternate colours.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/fighter_factory.h"
#include "battle/input_sources.h"
#include "fighters/match_player.h"
#include "fighters/tchako/tchako.h"
#include "fighters/tchako2/tchako2.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

using namespace match_player;

constexpr int64_t kMatchFrames = 30000;
constexpr int16_t kTchain = 0;
constexpr int16_t kChako = 2;

// Input that walks through Tchako's commands: her three motions with every button,
// the super's motion, the stance, jumps with air attacks and the air jump, the dive
// kick, the standing C with a direction next to the opponent (the throw), the hop
// and crouching normals, guard and release. Each block of 12 frames is one command
// from a fixed sequence; forward is towards the opponent.
uint8_t CommandScript(int32_t player, int64_t frame) {
  const auto [block, t, fwd, back, button] = BlockInput(player, frame, 12);
  switch ((block * 5 + block / 7 + player) % 13) {
    case 0:
      return CommandFrame(TCommand::DownForward, t, fwd, back, button);
    case 1:
      return CommandFrame(TCommand::DownBack, t, fwd, back, button);
    case 2:
      return CommandFrame(TCommand::DownDown, t, fwd, back, button);
    case 3:
      return CommandFrame(TCommand::Super, t, fwd, back, button);
    case 4:  // a jump, up released and pressed again, with air attacks
      return t < 2 ? static_cast<uint8_t>(ibUp | fwd) : t == 5 ? ibButtonA : t == 7 ? ibUp : t == 9 ? button : 0;
    case 5:  // a jump in and the dive kick
      return t < 2 ? static_cast<uint8_t>(ibUp | fwd) : t == 7 ? static_cast<uint8_t>(ibDown | ibButtonC) : 0;
    case 6:  // the release button, and D again a little later
      return t == 0 || t == 10 ? ibButtonD : 0;
    case 7:  // walk in and press
      return t < 8 ? fwd : t == 9 ? button : 0;
    case 8:  // guard
      return back;
    case 9:  // standing C near the opponent, with a direction: the throw
      return t < 6 ? fwd : t == 6 ? static_cast<uint8_t>(fwd | ibButtonC) : 0;
    case 10:  // dashes
      return t == 0 || t == 2 ? (block % 2 ? back : fwd) : 0;
    case 11:  // the standing B with forward: the hopping kick
      return t == 2 ? static_cast<uint8_t>(fwd | ibButtonB) : 0;
    default:  // crouching normals, a jump cancel after the slide
      return static_cast<uint8_t>(t < 9 ? (ibDown | (t == 4 ? button : 0)) : ibUp);
  }
}

// Her voice archive with all her voices, so that the voice timer runs.
void HerVoices(BattleHarness& h) {
  ASSERT_TRUE(files::WriteFileAtomic(DataDir + TchakoVoiceArchive, std::vector<uint8_t>{1, 2, 3}));
  for (const auto& [n, v] : TchakoVoices) h.sound.Waves[v] = {22050, 6000 + 300 * n};
}

bool IsSecond(const Tcch* f) { return dynamic_cast<const Tchako2*>(f) != nullptr; }

// The moves she may be in (either version).
const std::set<int32_t> kMoves = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,  11,  12,  21,
                                  22, 23, 24, 25, 26, 27, 28, 29, 63, 66, 105, 111, 112};
// The object kinds of each version.
const std::set<int32_t> kFirstKinds = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                       19, 21, 22, 30, 31, 32, 33, 34, 35, 36, 38, 39, 40, 41, 42, 43, 44, 51, 52};
const std::set<int32_t> kSecondKinds = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13, 14, 15, 17, 18, 19, 21,
                                        22, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 51, 52};

// Nobody far above the stage; she never stands in the landing state.
void NeverLanding(int32_t player, int64_t frame) {
  ASSERT_NE(PlayerStatus[player].BasicState, bsLanding) << "frame " << frame;
}
// The second version lands in it after her counter, and stands on its frame 8.
void LandingStandsOnFrame8(int32_t player, int64_t frame) {
  const TPlayerStatus& s = PlayerStatus[player];
  if (s.BasicState == bsLanding) {
    ASSERT_LT(s.StateFrame, 8) << "frame " << frame;
  }
}
const FighterUnderTest kTchako{.Char = kChako,
                               .Moves = &kMoves,
                               .Kinds = &kFirstKinds,
                               .AboveTop = 400,
                               .Is = [](const Tcch* f) {
                                 return dynamic_cast<const Tchako*>(f) != nullptr && !IsSecond(f);
                               },
                               .EachFrame = NeverLanding,
                               .Voices = HerVoices};
const FighterUnderTest kTchako2{.Char = kChako,
                                .Version = 1,
                                .Moves = &kMoves,
                                .Kinds = &kSecondKinds,
                                .AboveTop = 400,
                                .Is = IsSecond,
                                .EachFrame = LandingStandsOnFrame8,
                                .Voices = HerVoices};

// Against Tchain, recorded with voices heard and played back with voices off and on:
// her script reaches her normals, specials and system moves.
MatchCase AgainstTchain(const char* name, const FighterUnderTest& f, const char* className) {
  return MatchCase{.Name = name,
                   .Fighter = &f,
                   .Pairings = {{"against Tchain", kChako, kTchain, Computer::None, CommandScript}},
                   .Voices = true,
                   .AfterEach = [className, version = f.Version](const Pairing&, const MatchPlayer& m) {
                     EXPECT_EQ(FighterClassName(kChako, version), className);
                     EXPECT_GE(m.Moves.size(), 14u) << "her moves besides standing";
                   }};
}

// Against herself (the second player in the alternate colours), recorded with voices
// off and played back with voices on and off.
MatchCase AgainstHerself(const char* name, const FighterUnderTest& f) {
  return MatchCase{.Name = name,
                   .Fighter = &f,
                   .Pairings = {{"against herself", kChako, kChako, Computer::None, CommandScript}},
                   .Voices = true,
                   .RecordedSilent = true};
}

// The computer plays her (player 2) against the script, and her script plays against
// the computer's Tchain; each match runs the same course twice.
MatchCase WithTheComputer(const char* name, const FighterUnderTest& f) {
  return MatchCase{.Name = name,
                   .Fighter = &f,
                   .Pairings = {{"the computer plays her", kTchain, kChako, Computer::MenuPlayer2, CommandScript},
                                {"she plays the computer's Tchain", kChako, kTchain, Computer::MenuPlayer2,
                                 CommandScript}},
                   .After = Then::Repeats};
}

INSTANTIATE_TEST_SUITE_P(
    Tchako, FighterMatch,
    ::testing::Values(AgainstTchain("AgainstTchainRecordsAndPlaysBackWithVoicesOnAndOff", kTchako, "Tchako"),
                      AgainstTchain("SecondAgainstTchainRecordsAndPlaysBackWithVoicesOnAndOff", kTchako2, "Tchako2"),
                      AgainstHerself("AgainstHerselfEitherSideRecordsAndPlaysBackWithVoicesOnAndOff", kTchako),
                      AgainstHerself("SecondAgainstHerselfEitherSideRecordsAndPlaysBackWithVoicesOnAndOff", kTchako2),
                      WithTheComputer("WithTheComputerOnEitherSideEndsAndRepeats", kTchako),
                      WithTheComputer("SecondWithTheComputerOnEitherSideEndsAndRepeats", kTchako2)),
    CaseName);

// With her meter and charge kept up she plays her super against Tchain until it has
// run to its end once; the round goes on from there. (Parameter: her version byte.)
class TchakoSuper : public ::testing::TestWithParam<uint8_t> {
 protected:
  void SetUp() override { SetFighterMaker({}); }
  void TearDown() override { SetFighterMaker({}); }
  BattleHarness h;
};

TEST_P(TchakoSuper, HerSuperRunsThroughInAMatch) {
  const uint8_t version = GetParam();
  h.Variants[1] = version;
  h.StartVersus(false, 2, kChako, kTchain);
  ASSERT_TRUE((version == 0 ? kTchako : kTchako2).Is(Fighters[1]));
  const InputScript superOnly = [](int32_t player, int64_t frame) -> uint8_t {
    if (player != 1) return 0;
    const TBlockInput b = BlockInput(player, frame, 12);
    return CommandFrame(TCommand::Super, b.T, b.Fwd, b.Back, b.Button);
  };
  bool ran = false;
  bool ended = false;
  const int32_t hp = PlayerStatus[2].HP;
  for (int i = 0; i < 3000 && !ended && BattleRunning == 1; ++i) {
    if (!ran) {
      PlayerStatus[1].Meter = std::max(PlayerStatus[1].Meter, 60000);
      PlayerStatus[1].Charge = std::max(PlayerStatus[1].Charge, 900);
    }
    h.Run(superOnly, 1);
    if (PlayerStatus[1].Move == 66) {
      ran = true;
    } else if (ran) {
      ended = true;
    }
  }
  EXPECT_TRUE(ran);
  EXPECT_TRUE(ended);
  if (version == 1) {
    EXPECT_LT(PlayerStatus[2].HP, hp);  // the flare covers the stage; Tchako's tornado only reaches near her
  }
  h.Run(superOnly, 600);
  for (const std::string& l : h.log) EXPECT_EQ(l.find("did not settle"), std::string::npos) << l;
}

INSTANTIATE_TEST_SUITE_P(Versions, TchakoSuper, ::testing::Values(uint8_t{0}, uint8_t{1}),
                         [](const ::testing::TestParamInfo<uint8_t>& i) {
                           return std::string(i.param == 0 ? "Tchako" : "Tchako2");
                         });

// The two versions share the character: player 2 wears the alternate colours, so a
// match of the two loads the archive's body sheets with and without the colour swap,
// and both play it out.
TEST(TchakoVersusTchako2, LoadsBothPaletteVariantsAndPlaysToItsEnd) {
  BattleHarness h;
  SetFighterMaker({});
  h.Variants[1] = 0;
  h.Variants[2] = 1;
  h.StartVersus(false, 2, kChako, kChako);
  ASSERT_NE(dynamic_cast<Tchako*>(Fighters[1]), nullptr);
  ASSERT_NE(dynamic_cast<Tchako2*>(Fighters[2]), nullptr);
  std::set<std::string> plain, swapped;
  for (const auto& r : h.canvas.ArchiveRequests) {
    if (r.Archive != DataDir + TchakoArchive) continue;
    (r.Palette.empty() ? plain : swapped).insert(r.Entry);
    if (!r.Palette.empty()) {
      EXPECT_EQ(r.Palette, TchakoPaletteEntry);
    }
  }
  for (const TSheetEntry& e : TchakoSheetEntries) {
    if (e.Body) {
      EXPECT_TRUE(plain.count(e.Entry)) << e.Entry;  // Tchako, player 1
    }
  }
  for (const TSheetEntry& e : Tchako2SheetEntries) {
    if (e.Body) {
      EXPECT_TRUE(swapped.count(e.Entry)) << e.Entry;  // Tchako2, player 2
    }
  }
  h.Run(CommandScript, kMatchFrames);
  EXPECT_GE(h.MatchEndFrame, 0) << "the match did not end";
}

}  // namespace
