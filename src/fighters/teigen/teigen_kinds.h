// Teigen's object kinds and the hits they deal, as data.
//
// A hit row is in TakeHit's argument order; its push is per unit of the object's
// Direction (the routine multiplies it), its hit height is always the object's Y, and
// FromObject in the damage, stun or guard mask takes the object's own Damage, Stun or
// GuardMask. The pauses are the owner's and the opponent's HitPause after the hit,
// guarded or not.
#pragma once

#include <cstdint>

#include "fighters/common/fighter.h"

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
