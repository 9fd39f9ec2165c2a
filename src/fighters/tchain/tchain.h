// Tchain: the fighter class of character 0 (and 10), version 0.
#pragma once

#include "fighters/common/fighter.h"

// Stock-icon row x by player (index 0 unused).
constexpr int32_t StockIconX[3] = {0, 38, 282};

class Tchain : public TFighter {
 public:
  Tchain(uint8_t player, uint8_t altColour);

  float FlameAngle = 0.0f;   // angle (turns) of the next flame object
  int32_t ObjectShiftX = 0;  // x offset of the items move 62 holds

 protected:
  void AfterMotions() override;
  int32_t AdjustRequestedMove(int32_t move) override;
  void DrawHudExtras() override;
  void ClearRoundFields() override;
  bool InitObject(int32_t kind, int32_t slot, int32_t x, int32_t y, int32_t p4, TSpawnWord p5) override;
  bool UpdateObject(int32_t kind, int32_t slot) override;
  std::optional<TClashReaction> ClashReactionOf(int32_t kind) override;

 private:
  void UpdateLightBox(int32_t slot);
  void UpdateAirBox(int32_t slot);
  void UpdateSpinBox(int32_t slot);
  void UpdateWindSlash(int32_t slot);
  void UpdateHeavySlash(int32_t slot);
  void UpdateRisingSlash(int32_t slot);
  void DrawSlash(const TBattleObject& o, int32_t sheet, uint32_t colour, const TRect& cell, int32_t dx, int32_t dy,
                 int32_t layer);
};
