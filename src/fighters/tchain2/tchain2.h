// Tchain2: the fighter class of character 0, version 1, the second version of the
// character whose first version is Tchain. It is Tchain with other sheets and
// constants, a few changed states and hit boxes, its own objects and moves; every
// routine it shares with Tchain is Tchain's, tuned by parameters.
#pragma once

#include "fighters/tchain/tchain.h"
#include "fighters/tchain2/tchain2_data.h"

// Tchain2's own object kinds (the others are Tchain's numbers and routines).
constexpr int32_t t2LowSlideBox = 5;
constexpr int32_t t2SlideKickBox = 7;
constexpr int32_t t2FlameBurst = 12;
constexpr int32_t t2Ember = 13;
constexpr int32_t t2SuperBurst = 16;
constexpr int32_t t2LauncherBox = 17;
constexpr int32_t t2FlameColumn = 31;
constexpr int32_t t2Spark = 32;

// Tchain2's own fields, both cleared each round.
struct TChain2Fields {
  int32_t SuperHitCount = 0;       // progress of the super: 1 burst hit, 2 launched, 3.. columns
  bool BurstSetsProgress = false;  // the next DealHit is the super burst's

  static constexpr auto RoundFields() {
    return std::tuple{&TChain2Fields::SuperHitCount, &TChain2Fields::BurstSetsProgress};
  }
};

class Tchain2 : public Tchain, public TChain2Fields {
 public:
  Tchain2(uint8_t player, uint8_t altColour);

 protected:
  void AfterMotions() override {}   // no fourth motion detector
  void DrawHudExtras() override {}  // no stock row
  void ReleaseStep() override;
  void StateIntro() override;
  void StateWinPose() override;
  uint8_t DealHit(const THitSpec& hit) override;
  // What an object does between its contact and its hit (the super burst's progress).
  void BeforeHit();
  // Tchain's move table with the own moves in their place.
  static std::span<const TMoveRow> Chain2Moves();

 private:
  // Sets a cell of the table (and its sheet when `withSheet`).
  void Cell(TChain2Cell role, bool withSheet = true);
  void CellShifted(TChain2Cell role, int32_t dx);
  // Spawns an ember or spark and sets its speed.
  void SpawnParticle(int32_t kind, int32_t x, int32_t y, float scale, int32_t vx, int32_t vy);

  // Objects: the kind table (Tchain's shared kinds and the own ones).
  static std::span<const TKindRow> Chain2Kinds();
  void InitTravellingBox(int32_t slot, const TSpawnArgs& a);
  void InitBurst(int32_t slot, const TSpawnArgs& a);
  void InitLauncherBox(int32_t slot, const TSpawnArgs& a);
  void InitFlameColumn(int32_t slot, const TSpawnArgs& a);
  void UpdateLowSlideBox(int32_t slot);
  void UpdateSlideKickBox(int32_t slot);
  void UpdateFlameBurst(int32_t slot);
  void UpdateSuperBurst(int32_t slot);
  void UpdateEmber(int32_t slot);
  void UpdateSpark(int32_t slot);
  void UpdateTravellingBox(int32_t slot, bool slideKick);
  void UpdateBurst(int32_t slot, bool super);
  void UpdateParticle(int32_t slot, bool spark);
  void UpdateLauncherBox(int32_t slot);
  void UpdateFlameColumn(int32_t slot);
  void DrawBurst(TBattleObject& o);

  // Moves.
  void ShiftF(int32_t n);  // DrawShiftX := n × Facing
  void ReleaseRing();
  void MoveCrouchC();
  void MoveSlideKick();
  void MoveCommandPose();
  void MoveEnshoHa();
  void MoveSanrenge();
  void SuperKinshuSuzaku();
  void SuperOpening(int32_t f);
  void SuperRush(int32_t f);
  void SuperFlight(int32_t f);
};
