// Tsarah: the fighter class of character 7 (every version byte but 1).
//
// She pays life for her specials, heals from the opponent's losses in super release,
// jumps again in the air (the third jump of a flight is weak), clings to the stage
// edge (her air hang, state 51) and dives, slashes and throws blades from it.
//
// Pieces other fighters take from her:
// - Tlucy: the life cost of specials, the air hang, the air jump (62), the wall leap
//   (63), the counter dash (105), the dive of moves 30-32, the super's grab box and the
//   effect kinds 11-15 are the same routines with other numbers.
// - Tsarah2 derives from her: the basic states run from her state routines with its
//   own cells and jump values; the file, voice and constant tables have the same shape.
#pragma once

#include <cstdint>

#include "fighters/common/fighter.h"
#include "fighters/tsarah/tsarah_data.h"

// --- object kinds ----------------------------------------------------------------------

constexpr int32_t skStandABox = 1;    // stand A, both slashes
constexpr int32_t skStandBBox = 2;    // stand B, two hits
constexpr int32_t skStandCBox = 3;    // stand C
constexpr int32_t skAirABox = 4;      // air A, follows the body
constexpr int32_t skAirBBox = 5;      // air B, follows the body
constexpr int32_t skAirCBox = 6;      // air C, follows the body
constexpr int32_t skSweepBox = 7;     // crouch C, launches, two hits
constexpr int32_t skCrouchBBox = 8;   // crouch B
constexpr int32_t skCrouchABox = 9;   // crouch A
constexpr int32_t skRisingBox = 10;   // the rising slash of moves 21-23 and 36
constexpr int32_t skTrail = 11;       // slash trail
constexpr int32_t skBurst = 12;       // slash burst
constexpr int32_t skRing = 13;        // rising ring
constexpr int32_t skParticle = 14;    // spark particle
constexpr int32_t skSplash = 15;
constexpr int32_t skCloseBox = 16;    // move 37
constexpr int32_t skStreak = 17;      // flash streak
constexpr int32_t skGlint = 18;
constexpr int32_t skGroundWave = 19;  // moves 24-26
constexpr int32_t skRoller = 30;      // rolling blade emitter of moves 24-26
constexpr int32_t skBlade = 31;
constexpr int32_t skPetal = 32;       // thrown petal
constexpr int32_t skForwardBox = 33;  // moves 27-29
constexpr int32_t skLowBox = 34;      // move 28
constexpr int32_t skSmallGlint = 35;
constexpr int32_t skBigBurst = 36;    // the fan's hit burst
constexpr int32_t skSparkle = 37;
constexpr int32_t skPiece = 38;       // bouncing piece of the burst
constexpr int32_t skBoltEmitter = 39; // move 29
constexpr int32_t skBolt = 40;
constexpr int32_t skFaller = 41;      // falling blade emitter of move 39
constexpr int32_t skFan = 44;         // moves 30-32
constexpr int32_t skKickBox = 45;     // move 105
constexpr int32_t skSuperGrab = 46;
constexpr int32_t skScreenTint = 47;
constexpr int32_t skMote = 48;
constexpr int32_t skBeam = 49;
constexpr int32_t skCard = 61;

// The box and life of a kind: its box (Width, Height, AnchorX, AnchorY) and the age
// past which it is freed.
struct TSarahKindBox {
  int32_t Kind;
  int32_t Width, Height, AnchorX, AnchorY;
  int32_t Life;
};
inline constexpr TSarahKindBox TsarahKindBoxes[] = {
    {skStandABox, 50, 28, 25, 14, 10}, {skStandBBox, 36, 66, 18, 33, 14}, {skStandCBox, 48, 40, 24, 20, 17},
    {skAirABox, 18, 28, 9, 14, 7},     {skAirBBox, 34, 34, 17, 17, 6},    {skAirCBox, 54, 28, 27, 14, 12},
    {skSweepBox, 48, 34, 24, 17, 12},  {skCrouchBBox, 30, 16, 15, 8, 7},  {skCrouchABox, 50, 28, 25, 14, 7},
    {skRisingBox, 28, 68, 14, 34, 6},  {skCloseBox, 52, 52, 26, 26, 16},  {skBlade, 50, 40, 25, 20, 32},
    {skPetal, 24, 24, 12, 12, 22},     {skForwardBox, 48, 38, 24, 19, 10}, {skLowBox, 48, 38, 24, 19, 11},
    {skRoller, 26, 26, 13, 13, 35},    {skBoltEmitter, 40, 38, 20, 19, 35}, {skBolt, 50, 46, 25, 23, 22},
    {skFan, 58, 30, 29, 15, 40},       {skKickBox, 50, 38, 25, 19, 8},    {skSuperGrab, 48, 48, 24, 24, 8},
    {skBeam, 50, 80, 25, 40, 61},
};

// One kind's hit: TakeHit's arguments (PushX is a multiple of the object's direction,
// HitY the box's y; the hit spark shows on a hit that is not guarded, the guard spark,
// shared effect 6, on a guarded one), then the hit pauses of the owner and the
// opponent and the object's own hold, written after a hit or a guard.
struct TSarahHit {
  int32_t Kind;
  THitSpec Hit;
  int32_t OwnPause, OppPause, Hold;
};
// Kind 1 passes its own Damage and Stun (89 damage for stand A's second slash) and
// GuardMask; the values here are its start values.
inline constexpr TSarahHit TsarahHits[] = {
    {skStandABox, HitOf(bsHitStun, 72, 59, 3, 0, 2, 21, 0, 1, 4), 4, 7, 4},
    {skStandBBox, HitOf(bsHitStun, 68, 55, 4, 0, 3, 23, 0, 1, 4), 5, 4, 5},
    {skStandCBox, HitOf(bsHitStun, 210, 103, 8, 0, 3, 34, 0, 1, 3), 8, 11, 8},
    {skAirABox, HitOf(bsHitStun, 87, 45, 3, 0, 2, 22, 2, 1, 1), 9, 11, 0},   // own ActionRank −2
    {skAirBBox, HitOf(bsHitStun, 114, 65, 4, 0, 2, 22, 2, 1, 2), 9, 11, 0},  // own ActionRank −2
    {skAirCBox, HitOf(bsHitStun, 189, 99, 3, 0, 3, 25, 2, 1, 3), 9, 12, 9},  // launched: VelocityX 7 × D
    {skSweepBox, HitOf(bsLaunched, 98, 93, 2, 0, 2, 27, 5, 1, 2), 7, 10, 6},  // JumpVelocity −5, damage 85 %
    {skCrouchBBox, HitOf(bsHitStun, 127, 103, 3, 0, 3, 27, 5, 1, 2), 9, 10, 9},
    {skCrouchABox, HitOf(bsHitStun, 77, 63, 3, 0, 2, 24, 5, 1, 4), 6, 9, 6},
    {skRisingBox, HitOf(bsLaunched, 292, 97, 3, 0, 4, 25, 0, 0, 23), 4, 14, 4},  // JumpVelocity −8, 92 %
    {skCloseBox, HitOf(bsHitStun, 251, 99, -3, 0, 4, 29, 0, 0, 23), 5, 12, 0},
    {skBlade, HitOf(bsHitStun, 171, 65, 3, 0, 4, 29, 0, 0, 23), 0, 7, 5},  // 95 %
    {skPetal, HitOf(bsHitStun, 183, 79, 2, 0, 4, 29, 0, 0, 23), 0, 7, 0},  // never active
    {skForwardBox, HitOf(bsHitStun, 145, 77, 5, 0, 4, 34, 0, 1, 23), 7, 5, 8},
    {skLowBox, HitOf(bsDown, 298, 220, 0, 0, 4, 25, 5, 0, 3), 5, 9, 5},  // JumpVelocity −5, divisor 40, 92 %
    {skBolt, HitOf(bsHitStun, 71, 51, 6, 0, 5, 31, 0, 0, 23), 0, 2, 0},  // bolts pause 4 frames
    {skFan, HitOf(bsLaunched, 311, 157, 1, 0, 4, 25, 0, 0, 3), 0, 38, 5},  // opp pause 7 first; 38 on a hit
    {skKickBox, HitOf(bsLaunched, 114, 65, 0, 0, 2, 22, 0, 1, 23), 10, 11, 0},
    {skSuperGrab, HitOf(bsLaunched, 134, 129, 1, 0, 4, 29, 0, 0, 23), 0, 0, 0},
    {skBeam, HitOf(bsHitStun, 181, 55, 6, 0, 4, 29, 0, 0, 23), 0, 6, 0},
};
// The super's slam into the stage edge (TakeHit straight from the move).
inline constexpr THitSpec TsarahSuperSlam = HitOf(bsLaunched, 191, 50, 6, 0, 2, 22, 0, 1, 3);

// Clash reactions by kind: the owner pauses (hit boxes), the object holds (blades,
// petals, bolts, beams), or the grab box holds without losing its hit.
inline constexpr int32_t TsarahOwnerPauseKinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 33, 34, 44};
inline constexpr int32_t TsarahObjectHoldKinds[] = {31, 32, 40, 49};
inline constexpr int32_t TsarahGrabHoldKinds[] = {46};
