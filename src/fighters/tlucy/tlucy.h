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
  // The state and move tables: her own states and moves.
  static std::span<const TStateRow> StateTable();
  static std::span<const TMoveRow> MoveTable();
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
  void MoveStandANormal();    // 1
  void MoveHarujion();        // 30-32
  void MoveModoriSangetsu();  // 105
  // An object of hers at (dx × SpriteDir, dy) from the body.
  int32_t SpawnAhead(int32_t kind, int32_t dx, int32_t dy, int32_t p4 = 0, TSpawnWord p5 = 0);
  // The after-image (kind 21) of the body at the given angle.
  void AfterImage(float angle);

  // --- specials and super (tlucy_moves_special.cpp, tlucy_moves_super.cpp) -------------
  void MoveRisingBurst();  // moves 21-23
  void MoveLeapStrike();   // moves 24-26
  void MoveIceShards();    // moves 27-29
  void ShardLeap(int32_t f);
  void ShardRise(int32_t f);
  void ShardDash(int32_t f);
  // The leap of moves 24-26 that the super's finish flies again: its keys `k` frames
  // after its first (0, 4, 7, 10, 13), with the speeds of the first four keys, the
  // take-off's velocity and gravity, and the last key's cell; then the fall's two
  // keys (0, 4) at `speed`.
  struct TLeap {
    int32_t Speeds[4];
    int32_t Velocity, Gravity;
    TRect Reach;
  };
  void Leap(int32_t k, const TLeap& l);
  void LeapFall(int32_t k, int32_t speed);
  // The landing of moves 24-26 and of the super: five (or two) crystals, the quake,
  // the crouch on the floor.
  void IceLanding(bool withFront);
  // The rebound of moves 26 and 66 after their landing (frames 301-337): the flip's
  // speed and its angles on frames 317, 322 and 327.
  void Rebound(int32_t f, int32_t speed, const float (&angles)[3]);
  void SuperReincarnation();  // move 66
  void SuperDash(int32_t f);
  void SuperTurn();
  void SuperFinish(int32_t f);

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
