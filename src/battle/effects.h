// Shared battle effects: hit and guard sparks, clash flashes, the EX and super
// flashes, the release-mode effects, debris, screen shake, body tints and the caption
// pictures. They live in row 0 of BattleObjects (slots 0..40) and belong to the
// battle driver: anybody starts one with SpawnEffect, debris gets its flight from
// LaunchEffect, and the battle frame runs UpdateEffects once, after both fighters.
//
// Effects draw from the battle's one random generator; the number and order of
// draws is part of a round's course, so replays repeat them exactly.
#pragma once

#include <cstdint>

#include "battle/records.h"
#include "battle/services.h"

constexpr int32_t EffectSlots = 41;  // row 0, slots 0..40

// Effect kinds.
constexpr int32_t fxHitSpark = 1;
constexpr int32_t fxHitSparkLarge = 2;
constexpr int32_t fxHitBurst = 3;
constexpr int32_t fxHitFlare = 4;
constexpr int32_t fxClash = 5;
constexpr int32_t fxGuardSpark = 6;
constexpr int32_t fxHitBurstAlt = 7;
constexpr int32_t fxPuff = 8;
constexpr int32_t fxShake = 9;
constexpr int32_t fxExFlash = 10;
constexpr int32_t fxRecoveryFlash = 11;
constexpr int32_t fxDebris = 12;
constexpr int32_t fxSparkleChain = 15;
constexpr int32_t fxSparkle = 16;
constexpr int32_t fxSparkleChain2 = 17;
constexpr int32_t fxSparkle2 = 18;
constexpr int32_t fxHitBurstSpin = 23;
constexpr int32_t fxArmourHit = 30;
constexpr int32_t fxOverlayFlash = 31;
constexpr int32_t fxReleaseStart = 32;
constexpr int32_t fxReleasePillar = 33;
constexpr int32_t fxReleaseShard = 34;
constexpr int32_t fxReleaseAura = 35;
constexpr int32_t fxSuperFlash = 40;
constexpr int32_t fxSuperStreak = 41;
constexpr int32_t fxSuperRay = 42;
constexpr int32_t fxSuperCross = 43;
constexpr int32_t fxSuperSpark = 44;
constexpr int32_t fxJustDefence = 51;
constexpr int32_t fxFighterCaption = 52;
constexpr int32_t fxReleaseCaption = 54;

// The support object's system waves, in its order.
enum : int32_t {
  swSto,
  swGua,
  swBisi,
  swSousai,
  swJi,
  swPiron,
  swSha00,
  swDeny,
  swPi64,
  swSwaza,
  swMecha15,
  swBisi2,  // a second buffer of "wbisi.wav"
  swHitS07A,
  swGua2,
  swPower36,
  swHitS13,
  swKaze1,
  swSrash,
  SystemWaveCount
};

// The support object's system sounds: its waves, and playing a wave on the system
// channels with a cooldown.
class ISystemSounds {
 public:
  virtual ~ISystemSounds() = default;
  // One of the system waves (swSto ...), or nullptr when it is not loaded.
  virtual const IWave* SystemWave(int32_t id) = 0;
  // Plays `wave` with a cooldown in frames and a pitch factor; nullptr is ignored.
  virtual void PlaySystemSound(const IWave* wave, int32_t cooldown, float pitch) = 0;
};
// The installed system sounds; a silent stand-in until the support object installs
// itself. ResetSystemSounds puts the stand-in back.
extern ISystemSounds* SystemSounds;
void ResetSystemSounds();

// Row 0 of the object table.
class TSharedEffects final : public IBattleEffects {
 public:
  // Takes the first free slot of 0..40, sets the common fields and runs the kind's
  // initialisation; returns the slot, or −1 when the row is full (nothing written).
  int32_t SpawnEffect(int32_t kind, int32_t x, int32_t y, int32_t dir) override;
  // Sets a spawned effect flying: angle 0 moves straight down. A slot outside
  // 0..40 (a spawn that found no room) is ignored.
  void LaunchEffect(int32_t slot, float speed, float angle, float p1, float p2) override;
  // Ages, moves and draws every slot 0..40 in order.
  void UpdateEffects();
  // Clears the chain flags (a new battle driver starts with them clear).
  void Reset();

  // Chain flags of kinds 15 and 17 per player (index 0 unused).
  uint8_t ChainFlag15[3] = {};
  uint8_t ChainFlag17[3] = {};

 private:
  void Initialise(int32_t slot);
  void Update(int32_t slot);
  // Spawns one debris piece at the effect's position and launches it; the angle's
  // draw is made even when the row is full.
  void SpawnDebris(const TBattleObject& o, float speed, float p1, float p2);
  void UpdateHitSpark(TBattleObject& o);
  void UpdateHitSparkLarge(TBattleObject& o);
  void UpdateHitBurst(TBattleObject& o);
  void UpdateHitFlare(TBattleObject& o);
  void UpdateGuardSpark(TBattleObject& o);
  void UpdatePuff(TBattleObject& o);
  void UpdateShake(TBattleObject& o);
  void UpdateDebris(TBattleObject& o);
  void UpdateSparkleChain(TBattleObject& o);
  void UpdateSparkle(TBattleObject& o);
  void UpdateSparkle2(TBattleObject& o);
  void UpdateArmourHit(TBattleObject& o);
  void UpdateOverlayFlash(TBattleObject& o);
  void UpdateReleaseStart(TBattleObject& o);
  void UpdateReleasePillar(TBattleObject& o);
  void UpdateReleaseShard(TBattleObject& o);
  void UpdateReleaseAura(TBattleObject& o);
  void UpdateSuperFlash(TBattleObject& o);
  void UpdateSuperStreak(TBattleObject& o);
  void UpdateSuperRay(TBattleObject& o);
  void UpdateSuperSpark(TBattleObject& o);
  void UpdateCaption(TBattleObject& o);
};
