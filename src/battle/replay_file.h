// Replay files: one round of a match per file, the match selection as its 56-byte
// header followed by both players' per-frame input bytes.
//
// Every round reseeds the random generator from the seed in the selection, so playing
// the inputs back through the same fighters repeats the round exactly. While a match is
// recorded, each finished round goes to a temporary file in the data folder; the result
// screen saves the match into one of 40 slots in the replay folder, and the title menus
// play a slot back round by round.
//
// Replay files are shared between players, so every file is checked in full before any
// of it is used; a bad file counts as missing and is logged.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/game_state.h"

class ByteReader;
class ByteWriter;

constexpr int kReplaySlotCount = 40;    // slots 0..39
constexpr int kReplayStageCount = 10;   // stage kinds 0..9
constexpr int kReplayCharacterCount = static_cast<int>(CharNameTable.size());  // ids 0..12

// The fight clock stops counting once above this; recording stops there.
constexpr int32_t kFightFrameCap = 120000;
constexpr int32_t kReplayInputStart = 3000;   // input length at every round reset
constexpr int32_t kReplayInputGrowth = 600;   // added when fewer than 10 entries remain
// The longest input a recording can reach (the fight clock at its cap needs
// 120011 entries, a whole number of growth steps above the start length).
constexpr int32_t kReplayInputCap = 120600;

// Field by field little-endian layout of the header records (unused bytes are 0).
void EncodePlayerSetup(ByteWriter& w, const TPlayerSetup& p);
TPlayerSetup DecodePlayerSetup(ByteReader& r);
void EncodeMatchSetup(ByteWriter& w, const TMatchSetup& m);
TMatchSetup DecodeMatchSetup(ByteReader& r);

// One round as a file holds it.
struct TReplayRound {
  TMatchSetup Setup;
  std::vector<uint8_t> Input[3];  // players 1 and 2; InputLength bytes each
};

// The bytes of a replay file: the header, then InputLength bytes of each player
// (missing bytes of a shorter array are written as 0).
std::vector<uint8_t> EncodeReplayFile(const TMatchSetup& setup, std::span<const uint8_t> p1,
                                      std::span<const uint8_t> p2);

// Checks a whole replay file and fills `out` only when it is sound. Returns nullptr
// when valid, else a short reason.
const char* ParseReplayFile(std::span<const uint8_t> bytes, TReplayRound& out);

enum class ReplayLoad { Loaded, Missing, Invalid };

// Reads and checks one round file. With `firstRound` given, the round must also have
// the same fighters (character ids and versions) and stage. An invalid file is
// logged. `out` is written only when the result is Loaded.
ReplayLoad LoadReplayRound(std::string_view path, TReplayRound& out,
                           const TMatchSetup* firstRound = nullptr);

// File names.
std::string ReplaySlotFileName(int slot, int round);  // "rep%.2d%d.mrd"
std::string ReplaySlotPath(int slot, int round);      // in ReplayDir
std::string TempReplayPath(int round);                // "tmprpl" + round in the progress folder

// Title line of a slot: "chain(Man) vs colne(Com3)".
std::string ReplayTitle(const TMatchSetup& setup);

// --- The game's replay routines, on the shared game state ---

// Writes Selection (with FormatTag 35 and Stage from BattleInfo.StageKind) and both
// input arrays to `path`, replacing it whole. False (logged) on failure.
bool WriteReplayFile(std::string_view path);

// Playback of a later round: loads `path` into Selection and both input arrays when
// it is a sound replay of the same fighters and stage as the round being played.
// False when missing or invalid; nothing changes then.
bool ReadReplayFile(std::string_view path);

// Playback's round decision: whether the slot holds a sound round `round` of the
// match being played (the same fighters and stage as Selection).
bool ReplaySlotHasRound(int slot, int round);

// The replay list: loads round 1 of a slot into Selection and both input arrays.
// False when missing or invalid; nothing changes then.
bool LoadReplay(std::string_view path);

// Sets ReplaySlotTitle (and ReplayTitleHeader when the slot has a sound round 1);
// true when the slot holds a replay.
bool ReadReplaySlotTitle(int slot);

// Stores the recorded match (rounds 1..RoundNumber − 1 from the temporary round
// files, the last round from memory) in `slot` and removes the slot's later rounds of
// an older match. All or nothing: on any failure the slot stays as it was, the
// failure is logged and false is returned. Refuses a match that is not savable.
bool SaveReplaySlot(int slot);

// --- The recording and playback protocol ---

// False once something kept this match's recording from being whole (a temporary
// round file that could not be written, a fight past the clock's cap); a new match
// makes it true again.
extern bool ReplayMatchSavable;

// Round reset: a new match becomes savable again; while recording, InputLength is
// set to the start length and both arrays to that many zero bytes.
void ResetReplayRecording(bool newMatch);

// The fight clock's step of the battle frame: counts FightFrame while the clock
// runs (it stops counting above the cap) and keeps the input arrays ahead of it:
// growing them while recording, stopping the clock when a playback's inputs run out.
void AdvanceFightClock();

// Stores one recorded input byte of player p at FightFrame. Past the cap or the
// arrays nothing is stored and the match is no longer savable.
void StoreReplayInput(int p, uint8_t input);

// The recorded input byte of player p at `frame`; 0 (neutral) beyond the recording.
uint8_t ReplayInputAt(int p, int32_t frame);

// Round end while recording: writes the finished round to its temporary file. A
// failure makes the match not savable.
bool SaveTempReplayRound(int round);
