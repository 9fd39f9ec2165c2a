// Tchoin: the fighter class of character 10, version 1 (any other version of character
// 10 is Tchain). She has no throw, no face picture and so no cut-in. Her specials: the
// ice frog (21-23), the shot or, in release mode, the sweeping beam (24-26), the
// daydream volley (27-29 and the guard cancel 105); her super (66) is a pose.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <tuple>

#include "fighters/common/fighter.h"

// Her object kinds (21 and 51 are the framework's after-image and emitter).
namespace choin {
constexpr int32_t okStandA = 1, okStandB = 2, okStandC = 3, okAirA = 4, okAirB = 5, okAirC = 6, okCrouchA = 7,
                  okCrouchB = 8, okCrouchC = 9;
constexpr int32_t okUnused10 = 10;  // initialised, never spawned, no update
constexpr int32_t okSparkle = 11;   // air C's sparkles
constexpr int32_t okShot = 15;      // the shot of moves 24-26
constexpr int32_t okTrail = 16;     // the shot's trail
constexpr int32_t okShotSpark = 17;
constexpr int32_t okGroundSpark = 18;  // where the beam's hit boxes sweep the ground
constexpr int32_t okThrowGuard = 20;   // the common throw's release guard: no update here
constexpr int32_t okEmitter = 31;      // the beam emitter at her hand
constexpr int32_t okGlow = 32;         // the emitter's glow
constexpr int32_t okBeam = 33;
constexpr int32_t okBeamBox = 34;  // the beam's travelling hit boxes
constexpr int32_t okFrog = 35;     // the ice frog
constexpr int32_t okChip = 36;     // its ice chips
constexpr int32_t okLevelDream = 37;
constexpr int32_t okRisingDream = 38;

// The names her moves show.
inline constexpr const char* NameIceFrog = "アイスフロッグ";
inline constexpr const char* NameShot = "滅衝弾";
inline constexpr const char* NameBeam = "滅閃光";
inline constexpr const char* NameVolley = "理解し易いﾃﾞｲﾄﾞﾘｰﾑ";

// Her words of an object slot besides the framework's names: a kind's counter (re-hit
// delay, picture variant) and a bounce count.
inline TWorkWord& Work(TBattleObject& o) { return o.Work3; }
inline TWorkWord& Work2(TBattleObject& o) { return o.Work4; }

// The super holds its pose this many frames after its first, then she stands.
constexpr int32_t SuperPoseFrames = 60;
}  // namespace choin

// Her own fields, all 0 at the start.
struct TChoinFields {
  // 1 while the beam (kind 33) lives; its hit boxes vanish once it is 0.
  int32_t BeamActive = 0;
  // The slot of the live beam, which its hit boxes follow.
  int32_t BeamSlot = 0;
  static constexpr auto RoundFields() { return std::tuple{&TChoinFields::BeamActive}; }
};

class Tchoin : public TFighter, public TChoinFields {
 public:
  Tchoin(uint8_t player, uint8_t altColour);

 protected:
  // The state and move tables: her own states and moves.
  static std::span<const TStateRow> StateTable();
  static std::span<const TMoveRow> MoveTable();
  void StateIntro() override;
  void StateWinPose() override;
  void StateVoice(TStateVoice list) override;
  void NormalFrame(int32_t move, int32_t frame, int32_t box) override;
  void ReleaseMoveFrame(int32_t move, int32_t frame) override;

 private:
  // --- basic states (tchoin_states.cpp) -----------------------------------------------
  void StateStandC();
  void StateWalkC(bool forward);
  void StateWalkForwardC();
  void StateWalkBackC();
  void StateCrouchC();
  void StateJump();
  void StateDashC();
  void StateBackDashC();
  void StateLandingC();
  void StateAirRecoveryC();

  // --- specials, super (tchoin_moves_special.cpp) -------------------------------------
  void MoveIceFrog();   // 21-23
  void MoveShot();      // 24-26 outside release mode
  void MoveBeam();      // 24-26 in release mode
  void MoveShotOrBeam();  // 24-26
  void MoveVolley();    // 27-29, 105
  void MoveSuper();     // 66

  // --- objects (tchoin_objects.cpp, tchoin_objects_special.cpp) -----------------------
  static std::span<const TKindRow> KindTable();
  void InitGeneric(int32_t slot, const TSpawnArgs& a);
  void InitUnused10(int32_t slot, const TSpawnArgs& a);
  void InitStandA(int32_t slot, const TSpawnArgs& a);
  void InitStandB(int32_t slot, const TSpawnArgs& a);
  void InitStandC(int32_t slot, const TSpawnArgs& a);
  void InitAirA(int32_t slot, const TSpawnArgs& a);
  void InitAirB(int32_t slot, const TSpawnArgs& a);
  void InitAirC(int32_t slot, const TSpawnArgs& a);
  void InitCrouchA(int32_t slot, const TSpawnArgs& a);
  void InitCrouchB(int32_t slot, const TSpawnArgs& a);
  void InitCrouchC(int32_t slot, const TSpawnArgs& a);
  void UpdateStandA(int32_t slot);
  void UpdateStandB(int32_t slot);
  void UpdateStandC(int32_t slot);
  void UpdateAirA(int32_t slot);
  void UpdateAirB(int32_t slot);
  void UpdateAirC(int32_t slot);
  void UpdateCrouchA(int32_t slot);
  void UpdateCrouchB(int32_t slot);
  void UpdateCrouchC(int32_t slot);

  void InitShot(int32_t slot, const TSpawnArgs& a);
  void InitShotSpark(int32_t slot, const TSpawnArgs& a);
  void InitEmitter(int32_t slot, const TSpawnArgs& a);
  void InitGlow(int32_t slot, const TSpawnArgs& a);
  void InitBeam(int32_t slot, const TSpawnArgs& a);
  void InitBeamBox(int32_t slot, const TSpawnArgs& a);
  void InitFrog(int32_t slot, const TSpawnArgs& a);
  void InitChip(int32_t slot, const TSpawnArgs& a);
  void InitDream(int32_t slot, int32_t vx, int32_t vy, int32_t width, int32_t height);
  void InitLevelDream(int32_t slot, const TSpawnArgs& a);
  void InitRisingDream(int32_t slot, const TSpawnArgs& a);
  void UpdateSparkle(int32_t slot);
  void UpdateShot(int32_t slot);
  void UpdateTrail(int32_t slot);
  void UpdateShotSpark(int32_t slot);
  void UpdateGroundSpark(int32_t slot);
  void UpdateEmitter(int32_t slot);
  void UpdateGlow(int32_t slot);
  void UpdateBeam(int32_t slot);
  void UpdateBeamBox(int32_t slot);
  void UpdateFrog(int32_t slot);
  void UpdateChip(int32_t slot);
  void UpdateDream(int32_t slot);

  // The strike of an object: its hit aimed by its Direction at its Y, then its hold
  // frames; TakeHit's result, or nothing when it did not strike.
  std::optional<uint8_t> Strike(int32_t slot, THitSpec hit, int32_t holdFrames);
  // A picture of one of her sheets centred on the stage point (x, y).
  void DrawAt(int32_t sheet, uint32_t colour, const TRect& cell, float x, float y, float scaleX, float scaleY,
              float angle, int32_t blend, int32_t layer, uint8_t bilinear = 0);
  void DrawFrog(TBattleObject& o);
  void DrawDream(TBattleObject& o);
};
