// Tserto: the fighter class of character 5 (both versions).
//
// Besides the framework's frame, Tserto follows the opponent's HP in release mode:
// every point the opponent loses there also drains its charge (and, in mode 2, its
// meter). Its normals, its throw and their objects are built; its specials and super
// are not yet: they end at once.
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

 private:
  // --- objects (tserto_objects.cpp) -------------------------------------------------
  static const TKindRow Kinds[16];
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

  // --- moves (tserto_moves.cpp) ------------------------------------------------------
  void SetThrowData();
  bool StandCThrows();

  // --- states (tserto_states.cpp) ---------------------------------------------------
  void StateStandCycle();
  void StateWalkCycle(bool forward);
  void StateDash();
  void StateBackDashHop();
  // The cells the common states take from a role this class splits in two.
  void AdjustStateCell(int32_t state);
};
