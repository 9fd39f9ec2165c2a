// Tlucy: the fighter class of character 9 (both version bytes).
//
// She loads loose pictures and no voices, pays life for her specials, gains meter in
// super release, turns round in the air (the third turn of a flight gives only a weak
// hop), hangs at the stage edge (state 51) and dives from there. The hang and the
// moves around it are the framework's TAirHangFighter, which she shares with Tsarah;
// her normals' hit boxes deal Tsarah's hits.
#pragma once

#include <cstdint>
#include <tuple>

#include "fighters/common/air_hang_fighter.h"
#include "fighters/tlucy/tlucy_data.h"

// Her own fields beyond the hang's (the air turns are Hang.AirJumpCount, the super's
// catch Hang.SuperGrabbed); all cleared each round and in the round-over state.
struct TLucyFields {
  int32_t GrabCaught = 0;  // the grab of moves 24-26 carries the opponent
  int32_t BurstHit = 0;    // the burst hit this frame; its sparks stop ageing
  static constexpr auto RoundFields() { return std::tuple{&TLucyFields::GrabCaught, &TLucyFields::BurstHit}; }
};

class Tlucy : public TAirHangFighter, public TLucyFields {
 public:
  Tlucy(uint8_t player, uint8_t altColour);

 protected:
  // --- framework hooks ------------------------------------------------------------
  bool RunState(int32_t state) override;
  bool RunMove(int32_t move) override;
  void StateIntro() override;
  void StateWinPose() override;
  void StateVoice(TStateVoice list) override;
  void ReleaseBetween() override;
  void NormalFrame(int32_t move, int32_t frame, int32_t box) override;
  void FanHit(int32_t slot) override;

  // --- basic states (tlucy_states.cpp) -----------------------------------------------
  void StateStand();
  void StateWalkForward();
  void StateWalkBack();
  void StateAirborne();
  void StateCrouch();
  void StateDashForward();
  void StateBackDash();
  void StateLanding();

  // --- moves (tlucy_moves.cpp) ----------------------------------------------------------
  // Stand A's second-swing request, before the hit-pause gate.
  void MoveStandA();

  bool SparksPaused() const override { return BurstHit != 0; }

  // --- objects (tlucy_objects.cpp, tlucy_objects_special.cpp) ------------------------
  // The hit boxes of the normals (kinds 1-9).
  void InitBox(int32_t slot, const TSpawnArgs& a);
  void UpdateBox(int32_t slot);
  void InitRisingBurst(int32_t slot, const TSpawnArgs& a);
  void UpdateRisingBurst(int32_t slot);
  void InitStrike(int32_t slot, const TSpawnArgs& a);
  void UpdateStrike(int32_t slot);
  void InitCrystal(int32_t slot, const TSpawnArgs& a);
  void UpdateCrystal(int32_t slot);
  void InitSpike(int32_t slot, const TSpawnArgs& a);
  void UpdateSpike(int32_t slot);
  void InitShard(int32_t slot, const TSpawnArgs& a);
  void UpdateShard(int32_t slot);
  void UpdateShardEmitter(int32_t slot);
  void UpdateSuperEmitter(int32_t slot);
  void UpdateIceGlint(int32_t slot);
  void InitGrab(int32_t slot, const TSpawnArgs& a) { PlaceBox(slot, a, 48, 48, 24, 24, 1); }
  void UpdateGrab(int32_t slot);
  void UpdateThrowThrough(int32_t slot);
};
