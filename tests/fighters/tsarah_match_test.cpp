// Whole matches of the air-hang fighters (Tsarah, her second version Tsarah2, Tlucy) in
// the headless harness with the factory's classes: against Tchain on each side, against
// herself and with the computer playing her; the records stay sane on every frame, every
// knocked-out fighter settles, and each recording plays back frame for frame with voices
// on and off (a match against the computer, played again with voices off, runs the same
// course).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/fighter_factory.h"
#include "battle/input_sources.h"
#include "battle/records.h"
#include "battle/replay_file.h"
#include "fakes/battle_harness.h"
#include "fighters/tlucy/tlucy.h"
#include "fighters/tsarah/tsarah.h"
#include "fighters/tsarah2/tsarah2.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

constexpr int64_t kMatchFrames = 40000;
constexpr int32_t kSlot = 6;
constexpr int16_t kSarah = 7;
constexpr int16_t kLucy = 9;

// Player input that walks through her commands: the specials' motions with every
// button, the super, crouch C with up (the jump cancel), jumps with air normals and
// air specials, stand A pressed twice (the chain), the release button, walking in,
// guarding and dashes. Each block of 12 frames plays one command, chosen by a fixed
// sequence; forward is towards the opponent.
uint8_t CommandScript(int32_t player, int64_t frame) {
  const int64_t block = frame / 12;
  const int64_t t = frame % 12;
  const bool right = PlayerStatus[player].X < PlayerStatus[3 - player].X;
  const uint8_t fwd = right ? ibRight : ibLeft;
  const uint8_t back = right ? ibLeft : ibRight;
  const uint8_t buttons[3] = {ibButtonA, ibButtonB, ibButtonC};
  const uint8_t button = buttons[(block * 7 + player) % 3];
  switch ((block * 5 + block / 7 + player) % 13) {
    case 0:  // down, forward + button
      return t < 3 ? ibDown : t < 5 ? fwd : t == 5 ? static_cast<uint8_t>(fwd | button) : 0;
    case 1:  // down, back + button
      return t < 3 ? ibDown : t < 5 ? back : t == 5 ? static_cast<uint8_t>(back | button) : 0;
    case 2:  // down twice + button
      return t < 2 || (t >= 3 && t < 5) ? ibDown : t == 5 ? button : 0;
    case 3:  // forward, back, down, forward + C
      return t < 2 ? fwd : t < 4 ? back : t < 6 ? ibDown : t < 8 ? fwd : t == 8 ? static_cast<uint8_t>(fwd | ibButtonC) : 0;
    case 4:  // crouching C, then up: the jump cancel
      return t < 3 ? ibDown : t == 3 ? static_cast<uint8_t>(ibDown | ibButtonC) : t < 9 ? ibDown : ibUp;
    case 5:  // a jump in with an air normal and an air special
      return t < 2 ? static_cast<uint8_t>(ibUp | fwd) : t == 5 ? button : t < 8 ? ibDown : t < 10 ? fwd : t == 10 ? button : 0;
    case 6:  // the release button
      return t == 0 ? ibButtonD : 0;
    case 7:  // walk in and press
      return t < 8 ? fwd : t == 9 ? button : 0;
    case 8:  // guard
      return back;
    case 9:  // stand A twice: the chain
      return t == 2 || t == 9 ? ibButtonA : 0;
    case 10:  // back dash
      return t == 0 || t == 2 ? back : 0;
    case 11:  // forward dash
      return t == 0 || t == 2 ? fwd : 0;
    default:  // crouching normals
      return static_cast<uint8_t>(ibDown | (t == 4 ? button : 0));
  }
}

// Checks after every frame: nobody far outside the stage, meter in range, nobody left
// locked or thrown for long while the fight runs; the moves each player ran.
class Invariants {
 public:
  void Check(int64_t frame) {
    for (int p = 1; p <= 2; ++p) {
      const TPlayerStatus& s = PlayerStatus[p];
      ASSERT_TRUE(s.Facing == 1 || s.Facing == -1) << "player " << p << " frame " << frame;
      ASSERT_GE(s.X, StageMinX - 40) << "player " << p << " frame " << frame;
      ASSERT_LE(s.X, StageMaxX + 40) << "player " << p << " frame " << frame;
      ASSERT_GE(s.Y, -400) << "player " << p << " frame " << frame;
      ASSERT_LE(s.Y, GroundY + 20) << "player " << p << " frame " << frame;
      ASSERT_GE(s.Meter, -80000) << "player " << p << " frame " << frame;
      const bool fighting = BattlePhase == bpFight && FightClockOn != 0 && KoState == koNone;
      locked_[p] = fighting && PlayerControl[p].InputLocked != 0 ? locked_[p] + 1 : 0;
      thrown_[p] = fighting && s.BasicState == bsThrown ? thrown_[p] + 1 : 0;
      ASSERT_LT(locked_[p], 400) << "player " << p << " stays locked, frame " << frame;
      ASSERT_LT(thrown_[p], 400) << "player " << p << " stays thrown, frame " << frame;
      if (s.Move != 0) Moves[p].insert(s.Move);
    }
  }
  std::set<int32_t> Moves[3];

 private:
  int32_t locked_[3] = {};
  int32_t thrown_[3] = {};
};

struct MatchCase {
  const char* Name;
  int16_t Her;  // the character looked at
  int16_t Char1, Char2;
  bool Computer;        // player 2 is the computer
  uint8_t Variant = 0;  // her version byte (Tchain keeps 0)
};

class TsarahMatch : public ::testing::TestWithParam<MatchCase> {
 protected:
  void SetUp() override { SetFighterMaker({}); }
  void Play(bool recording) {
    const MatchCase& m = GetParam();
    h.VersusMenu = m.Computer ? 0 : 1;
    h.Variants[1] = m.Char1 == m.Her ? m.Variant : 0;
    h.Variants[2] = m.Char2 == m.Her ? m.Variant : 0;
    h.StartVersus(recording, 2, m.Char1, m.Char2);
    while (h.MatchEndFrame < 0 && BattleRunning == 1 && h.FramesRun < kMatchFrames) {
      h.Run(CommandScript, 1);
      Inv.Check(h.FramesRun);
      if (HasFatalFailure()) return;
    }
    EXPECT_GE(h.MatchEndFrame, 0) << "the match did not end";
  }
  BattleHarness h;
  Invariants Inv;
};

TEST_P(TsarahMatch, KeepsItsRecordsSaneAndRunsTheSameCourseWithVoicesOnAndOff) {
  const MatchCase& m = GetParam();
  const bool second = m.Variant == 1;
  ASSERT_EQ(FighterClassName(m.Her, m.Variant), m.Her == kSarah ? (second ? "Tsarah2" : "Tsarah") : "Tlucy");
  // Her voice archive with a few voices heard, so that the voice timer runs (Tlucy has
  // no voices: hers stay silent).
  ASSERT_TRUE(files::WriteFileAtomic(DataDir + (second ? Tsarah2VoiceArchive : TsarahVoiceArchive),
                                     std::vector<uint8_t>{1, 2, 3}));
  const std::vector<const char*> heard =
      second ? std::vector<const char*>{"z_hu.wav", "z_ya.wav", "z_osoidesu.wav", "z_hirensou.wav", "z_koore.wav"}
             : std::vector<const char*>{"z_hu.wav", "z_hu2.wav", "z_yatu.wav", "z_gu.wav", "z_deyaa.wav", "z_uwaa1.wav"};
  for (const char* v : heard) h.sound.Waves[v] = {22050, 9000};
  VoicesOn = 1;
  Play(true);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GE(h.Rounds.size(), 2u);
  const int her = m.Char1 == m.Her ? 1 : 2;
  if (m.Her == kSarah) {
    EXPECT_NE(dynamic_cast<Tsarah*>(Fighters[her]), nullptr);
    EXPECT_EQ(dynamic_cast<Tsarah2*>(Fighters[her]) != nullptr, second);
  } else {
    EXPECT_NE(dynamic_cast<Tlucy*>(Fighters[her]), nullptr);
  }
  EXPECT_GE(Inv.Moves[her].size(), m.Computer && her == 2 ? 3u : 10u);
  for (const std::string& l : h.log) EXPECT_EQ(l.find("did not settle"), std::string::npos) << l;

  const std::vector<RoundHashes> recorded = h.Rounds;
  if (m.Computer) {
    // A recording of the computer's side does not play back in the harness (for any
    // class): the same match played again with voices off runs the same course.
    h.FreshState();
    SetFighterMaker({});
    VoicesOn = 0;
    Play(true);
    ExpectSameCourse(h.Rounds, recorded);
    return;
  }
  ASSERT_TRUE(SaveReplaySlot(kSlot));
  for (const uint8_t voices : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(voices != 0 ? "voices on" : "voices off");
    h.FreshState();
    SetFighterMaker({});
    ASSERT_TRUE(h.StartPlayback(kSlot));
    VoicesOn = voices;
    h.Run([](int32_t, int64_t) -> uint8_t { return 0; }, kMatchFrames);
    ExpectSameCourse(h.Rounds, recorded);
  }
}

INSTANTIATE_TEST_SUITE_P(Sides, TsarahMatch,
                         ::testing::Values(MatchCase{"AgainstTchain", kSarah, kSarah, 0, false},
                                           MatchCase{"TchainAgainstHer", kSarah, 0, kSarah, false},
                                           MatchCase{"Mirror", kSarah, kSarah, kSarah, false},
                                           MatchCase{"ComputerPlaysHer", kSarah, 0, kSarah, true},
                                           MatchCase{"AgainstTheComputer", kSarah, kSarah, 0, true},
                                           MatchCase{"SecondAgainstTchain", kSarah, kSarah, 0, false, 1},
                                           MatchCase{"TchainAgainstSecond", kSarah, 0, kSarah, false, 1},
                                           MatchCase{"SecondMirror", kSarah, kSarah, kSarah, false, 1},
                                           MatchCase{"ComputerPlaysSecond", kSarah, 0, kSarah, true, 1},
                                           MatchCase{"SecondAgainstTheComputer", kSarah, kSarah, 0, true, 1},
                                           MatchCase{"LucyAgainstTchain", kLucy, kLucy, 0, false},
                                           MatchCase{"TchainAgainstLucy", kLucy, 0, kLucy, false},
                                           MatchCase{"LucyMirror", kLucy, kLucy, kLucy, false},
                                           MatchCase{"ComputerPlaysLucy", kLucy, 0, kLucy, true},
                                           MatchCase{"LucyAgainstTheComputer", kLucy, kLucy, 0, true}),
                         [](const ::testing::TestParamInfo<MatchCase>& i) { return std::string(i.param.Name); });

}  // namespace
