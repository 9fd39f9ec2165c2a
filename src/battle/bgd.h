// The battle driver `TBGd` (one per match, `BattleDriver`): the stage, the shared
// effects of object row 0, the round and match flow with its pictures and announcer,
// the weather and the result and continue screens.
//
// The battle manager calls, once per battle frame: DrawStage, (the fighters,)
// UpdateEffects, RoundFlow, DrawWeather. Each area lives in a file of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/services.h"

struct TTexture;

class TBGd {
 public:
  // The driver starts zero-filled; the stage, the round pictures and the announcer
  // voices of the match are loaded here.
  TBGd();
  ~TBGd();
  TBGd(const TBGd&) = delete;
  TBGd& operator=(const TBGd&) = delete;

  // --- once per battle frame, in this order around the fighters ---------------------
  void DrawStage();
  void UpdateEffects();
  void RoundFlow();
  void DrawWeather();

  // --- round and match flow ---------------------------------------------------------
  void RoundIntro();
  void DrawScreenFlash();
  void RoundEnd();
  void MatchResult();
  void ContinueScreen();
  void UpdateWinRecords();
  // Plays an announcer call as a system sound while voices are on.
  void PlayStageSound(const IWave* wave);

  // Round flow.
  int32_t PhaseFrame = 0;
  int32_t VoiceSet = 1;
  std::string VoicePrefix = "1";
  std::unique_ptr<IWave> RoundVoice;
  std::unique_ptr<IWave> FightVoice;
  TTexture* RoundsPicture = nullptr;
  TTexture* Rounds2Picture = nullptr;
  TTexture* ResultPicture = nullptr;
  uint8_t NewComboRecord = 0;
};

// Announcer weights of character ids 0..12: a sum of 7 or more picks voice set 2.
// An id outside the table weighs 0.
int32_t AnnouncerWeight(int32_t charId);
