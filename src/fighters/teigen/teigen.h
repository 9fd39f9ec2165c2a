// Teigen: the fighter class of character 4 (every version byte); a fire and light
// fighter with flame kicks, fireballs, a shoulder dash and a sixteen-shot super. She
// has no voices.
#pragma once

#include <cstdint>
#include <tuple>
#include <optional>

#include "fighters/common/fighter.h"
#include "fighters/teigen/teigen_data.h"
#include "fighters/teigen/teigen_kinds.h"

// Teigen's own fields (all 0 at creation).
struct TEigenFields {
  int32_t RekkoChain = 0;  // fireballs fired in one chain; cleared on every frame without a move
  uint8_t FollowUp = 0;    // 1 while the linked flame kicks' rising kick must go on diving
  int32_t OrbCount = 0;    // floating lights alive
  static constexpr auto RoundFields() { return std::tuple{&TEigenFields::RekkoChain, &TEigenFields::OrbCount}; }
};

class Teigen : public TFighter {
 public:
  Teigen(uint8_t player, uint8_t altColour);

  TEigenFields Own;


 protected:
  // --- hooks -----------------------------------------------------------------------
  bool RunState(int32_t state) override;
  bool RunMove(int32_t move) override;
  void NormalFrame(int32_t move, int32_t frame, int32_t box) override;
  void StateIntro() override;
  void StateWinPose() override;
  void StateVoice(TStateVoice) override {}  // she never speaks (and draws no voice)
  void ClearFrameFields() override { Own.RekkoChain = 0; }
  void ReleaseAfter() override;

  // --- states (teigen_states.cpp) ----------------------------------------------------
  void StateStand();
  void StateWalk(bool forward);
  void StateAirborne();
  void StateHopDash();
  void StateBackStep();

  // --- moves (teigen_moves.cpp, teigen_moves_special.cpp) --------------------------
  void MoveStandC();
  void MoveCrouchB();
  void MoveEnsho();
  void MoveRekko();
  void MoveHagan();
  void HaganRise(int32_t frame);
  void HaganExRise(int32_t frame);
  void HaganEnd();
  void MoveRakuyo();
  void MoveSoha();
  void SuperMessai();
  // A spawn at a flame-offset table's entry `i` (none for an index outside the table).
  void SpawnFlame(int32_t kind, std::span<const TFlameOffset> offsets, int32_t i, float angle);
  // The flame cooldown's countdown at the end of a flame kick's frame.
  void CoolFlames();
  // The EX flash's freeze ends (on the EX moves' second frame).
  void EndExFreeze();

  // --- objects (teigen_objects.cpp) --------------------------------------------------
  void InitBox(int32_t slot, const TSpawnArgs& a);
  void InitFollowBox(int32_t slot, const TSpawnArgs& a);
  void InitLauncherBox(int32_t slot, const TSpawnArgs& a);
  void InitVisual(int32_t slot, const TSpawnArgs& a);
  void InitExplosion(int32_t slot, const TSpawnArgs& a);
  void InitFlame(int32_t slot, const TSpawnArgs& a);
  void InitDashBox(int32_t slot, const TSpawnArgs& a);
  void InitPlain(int32_t slot, const TSpawnArgs& a);
  void InitExBlast(int32_t slot, const TSpawnArgs& a);
  void InitSuperExplosion(int32_t slot, const TSpawnArgs& a);
  void InitLight(int32_t slot, const TSpawnArgs& a);
  void InitPalmBox(int32_t slot, const TSpawnArgs& a);

  void UpdateLightBox(int32_t slot);
  void UpdateMediumBox(int32_t slot);
  void UpdateHeavyBox(int32_t slot);
  void UpdateFollowBox(int32_t slot);
  void UpdateLauncherBox(int32_t slot);
  void UpdateRisingBox(int32_t slot);
  void UpdateHandFlash(int32_t slot);
  void UpdateShot(int32_t slot);
  void UpdateExplosion(int32_t slot);
  void UpdateSpark(int32_t slot);
  void UpdateFlame(int32_t slot);
  void UpdateDashBox(int32_t slot);
  void UpdateDashTrail(int32_t slot);
  void UpdateExBlast(int32_t slot);
  void UpdateSuperShot(int32_t slot);
  void UpdateSuperExplosion(int32_t slot);
  void UpdateLight(int32_t slot);
  void UpdatePalmBox(int32_t slot);

  // An object's hit from its row (push times its Direction, hit height its Y, its own
  // damage, stun or guard mask where the row says so); nothing when no hit landed.
  std::optional<uint8_t> Strike(int32_t slot, THitSpec hit);
  // The hit of an object that shares a gate with its kin: none while `cooldown` runs;
  // after the clash test none while `budget` is 0; a hit takes one from the budget and
  // sets the cooldown.
  std::optional<uint8_t> GatedStrike(int32_t slot, const THitSpec& hit, int32_t& cooldown, int32_t& budget,
                                     int32_t cooldownAfter);
  // After an explosion's hit: its hold, then frames without a hit test.
  static void Rest(TBattleObject& o, const eigen::THitRest& rest);
  // The owner-pause test of the flames and the dash box: while her objects are frozen
  // or she is in hit pause they stand still.
  bool OwnerPaused(TBattleObject& o);
  // A spark (kind 12) at distance factor k with spread −s..s around (px, py).
  void SparkAround(int32_t px, int32_t py, int32_t k, int32_t s);
  // The object follows its owner at its stored offset.
  void Follow(TBattleObject& o);

  // --- object drawing (teigen_objects_draw.cpp) ---------------------------------------
  void DrawAt(const TBattleObject& o, int32_t sheet, uint32_t colour, const TRect& cell, int32_t x, int32_t y,
              float sx, float sy, float angle, int32_t blend, int32_t layer);
  void DrawHandFlash(TBattleObject& o);
  void DrawShot(const TBattleObject& o);
  void DrawExplosion(const TBattleObject& o);
  void DrawSpark(TBattleObject& o);
  void DrawFlame(const TBattleObject& o);
  void DrawDashTrail(const TBattleObject& o);
  void DrawExBlast(TBattleObject& o);
  void DrawSuperExplosion(TBattleObject& o);
  void DrawLight(TBattleObject& o);

  // The kind table: every kind's initialiser, update and clash reaction.
  static const TKindRow KindTable[];
  static const size_t KindCount;
};
