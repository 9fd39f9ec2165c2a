// The frame rows: what the one fighter frame takes from each fighter class, as one
// row per class. A fighter builds its TFighterFrame from its row (FrameFromRow) and
// adds only what the row does not hold; the rows of the classes still to be built
// are here already, so that each starts from its row.
#pragma once

#include <cstdint>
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

struct TFrameRow {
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
  // The guard cancel's meter.
  int32_t GuardCancelCost = 40000;
  // The super cut-in (kind 52).
  TCutIn CutIn;
};

// Every class's row, in the factory's order of the documents.
std::span<const TFrameRow> FrameRows();
// The row of a class by its name; nullptr for a name without a row.
const TFrameRow* FrameRowOf(std::string_view className);
