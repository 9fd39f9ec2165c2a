// Whole matches of Tchako and of her second version Tchako2 in the headless harness:
// against Tchain, against herself and with the computer on either side; the records
// stay sane on every frame, every round ends after its knock-out, and a recorded match
// plays back frame for frame with voices heard or not. A match of the two versions
// dresses the second player in the alternate colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "battle/fighter_factory.h"
#include "battle/input_sources.h"
#include "battle/replay_file.h"
#include "fakes/battle_harness.h"
#include "fighters/tchako/tchako.h"
#include "fighters/tchako2/tchako2.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

constexpr int64_t kMatchFrames = 30000;
constexpr int32_t kSlot = 6;
constexpr int16_t kTchain = 0;
constexpr int16_t kTchako = 2;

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

void UseRealClasses() { SetFighterMaker({}); }

// A version of the character: its class, version byte, and the moves and object kinds
// it may be in.
struct ChakoVersion {
  const char* Name;
  uint8_t Variant;
  std::set<int32_t> Moves;
  std::set<int32_t> Kinds;
};
const ChakoVersion kVersions[] = {
    {"Tchako",
     0,
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 21, 22, 23, 24, 25, 26, 27, 28, 29, 63, 66, 105, 111, 112},
     {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
      21, 22, 30, 31, 32, 33, 34, 35, 36, 38, 39, 40, 41, 42, 43, 44, 51, 52}},
    {"Tchako2",
     1,
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 21, 22, 23, 24, 25, 26, 27, 28, 29, 63, 66, 105, 111, 112},
     {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13, 14, 15, 17, 18, 19, 21, 22,
      30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 51, 52}},
};

class TchakoMatch : public ::testing::TestWithParam<ChakoVersion> {
 protected:
  void SetUp() override {
    UseRealClasses();
    kMoves = GetParam().Moves;
    kKinds = GetParam().Kinds;
  }
  // Both players of the character (`mirror`) or only player `p` in this version.
  void Dress(int32_t p, bool mirror = false) {
    for (int i = 1; i <= 2; ++i) h.Variants[i] = (mirror || i == p) ? GetParam().Variant : 0;
  }
  // The fighter of player `p` is of this version's class.
  bool IsVersion(int32_t p) const {
    return GetParam().Variant == 0 ? dynamic_cast<Tchako*>(Fighters[p]) != nullptr && !IsSecond(p) : IsSecond(p);
  }
  static bool IsSecond(int32_t p) { return dynamic_cast<Tchako2*>(Fighters[p]) != nullptr; }
  std::set<int32_t> kMoves;
  std::set<int32_t> kKinds;
  // Runs the match to its end, checking Tchako's records (players in `chako`) every
  // frame; the moves she ran are kept.
  void RunChecked(const InputScript& script, std::initializer_list<int32_t> chako) {
    for (int64_t i = 0; i < kMatchFrames && BattleRunning == 1 && h.MatchEndFrame < 0; ++i) {
      h.Run(script, 1);
      for (int p = 1; p <= 2; ++p) {
        const TPlayerStatus& s = PlayerStatus[p];
        ASSERT_GE(s.X, StageMinX - 40) << "frame " << h.FramesRun;
        ASSERT_LE(s.X, StageMaxX + 40) << "frame " << h.FramesRun;
        ASSERT_LE(s.Y, GroundY + 20) << "frame " << h.FramesRun;
        ASSERT_GE(s.Y, -400) << "frame " << h.FramesRun;
      }
      for (const int32_t p : chako) {
        const TPlayerStatus& c = PlayerStatus[p];
        ASSERT_TRUE(kMoves.count(c.Move)) << "move " << c.Move << " frame " << h.FramesRun;
        ASSERT_NE(c.BasicState, bsLanding) << "frame " << h.FramesRun;
        Moves.insert(c.Move);
        for (const TBattleObject& o : BattleObjects[p]) {
          ASSERT_TRUE(kKinds.count(o.Kind)) << "kind " << o.Kind << " frame " << h.FramesRun;
          Kinds.insert(o.Kind);
        }
      }
    }
    EXPECT_GE(h.MatchEndFrame, 0) << "the match did not end";
    for (const std::string& l : h.log) EXPECT_EQ(l.find("did not settle"), std::string::npos) << l;
  }
  // Plays the replay of slot kSlot back and compares it with `recorded`.
  void ExpectPlayback(const std::vector<RoundHashes>& recorded) {
    h.FreshState();
    UseRealClasses();
    ASSERT_TRUE(h.StartPlayback(kSlot));
    h.Run([](int32_t, int64_t) -> uint8_t { return 0; }, kMatchFrames);
    ExpectSameCourse(h.Rounds, recorded);
  }
  BattleHarness h;
  std::set<int32_t> Moves;
  std::set<int32_t> Kinds;
};

TEST_P(TchakoMatch, AgainstTchainRecordsAndPlaysBackWithVoicesOnAndOff) {
  ASSERT_EQ(FighterClassName(kTchako, GetParam().Variant), GetParam().Name);
  ASSERT_TRUE(files::WriteFileAtomic(DataDir + TchakoVoiceArchive, std::vector<uint8_t>{1, 2, 3}));
  for (const auto& [n, v] : TchakoVoices) h.sound.Waves[v] = {22050, 6000 + 300 * n};
  VoicesOn = 1;
  Dress(1);
  h.StartVersus(true, 2, kTchako, kTchain);
  ASSERT_TRUE(IsVersion(1));
  RunChecked(CommandScript, {1});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GE(h.Rounds.size(), 2u);
  EXPECT_GE(Moves.size(), 15u);  // the script reaches her normals, specials and system moves
  ASSERT_TRUE(SaveReplaySlot(kSlot));
  const std::vector<RoundHashes> recorded = h.Rounds;
  for (const uint8_t voices : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(voices != 0 ? "voices on" : "voices off");
    VoicesOn = voices;
    ExpectPlayback(recorded);
  }
}

TEST_P(TchakoMatch, AgainstHerselfEitherSideRecordsAndPlaysBackWithVoicesOnAndOff) {
  ASSERT_TRUE(files::WriteFileAtomic(DataDir + TchakoVoiceArchive, std::vector<uint8_t>{1, 2, 3}));
  for (const auto& [n, v] : TchakoVoices) h.sound.Waves[v] = {22050, 6000 + 300 * n};
  VoicesOn = 0;
  Dress(1, true);
  h.StartVersus(true, 2, kTchako, kTchako);
  ASSERT_TRUE(IsVersion(2));
  RunChecked(CommandScript, {1, 2});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(SaveReplaySlot(kSlot));
  const std::vector<RoundHashes> recorded = h.Rounds;
  for (const uint8_t voices : {uint8_t{1}, uint8_t{0}}) {
    SCOPED_TRACE(voices != 0 ? "voices on" : "voices off");
    VoicesOn = voices;
    ExpectPlayback(recorded);
  }
}

// The computer plays her (player 2) against the script, and her script against the
// computer's Tchain; each match repeats itself exactly.
TEST_P(TchakoMatch, WithTheComputerOnEitherSideEndsAndRepeats) {
  struct Side {
    int16_t Char1, Char2;
    int32_t ChakoPlayer;
  };
  for (const Side& side : {Side{kTchain, kTchako, 2}, Side{kTchako, kTchain, 1}}) {
    SCOPED_TRACE(side.ChakoPlayer);
    std::vector<RoundHashes> runs[2];
    for (auto& run : runs) {
      h.FreshState();
      UseRealClasses();
      h.VersusMenu = 0;  // player 2 is the computer
      Dress(side.ChakoPlayer);
      h.StartVersus(false, 2, side.Char1, side.Char2);
      ASSERT_TRUE(IsVersion(side.ChakoPlayer));
      RunChecked(CommandScript, {side.ChakoPlayer});
      ASSERT_FALSE(HasFatalFailure());
      run = h.Rounds;
    }
    ExpectSameCourse(runs[1], runs[0]);
  }
}

// With her meter and charge kept up she plays her super against Tchain until it has
// run to its end once; the round goes on from there.
TEST_P(TchakoMatch, HerSuperRunsThroughInAMatch) {
  Dress(1);
  h.StartVersus(false, 2, kTchako, kTchain);
  ASSERT_TRUE(IsVersion(1));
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
  if (GetParam().Variant == 1) {
    EXPECT_LT(PlayerStatus[2].HP, hp);  // the flare covers the stage; Tchako's tornado only reaches near her
  }
  h.Run(superOnly, 600);
  for (const std::string& l : h.log) EXPECT_EQ(l.find("did not settle"), std::string::npos) << l;
}

INSTANTIATE_TEST_SUITE_P(Versions, TchakoMatch, ::testing::ValuesIn(kVersions),
                         [](const ::testing::TestParamInfo<ChakoVersion>& i) { return std::string(i.param.Name); });

// The two versions share the character: player 2 wears the alternate colours, so a
// match of the two loads the archive's body sheets with and without the colour swap,
// and both play it out.
TEST(TchakoVersusTchako2, LoadsBothPaletteVariantsAndPlaysToItsEnd) {
  BattleHarness h;
  UseRealClasses();
  h.Variants[1] = 0;
  h.Variants[2] = 1;
  h.StartVersus(false, 2, kTchako, kTchako);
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
