// Tchain: the fighter class of character 0 (and 10), version 0.
#pragma once

#include <span>

#include "fighters/common/fighter.h"

// Stock-icon row x by player (index 0 unused).
constexpr int32_t StockIconX[3] = {0, 38, 282};

// One sprite sheet of the character: texture slot, entry of "01.nrla", and whether it
// takes the alternate colours.
struct TChainSheet {
  int32_t Slot;
  const char* Entry;
  bool Swap;
};

// What the second version of the character changes in Tchain's hit boxes.
struct TChainObjectTuning {
  int32_t LightBoxStunFrames = 18;  // kind 1
  int32_t AirBoxStunFrames = 16;    // kind 4
  int32_t AirBoxBufferWindow = 0;   // kind 4 after a hit or guard; 0: unchanged
  bool BoxesHold = false;           // kinds 2, 3, 4, 6 ask HoldObject instead of the freeze test
  int32_t CarryJumpVelocity = -1;   // kind 3 with the carry flag
  int32_t CarryVelocityX = 3;
  int32_t SpinBoxDamageScale = 95;  // kind 6
  int32_t FlameHeight = 75;         // kind 10
};

class Tchain : public TFighter {
 public:
  Tchain(uint8_t player, uint8_t altColour);

  float FlameAngle = 0.0f;   // angle (turns) of the next flame object
  int32_t ObjectShiftX = 0;  // x offset of the items move 62 holds

 protected:
  // The construction of a later version of the character: its frame and its sheets.
  Tchain(uint8_t player, uint8_t altColour, const TFighterFrame& frame, std::span<const TChainSheet> sheets);

  TChainObjectTuning ObjectTuning;

  void AfterMotions() override;
  int32_t AdjustRequestedMove(int32_t move) override;
  void DrawHudExtras() override;
  void ClearRoundFields() override;
  bool InitObject(int32_t kind, int32_t slot, int32_t x, int32_t y, int32_t p4, TSpawnWord p5) override;
  bool UpdateObject(int32_t kind, int32_t slot) override;
  std::optional<TClashReaction> ClashReactionOf(int32_t kind) override;

 private:
  bool BoxPaused(int32_t slot);
  void UpdateLightBox(int32_t slot);
  void UpdateAirBox(int32_t slot);
  void UpdateSpinBox(int32_t slot);
  void UpdateWindSlash(int32_t slot);
  void UpdateHeavySlash(int32_t slot);
  void UpdateRisingSlash(int32_t slot);
  void DrawSlash(const TBattleObject& o, int32_t sheet, uint32_t colour, const TRect& cell, int32_t dx, int32_t dy,
                 int32_t layer);
};
