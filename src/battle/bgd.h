// The battle driver `TBGd` (one per match, `BattleDriver`): the stage, the shared
// effects of object row 0, the round and match flow with its pictures and announcer,
// the weather and the result and continue screens.
//
// The battle manager calls, once per battle frame: DrawStage, (the fighters,)
// UpdateEffects, RoundFlow, DrawWeather. Each area lives in a file of its own.
#pragma once

#include <cstdint>

#include "battle/effects.h"
#include "battle/round_flow.h"
#include "battle/services.h"

class TBGd final : public IRoundFlowHost {
 public:
  // The driver starts zero-filled; the stage, the round pictures and the announcer
  // voices of the match are loaded here (a missing file is logged and left out).
  TBGd();
  ~TBGd() override;
  TBGd(const TBGd&) = delete;
  TBGd& operator=(const TBGd&) = delete;

  // --- once per battle frame, in this order around the fighters ---------------------
  void DrawStage();
  void UpdateEffects();
  void RoundFlow();
  void DrawWeather();

  // --- what the round flow asks of the driver -----------------------------------------
  // The support object's round reset.
  void ResetRound(bool newMatch) override;
  // One frame of the result screen and of the continue screen.
  void MatchResult() override;
  void ContinueScreen() override;

  // Shared effects: row 0 of the object table, installed as the battle's effects
  // service from creation to destruction.
  TSharedEffects Effects;

  // The round and match flow with its pictures, announcer calls and phase frame;
  // its calls play through the support object's system sounds.
  TRoundFlow Round{*this};

 private:
  void LinkEffects();
  void UnlinkEffects();
  IBattleEffects* previousEffects_ = nullptr;
};

// Announcer weights of character ids 0..12: a sum of 7 or more picks voice set 2.
// An id outside the table weighs 0.
int32_t AnnouncerWeight(int32_t charId);
