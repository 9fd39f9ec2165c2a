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

// One line of the result screen (index 0..5, one per kind of line).
struct TResultLine {
  uint8_t Shown = 0;
  int32_t Age = 0;  // frames since shown
  int32_t X = 0;    // centre x: slides in from the right, then 227
  int32_t Y = 0;    // offset below LineBaseY
  int32_t GlintTimer = 0;
  int32_t GlintX = 0;
  int32_t GlintY = 0;
};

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

  // --- the result and continue screens (bgd_result.cpp) -------------------------------
  // The panel centred at (x, y), with its border sweeps by PanelFrame.
  void DrawResultPanel(int32_t x, int32_t y);
  // A result line's backing and edges centred at (x, y), and the glint of line `index`.
  void DrawResultLineFrame(int32_t x, int32_t y, int32_t index);
  // Line `index` appears at offset y below LineBaseY.
  void ShowResultLine(int32_t index, int32_t y);
  // The line routines, each drawn every frame once its line is shown.
  void DrawComboHitsLine();
  void DrawComboDamageLine();
  void DrawFinishingMoveName();
  void DrawNewRecordLine();
  void DrawWinLossRecord();
  void DrawWinStreak();
  // The replay save dialog's band and texts while it is open.
  void DrawReplaySlotLine();

  int32_t MenuCursor = 0;     // result menu item 0..2; continue answer 0 yes, 1 no
  uint32_t TextColour = 0;    // result texts (Windows colour); the continue band (ARGB)
  uint8_t SaveMode = 0;       // the replay save dialog is open
  int32_t SaveSlot = 0;       // slot 0..39 of the save dialog, kept for the battle
  uint8_t SavePlayer = 0;     // the player who opened the save dialog
  uint8_t KeyLatch[3] = {};   // a held direction has moved a cursor (per player)
  TResultLine ResultLines[6];
  int32_t LineCount = 0;      // lines shown so far
  int32_t LineBaseY = 0;      // y of line 0
  int32_t PanelFrame = 0;     // the panel's sweep animation, 1..101

 private:
  void LinkEffects();
  void UnlinkEffects();
  IBattleEffects* previousEffects_ = nullptr;
};

// Announcer weights of character ids 0..12: a sum of 7 or more picks voice set 2.
// An id outside the table weighs 0.
int32_t AnnouncerWeight(int32_t charId);
