// Tserto: the fighter class of character 5 (both versions).
//
// Besides the framework's frame, Tserto follows the opponent's HP in release mode:
// every point the opponent loses there also drains its charge (and, in mode 2, its
// meter). Its moves: the nine normals and the throw, the roll switch, the
// neck-hanging throw, the thousand spear with its follow-ups, the air slash, the guard
// cancel, the super and the release moves; and the objects of all of them.
#pragma once

#include <cstdint>
#include <tuple>

#include "fighters/common/fighter.h"
#include "fighters/tserto/tserto_kinds.h"

// Its own fields, all 0 at the start.
struct TSertoFields {
  // The roll switch's grab box caught the opponent; read and cleared by moves 21-23.
  uint8_t GrabConnected = 0;
  // Frames the impact of the big ground blows holds the flames.
  uint8_t ImpactPause = 0;
  // The opponent's HP as last seen in release mode.
  int32_t HpMark = 0;
  // The speed a held opponent is let go with when the holding move is left early.
  int32_t FlingSpeed = 0;
  static constexpr auto RoundFields() {
    return std::tuple{&TSertoFields::GrabConnected, &TSertoFields::ImpactPause, &TSertoFields::FlingSpeed};
  }
};

class Tserto : public TFighter, public TSertoFields {
 public:
  Tserto(uint8_t player, uint8_t altColour);

 protected:
  // The opponent-HP rule after the common release core.
  void ReleaseAfter() override;
  bool RunState(int32_t state) override;
  void StateIntro() override;
  void StateWinPose() override;
  void StateVoice(TStateVoice list) override;
  bool RunMove(int32_t move) override;
  void NormalFrame(int32_t move, int32_t frame, int32_t box) override;
  void ThrowMoveFrame(int32_t frame) override;
  void ReleaseMoveFrame(int32_t move, int32_t frame) override;

 private:
  // --- objects (tserto_objects.cpp) -------------------------------------------------
  static const TKindRow Kinds[22];
  void DrawPiece(const TBattleObject& o, int32_t sheet, const TRect& cell, uint32_t colour, int32_t dx, int32_t dy,
                 float scaleX = 1.0f, float scaleY = 1.0f, float angle = 0.0f);
  void FollowOwner(TBattleObject& o);
  void Seize(const TBattleObject& o, int32_t recoveryDelay, int32_t pose, float tilt);
  void InitLightBox(int32_t slot, const TSpawnArgs& a);
  void InitMediumBox(int32_t slot, const TSpawnArgs& a);
  void InitSlash(int32_t slot, const TSpawnArgs& a);
  void InitLowSlash(int32_t slot, const TSpawnArgs& a);
  void InitAirBox(int32_t slot, const TSpawnArgs& a);
  void InitAirSlash(int32_t slot, const TSpawnArgs& a);
  void InitSweep(int32_t slot, const TSpawnArgs& a);
  void InitGrab(int32_t slot, const TSpawnArgs& a);
  void InitHoldGuard(int32_t slot, const TSpawnArgs& a);
  void UpdateLightBox(int32_t slot);
  void UpdateMediumBox(int32_t slot);
  void UpdateStandSlash(int32_t slot);
  void UpdateLowSlash(int32_t slot);
  void UpdateAirA(int32_t slot);
  void UpdateAirB(int32_t slot);
  void UpdateAirC(int32_t slot);
  void UpdateSweep(int32_t slot);
  void UpdateNeckGrab(int32_t slot);
  void UpdateRollGrab(int32_t slot);
  void UpdateHoldGuard(int32_t slot);

  // --- objects of the specials and the super (tserto_objects_special.cpp) -------------
  // An additive piece centred at (cx, cy) on screen; sheet -1 draws an untextured quad.
  void DrawAt(int32_t sheet, const TRect& cell, uint32_t colour, float cx, float cy, float scaleX, float scaleY,
              float angle, int32_t layer, uint8_t bilinear = 0);
  void DrawImpactFlash(const TBattleObject& o);
  void CountImpactPause();
  void InitProp(int32_t slot, const TSpawnArgs& a);
  void InitDust(int32_t slot, const TSpawnArgs& a);
  void InitSpark(int32_t slot, const TSpawnArgs& a);
  void InitThrust(int32_t slot, const TSpawnArgs& a);
  void InitExThrust(int32_t slot, const TSpawnArgs& a);
  void InitPillar(int32_t slot, const TSpawnArgs& a);
  void InitFlame(int32_t slot, const TSpawnArgs& a);
  void InitFallingBlade(int32_t slot, const TSpawnArgs& a);
  void InitGroundBlast(int32_t slot, const TSpawnArgs& a);
  void InitFlameColumn(int32_t slot, const TSpawnArgs& a);
  void InitSuperBlast(int32_t slot, const TSpawnArgs& a);
  void UpdateDust(int32_t slot);
  void UpdateSpark(int32_t slot);
  void UpdateThrust(int32_t slot);
  void UpdateExThrust(int32_t slot);
  void UpdatePillar(int32_t slot);
  void UpdateFlame(int32_t slot);
  void UpdateFallingBlade(int32_t slot);
  void UpdateGroundBlast(int32_t slot);
  void UpdateFlameColumn(int32_t slot);
  void UpdateSuperBlast(int32_t slot);

  // --- moves (tserto_moves.cpp) ------------------------------------------------------
  void SetThrowData();
  bool StandCThrows();

  // --- specials, guard cancel, super, release moves (tserto_moves_special.cpp) --------
  void SetReleaseData();
  bool RunSpecial(int32_t move);
  void LiftFlashFreeze();
  // A throw's hit dealt by the move: its push times `dir`, its hit y the thrower's Y.
  THitSpec MoveHit(THitSpec h, int32_t dir) const;
  void DashWave();
  void AfterImage();
  void MoveGuardCancel();
  void MoveRollSwitch();
  void RollFrame(int32_t f);
  void SwitchFrame(int32_t f);
  void MoveNeckThrow();
  void NeckDashFrame(int32_t f);
  void NeckLightFrame(int32_t f);
  void NeckHeavyFrame(int32_t f);
  bool SpearFollowUp();
  void MoveSpear();
  void MoveAirSlash();
  void AimFrame(int32_t f);
  void MoveSuper();

  // --- states (tserto_states.cpp) ---------------------------------------------------
  void StateStandCycle();
  void StateWalkCycle(bool forward);
  void StateDash();
  void StateBackDashHop();
  // The cells the common states take from a role this class splits in two.
  void AdjustStateCell(int32_t state);
};
