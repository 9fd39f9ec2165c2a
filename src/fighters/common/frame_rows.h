// The frame rows: what the one fighter frame takes from each fighter class, as one
// row per class. A fighter builds its TFighterFrame from its row and its cell table
// (FrameFromRow), which resolves the cells the row names; the constructor adds
// nothing else to the frame (Tkanna, whose cell table is keyed by her own cell enum
// rather than role names, sets her two named cells herself).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "fighters/common/rows.h"
#include "media/utils.h"

// A rectangle by its corner and size, as the cell tables of the classes give many.
constexpr TRect Bounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  return TRect{left, top, left + width, top + height};
}

// The release aura of mode 2 (the rising after-image on odd fight frames).
enum class TAura : uint8_t { None, Upright, Tilted };

// Words the spawner clears in a new slot besides the common fields (Kind, Direction,
// Age, HitsLeft, GuardMask, HoldFrames, FxAngle), as a set of bits.
namespace spawn_clears {
constexpr uint8_t Work14 = 1;   // the scratch word that some kinds read first
constexpr uint8_t Param1 = 2;   // a kind's first parameter (the emitter's life)
constexpr uint8_t Fade = 4;     // the colour word (fade amount)
constexpr uint8_t Position = 8; // X := x and Y := y before the kind's initialiser
}  // namespace spawn_clears

// Where a class adds its own steps to the release step (each a hook of TFighter):
// before the common core, between the drain and the aura, after the core, and on
// the frame the drain ends mode 2.
namespace release_hooks {
constexpr uint8_t Before = 1;
constexpr uint8_t Between = 2;
constexpr uint8_t After = 4;
constexpr uint8_t AtEnd = 8;
// The core runs in every release mode above 0 (it still drains only in mode 2).
constexpr uint8_t CoreInAnyMode = 16;
}  // namespace release_hooks

// The two HUD pieces of sheet 0: piece 1 (the badge, left/top/right/bottom) and
// piece 2 (the strip, at HudFaceX + StripBase + StripSide × HudSide; StripShown
// false: no strip).
struct THudPieces {
  TRect Badge{51, 498, 77, 511};
  bool StripShown = true;
  TRect Strip{2, 500, 41, 510};
  int32_t StripBase = 0;
  int32_t StripSide = 38;
};

// Numbers of the common basic states that a class's row gives as they stand (part of
// TStateParams, fighter.h).
struct TStateSettings {
  // bsCrouch: the last frames of the two crouching-down cells.
  int32_t CrouchDownEnd[2] = {2, 5};
  // bsAirborne: take-off velocity and gravity divisor of the normal and the high jump
  // (HitStunFrames 1); air time; sideways speed (while sliding).
  int32_t JumpVelocity = -7, JumpGravity = 36;
  int32_t HighJumpVelocity = -7, HighJumpGravity = 50;
  int32_t JumpAirTime = -6;
  int32_t JumpSpeedX = 3, SlideJumpSpeedX = 2;
  // bsGuard: SpriteDir turns to Facing; the push of the attacker at the stage edge
  // is PushNum / PushDen of the victim's velocity (and, with GuardPushNeedsMove, only
  // while the attacker is in a move).
  bool GuardTurns = false;
  int32_t GuardPushNum = 1, GuardPushDen = 1;
  bool GuardPushNeedsMove = true;
};

// Values of the fighter frame that a class's row gives as they stand (part of
// TFighterFrame, fighter.h).
struct TFrameSettings {
  // Refresh OppX and OppBodyTop once more after the input step.
  bool RefreshOpponentAfterInput = false;
  // A kind without an initialiser frees its slot at once instead of keeping it until
  // the next pass.
  bool FreeKindWithoutInit = false;
  // Sheet slots (bit n for slot n) that the fighter never loads though its draws name
  // them: a draw from such a slot while it is empty shows nothing (logged once)
  // instead of an untextured quad of the cell's size.
  uint16_t UnloadedSheets = 0;
  // The stand cycle: the frames on which its cells (StateCells.Stand) begin, 0 ending
  // the list, and the last frame of a cycle.
  int32_t StandStarts[5] = {1, 11, 21, 31, 0};
  int32_t StandCycleEnd = 40;
  // The airborne state: the frame that ends an air recovery's invulnerability and
  // the rank it sets there (HitStunFrames instead of 0 when RankFromStunFrames).
  int32_t AirborneClearFrame = 12;
  bool AirborneRankFromStunFrames = false;
  // The airborne state plays the landing itself (frames 46-51, standing on 52)
  // instead of entering bsLanding.
  bool AirborneLandsInPlace = false;
  // The back dash's hop: jump velocity and backward speed (while sliding: SlideSpeed).
  int32_t BackDashJumpVelocity = -4;
  int32_t BackDashSpeed = 6;
  int32_t BackDashSlideSpeed = 4;
  // After-images (kinds 21 and 22) are placed at the spawn point plus the body's draw
  // shift and keep the body's angle at the spawn; kind 21 is drawn at that angle.
  bool AfterImageFromBody = false;
  // Kinds 21 and 22 face the body's SpriteDir even where the spawner takes Facing.
  bool AfterImageDirFromSpriteDir = false;
  // Basic-state values that differ between fighters.
  bool HitVoiceOneList = false;      // hit stun: the busy list or the plain list, not both
  int32_t HitStunCrouchRepeat = 10;  // frame of the second crouching C1 pose
  int32_t HitStunCrouchShift2 = -7;  // shift of the crouching C2 pose
  std::optional<int32_t> HitStunCrouchShift1 = -3;  // shift of the crouching C1 pose (unset: set plain)
  int32_t LaunchWallBounceLast = 100;  // the launched state bounces off the edge on frames 2..this
  float LaunchBounceTilt = -0.25f;   // the angle of the first landing after a launch
  int32_t ThrownPoses = 8;           // poses of the thrown state (9: with ThrownBack)
  bool ThrownCountsReaction = false; // the thrown state counts ReactionFrame, not LaunchFrames
  bool HitStunCountsReaction = true; // the hit stun counts ReactionFrame (the hurt voice's clock)
  bool HitStunPauseHolds = false;    // during its hit pause the hit stun shows the pose only
  bool GuardCancelNeedsMeter = true;  // the guard cancel asks for Meter above 0
  // An air normal ends as soon as the fighter has landed, on its first frame too
  // (whatever its row's LandsFrom).
  bool AirNormalsLandAtOnce = false;
};

// A class's row: its own values besides the settings it gives as they stand.
struct TFrameRow : TStateSettings, TFrameSettings {
  std::string_view Class;
  // Release mode 2: the gauge drained per frame; the aura and its angle; the hooks.
  int32_t ReleaseDrain = 10;
  TAura Aura = TAura::Upright;
  // The after-images (kinds 21, 22 and the emitter's) drawn at their stored angle.
  bool AfterImagesTilt = false;
  uint8_t ReleaseHooks = 0;
  THudPieces Hud;
  // Added to the centre y of the body and of its shadow.
  int32_t BodyLift = 0;
  int32_t ShadowLift = 0;
  // The fighter base's settings (0 / empty: the base's own values).
  int32_t GravityDefault = 38;
  TRect AirborneCell{};
  TRect DefaultCell{0, 10, 50, 100};
  int32_t AirStateStart = 5;
  // ReturnToCrouch: the crouch cell, set plain or shifted by 0, and the frame.
  TRect CrouchCell{};
  bool CrouchCellShifted = false;
  int32_t CrouchHoldFrame = 9;
  // The spawner: the words it clears, and Direction from Facing instead of SpriteDir.
  uint8_t SpawnClears = spawn_clears::Param1;
  bool SpawnDirFromFacing = false;
  // The jump: the take-off frame; the landing sound's pitch after a jump and in
  // bsLanding; bsLanding's length and whether it sets ActionRank 1.
  int32_t JumpFrame = 3;
  float JumpLandingPitch = 1.15f;
  float LandingPitch = 1.0f;
  int32_t LandingLength = 6;
  bool LandingSetsRank = true;
  // The damage states: lying shifts after a launch (0: the player's DownShiftY) and
  // after a knock-down; the knock-down's tilt at VelocityY 1 and the VelocityY of its
  // flight cell; whether it gets up through the get-up cells.
  int32_t LaunchLyingShiftY = 8;
  int32_t DownLyingShiftY = 9;
  float DownTilt = 0.15f;
  int32_t DownFlightVelocityY = 6;
  bool DownGetUpCells = true;
  // The air recovery hop.
  int32_t AirRecoveryJump = -4;
  int32_t AirRecoveryAirTime = -4;
  int32_t AirRecoveryGravity = 36;
  // The guard cancel's meter (whether it asks for Meter above 0 first is
  // TFrameSettings::GuardCancelNeedsMeter).
  int32_t GuardCancelCost = 40000;
  // The super cut-in (kind 52); CutInFace names its face in the class's cell table
  // (empty: CutIn.Face as it stands).
  TCutIn CutIn;
  std::string_view CutInFace{};

  // The air recovery's cell by its name in the class's cell table (empty: the
  // pre-jump cell).
  std::string_view AirRecoveryCell{};
};

// Every class's row, in the factory's order of the documents.
std::span<const TFrameRow> FrameRows();
// The row of a class by its name; nullptr for a name without a row.
const TFrameRow* FrameRowOf(std::string_view className);
