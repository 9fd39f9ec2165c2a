/*
 * Defines the battle's shared globals, which start at zero or their member defaults, and
 * recognises a training battle from the menu choices, never during replay playback.
 */
#include "battle/game_state_stub.h"

int32_t CameraX, CameraY;
int32_t KoState;
uint16_t Winner;
uint8_t SuperFlashActive;
int32_t BattlePhase;
uint8_t VoicesOn;
uint8_t ReplayPlayback;
uint8_t ReplayRecording;
uint8_t FightClockOn;
int32_t FightFrame;
int32_t BattleFrame;
uint8_t TestMode;
TMenuChoice MenuChoice;
TBattleInfo BattleInfo;
TMatchStats MatchStats;
TTrainingOptions TrainingOptions;

uint8_t NetBattle;
uint8_t NetRole;
uint8_t NetSkipFrame;

bool IsTrainingBattle() {
  return MenuChoice.VersusMenu == 0 && MenuChoice.BattleMenu > 0 && ReplayPlayback == 0;
}
