// The match selection and the shared state the replay routines work on.
//
// Stand-in until the shared game state lands: the records and globals below belong
// there and move there unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One player's part of the match selection (16 bytes in a replay file).
struct TPlayerSetup {
  int16_t CharId = 0;       // character id 0..12
  uint8_t Variant = 0;      // version byte: 1 = second version of the character
  int16_t Controller = 0;   // 0 human, −1 training dummy, 1..5 computer level
  int16_t StartHp = 0;      // HP at the start of the fight
  int16_t StartCharge = 0;  // Charge at the start of the fight
  int32_t StartPower = 0;   // Meter at the start of the fight
};

// The match selection (56 bytes; the header of every replay file).
struct TMatchSetup {
  uint8_t FormatTag = 0;   // 35 whenever a file is written
  uint8_t Stage = 0;       // stage kind 0..9
  uint8_t Reserved2 = 0;   // kept as read; nothing uses it
  int32_t Seed = 0;        // random seed of the round
  TPlayerSetup Players[3];  // players 1 and 2; 0 unused
  int32_t InputLength = 0;  // input bytes per player that follow
};

struct TBattleInfoStage {
  uint8_t StageKind = 0;
};

extern TMatchSetup Selection;
extern TMatchSetup ReplayTitleHeader;
extern std::vector<uint8_t> ReplayInputP1;
extern std::vector<uint8_t> ReplayInputP2;
extern uint8_t ReplayRecording;
extern uint8_t ReplayPlayback;
extern int32_t ReplaySlot;
extern std::string ReplaySlotTitle;
extern uint8_t FightClockOn;
extern int32_t FightFrame;
extern int32_t RoundNumber;
extern TBattleInfoStage BattleInfo;
