// One name for each thing the fighters' descriptions name in several ways. The code
// uses the name on the left; the other names are only here, so that a description
// read beside the code maps at once.
//
// Player record (TPlayerStatus, battle/records.h):
//   GuardDisabled        NoGuard
//   PushDecay            SlideFriction, PushFriction
//   MoveHit              MoveConnected, AttackConnected
//   WallPushBack         PushAttackerAtWall, WallPushback
//   SpecialHasEx         SpecialEnabled
//   RecoveryTimer        AttackStartup
//   SpecialTimer         AiCueTimer, SpecialAlert
//   DownShiftY           ThrownShiftY
// Fighter base (Tcch, battle/fighter_base.h):
//   OppX                 OpponentX
//   OppBodyTop           OpponentBodyY
//   Sheets               Textures
//   GravityDefault       BaseGravityDivisor
//   AirStateStart        AirStartFrame, AirborneStartFrame
//   TakeHit              TakeGuardedHit (the guarded path inside it)
// Object slot (TBattleObject, the accessors of fighters/common/object_words.h):
//   VX, VY               Work1, Work2; the speed words
//   Param1..Param4       Work3..Work6; ImageCell (an after-image's copied cell, with
//                        StoredCell/StoreCell); Work (the emitter's life) is Param1
//   ImageSheet           Work7; Sheet
//   BaseColor            Work8; Tint
//   Scale                Work9 (float); ScaleX
//   Timer                Work10
//   Speed                Work11 (integer or float by kind)
//   ScaleY               Work12 (float)
//   OffsetX, OffsetY     Work13, Work14; a follower's offset from its owner
//   Fade                 Color; the amount subtracted from BaseColor
// A class names any further word of its own kinds in its own header, with an accessor
// on a word its kind does not already use.
// Own fields (each class's struct of own fields, cleared each round):
//   OpponentHpMark       the opponent's HP remembered by the release steps (HP mark)
//   AirJumpState         the second-jump tracker of the classes that jump twice
// Frame (TFighterFrame and its row TFrameRow, fighters/common/frame_rows.h):
//   ReleaseDrain         drain; Aura / AuraTilted the aura and its angle
//   Hud.Badge, Hud.Strip HUD piece 1 and piece 2 (badge rect, strip rect and offset)
//   CrouchCell, CrouchHoldFrame   ReturnToCrouch's cell and StateFrame
//   JumpFrame            the take-off frame
//   LandingLength        the frames of bsLanding
//   LaunchLyingShiftY, DownLyingShiftY   the lying shifts
// Arithmetic (fighters/common/arith.h):
//   F32                  an integer as a float (the classes' F, F32)
//   RoundHalfEven        "rounded"
//   Mod                  a table index from a shared counter (never negative)
#pragma once

#include "fighters/common/arith.h"
#include "fighters/common/frame_rows.h"
#include "fighters/common/object_words.h"
