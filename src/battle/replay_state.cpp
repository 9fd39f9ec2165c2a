/*
 * Holds the single definitions of the match selection, replay buffers and fight counters, which
 * start zeroed or empty.
 */
#include "battle/replay_state.h"

TMatchSetup Selection;
TMatchSetup ReplayTitleHeader;
std::vector<uint8_t> ReplayInputP1;
std::vector<uint8_t> ReplayInputP2;
uint8_t ReplayRecording = 0;
uint8_t ReplayPlayback = 0;
int32_t ReplaySlot = 0;
std::string ReplaySlotTitle;
uint8_t FightClockOn = 0;
int32_t FightFrame = 0;
int32_t RoundNumber = 0;
TBattleInfoStage BattleInfo;
