// Whole matches of a fighter class in the headless harness, as one table of cases: each
// case plays one or more pairings of characters (either side, the mirror, the computer
// on either side) to the match's end with the records checked after every frame, then
// plays the recording back (voices off and on where asked) or runs the match a second
// time, and expects the same course frame for frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "battle/fighter_base.h"
#include "battle/fighter_factory.h"
#include "fakes/battle_harness.h"

namespace match_player {

// Who the computer plays: nobody; player 2 chosen by the versus menu; or player 1 or
// player 2 handed to the computer's controller after the start.
enum class Computer { None, MenuPlayer2, Player1, Player2 };

// The class under test and what every frame of its matches must keep.
struct FighterUnderTest {
  int16_t Char = 0;
  uint8_t Version = 0;
  // The moves and object kinds it may be in (nullptr: not checked).
  const std::set<int32_t>* Moves = nullptr;
  const std::set<int32_t>* Kinds = nullptr;
  // How far past the stage's edges a fighter may be pushed, and how far below the
  // ground, for a frame or so.
  int32_t PastEdge = 40;
  int32_t BelowGround = 20;
  // When set (non-zero): how far above the top a fighter may fly, how many frames
  // running a player's input may stay locked or a player stay thrown while the fight
  // runs, and how long a round may run on after its knock-out (and then at least one
  // round ends by a knock-out).
  int32_t AboveTop = 0;
  int32_t LockedFrames = 0;
  int32_t ThrownFrames = 0;
  int64_t RoundEndFrames = 0;
  // Expects every player's meter at -80000 or above.
  bool MeterFloor = false;
  // When set (non-zero): the highest a player's meter may show (a gain after the
  // frame's clamp), and how many frames running it may show above the clamp's 80000.
  int32_t MeterCeiling = 0;
  int32_t OverClampFrames = 0;
  // Plays on past the result until the battle closes, and expects it to close.
  bool ToTheClose = false;
  // The frames a match may run (and its playback) before it counts as not ending.
  int64_t MatchFrames = 40000;
  // Whether a fighter is of the class (nullptr: not checked); checked on each side
  // at the start of every match.
  std::function<bool(const Tcch*)> Is = {};
  // Its own checks, after every frame, for each player it plays.
  std::function<void(int32_t player, int64_t frame)> EachFrame = {};
  // Makes its voices heard (a voice archive and its waves) for the voice cases.
  std::function<void(BattleHarness&)> Voices = {};
  // Makes the fighters in place of the factory's classes (empty: the factory's).
  FighterMaker Maker = {};
};

// One match: the two characters (versions from the class under test where its
// character is chosen, else 0), the computer, the input (empty: the busy script).
struct Pairing {
  const char* Name;
  int16_t Char1, Char2;
  Computer Cpu = Computer::None;
  InputScript Script = {};
  // The one player of the class under test where the other plays another version
  // of its character (0: every player of its character).
  int32_t Only = 0;
  // The computer's level (0: the settings' own).
  int32_t CpuLevel = 0;
};

// What a case does with each pairing after its checked match.
enum class Then {
  Nothing,    // the match ends, that is all
  PlaysBack,  // recorded, it plays back frame for frame
  Repeats,    // played a second time, it runs the same course
};

class MatchPlayer;

struct MatchCase {
  const char* Name;
  const FighterUnderTest* Fighter;
  std::vector<Pairing> Pairings;
  Then After = Then::PlaysBack;
  // Recorded with voices heard, played back with voices off and on; or, played again,
  // the second time with voices off.
  bool Voices = false;
  // With `Voices`: recorded (or first played) with voices off all the same (and
  // played again with them on).
  bool RecordedSilent = false;
  // The class's own expectations after each match (with the player that played it)
  // and after all of them (with the moves its fighters ran in every match).
  std::function<void(const Pairing&, const MatchPlayer&)> AfterEach = {};
  std::function<void(const std::set<int32_t>& moves)> AfterAll = {};
};

// Plays matches of one class in a harness of its own.
class MatchPlayer {
 public:
  explicit MatchPlayer(const FighterUnderTest& f) : f_(f) {}
  // Clears the game for a new match, with the factory's fighter classes.
  void Fresh();
  // Plays the pairing to the match's end, checking every frame; `recording` saves
  // its inputs for playback.
  void Play(const Pairing& p, bool recording);
  // Saves the match just recorded and plays it back (voices off, then on, when
  // `voices`): the battle closes at the end, and every round's hashes are the
  // recorded ones (with the computer in it, the hashes of what was played, see
  // `Played`).
  void ExpectPlaysBack(bool voices);

  BattleHarness h;
  // The hash of every frame the harness hashed, without the computer's own work: a
  // playback reads the computer's decoded keys from the replay and never runs it, so
  // neither its work fields nor the raw input byte it wrote are part of what was played.
  std::vector<uint64_t> Played;
  std::set<int32_t> Moves, Kinds;  // what its fighters ran in the last match
  std::set<int32_t> PlayerMoves[3];  // the moves each player ran in it
  int64_t LongestRoundEnd = 0;

 private:
  // Runs one frame and keeps its played hash.
  void Step(const InputScript& script);
  const FighterUnderTest& f_;
  bool computer_ = false;  // the computer played in the last match
};

// The one suite every class's match table instantiates.
class FighterMatch : public ::testing::TestWithParam<MatchCase> {
 protected:
  void TearDown() override;
};

// A voice archive at DataDir + `archive` and each of `waves` `samples` long, so that
// the voice timer runs; the second form takes a class's voice table (number, wave).
void HeardVoices(BattleHarness& h, const std::string& archive, std::initializer_list<const char*> waves,
                 int32_t samples = 9000);
void HeardVoices(BattleHarness& h, const std::string& archive,
                 std::span<const std::pair<int32_t, const char*>> voices, int32_t samples = 9000);

// Whether any of `moves` is in `seen`.
bool SawAny(const std::set<int32_t>& seen, std::initializer_list<int32_t> moves);

// A case shows as its name.
inline void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.Name; }

// The case's name for the test's name.
std::string CaseName(const ::testing::TestParamInfo<MatchCase>& info);

}  // namespace match_player
