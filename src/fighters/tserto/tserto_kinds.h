// Tserto's object kinds and the hits its objects deal, as data.
//
// A hit row is in TakeHit's argument order; its push is per unit of the object's
// Direction (the routine multiplies it) and its hit y is the object's Y.
#pragma once

#include <cstdint>

#include "fighters/common/fighter.h"

namespace serto {

// Object kinds (21, 22, 51 and 52 are the framework's).
constexpr int32_t okLightBox = 1;     // stand A and crouch A
constexpr int32_t okMediumBox = 2;    // stand B
constexpr int32_t okStandSlash = 3;   // stand C: a drawn trail, two hits
constexpr int32_t okAirABox = 4;      // air A, follows the body
constexpr int32_t okAirBSlash = 5;    // air B, follows the body
constexpr int32_t okAirCSlash = 6;    // air C, follows the body, launches
constexpr int32_t okSweepBox = 7;     // crouch C
constexpr int32_t okLowSlash = 8;     // crouch B and move 11: a drawn trail
constexpr int32_t okNeckGrab = 9;     // the grab box of moves 24-26
constexpr int32_t okRollGrab = 10;    // the grab box of moves 21-23
constexpr int32_t okDust = 11;        // dust burst, no hit
constexpr int32_t okThrust = 12;      // the spear's thrust
constexpr int32_t okExThrust = 13;    // the EX spear's thrust
constexpr int32_t okPillar = 14;      // the air slash's pillar blow
constexpr int32_t okFlame = 15;       // rising flame of the pillars, no hit
constexpr int32_t okDualPillar = 16;  // the pillar blow of move 11 and the dual slash
constexpr int32_t okFallingBlade = 17;
constexpr int32_t okGroundBlast = 18;  // the falling blade's and the counter's blast
constexpr int32_t okFlameColumn = 19;  // no hit
constexpr int32_t okHoldGuard = 20;    // lets a held opponent go when the hold is cut short
constexpr int32_t okSuperBlast = 30;
constexpr int32_t okSpark = 31;

// Hits, push per Direction, hit y the object's Y. The light box takes its damage,
// stun and guard mask from the object (crouch A makes it stronger and low).
constexpr THitSpec HitLightBox = WithPauses(HitOf(bsHitStun, 0, 0, 4, 0, 2, 21, 0, 1, 1), 6, 8);
constexpr THitSpec HitMediumBox = WithPauses(HitOf(bsHitStun, 125, 82, 4, 0, 2, 23, 0, 1, 2), 8, 10);
constexpr THitSpec HitStandSlash = WithPauses(HitOf(bsHitStun, 112, 83, 5, 0, 3, 27, 0, 1, 4), 9, 10);
constexpr THitSpec HitAirA = WithPauses(HitOf(bsHitStun, 74, 45, 4, 0, 2, 22, 2, 1, 1), 9, 11);
constexpr THitSpec HitAirB = WithPauses(HitOf(bsHitStun, 126, 79, 4, 0, 2, 25, 2, 1, 4), 9, 11);
constexpr THitSpec HitAirC = WithPauses(HitOf(bsLaunched, 201, 139, 1, 0, 2, 25, 2, 1, 23), 9, 11);
constexpr THitSpec HitSweep = WithPauses(HitOf(bsLaunched, 201, 123, 2, 0, 2, 27, 5, 1, 2), 8, 9);
constexpr THitSpec HitLowSlash = WithPauses(HitOf(bsHitStun, 142, 103, 3, 0, 3, 27, 0, 1, 4), 7, 9);
constexpr THitSpec HitNeckGrab = HitOf(bsThrown, 184, 140, 0, 0, 4, 20, 0, 1, 3);
constexpr THitSpec HitRollGrab = HitOf(bsThrown, 184, 60, 0, 0, 4, 20, 0, 1, 3);
constexpr THitSpec HitThrust = WithPauses(HitOf(bsHitStun, 84, 58, 1, 0, 2, 24, 4, 1, 3), 3, 6);
constexpr THitSpec HitExThrust = WithPauses(HitOf(bsHitStun, 124, 60, 1, 0, 2, 24, 4, 1, 3), 3, 6);
constexpr THitSpec HitPillar = HitOf(bsLaunched, 178, 70, 3, 0, 3, 24, 4, 1, 3);
constexpr THitSpec HitDualPillar = HitOf(bsHitStun, 243, 110, 8, 0, 3, 24, 4, 1, 3);
constexpr THitSpec HitGroundBlast = HitOf(bsLaunched, 188, 92, 5, 0, 3, 24, 4, 1, 3);
constexpr THitSpec HitSuperBlast = HitOf(bsLaunched, 137, 74, 9, 0, 2, 35, 2, 0, 3);

// The throws of the specials, dealt by the moves themselves: push per unit (SpriteDir
// for the switch, Facing for the neck-hanging throws), hit y the thrower's Y. The EX
// neck-hanging throw stuns harder.
constexpr THitSpec HitSwitchThrow = HitOf(bsThrown, 261, 260, -8, 0, 4, 24, 7, 1, 0);
constexpr THitSpec HitNeckSlam = HitOf(bsThrown, 225, 220, -3, 0, 4, 24, 7, 1, 0);
constexpr THitSpec HitNeckFling = HitOf(bsThrown, 171, 231, -8, 0, 4, 24, 7, 1, 0);
constexpr int32_t NeckFlingExStun = 288;

// A hit row aimed by the object: its push times Direction, its hit y the object's Y.
inline THitSpec Aimed(THitSpec h, const TBattleObject& o) {
  h.PushX *= o.Direction;
  h.HitY = o.Y;
  return h;
}

}  // namespace serto
