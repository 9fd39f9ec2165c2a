// The headless battle harness: whole matches of two test fighters with no window,
// sound or network. Each player's input comes from a script through the real input
// sources (the keyboard by the bound keys); after every battle frame the state that
// decides the battle is hashed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_manager.h"
#include "battle/bsupport.h"
#include "fakes/battle_fakes.h"
#include "fakes/scripted_devices.h"
#include "fakes/temp_dir.h"

// Player p's input byte for battle frame `frame` of the match (counted from 1).
using InputScript = std::function<uint8_t(int32_t player, int64_t frame)>;

// The frames of one round of a match and the state hash after each.
struct RoundHashes {
  int32_t Round = 0;
  std::vector<uint64_t> Hashes;
};

class BattleHarness {
 public:
  // A fresh game state in a temporary executable folder (its data and replay folders
  // kept until the harness goes), default settings, the test fighter for every
  // character, and the support object.
  BattleHarness();
  ~BattleHarness();
  BattleHarness(const BattleHarness&) = delete;
  BattleHarness& operator=(const BattleHarness&) = delete;

  // Puts every shared global back to its start, keeping the folders and files, and
  // makes a new support object: a fresh state, as after a new start of the game.
  void FreshState();

  // Starts a versus match of two players at the keyboard: `recording` records it.
  // The characters are ids of the select screen.
  void StartVersus(bool recording, int32_t winsToMatch = 2, int16_t char1 = 0, int16_t char2 = 1);
  // The version bytes of the two characters, and the versus menu item (1: two players
  // at the keyboard, 0: player 2 is the computer).
  uint8_t Variants[3] = {0, 0, 0};
  int16_t VersusMenu = 1;
  // Starts the playback of replay slot `slot`; false when its first round is missing
  // or damaged.
  bool StartPlayback(int32_t slot);

  // Runs battle frames until the battle stops or `maxFrames` have run. Before each
  // frame the script decides each player's keys; only frames in which the fight
  // clock runs get the scripted keys when `onlyWhileClockRuns` (the frames that a
  // replay drives). Without scripted keys the result screen is left at once by
  // player 1's A on its first item.
  void Run(const InputScript& script, int64_t maxFrames, bool onlyWhileClockRuns = true);
  // Ends the match (the manager goes away as when the main window leaves the battle).
  void EndMatch();

  // The hashes of the frames run so far, per round, up to the frame that ended the
  // match (not included: it differs between a recording and its playback, the
  // winner's pose).
  std::vector<RoundHashes> Rounds;
  int64_t FramesRun = 0;
  int32_t MatchEndFrame = -1;  // frame on which the result or continue phase began

  TempDir dir;
  RecordingCanvas canvas;
  FakeBattleSound sound;
  ScriptedDevices devices;
  std::unique_ptr<TBsupport> support;
  std::unique_ptr<TBmana> manager;
  std::vector<std::string> log;
  // Keep the sprite queue of only the last frame (memory stays flat over long matches).
  bool KeepOnlyLastFrameDraws = true;
  // The stage of the versus matches StartVersus starts.
  uint8_t Stage = 3;

 private:
  void Press(uint8_t bits, int32_t player);
};

// Expects `played` to repeat `recorded` round for round and frame for frame, naming
// the first frame that differs.
void ExpectSameCourse(const std::vector<RoundHashes>& played, const std::vector<RoundHashes>& recorded);

// A script in which player 1 walks in and attacks, player 2 blocks now and then,
// jumps and throws projectiles: rounds end by knock-out in a few hundred frames.
uint8_t BrawlScript(int32_t player, int64_t frame);

// A busy player: held directions and buttons changing every few frames, from a hash
// of the frame, so that jumps, dashes, normals, motions and specials all come up.
uint8_t BusyScript(int32_t player, int64_t frame);

// Frame t (from 0) of a special's or the super's command played over a block of at
// least 10 frames: down then forward, down then back, down twice, each with
// `button` at frame 5; forward, back, down, forward with C at frame 8 (the super).
// `fwd` and `back` are the input bits toward and away from the opponent.
enum class TCommand : uint8_t { DownForward, DownBack, DownDown, Super };
uint8_t CommandFrame(TCommand command, int64_t t, uint8_t fwd, uint8_t back, uint8_t button);

// The frame `frame` of a script that plays one command per block of `length` frames:
// the block, the frame within it, the bits toward and away from the opponent, and a
// button (A, B or C) that changes from block to block.
struct TBlockInput {
  int64_t Block, T;
  uint8_t Fwd, Back, Button;
};
TBlockInput BlockInput(int32_t player, int64_t frame, int64_t length);

// A block of a class's command script by its number (a block of 14 frames at least):
// 0, 1, 2 the down-forward, down-back and down-down specials; 3 the super; 4 the
// crouching C, then up (the jump cancel); 6 the release button; 7 walking in to press;
// 8 guarding; 9 standing C with forward; 10 the back dash; 11 running; any other the
// crouching normals. (5 is each class's own jump-in.)
uint8_t CommandBlock(const TBlockInput& b, int32_t n);
