// Teigen: the fighter class of character 4 (every version byte); a fire and light
// fighter with flame kicks, fireballs, a shoulder dash and a sixteen-shot super. She
// has no voices.
#pragma once

#include <cstdint>
#include <optional>
#include <tuple>

#include "fighters/common/fighter.h"
#include "fighters/teigen/teigen_data.h"

// Teigen's object kinds and the hits they deal, as data.
//
// A hit row is in TakeHit's argument order; its push is per unit of the object's
// Direction (the routine multiplies it), its hit height is always the object's Y, and
// FromObject in the damage, stun or guard mask takes the object's own Damage, Stun or
// GuardMask. The pauses are the owner's and the opponent's HitPause after the hit,
// guarded or not.
namespace eigen {

// Object kinds (21, 22, 51 and 52 are the framework's).
constexpr int32_t okLightBox = 1;        // standing and crouching light, crouching medium
constexpr int32_t okMediumBox = 2;       // standing medium
constexpr int32_t okHeavyBox = 3;        // standing heavy
constexpr int32_t okFollowBox = 4;       // the air normals and the guard cancel's strike
constexpr int32_t okLauncherBox = 7;     // crouching heavy
constexpr int32_t okRisingBox = 8;       // the rising strikes of the shoulder dash
constexpr int32_t okHandFlash = 9;       // fireball and super
constexpr int32_t okShot = 10;           // the fireball's shot, bursts into kind 11
constexpr int32_t okExplosion = 11;
constexpr int32_t okSpark = 12;
constexpr int32_t okRisingFlame = 13;    // the rising flame kick
constexpr int32_t okDivingFlame = 15;    // the diving flame kick
constexpr int32_t okDashBox = 16;        // the shoulder dash
constexpr int32_t okDashTrail = 17;
constexpr int32_t okExBlast = 18;        // the EX fireball
constexpr int32_t okSuperShot = 19;      // bursts into kind 30
constexpr int32_t okSuperExplosion = 30;
constexpr int32_t okLight = 31;          // release mode 2's floating light
constexpr int32_t okPalmBox = 32;        // the guard cancel's palm strike

constexpr int32_t FromObject = -1;
constexpr uint8_t MaskFromObject = 0xFF;

constexpr THitSpec Paused(THitSpec h, int32_t owner, int32_t target) { return WithPauses(h, owner, target); }
constexpr THitSpec TargetPaused(THitSpec h, int32_t target) {
  h.TargetPause = target;
  return h;
}

// Hits, push per Direction, by kind.
constexpr THitSpec HitLight = Paused(HitOf(bsHitStun, FromObject, FromObject, 4, 0, 2, 21, MaskFromObject, 1, 1), 6, 8);
constexpr THitSpec HitMedium = Paused(HitOf(bsHitStun, FromObject, 82, 4, 0, 2, 23, MaskFromObject, 1, 2), 8, 10);
constexpr THitSpec HitHeavy = Paused(HitOf(bsHitStun, 213, 121, 8, 0, 3, 37, MaskFromObject, 1, 2), 10, 11);
// Stun frames 21 + the object's Param2, spark its Param1.
constexpr THitSpec HitFollow = Paused(HitOf(bsHitStun, FromObject, FromObject, 4, 0, 2, 21, 2, 1, 1), 9, 11);
constexpr THitSpec HitLauncher = [] {
  THitSpec h = Paused(HitOf(bsLaunched, 201, 123, 2, 0, 2, 27, 5, 1, 2), 8, 18);
  h.SetsMoveHit = true;
  return h;
}();
constexpr THitSpec HitRising = Paused(HitOf(bsHitStun, FromObject, FromObject, 4, 0, 2, 26, 2, 1, 3), 4, 7);
constexpr THitSpec HitExplosion = Paused(HitOf(bsLaunched, 142, 83, 2, 0, 4, 27, 0, 0, 3), 2, 12);
constexpr THitSpec HitRisingFlame = Paused(HitOf(bsLaunched, 116, 78, 2, 0, 2, 27, 0, 1, 3), 6, 9);
constexpr THitSpec HitDivingFlame = Paused(HitOf(bsLaunched, 114, 61, 5, 0, 2, 27, 0, 1, 3), 7, 9);
// No hits left to test and no clash test: the body test alone.
constexpr THitSpec HitDash = [] {
  THitSpec h = Paused(HitOf(bsLaunched, 168, 81, 4, 0, 2, 22, 0, 1, 3), 6, 10);
  h.BodyTestOnly = true;
  h.HitsCost = 0;
  return h;
}();
constexpr THitSpec HitExBlast = TargetPaused(HitOf(bsLaunched, 143, 68, 3, 0, 2, 27, 0, 0, 3), 10);
constexpr THitSpec HitSuperExplosion = TargetPaused(HitOf(bsLaunched, 159, 54, 4, 0, 2, 27, 0, 0, 3), 11);
constexpr THitSpec HitPalm = Paused(HitOf(bsHitStun, 293, 151, 8, 0, 4, 44, 0, 1, 3), 10, 11);

// After a hit, guarded or not: the object's HoldFrames and then Param1 frames without
// a hit test (the explosions and the blast).
struct THitRest {
  int32_t Hold, Cooldown;
};
constexpr THitRest RestExplosion{9, 5};
constexpr THitRest RestExBlast{8, 3};
constexpr THitRest RestSuperExplosion{9, 5};

// The flames' shared gate: frames between two flame hits of one kick.
constexpr int32_t RisingFlameCooldown = 5;
constexpr int32_t DivingFlameCooldown = 4;

}  // namespace eigen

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
  // The state and move tables: her own states and moves.
  static std::span<const TStateRow> StateTable();
  static std::span<const TMoveRow> MoveTable();
  void NormalFrame(int32_t move, int32_t frame, int32_t box) override;
  void StateIntro() override;
  void StateWinPose() override;
  void StateVoice(TStateVoice) override {}  // she never speaks (and draws no voice)
  void ClearFrameFields() override { Own.RekkoChain = 0; }
  void ReleaseAfter() override;

  // --- states (teigen_states.cpp) ----------------------------------------------------
  void StateStand();
  void StateWalk(bool forward);
  void StateWalkForward() { StateWalk(true); }
  void StateWalkBack() { StateWalk(false); }
  void StateAirborne();
  void StateHopDash();
  void StateBackStep();

  // --- moves (teigen_moves.cpp, teigen_moves_special.cpp) --------------------------
  void MoveStandC();
  void MoveCrouchB();
  void MoveEnshoKyaku();
  void MoveRekkoDan();
  void MoveHaganSho();
  void HaganRise(int32_t frame);
  void HaganExRise(int32_t frame);
  void HaganEnd();
  void MoveRakuyoKyaku();
  void MoveSoha();
  void SuperMessaiSohaDan();
  // A spawn at a flame-offset table's entry `i` (none for an index outside the table).
  void SpawnFlame(int32_t kind, std::span<const TFlameOffset> offsets, int32_t i, float angle);
  // The flame cooldown's countdown at the end of a flame kick's frame.
  void CoolFlames();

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
