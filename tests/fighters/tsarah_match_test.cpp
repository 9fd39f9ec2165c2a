// Whole matches of the air-hang fighters (Tsarah, her second version Tsarah2, Tlucy) in
// the headless harness with the factory's classes: against Tchain on each side, against
// herself and with the computer playing her; the records stay sane on every frame, every
// knocked-out fighter settles, and each recording plays back frame for frame with voices
// on and off (a match against the computer, played again with voices off, runs the same
// course).
#include <set>
#include <string>
#include <vector>

#include "battle/fighter_factory.h"
#include "battle/input_sources.h"
#include "fighters/match_player.h"
#include "fighters/tlucy/tlucy.h"
#include "fighters/tsarah/tsarah.h"
#include "fighters/tsarah2/tsarah2.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

using namespace match_player;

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

// Her voice archive with a few voices heard, so that the voice timer runs (Tlucy has
// no voices of her own: with the first version's archive, hers stay silent).
void FirstVoices(BattleHarness& h) {
  HeardVoices(h, TsarahVoiceArchive, {"z_hu.wav", "z_hu2.wav", "z_yatu.wav", "z_gu.wav", "z_deyaa.wav", "z_uwaa1.wav"});
}
void SecondVoices(BattleHarness& h) {
  HeardVoices(h, Tsarah2VoiceArchive, {"z_hu.wav", "z_ya.wav", "z_osoidesu.wav", "z_hirensou.wav", "z_koore.wav"});
}

// Nobody far outside the stage or high above it, nobody locked or thrown for long.
const FighterUnderTest kTsarah{.Char = kSarah,
                               .AboveTop = 400,
                               .LockedFrames = 400,
                               .ThrownFrames = 400,
                               .MeterFloor = true,
                               .Is = [](const Tcch* f) {
                                 return dynamic_cast<const Tsarah*>(f) != nullptr &&
                                        dynamic_cast<const Tsarah2*>(f) == nullptr;
                               },
                               .Voices = FirstVoices};
// Her mirror match under the script fights two long rounds.
const FighterUnderTest kTsarah2{.Char = kSarah,
                                .Version = 1,
                                .AboveTop = 400,
                                .LockedFrames = 400,
                                .ThrownFrames = 400,
                                .MeterFloor = true,
                                .MatchFrames = 60000,
                                .Is = [](const Tcch* f) { return dynamic_cast<const Tsarah2*>(f) != nullptr; },
                                .Voices = SecondVoices};
const FighterUnderTest kTlucy{.Char = kLucy,
                              .AboveTop = 400,
                              .LockedFrames = 400,
                              .ThrownFrames = 400,
                               .MeterFloor = true,
                              .Is = [](const Tcch* f) { return dynamic_cast<const Tlucy*>(f) != nullptr; },
                              .Voices = FirstVoices};

// One match of hers (`computer`: player 2 is the computer). Recorded with voices heard,
// it plays back frame for frame with voices off and on; a recording of the computer's
// side does not play back in the harness (for any class): the same match played again
// with voices off runs the same course. The script reaches her moves (the computer's
// fewer).
MatchCase Hers(const char* name, const FighterUnderTest& f, const char* className, int16_t char1, int16_t char2,
               bool computer) {
  const int16_t her = f.Char;
  return MatchCase{.Name = name,
                   .Fighter = &f,
                   .Pairings = {{name, char1, char2, computer ? Computer::MenuPlayer2 : Computer::None, CommandScript}},
                   .After = computer ? Then::Repeats : Then::PlaysBack,
                   .Voices = true,
                   .AfterEach = [her, className, version = f.Version](const Pairing& p, const MatchPlayer& m) {
                     EXPECT_EQ(FighterClassName(her, version), className);
                     const int side = p.Char1 == her ? 1 : 2;
                     const bool computerSide = p.Cpu != Computer::None && side == 2;
                     EXPECT_GE(m.PlayerMoves[side].size(), computerSide ? 3u : 10u);
                   }};
}

INSTANTIATE_TEST_SUITE_P(
    Tsarah, FighterMatch,
    ::testing::Values(Hers("AgainstTchain", kTsarah, "Tsarah", kSarah, 0, false),
                      Hers("TchainAgainstHer", kTsarah, "Tsarah", 0, kSarah, false),
                      Hers("Mirror", kTsarah, "Tsarah", kSarah, kSarah, false),
                      Hers("ComputerPlaysHer", kTsarah, "Tsarah", 0, kSarah, true),
                      Hers("AgainstTheComputer", kTsarah, "Tsarah", kSarah, 0, true),
                      Hers("SecondAgainstTchain", kTsarah2, "Tsarah2", kSarah, 0, false),
                      Hers("TchainAgainstSecond", kTsarah2, "Tsarah2", 0, kSarah, false),
                      Hers("SecondMirror", kTsarah2, "Tsarah2", kSarah, kSarah, false),
                      Hers("ComputerPlaysSecond", kTsarah2, "Tsarah2", 0, kSarah, true),
                      Hers("SecondAgainstTheComputer", kTsarah2, "Tsarah2", kSarah, 0, true),
                      Hers("LucyAgainstTchain", kTlucy, "Tlucy", kLucy, 0, false),
                      Hers("TchainAgainstLucy", kTlucy, "Tlucy", 0, kLucy, false),
                      Hers("LucyMirror", kTlucy, "Tlucy", kLucy, kLucy, false),
                      Hers("ComputerPlaysLucy", kTlucy, "Tlucy", 0, kLucy, true),
                      Hers("LucyAgainstTheComputer", kTlucy, "Tlucy", kLucy, 0, true)),
    CaseName);

}  // namespace
