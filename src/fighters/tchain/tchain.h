// Tchain: the fighter class of character 0 (and 10), version 0.
#pragma once

#include "fighters/common/fighter.h"
#include "fighters/tchain/tchain_moves.h"

// Words of Tchain's kinds that the moves write into a slot right after spawning it.
inline TWorkWord& HitEffectKind(TBattleObject& o) { return o.Work14; }  // kinds 3 and 4
inline TWorkWord& CarryFlag(TBattleObject& o) { return Param1(o); }     // kind 3
inline TWorkWord& StrikeDelay(TBattleObject& o) { return Param1(o); }   // kind 31
inline TWorkWord& EndAge(TBattleObject& o) { return Param2(o); }        // kind 31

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
  bool RunMove(int32_t move) override;

  // The moves (tchain_moves*.cpp). The second version of the character runs several
  // of them with its own style and cells.
  TChainMoveStyle MoveStyle;
  const TChainMoveCells* MoveCells = &ChainMoveCells;
  void SetMoveData();
  void MoveStandA();
  void MoveStandB();
  void MoveStandC();
  void MoveCrouchA();
  void MoveCrouchB();
  void MoveCrouchC();
  void MoveAirA();
  void MoveAirB();
  void MoveAirC();
  void MoveThrow();
  void MoveAirSpin();
  void MoveCommandAttack();
  void MoveEnshoKyaku();
  void MoveEnshoKyakuMid();
  void MoveJdcEnshoKyaku();
  void MoveMesshoDan();
  void MoveSanrenge();
  void MoveRakuhoJin();
  void MoveKonnanDemashita();
  void MoveStockCharge();
  void SuperWillBring();
  // Pieces of the scripts. Held: the hold of a move in hit pause, setting the buffer
  // window (when given) on each held frame.
  bool Held(std::optional<int32_t> buffer = std::nullopt);
  void Cell(const TMoveCell& c);       // the cell only
  void SheetCell(const TMoveCell& c);  // the cell and its sheet
  void EffectWave(int32_t slot, float pitch);
  bool AirMoveLanded();
  void FlameKickTakeOff();
  void Flame(float angle, int32_t dx, int32_t dy);
  void EndExFreeze();
  void StockBurst();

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
