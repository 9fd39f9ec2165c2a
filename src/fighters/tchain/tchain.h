// Tchain: the fighter class of character 0 (and 10), version 0.
//
// Words of its object kinds that its moves write after a spawn: kind 3's carry flag
// in Param1; kind 4's hit-effect kind in Work14; kind 31's strike delay in Param1 and
// end age in Param2.
#pragma once

#include <span>
#include <tuple>

#include "fighters/common/fighter.h"
#include "fighters/tchain/tchain_data.h"

// Words of Tchain's kinds that the moves write into a slot right after spawning it.
inline TWorkWord& HitEffectKind(TBattleObject& o) { return o.Work14; }  // kinds 3 and 4
inline TWorkWord& CarryFlag(TBattleObject& o) { return Param1(o); }     // kind 3
inline TWorkWord& StrikeDelay(TBattleObject& o) { return Param1(o); }   // kind 31
inline TWorkWord& EndAge(TBattleObject& o) { return Param2(o); }        // kind 31

// Stock-icon row x by player (index 0 unused).
constexpr int32_t StockIconX[3] = {0, 38, 282};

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

// Tchain's own fields (hashed every frame; the held items' shift is cleared each round).
struct TChainFields {
  float FlameAngle = 0.0f;   // angle (turns) of the next flame object
  int32_t ObjectShiftX = 0;  // x offset of the items move 62 holds

  static constexpr auto RoundFields() { return std::tuple{&TChainFields::ObjectShiftX}; }
};

class Tchain : public TFighter, public TChainFields {
 public:
  Tchain(uint8_t player, uint8_t altColour);

  // Object kinds of Tchain (21, 22, 51 and 52 are the framework's).
  static constexpr int32_t tkLightBox = 1;
  static constexpr int32_t tkWindSlash = 2;
  static constexpr int32_t tkHeavySlash = 3;
  static constexpr int32_t tkAirBox = 4;
  static constexpr int32_t tkRisingSlash = 5;
  static constexpr int32_t tkSpinBox = 6;
  static constexpr int32_t tkFlame = 10;
  static constexpr int32_t tkChargeGlow = 11;
  static constexpr int32_t tkFireball = 12;
  static constexpr int32_t tkTrail = 13;
  static constexpr int32_t tkMuzzleFlash = 14;
  static constexpr int32_t tkFinalBlowFlame = 15;
  static constexpr int32_t tkSuperBlast = 16;
  static constexpr int32_t tkBlastSpark = 17;
  static constexpr int32_t tkBurstRing = 18;
  static constexpr int32_t tkThrowRelease = 20;
  static constexpr int32_t tkPillar = 31;
  static constexpr int32_t tkPillarStrike = 32;
  static constexpr int32_t tkHeldItem = 33;
  static constexpr int32_t tkDroppedItem = 34;
  static constexpr int32_t tkLongHeldItem = 35;

 protected:
  // The construction of a later version of the character: its frame and its sheets.
  Tchain(uint8_t player, uint8_t altColour, const TFighterFrame& frame, std::span<const TSheetEntry> sheets);

  TChainObjectTuning ObjectTuning;

  void AfterMotions() override;
  int32_t AdjustRequestedMove(int32_t move) override;
  void DrawHudExtras() override;
  void StateIntro() override;
  void StateWinPose() override;
  void ThrowMoveFrame(int32_t frame) override;
  void NormalFrame(int32_t move, int32_t frame, int32_t box) override;

  // The moves (tchain_moves*.cpp). The second version of the character runs several
  // of them with its own style and cells.
  TChainMoveStyle MoveStyle;
  const TChainMoveCells* MoveCells = &ChainMoveCells;
  void SetMoveData();
  void MoveStandC();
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
  // Pieces of the scripts.
  void Cell(const TMoveCell& c);       // the cell only
  void SheetCell(const TMoveCell& c);  // the cell and its sheet
  bool AirMoveLanded();
  void FlameKickTakeOff();
  void Flame(float angle, int32_t dx, int32_t dy);
  void StockBurst();

 protected:
  // Tchain's kind table (tchain_objects.cpp).
  static std::span<const TKindRow> ChainKinds();
  static std::span<const TMoveRow> ChainMoves();
  void InitLightBox(int32_t slot, const TSpawnArgs& a);
  void InitWindSlash(int32_t slot, const TSpawnArgs& a);
  void InitHeavySlash(int32_t slot, const TSpawnArgs& a);
  void InitRisingSlash(int32_t slot, const TSpawnArgs& a);
  void InitAirBox(int32_t slot, const TSpawnArgs& a);
  void InitSpinBox(int32_t slot, const TSpawnArgs& a);
  void InitFlame(int32_t slot, const TSpawnArgs& a);
  void InitChargeGlow(int32_t slot, const TSpawnArgs& a);
  void InitFireball(int32_t slot, const TSpawnArgs& a);
  void InitScaledPicture(int32_t slot, const TSpawnArgs& a);
  void InitTrail(int32_t slot, const TSpawnArgs& a);
  void InitFinalBlowFlame(int32_t slot, const TSpawnArgs& a);
  void InitSuperBlast(int32_t slot, const TSpawnArgs& a);
  void InitBlastSpark(int32_t slot, const TSpawnArgs& a);
  void InitBurstRing(int32_t slot, const TSpawnArgs& a);
  void InitThrowRelease(int32_t slot, const TSpawnArgs& a);
  void InitPillar(int32_t slot, const TSpawnArgs& a);
  void InitPillarStrike(int32_t slot, const TSpawnArgs& a);
  void InitItem(int32_t slot, const TSpawnArgs& a);
  bool BoxPaused(int32_t slot);
  void UpdateLightBox(int32_t slot);
  void UpdateAirBox(int32_t slot);
  void UpdateSpinBox(int32_t slot);
  void UpdateWindSlash(int32_t slot);
  void UpdateHeavySlash(int32_t slot);
  void UpdateRisingSlash(int32_t slot);
  void UpdateFlame(int32_t slot);
  void UpdateChargeGlow(int32_t slot);
  void UpdateFireball(int32_t slot);
  void UpdateTrail(int32_t slot);
  void UpdateMuzzleFlash(int32_t slot);
  void UpdateFinalBlowFlame(int32_t slot);
  void UpdateSuperBlast(int32_t slot);
  void UpdateBlastSpark(int32_t slot);
  void UpdateBurstRing(int32_t slot);
  void UpdateThrowRelease(int32_t slot);
  void UpdatePillar(int32_t slot);
  void UpdatePillarStrike(int32_t slot);
  void UpdateItem(int32_t slot);
  void DrawSlash(const TBattleObject& o, int32_t sheet, uint32_t colour, const TRect& cell, int32_t dx, int32_t dy,
                 int32_t layer);
};
