// Tchako2: the fighter class of character 2, version 1; the second version of
// Tchako, an ice and light caster with ice fog, light rays, a summoned flier and a
// stage-wide super.
//
// She takes Tchako's files (other sheets), voices, most states, her crouching and air
// light and medium normals, the throw and the hopping kick, with her own cells and
// values; her idle, back walk, fading back dash, landing, win pose, round reset and
// the rest of her normals are her own.
#pragma once

#include <cstdint>
#include <tuple>

#include "fighters/tchako/tchako.h"
#include "fighters/tchako2/tchako2_data.h"

// Object kinds of her own (the others she shares with Tchako: 1, 3, 4, 8, 9, 17, 32 to
// 35).
namespace chako2 {
constexpr int32_t okFrostBreath = 2;   // move 2
constexpr int32_t okIceBlade = 5;      // move 3
constexpr int32_t okIceShard = 6;      // move 9
constexpr int32_t okIceSpike = 7;      // move 6
constexpr int32_t okLightColumn = 11;  // moves 24-26
constexpr int32_t okLightRay = 12;     // moves 24-26
constexpr int32_t okSparkle = 13;
constexpr int32_t okIceDust = 14;
constexpr int32_t okFrostWave = 15;    // moves 6, 21-23
constexpr int32_t okFogCloud = 18;     // moves 21-23, and super release
constexpr int32_t okFogPuff = 19;
constexpr int32_t okIcePillar = 36;    // a cloud that bursts low
constexpr int32_t okHangingPillar = 39;  // a cloud that bursts high
constexpr int32_t okIceChip = 37;
constexpr int32_t okFrostMote = 38;
constexpr int32_t okMonolith = 40;      // move 105
constexpr int32_t okGreatIceSpike = 44;  // the fog move in release mode
constexpr int32_t okKamikazeBomb = 30;   // move 27
constexpr int32_t okKamikazeFlier = 31;  // move 28
constexpr int32_t okAstralFlare = 41;    // move 66
constexpr int32_t okFlareStreak = 42;
constexpr int32_t okFlareSpark = 43;
}  // namespace chako2

// Her own fields besides Tchako's (all 0 at creation); all three are per round.
struct TChako2Fields {
  int32_t FogCount = 0;   // live ice-fog clouds
  uint8_t FogBurst = 0;   // every cloud bursts
  int32_t FogHeight = 0;  // how far above her the next super-release cloud appears
  static constexpr auto RoundFields() {
    return std::tuple{&TChako2Fields::FogCount, &TChako2Fields::FogBurst, &TChako2Fields::FogHeight};
  }
};

class Tchako2 : public Tchako, public TChako2Fields {
 public:
  Tchako2(uint8_t player, uint8_t altColour);

 protected:
  // The state and move tables: Tchako's with her own in their place.
  static std::span<const TStateRow> Chako2States();
  static std::span<const TMoveRow> Chako2Moves();
  void StateWinPose() override;
  void StateVoice(TStateVoice list) override;
  void ReleaseBetween() override {}
  void ReleaseAfter() override;

  // --- states (tchako2_states.cpp) ---------------------------------------------------
  void StateIdle();
  void StateBackWalk();
  void StateFadeDash();
  void StateLandingPose();
  // The framework's damage state `State`, which also resets her summons.
  template <int32_t State>
  void StateResettingSummons() {
    Own.SummonReset = 1;
    RunCommonState(State);
  }

  // --- moves (tchako2_moves.cpp) -----------------------------------------------------
  void MoveJab();
  void MoveBreath();
  void MoveIceBlade();
  void MoveIceSpike();
  void MoveShards();
  void MoveDive();
  void ThrowShardAt(int32_t dx, int32_t vx, float angle);

  // --- specials (tchako2_moves_special.cpp) -------------------------------------------
  void MoveFog();
  void FogBurstOnGround(int32_t frame);
  void FogBurstInAir(int32_t frame);
  void MoveLight();
  void MoveMonolith();
  void RayPair(int32_t angle);

  // --- the super (tchako2_moves_super.cpp) ---------------------------------------------
  void MoveAstralFlare();

  // --- objects (tchako2_objects.cpp) -------------------------------------------------
  // The strike box, the air slash, the air-kick, dive-kick and uppercut boxes, the
  // carrier, the burst, the blade and its trail run Tchako's routines with her values.
  void InitFrostBreath(int32_t slot, const TSpawnArgs& a);
  // The init at the spawn point with a box around it: the ice box of kinds 40 and 44,
  // which is also the ice blade's (InitIceBlade), the ice shard's (InitIceShard) and
  // the summons' placement.
  void InitIceBox(int32_t slot, const TSpawnArgs& a);
  void InitIceSpike(int32_t slot, const TSpawnArgs& a);
  void InitDiveKickBox(int32_t slot, const TSpawnArgs& a);
  void InitIceChip(int32_t slot, const TSpawnArgs& a);
  void InitFogCloud(int32_t slot, const TSpawnArgs& a);
  void InitFogPuff(int32_t slot, const TSpawnArgs& a);
  // The ice pillar's and the hanging pillar's init (InitIcePillar, InitHangingPillar).
  void InitPillar(int32_t slot, const TSpawnArgs& a);
  void InitLightColumn(int32_t slot, const TSpawnArgs& a);
  void InitLightRay(int32_t slot, const TSpawnArgs& a);
  void UpdateLightColumn(int32_t slot);
  void UpdateLightRay(int32_t slot);
  void UpdateIceMonolith(int32_t slot);
  void UpdateFrostBreath(int32_t slot);
  void UpdateIceBlade(int32_t slot);
  void UpdateIceShard(int32_t slot);
  void UpdateIceSpike(int32_t slot);
  void UpdateGreatIceSpike(int32_t slot);
  void UpdateSpike(int32_t slot, bool great);
  void UpdateSparkle(int32_t slot);
  void UpdateIceDust(int32_t slot);
  void UpdateFrostWave(int32_t slot);
  void UpdateIceChip(int32_t slot);
  void UpdateFogCloud(int32_t slot);
  void UpdateFogPuff(int32_t slot);
  void UpdateIcePillar(int32_t slot);
  void UpdateHangingPillar(int32_t slot);
  void UpdateFrostMote(int32_t slot);
  void IceChips(const TBattleObject& from);
  void PillarShake(TBattleObject& o, bool hanging);
  bool DrawFadingWhile(int32_t slot, int32_t life, int32_t sheet, const TRect& cell);
  void PillarStrike(int32_t slot, THitSpec hit);
  void ShardLands(TBattleObject& o);

  // --- objects of the summon and the super (tchako2_objects_super.cpp) ----------------
  void InitKamikaze(int32_t slot, const TSpawnArgs& a);
  void InitKamikazeCarrier(int32_t slot, const TSpawnArgs& a);
  void InitAstralFlare(int32_t slot, const TSpawnArgs& a);
  void InitFlareSpark(int32_t slot, const TSpawnArgs& a);
  // The bomb's and the flier's update in one (UpdateKamikazeBomb, UpdateKamikazeFlier).
  void UpdateKamikaze(int32_t slot);
  void UpdateAstralFlare(int32_t slot);
  void UpdateFlareStreak(int32_t slot);
  void UpdateFlareSpark(int32_t slot);

  void InitObject(int32_t slot, const TSpawnArgs& a);

  static const TKindRow KindTable[33];
};
