// Stand-in for the shared game state until the shell's module lands; it declares the
// globals the fighter base reads and writes under their shared names. Removed once
// shell/game_state.h provides them.
#pragma once

#include <cstdint>

constexpr int32_t koNone = 0;
constexpr int32_t koDown = 1;
constexpr int32_t koSettled = 2;

// The order matters: UpdateGauges lets the meter change only while the phase is below bpResult.
constexpr int32_t bpIntro = 0;
constexpr int32_t bpFight = 1;
constexpr int32_t bpRoundEnd = 2;
constexpr int32_t bpResult = 3;
constexpr int32_t bpContinue = 4;

// In UpdateGauges the host reads player 1 from its device; the other roles take both players from
// the network.
constexpr uint8_t nrHost = 0;
constexpr uint8_t nrOpponent = 1;
constexpr uint8_t nrSpectator = 2;

struct TMenuChoice {
  int16_t MainMenu = 0;
  int16_t BattleMenu = 0;
  int16_t VersusMenu = 0;
  int16_t SubMenu = 0;
};

struct TBattleInfo {
  uint8_t StageKind = 0;
  int16_t SeedCounter = 0;
  int32_t StageTop = 0;
  int32_t CameraFreeze = 0;
  int32_t StageState = 0;
  uint8_t StageFlag = 0;
  // Any value but 0 makes SetVelocityX change speed one unit at a time.
  int32_t SlideCount = 0;
  // Set together with FlashColor when a flash starts: 20 for EX, 100 for a super, 30 for a
  // release.
  int32_t FlashTimer = 0;
  uint32_t FlashColor = 0;
  int32_t HitStop = 0;
  int32_t GuardHitTimer = 0;
  int32_t StartCharge = 0;
};

struct TMatchStats {
  int32_t Matches = 0;
  int32_t Continues = 0;
  int32_t Wins[3] = {};
  int32_t Streak[3] = {};
  int32_t DamageTaken[3] = {};
  int32_t RoundFrames[10] = {};
  int32_t TotalFrames = 0;
  // CountMoveUse accepts indices 0 to 10, so its limit and this size must change together.
  int32_t MoveUse[11] = {};
};

struct TTrainingOptions {
  int32_t Mode = 0;
  uint8_t AutoRecover = 0;
  // SetBasicState copies this into StunGauge, and InitialHP into HP, during training.
  int32_t DownGauge = 0;
  int32_t InitialHP = 0;
  int32_t NoticeFrames[3] = {};
  uint8_t ButtonLatch[3] = {};
};

extern int32_t CameraX, CameraY;
extern int32_t KoState;
extern uint16_t Winner;
extern uint8_t SuperFlashActive;
extern int32_t BattlePhase;
extern uint8_t VoicesOn;
extern uint8_t ReplayPlayback;
extern uint8_t ReplayRecording;
extern uint8_t FightClockOn;
// Paces the speed steps; BattleFrame times voices and the every-other-frame gauge work.
extern int32_t FightFrame;
extern int32_t BattleFrame;
extern uint8_t TestMode;
extern TMenuChoice MenuChoice;
extern TBattleInfo BattleInfo;
extern TMatchStats MatchStats;
extern TTrainingOptions TrainingOptions;

extern uint8_t NetBattle;
extern uint8_t NetRole;
extern uint8_t NetSkipFrame;

bool IsTrainingBattle();
