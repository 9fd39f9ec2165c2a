// Whole matches of either version of the character (Tcolne, TBcolne) in the headless
// harness: her command script and her table of matches.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "battle/input_sources.h"
#include "fighters/match_player.h"
#include "state/game_state.h"

namespace colne_match {

constexpr int16_t kColne = 8;
// The round end runs some 290 frames after the knock-out; a fighter that settles
// late adds a few.
constexpr int64_t kRoundEndFrames = 320;

// Her commands, one each block of 40 frames in a fixed order: the three slot motions
// with every button (the bird's follow-ups late in it), the super, the release
// buttons, jumps with a second jump and air attacks, the dashes, the crouching heavy's
// jump, the throw and the air heavy's late turn. Forward is toward the opponent.
inline uint8_t ColneScript(int32_t player, int64_t frame) {
  const int64_t block = frame / 40;
  const int64_t t = frame % 40;
  const bool right = PlayerStatus[player].X < PlayerStatus[3 - player].X;
  const uint8_t fwd = right ? ibRight : ibLeft;
  const uint8_t back = right ? ibLeft : ibRight;
  const uint8_t buttons[3] = {ibButtonA, ibButtonB, ibButtonC};
  const uint8_t press = buttons[(block * 7 + player) % 3];
  const auto with = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a | b); };
  switch ((block * 5 + block / 11 + player) % 14) {
    case 0:  // down, down + button: "ﾚｰｼﾞｷｬｯﾄ"
      return t < 2 || t == 3 ? ibDown : t == 4 ? with(ibDown, press) : 0;
    case 1:  // down, forward + button: "緋鳥の誕生"; the motion again late in it: a follow-up
      if (t < 2 || t == 32) return ibDown;
      if (t < 4 || t == 33) return fwd;
      return t == 4 || t == 34 ? with(fwd, press) : 0;
    case 2:  // down, back + button: "理解し(以下略"
      return t < 2 ? ibDown : t < 4 ? back : t == 4 ? with(back, press) : 0;
    case 3:  // forward, back, down, forward + C: the super
      return t < 2 ? fwd : t < 4 ? back : t < 6 ? ibDown : t < 8 ? fwd : t == 8 ? with(fwd, ibButtonC) : 0;
    case 4:  // the release toggle
      return t == 0 ? ibButtonD : 0;
    case 5:  // down, down + D: the super release
      return t < 2 || t == 3 ? ibDown : t == 4 ? with(ibDown, ibButtonD) : 0;
    case 6:  // a jump, up released and pressed again, then an air attack
      return t < 2 ? with(ibUp, fwd) : t == 9 ? ibUp : t == 16 ? press : 0;
    case 7:  // an air light or medium, then the second jump out of it
      return t < 2 ? ibUp : t == 8 ? (block % 2 ? ibButtonA : ibButtonB) : t == 20 ? ibUp : 0;
    case 8:  // the glide (double tap forward), held a while
      return t == 0 || t == 2 || (t > 3 && t < 24) ? fwd : 0;
    case 9:  // the vanishing back dash, steered
      return t == 0 || t == 2 ? back : t > 24 && t < 36 ? fwd : 0;
    case 10:  // a crouching normal; after the heavy, up for its jump
      return t < 3 ? ibDown : t == 3 ? with(ibDown, press) : t > 28 && press == ibButtonC ? ibUp : ibDown;
    case 11:  // walk in and throw
      return t < 8 ? fwd : t == 8 ? with(fwd, ibButtonC) : 0;
    case 12:  // guard
      return back;
    default:  // an air heavy, then down, back + C late in it: "緋鳥の隠し芸"
      if (t < 2) return ibUp;
      if (t == 7) return ibButtonC;
      return t == 24 || t == 25 ? ibDown : t == 26 ? back : t == 27 ? with(back, ibButtonC) : 0;
  }
}

// Her script for her side (both sides in the mirror), the busy script for the other.
inline InputScript HerScriptOn(int32_t colnePlayer) {
  return [colnePlayer](int32_t p, int64_t f) {
    return colnePlayer == 0 || p == colnePlayer ? ColneScript(p, f) : BusyScript(p, f);
  };
}

// Her whole matches, for either version (`fighter`): against Tchain on each side (her
// script reaches her normals, specials and their follow-ups, and `kinds` of her object
// kinds), against herself, against the computer on each side (playing her, it plays
// her moves), and a match against Tchain recorded with voices heard plays back frame
// for frame with voices off and on.
inline std::vector<match_player::MatchCase> HerMatches(const match_player::FighterUnderTest* fighter, size_t kinds) {
  using namespace match_player;
  const auto reachesHerMoves = [kinds](const Pairing&, const MatchPlayer& m) {
    EXPECT_GE(m.Moves.size(), 12u);
    EXPECT_GE(m.Kinds.size(), kinds);
  };
  return {
      MatchCase{.Name = "AgainstTchainOnEitherSide",
                .Fighter = fighter,
                .Pairings = {{"she is player 1", kColne, 0, Computer::None, HerScriptOn(1)},
                             {"she is player 2", 0, kColne, Computer::None, HerScriptOn(2)}},
                .After = Then::Nothing,
                .AfterEach = reachesHerMoves},
      MatchCase{.Name = "AgainstHerself",
                .Fighter = fighter,
                .Pairings = {{"against herself", kColne, kColne, Computer::None, HerScriptOn(0)}},
                .After = Then::Nothing,
                .AfterAll = [](const std::set<int32_t>& moves) { EXPECT_GE(moves.size(), 12u); }},
      MatchCase{.Name = "AgainstTheComputerOnEitherSide",
                .Fighter = fighter,
                .Pairings = {{"the computer plays Tchain", kColne, 0, Computer::MenuPlayer2, HerScriptOn(1)},
                             {"the computer plays her", kColne, 0, Computer::Player1, HerScriptOn(1)}},
                .After = Then::Nothing,
                .AfterEach =
                    [](const Pairing& p, const MatchPlayer& m) {
                      if (p.Cpu == Computer::Player1) {
                        EXPECT_GE(m.Moves.size(), 4u) << "the computer plays her moves";
                      }
                    }},
      MatchCase{.Name = "ARecordedMatchPlaysBackTheSameWithVoicesOnAndOff",
                .Fighter = fighter,
                .Pairings = {{"against Tchain", kColne, 0, Computer::None, HerScriptOn(1)}},
                .Voices = true},
  };
}

}  // namespace colne_match
