// The battle's per-player records and object rows.
//
// A battle keeps all of its per-player state in these plain global records; the
// fighter base, the fighters, the battle driver, the support object, the battle
// manager, the computer opponent and the menus read and write them directly. They
// are never stored or sent, so the field order is only this program's convention;
// the widths are the game's (16-bit combo and motion counters, byte flags).
#pragma once

#include <bit>
#include <cstdint>

#include "media/utils.h"

// Basic states: one numbering for all fighters.
constexpr int32_t bsStand = 0;
constexpr int32_t bsWalkForward = 1;
constexpr int32_t bsWalkBack = 2;
constexpr int32_t bsAirborne = 3;
constexpr int32_t bsCrouch = 4;
constexpr int32_t bsDashForward = 5;
constexpr int32_t bsBackDash = 6;
constexpr int32_t bsGuard = 7;
constexpr int32_t bsJustDefence = 8;
constexpr int32_t bsLanding = 9;
constexpr int32_t bsHitStun = 11;
constexpr int32_t bsThrown = 13;
constexpr int32_t bsLaunched = 14;
constexpr int32_t bsDown = 15;
constexpr int32_t bsAirRecovery = 16;
constexpr int32_t bsIntro = 20;
constexpr int32_t bsWinPose = 21;
constexpr int32_t bsRoundOver = 22;

// Moves shared by every fighter (1..9 normals, 21..32 specials, 61..63 motion moves).
constexpr int32_t mvThrow = 10;
constexpr int32_t mvSuper = 66;
constexpr int32_t mvGuardCancel = 105;
constexpr int32_t mvToggleRelease = 111;
constexpr int32_t mvSuperRelease = 112;

// Controller types.
constexpr int32_t ctHuman = 0;
constexpr int32_t ctDummy = -1;

// Results of Tcch::TakeHit.
constexpr uint8_t hrGuarded = 0;
constexpr uint8_t hrArmour = 1;
constexpr uint8_t hrHit = 11;
constexpr uint8_t hrLaunched = 12;

// Stage geometry.
constexpr int32_t GroundY = 370;
constexpr int32_t StageMinX = 20;
constexpr int32_t StageMaxX = 480;

struct TPlayerStatus {
  uint8_t Invulnerable = 0;
  uint8_t Armour = 0;
  uint8_t NoPush = 0;
  int8_t RoundWins = 0;
  int32_t HP = 0;
  int32_t Meter = 0;
  int32_t Charge = 0;
  int32_t RedDamage = 0;
  int32_t StunGauge = 0;
  int32_t ChargeDecayTarget = 0;
  int32_t DamageScale = 0;
  int32_t ReleaseMode = 0;
  int32_t ReleaseGauge = 0;
  uint8_t HitsNotRecoverable = 0;
  uint8_t RecoveryAllowed = 0;
  uint8_t GuardDisabled = 0;          // also called NoGuard
  int32_t OverlayOn = 0;
  uint32_t BodyColor = 0;
  uint32_t OverlayColor = 0;
  int32_t LiveObjectKind = 0;
  uint8_t GuardStance = 0;
  int32_t ChipPercent = 0;
  int32_t BasicState = 0;
  int32_t Move = 0;
  int32_t StateFrame = 0;
  int32_t MoveFrame = 0;
  int32_t DashBackWindow = 0;
  int32_t DashForwardWindow = 0;
  int32_t FacingLock = 0;
  int32_t ComboDamage = 0;
  int32_t ShownComboDamage = 0;
  int16_t ComboHits = 0;
  int16_t ShownComboHits = 0;
  int16_t ComboShowFrames = 0;
  int16_t MaxComboHits = 0;
  int16_t MaxComboDamage = 0;
  int32_t NormalReach[10] = {};        // moves 1..9; index 0 unused
  int32_t SpecialReach[4][4] = {};     // [group 1..3][variant 1..3]; 999 = any distance
  int32_t DistanceX = 0;
  int32_t DistanceY = 0;
  int32_t RelativeVX = 0;
  int32_t RelativeVY = 0;
  int32_t RecoveryTimer = 0;          // also called AttackStartup
  int32_t SpecialTimer = 0;           // also called AiCueTimer, SpecialAlert
  int32_t AiState = 0;
  int32_t AiAction = 0;
  int32_t AiDownHold = 0;
  int32_t AiHold = 0;
  int32_t AiMoveChoices[7] = {};       // entries 1..6; index 0 unused
  int32_t Facing = 0;
  int32_t SpriteDir = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t ScreenX = 0;
  int32_t ScreenY = 0;
  int32_t DrawShiftX = 0;
  int32_t DrawShiftY = 0;
  int32_t VelocityX = 0;
  int32_t PushDecay = 0;              // also called SlideFriction, PushFriction
  int32_t JumpVelocity = 0;
  int32_t AirTime = 0;
  int32_t VelocityY = 0;
  int32_t HalfHeight = 0;
  int32_t GravityDivisor = 0;
  uint8_t Airborne = 0;
  uint8_t Crouching = 0;
  uint8_t Juggled = 0;
  float SpriteAngle = 0.0f;
  uint8_t MoveHit = 0;                // also called MoveConnected, AttackConnected
  int32_t HitBoxHits = 0;             // counted down by some hit boxes on each hit; nothing reads it
  int16_t RequestedMove = 0;
  TRect SpriteCell{};
  int32_t SheetIndex = 0;
  int32_t HitPause = 0;
  int32_t DrawLayer = 0;
  uint8_t WallPushBack = 0;           // also called PushAttackerAtWall
  uint8_t ObjectsFrozen = 0;
  uint8_t Frozen = 0;
  uint8_t NoWallBounce = 0;
  int32_t LaunchFrames = 0;
  int32_t RecoveryDelay = 0;
  int32_t DownShiftY = 0;             // also called ThrownShiftY
  int32_t HitStunFrames = 0;
  int32_t HitReaction = 0;
  int32_t ReactionFrame = 0;
  int32_t StockCount = 0;
  int16_t MotionState[7] = {};         // detectors 1..6; index 0 unused
  uint8_t SpecialHasEx[6] = {};        // slots 1..5; index 0 unused; also called SpecialEnabled
  int32_t GroundSpecial[6] = {};       // slots 1..5
  int32_t AirSpecial[6] = {};          // slots 1..5
  int16_t MotionTimer[7] = {};         // detectors 1..6
  int32_t MotionMove[5] = {};          // motions 1..4 (only 2..4 are read)
  int32_t SpecialCost[4][6] = {};      // [variant 1..3][slot 1..5]
  int16_t ExtraMotionState = 0;
  int32_t SuperCost[4] = {};           // supers 1..3 (moves 66, 67, 68); 0 = not available
  int16_t ExtraMotionTimer = 0;
};

struct TPlayerControl {
  int32_t ControllerType = 0;
  int32_t ActionRank = 0;
  uint8_t InputLocked = 0;
  int16_t KeyRight = 0;
  int16_t KeyLeft = 0;
  int16_t KeyUp = 0;
  int16_t KeyDown = 0;
  int16_t AxisX = 0;
  int16_t AxisY = 0;
  int32_t AxisXHold = 0;
  int32_t AxisYHold = 0;
  int32_t BufferWindow = 0;
  int32_t ButtonHold[4] = {};          // A, B, C, D
  uint8_t InputBits = 0;
};

// One 32-bit work word of an object. Each kind decides whether it keeps an integer or
// a float there; both views share the same 32 bits.
struct TWorkWord {
  uint32_t Bits = 0;

  int32_t AsInt() const { return std::bit_cast<int32_t>(Bits); }
  float AsFloat() const { return std::bit_cast<float>(Bits); }
  void SetInt(int32_t v) { Bits = std::bit_cast<uint32_t>(v); }
  void SetFloat(float v) { Bits = std::bit_cast<uint32_t>(v); }
};

struct TBattleObject {
  int32_t Kind = 0;
  int32_t Age = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t AnchorX = 0;
  int32_t AnchorY = 0;
  TWorkWord Work1, Work2;              // also called VX, VY
  int32_t Direction = 0;
  int32_t HoldFrames = 0;
  int32_t Damage = 0;
  int32_t Stun = 0;
  uint8_t GuardMask = 0;
  int32_t HitsLeft = 0;
  int32_t Variant = 0;
  TWorkWord Work3, Work4, Work5, Work6, Work7, Work8, Work9, Work10, Work11;
  uint32_t Color = 0;
  TWorkWord Work12, Work13;
  float FxAngle = 0.0f;
  TWorkWord FxParam1;
  float FxFade = 0.0f;
  float FxX = 0.0f;
  float FxY = 0.0f;
  float FxVX = 0.0f;
  float FxVY = 0.0f;
  TWorkWord FxParam2;
  TWorkWord Work14;

  // The hit box: Bounds(X − AnchorX, Y − AnchorY, Width, Height).
  TRect Box() const { return TRect{X - AnchorX, Y - AnchorY, X - AnchorX + Width, Y - AnchorY + Height}; }
};

constexpr int32_t ObjectSlots = 61;

extern TPlayerStatus PlayerStatus[3];      // players 1 and 2; index 0 unused
extern TPlayerControl PlayerControl[3];    // players 1 and 2; index 0 unused
extern TBattleObject BattleObjects[3][ObjectSlots];  // row 0 shared effects, rows 1 and 2 the fighters'
// The input bits of each player's last decode (DecodeInput): the input the frame ran
// with. A network host sends these after the frame's logic, since a round reset in
// that logic clears the control records' own bits.
extern uint8_t DecodedInputBits[3];

// Puts all the arrays back to their program-start state (every field zero). Every
// battle sets its own start values through the round reset and the fighter
// constructors; tests call this between cases.
void ResetBattleRecords();

// The start values of a round for player p, as the round reset gives them to the
// fields named in the records' table (position, gauges, state, counters). The
// support object's round reset calls it; so do tests that need a fighter in a fresh
// round. `newMatch` also clears the match's round wins and best combo and gives the
// match's starting charge. The control record is cleared as ClearController does.
void ResetPlayerRecord(int32_t p, bool newMatch, int32_t startCharge, int32_t cameraX, int32_t cameraY);
// Clears the keys, axes, buttons and input bits of player p's control record; the
// controller type, action rank, input lock, axis hold counters and buffer window stay.
void ClearControllerRecord(int32_t p);
